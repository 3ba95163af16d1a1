/*
 * Records the running program under the update checker's registry key and shows a Japanese notice
 * when the checker has stored a newer build. UpcheckRegister wraps Register in a catch-all.
 * Register needs UpcheckPresent first, then creates the author key with four text values, then the
 * program key with its names, build and this executable's path, and any failed step ends it.
 * Register then compares the stored Build with the checker's LatestBuild. An older build goes
 * through NoticeNewerBuild, whose LatestBuild_Checked counter, UpcheckDecide and the draw thin out
 * repeated notices; an equal build deletes that counter.
 */
#include "upcheck.h"
#include <climits>
#include <cstdlib>
#include <ctime>
#include "upcheck_author.h"
#include "win_handle.h"

namespace {

const char kUpcheckKey[] = "Software\\Upcheck";

// Opens the key or creates it. On failure it returns an empty UniqueHKey, so callers test get()
// for null.
UniqueHKey CreateKey(HKEY parent, const std::string& name)
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(parent, name.c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return UniqueHKey();
    return UniqueHKey(key);
}

bool WriteText(HKEY key, const char* name, const std::string& text)
{
    // The size counts the terminating null, which REG_SZ data carries.
    return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
}

bool WriteNumber(HKEY key, const char* name, int32_t number)
{
    // A negative number is stored as its 32-bit pattern, and ReadNumber casts it back to the same
    // value.
    const DWORD value = static_cast<DWORD>(number);
    return RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value) ==
           ERROR_SUCCESS;
}

enum class Read { Missing, Number, Wrong };

// A 32-bit integer value; anything else (text, binary, a failed read) is Wrong.
Read ReadNumber(HKEY key, const char* name, int32_t& number)
{
    DWORD type = 0, value = 0, size = sizeof value;
    // The buffer holds only four bytes, so a larger value fails the query and counts as Wrong.
    const LONG status = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    if (status == ERROR_FILE_NOT_FOUND) return Read::Missing;
    if (status != ERROR_SUCCESS || type != REG_DWORD || size != sizeof value) return Read::Wrong;
    number = static_cast<int32_t>(value);
    return Read::Number;
}

std::string OwnPath()
{
    std::string path(MAX_PATH, '\0');
    DWORD got;
    // GetModuleFileNameA returns the full buffer size when it cuts the path, so the buffer doubles
    // (260, 520, ...) until the result is shorter.
    while ((got = GetModuleFileNameA(nullptr, &path[0], static_cast<DWORD>(path.size()))) == path.size())
        path.resize(path.size() * 2);
    path.resize(got);
    return path;
}

// Worked results: 0 gives "00", 5 gives "005", 63 gives "06" and 630 gives "63", so build 630
// reads "Ver.0.63".
std::string MinorPart(int32_t r)
{
    if (r == 0) return "00";
    if (r < 10) return "00" + std::to_string(r);
    if (r < 100) return "0" + std::to_string(r / 10);
    return std::to_string(r / 10);
}

void ShowUpdateNotice(const UpcheckProgram& program, OwnerWindow owner, int32_t latest)
{
    const std::string name = program.name;
    const std::string text = name + "の最新バージョンが更新鳴子によって発見されました。\nあなたのお使いのバージョンは " +
                             UpcheckVersionText(program.build) + " ですが、\nインターネット上には " +
                             UpcheckVersionText(latest) +
                             " という最新版が公開されています。\n\n"
                             "不具合が解消されていたり機能拡張されていたりすることが多いので、\n"
                             "最新版にアップデートすることをおすすめします。";
    const std::string caption = name + "の最新版へのアップデート推奨について";
    MessageBoxA(OwnerOf(owner), text.c_str(), caption.c_str(), MB_OK | MB_ICONINFORMATION);
}

// The notice for a newer build, by its counter.
void NoticeNewerBuild(const UpcheckProgram& program, OwnerWindow owner, HKEY programKey, int32_t latest, int (*draw)())
{
    const char kCounter[] = "LatestBuild_Checked";
    int32_t counter = 0;
    Read read = ReadNumber(programKey, kCounter, counter);
    // A missing counter is created as 1 and read back, so the first newer build found is always
    // shown.
    if (read == Read::Missing) {
        if (!WriteNumber(programKey, kCounter, 1)) return;
        read = ReadNumber(programKey, kCounter, counter);
    }
    // A counter of the wrong type stops the notice and is left in place.
    if (read != Read::Number) return;
    const UpcheckNotice notice = UpcheckDecide(counter, draw());
    if (!notice.shown) return;
    ShowUpdateNotice(program, owner, latest);
    // The counter is stored only after a notice was shown; a failed write is not checked.
    WriteNumber(programKey, kCounter, notice.counter);
}

void Register(const UpcheckProgram& program, OwnerWindow owner, int (*draw)())
{
    if (!UpcheckPresent()) return;
    const UniqueHKey author = CreateKey(HKEY_CURRENT_USER, std::string(kUpcheckKey) + "\\" + kUpcheckAuthorKey);
    if (!author.get()) return;
    // The first failed write stops the step; the values already written stay.
    if (!WriteText(author.get(), "Author", kUpcheckAuthor) || !WriteText(author.get(), "InfoURL", kUpcheckInfoUrl) ||
        !WriteText(author.get(), "InfoURL2", kUpcheckInfoUrl2) ||
        !WriteText(author.get(), "DisplayHost", kUpcheckDisplayHost))
        return;
    const UniqueHKey key = CreateKey(author.get(), program.keyName);
    if (!key.get()) return;
    if (!WriteText(key.get(), "DistinctName", program.name) || !WriteText(key.get(), "DisplayName", program.name) ||
        !WriteNumber(key.get(), "Build", program.build) || !WriteText(key.get(), "FilePath", OwnPath()))
        return;
    int32_t build = 0, latest = 0;
    if (ReadNumber(key.get(), "LatestBuild", latest) != Read::Number) return;
    // Build is read back from the key, so the comparison uses what is actually stored.
    if (ReadNumber(key.get(), "Build", build) != Read::Number) return;
    // A stored build above LatestBuild neither shows a notice nor clears the counter.
    if (build < latest)
        NoticeNewerBuild(program, owner, key.get(), latest, draw);
    else if (build == latest)
        RegDeleteValueA(key.get(), "LatestBuild_Checked");
}

}  // namespace

int UpcheckSeededDraw()
{
    // Reseeding from the clock at each call makes two calls in the same second return the same
    // draw.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    return std::rand() & 0x7FFF;
}

bool UpcheckPresent()
{
    HKEY key = nullptr;
    // The key is opened read-only only to test that it exists, and it is closed at once.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kUpcheckKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

void UpcheckRegister(const UpcheckProgram& program, OwnerWindow owner, int (*draw)())
{
    // The record is a courtesy to an outside tool: nothing of it may stop the program's start.
    try {
        Register(program, owner, draw);
    } catch (...) {
    }
}

std::string UpcheckVersionText(int32_t build)
{
    // Example: 1005 gives "Ver.1.005".
    return "Ver." + std::to_string(build / 1000) + "." + MinorPart(build % 1000);
}

UpcheckNotice UpcheckDecide(int32_t counter, int draw)
{
    if (counter <= 0) counter = 1;
    // Example: with counter 3, a draw of 7 (7 % 3 == 1) shows the notice and stores 4, while a
    // draw of 8 stores 3 unchanged. A negative draw never gives 1.
    if (counter != 1 && draw % counter != 1) return {false, counter};
    // At INT_MAX the counter stays put instead of overflowing.
    return {true, counter == INT_MAX ? counter : counter + 1};
}
