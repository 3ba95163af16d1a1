#include "record.h"

#include <windows.h>

namespace record {

namespace {

// Other processes may be appending at the same moment: the journal is opened without write
// sharing, so they take turns.
constexpr int kOpenAttempts = 500;
// With the defaults, 500 attempts 20 ms apart wait about ten seconds before a line is given up;
// JournalAttempts in standin.ini changes the count but not the pause.
constexpr DWORD kRetryMs = 20;

std::string IniPath() { return OwnFolder() + "\\standin.ini"; }

// Where the name part of a path starts; a Shift_JIS second byte may be a backslash.
size_t NameStart(const std::string& path) {
    // Example: for "C:\dir\a.kvx" start ends at 7, just past the last backslash; a path with no
    // backslash gives 0.
    size_t start = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        // Skipping the trail byte keeps a 0x5C trail byte of a double-byte character from counting
        // as a separator.
        if (IsDBCSLeadByte(static_cast<BYTE>(path[i]))) ++i;
        else if (path[i] == '\\') start = i + 1;
    }
    return start;
}

}  // namespace

std::string OwnPath() {
    HMODULE self = nullptr;
    // Asks for the module holding this function's code, so a DLL reports its own file, not the
    // host executable; the reference count is left unchanged, so nothing needs freeing.
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&OwnPath), &self);
    char buf[MAX_PATH * 2];
    DWORD n = GetModuleFileNameA(self, buf, sizeof buf);
    // A result that fills the buffer may be cut short, so it becomes an empty string; a failure (n
    // = 0) is empty too.
    return std::string(buf, n < sizeof buf ? n : 0);
}

std::string OwnName() {
    std::string path = OwnPath();
    return path.substr(NameStart(path));
}

std::string OwnFolder() {
    std::string path = OwnPath();
    size_t start = NameStart(path);
    // The folder stops before the name's backslash: "C:\a.kvx" gives "C:", and a path with no
    // backslash gives an empty folder.
    return path.substr(0, start ? start - 1 : 0);
}

int IniInt(const char* key, int fallback) {
    return static_cast<int>(GetPrivateProfileIntA(OwnName().c_str(), key, fallback, IniPath().c_str()));
}

std::string IniText(const char* key, const std::string& fallback) {
    // A one-byte sentinel default tells a missing key from a key set to nothing: only an answer
    // equal to the sentinel gives the fallback. A key written with no value therefore yields an
    // empty string, not the fallback.
    const char kMissing[] = "\x01";
    char buf[4096];
    DWORD n = GetPrivateProfileStringA(OwnName().c_str(), key, kMissing, buf, sizeof buf, IniPath().c_str());
    std::string value(buf, n);
    return value == kMissing ? fallback : value;
}

bool CopyOut(const std::string& text, char* buffer, int size) {
    if (!buffer || size <= 0) return false;
    // One byte of the buffer is kept for the terminator.
    size_t room = static_cast<size_t>(size) - 1, n = 0;
    while (n < text.size()) {
        // A lead byte with a byte after it counts as a two-byte character; a lead byte at the very
        // end counts alone. Example: size 4 gives room 3. For "a" followed by two double-byte
        // characters, "a" and the first character are copied (3 bytes) and the result is false.
        size_t step = IsDBCSLeadByte(static_cast<BYTE>(text[n])) && n + 1 < text.size() ? 2 : 1;
        if (n + step > room) break;
        n += step;
    }
    text.copy(buffer, n);
    buffer[n] = '\0';
    return n == text.size();
}

std::string Num(long long value) { return std::to_string(value); }

std::string Text(const char* text) { return text ? std::string(text) : "(null)"; }

std::string Pointer(const void* pointer) {
    return pointer ? std::to_string(reinterpret_cast<unsigned long long>(pointer)) : "(null)";
}

void Journal(const std::string& call, const std::vector<std::string>& fields) {
    char cwd[MAX_PATH * 2];
    // A failed or overlong current-folder query leaves cwd= empty rather than printing part of a
    // path.
    DWORD n = GetCurrentDirectoryA(sizeof cwd, cwd);
    std::string line = OwnName() + "\t" + call;
    for (const std::string& f : fields) line += "\t" + f;
    // The whole line, CRLF included, is built first so that it goes out in a single WriteFile.
    line += "\tcwd=" + std::string(cwd, n < sizeof cwd ? n : 0) + "\r\n";

    std::string path = OwnFolder() + "\\journal.txt";
    // A JournalAttempts value below one skips the loop and goes straight to the lost-line file.
    const int attempts = IniInt("JournalAttempts", kOpenAttempts);
    for (int attempt = 0; attempt < attempts; ++attempt) {
        // FILE_APPEND_DATA puts each write at the end. Sharing only reading makes another writer's
        // open fail until this handle closes, and the loop waits that out.
        HANDLE f = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (f != INVALID_HANDLE_VALUE) {
            DWORD done = 0;
            WriteFile(f, line.data(), static_cast<DWORD>(line.size()), &done, nullptr);
            CloseHandle(f);
            return;
        }
        Sleep(kRetryMs);
    }
    // Never lose a line silently: a line that could not be appended goes to a file of its own,
    // which the tests' journal reader reports as a failure.
    std::string lost = OwnFolder() + "\\journal-lost-" + Num(GetCurrentProcessId()) + "-" +
                       Num(GetTickCount()) + ".txt";
    // The process id and tick count in the name keep lost lines of different processes in separate
    // files.
    HANDLE f = CreateFileA(lost.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f != INVALID_HANDLE_VALUE) {
        DWORD done = 0;
        WriteFile(f, line.data(), static_cast<DWORD>(line.size()), &done, nullptr);
        CloseHandle(f);
    }
}

}  // namespace record
