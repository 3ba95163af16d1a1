/*
 * Provides the file, folder and build-location helpers of the tests, with Scratch as each test's
 * private folder. Paths are ANSI byte strings, so LastSeparator walks them skipping the trail byte
 * of each double-byte character; TestDir, BuildDir, MakeDirs and the Scratch members all split
 * paths with it. Scratch makes a unique folder under the temporary folder and removes its whole
 * tree when destroyed, and the path builders below work inside it. InstalledLibrary undoes only
 * the folder and file it made itself.
 */
#include "qvtest.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace qvtest {

// The last backslash of a path; the second byte of a double-byte character (表, ソ) may be 0x5C too.
static size_t LastSeparator(const std::string& path) {
    size_t last = std::string::npos;
    for (size_t i = 0; i < path.size(); ++i) {
        // A lead byte takes the next byte with it, so the trail byte of 表, though 0x5C, is never
        // taken for a separator.
        if (IsDBCSLeadByte(static_cast<BYTE>(path[i])) && i + 1 < path.size()) ++i;
        else if (path[i] == '\\') last = i;
    }
    return last;
}

std::string TestDir() {
    char buf[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, buf, MAX_PATH);
    std::string p(buf, n);
    // For ...\build\x\tests\prog.exe this gives ...\build\x\tests, and BuildDir cuts once more to
    // ...\build\x.
    return p.substr(0, LastSeparator(p));
}

static std::string BuildDir() {
    std::string t = TestDir();
    return t.substr(0, LastSeparator(t));
}

std::string BinDir() { return BuildDir() + "\\bin"; }
std::string StandinDir() { return BuildDir() + "\\standins"; }

std::string ScreenshotPath(const std::string& name) {
    const std::string dir = TestDir() + "\\screenshots";
    // Called every time; a failure because the folder already exists is ignored.
    CreateDirectoryA(dir.c_str(), nullptr);
    return dir + "\\" + name + ".bmp";
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    BOOL ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
    return ok && written == bytes.size();
}

std::string ReadFileBytes(const std::string& path) {
    // Sharing read and write lets the file be read while another process still holds it open for
    // writing.
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return {};
    std::string out;
    char buf[65536];
    DWORD got = 0;
    while (ReadFile(h, buf, sizeof buf, &got, nullptr) && got > 0) out.append(buf, got);
    CloseHandle(h);
    return out;
}

bool FileExists(const std::string& path) {
    DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirExists(const std::string& path) {
    DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<std::string> ListDir(const std::string& dir) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return names;
    do {
        std::string n = fd.cFileName;
        if (n != "." && n != "..") names.push_back(n);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
    // Sorted by bytes, so callers see the same order whatever order the file system lists in.
    std::sort(names.begin(), names.end());
    return names;
}

static void RemoveTree(const std::string& dir) {
    for (const std::string& n : ListDir(dir)) {
        std::string p = dir + "\\" + n;
        // The attributes are reset first, so a read-only file or folder can still be removed.
        SetFileAttributesA(p.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (DirExists(p)) RemoveTree(p);
        else DeleteFileA(p.c_str());
    }
    RemoveDirectoryA(dir.c_str());
}

static bool MakeDirs(const std::string& path) {
    if (path.empty() || DirExists(path)) return true;
    size_t cut = LastSeparator(path);
    // cut > 2 stops at a drive such as C:, which cannot be created: C:\a\b makes C:\a, then
    // C:\a\b.
    if (cut != std::string::npos && cut > 2 && !MakeDirs(path.substr(0, cut))) return false;
    // Also succeeds when the folder appeared meanwhile, for example made by another process.
    return CreateDirectoryA(path.c_str(), nullptr) || DirExists(path);
}

static std::string NamedFolder(UINT(WINAPI* get)(LPSTR, UINT)) {
    char folder[MAX_PATH] = "";
    const UINT length = get(folder, MAX_PATH);
    // A length of 0 is failure and MAX_PATH or more means the buffer was too short; both give "".
    return length > 0 && length < MAX_PATH ? std::string(folder, length) : std::string();
}

std::string WindowsFolder() { return NamedFolder(GetWindowsDirectoryA); }

std::string SystemFolder() { return NamedFolder(GetSystemDirectoryA); }

std::string WindowsSystemFolder() {
    const std::string windows = WindowsFolder();
    return windows.empty() ? windows : windows + "\\System";
}

InstalledLibrary::InstalledLibrary(const std::string& folder, const std::string& from, const std::string& as)
    : folder_(folder), path_(folder + "\\" + as) {
    // The folder is marked as made only when it was missing and creation worked, so the destructor
    // never removes a folder that was there before.
    madeFolder_ = !DirExists(folder_) && CreateDirectoryA(folder_.c_str(), nullptr);
    // An existing file is never overwritten, so ok_ is false then and the destructor leaves that
    // file alone.
    ok_ = DirExists(folder_) && !FileExists(path_) && CopyFileA(from.c_str(), path_.c_str(), TRUE);
}

InstalledLibrary::~InstalledLibrary() {
    if (ok_) DeleteFileA(path_.c_str());
    if (madeFolder_) RemoveDirectoryA(folder_.c_str());
}

Scratch::Scratch(const std::string& tag) {
    // One counter is shared by every Scratch in the process; together with the process id it keeps
    // names apart across parallel test programs.
    static std::atomic<int> counter{0};
    char tmp[MAX_PATH];
    GetTempPathA(MAX_PATH, tmp);
    std::string base = std::string(tmp) + "qvtest";
    CreateDirectoryA(base.c_str(), nullptr);
    for (;;) {
        path_ = base + "\\" + tag + "-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(counter++);
        // Retries with the next number while the name is taken, for example by a folder kept from
        // an earlier run.
        if (CreateDirectoryA(path_.c_str(), nullptr)) break;
    }
}

Scratch::~Scratch() {
    const char* keep = std::getenv("QV_KEEP_SCRATCH");
    // Any value that starts with '1' keeps the folder.
    if (!(keep && *keep == '1')) RemoveTree(path_);
}

bool Scratch::Write(const std::string& rel, const std::string& bytes) const {
    std::string full = *this / rel;
    // Parent folders are made first: rel "a\b.txt" makes <scratch>\a.
    MakeDirs(full.substr(0, LastSeparator(full)));
    return WriteFileBytes(full, bytes);
}

std::string Scratch::Read(const std::string& rel) const { return ReadFileBytes(*this / rel); }

bool Scratch::Exists(const std::string& rel) const {
    return GetFileAttributesA((*this / rel).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool Scratch::MakeDir(const std::string& rel) const { return MakeDirs(*this / rel); }

bool Scratch::CopyIn(const std::string& from, const std::string& as) const {
    // Without `as`, the name is the part after the last backslash; with no backslash at all, npos
    // + 1 wraps to 0 and the whole path is used.
    std::string name = as.empty() ? from.substr(LastSeparator(from) + 1) : as;
    // FALSE lets a copy replace a file already there.
    return CopyFileA(from.c_str(), (*this / name).c_str(), FALSE) != 0;
}

bool Scratch::SetStandin(const std::string& section, const std::string& key, const std::string& value) const {
    return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), (*this / "standin.ini").c_str()) != 0;
}

void Scratch::ClearJournal() const { DeleteFileA((*this / "journal.txt").c_str()); }

DeepFolder MakeDeepFolder(const Scratch& scratch) {
    // あ and い are two bytes each. The parent ends at byte 180, so the program folder's name
    // begins at the odd byte 181 and byte 259 falls between two of its characters.
    constexpr size_t kParentBytes = 180;
    // 45 characters of two bytes add 90: 180 + 1 backslash + 90 = 271 bytes for the folder.
    constexpr int kFolderChars = 45;
    std::string parent = scratch.path() + "\\";
    // Padding to an even length lets whole two-byte あ fill up to exactly 180: a 43-byte start
    // becomes 44 and then takes 68 あ.
    if (parent.size() % 2 != 0) parent += "p";
    // There must be room for at least one あ.
    if (parent.size() + 2 > kParentBytes) return {};
    while (parent.size() < kParentBytes) parent += "あ";
    std::string folder = parent + "\\";
    for (int i = 0; i < kFolderChars; ++i) folder += "い";
    const int characters = MultiByteToWideChar(CP_ACP, 0, folder.c_str(), -1, nullptr, 0);
    // The folder must pass 259 bytes, while its character count, terminator included, plus 16
    // stays within MAX_PATH.
    if (folder.size() < 260 || characters <= 0 || characters + 16 > MAX_PATH || !MakeDirs(folder)) return {};
    return {parent, folder};
}

std::string MakeFolderOfLength(const Scratch& scratch, size_t bytes, FolderNames names) {
    // Names of at most 80 bytes (40 double-byte characters are 120 bytes in the Unix file
    // system, which takes 255), a double-byte one of odd length padded with one letter, cut so
    // that the last one is not empty.
    constexpr size_t kNameBytes = 80;
    std::string path = scratch.path();
    while (path.size() + 1 < bytes) {
        // Each name takes the bytes still missing after its backslash, up to 80.
        size_t name = std::min(bytes - path.size() - 1, kNameBytes);
        // Leaving exactly 1 byte would end the loop one byte short, since a backslash alone cannot
        // finish the path. So with 81 missing this name gets 79, and the next gets a backslash and
        // a one-byte name.
        if (bytes - path.size() - 1 - name == 1) --name;
        path += "\\";
        if (names == FolderNames::SingleByte) {
            path += std::string(name, 'a');
            continue;
        }
        // 表 takes two bytes each, and an odd length ends in one letter: 79 gives 39 表 and "a".
        for (size_t i = 0; i + 2 <= name; i += 2) path += "表";
        if (name % 2 != 0) path += "a";
    }
    // A scratch path already as long as `bytes`, or longer, never enters the loop, so any length
    // other than exactly `bytes` gives "".
    return path.size() == bytes && MakeDirs(path) ? path : std::string();
}

}  // namespace qvtest
