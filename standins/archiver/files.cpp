/*
 * Provides the archive code's Win32 file access and path handling. It covers whole-file reads and
 * writes through a handle owner that closes on every exit, folder creation with parents, and path
 * text helpers. Each helper that looks for '\' or '/' goes through SeparatorPositions, which uses
 * IsDBCSLeadByte (the system's ANSI code page) to skip the trail byte of a double-byte character.
 * A trail byte equal to '\' is therefore never taken as a separator. IsSafeEntryName splits stored
 * names into segments on the same positions.
 */
#include "files.h"
#include <windows.h>

namespace standin {
namespace {

// Positions of the path separators, stepping over double-byte characters.
std::vector<size_t> SeparatorPositions(const std::string& path) {
    std::vector<size_t> at;
    for (size_t i = 0; i < path.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(path[i]);
        // A lead byte with a byte after it starts a two-byte character, so both bytes are passed
        // over. A lead byte at the very end is checked as a single byte.
        if (IsDBCSLeadByte(c) && i + 1 < path.size()) {
            ++i;
            continue;
        }
        if (c == '\\' || c == '/') at.push_back(i);
    }
    return at;
}

size_t LastSeparator(const std::string& path) {
    std::vector<size_t> at = SeparatorPositions(path);
    return at.empty() ? std::string::npos : at.back();
}

// Owns one Win32 handle and closes it when the scope ends, so every early return in the read and
// write helpers releases the file. Copying is deleted so the handle can't be closed twice.
class FileHandle {
public:
    explicit FileHandle(HANDLE h) : h_(h) {}
    ~FileHandle() { if (ok()) CloseHandle(h_); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    bool ok() const { return h_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return h_; }
private:
    HANDLE h_;
};

}  // namespace

// Reads the whole file in one ReadFile while other handles may still read or write it. It fails
// when the file can't be opened, when its size is above 0x7FFFFFFF, or when the read comes up
// short. An empty file succeeds with an empty `bytes`.
bool ReadWholeFile(const std::string& path, std::string& bytes) {
    FileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.ok()) return false;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart > 0x7FFFFFFF) return false;
    bytes.assign(static_cast<size_t>(size.QuadPart), '\0');
    DWORD got = 0;
    if (!bytes.empty() && (!ReadFile(file.get(), &bytes[0], static_cast<DWORD>(bytes.size()), &got, nullptr) ||
                           got != bytes.size()))
        return false;
    return true;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
    FileHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                nullptr));
    if (!file.ok()) return false;
    DWORD put = 0;
    return bytes.empty() ||
           (WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr) &&
            put == bytes.size());
}

bool IsFolder(const std::string& path) {
    DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFile(const std::string& path) {
    DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

// Trailing separators are dropped but not below three characters, so "C:\" stays a root. For
// example, "C:\a\b\" becomes "C:\a\b", and its parent "C:\a" is made first. Recursion stops at a
// bare "C:". The result comes from checking the folder afterwards rather than from
// CreateDirectoryA, and an empty path gives false.
bool MakeFolders(const std::string& path) {
    std::string folder = path;
    while (EndsWithSeparator(folder) && folder.size() > 3) folder.pop_back();
    if (folder.empty() || IsFolder(folder)) return !folder.empty();
    std::string parent = ParentFolder(folder);
    if (!parent.empty() && parent != folder && !(parent.size() == 2 && parent[1] == ':')) MakeFolders(parent);
    CreateDirectoryA(folder.c_str(), nullptr);
    return IsFolder(folder);
}

bool EndsWithSeparator(const std::string& path) {
    std::vector<size_t> at = SeparatorPositions(path);
    return !at.empty() && at.back() + 1 == path.size();
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return EndsWithSeparator(folder) ? folder + name : folder + "\\" + name;
}

std::string FileNamePart(const std::string& path) {
    size_t at = LastSeparator(path);
    return at == std::string::npos ? path : path.substr(at + 1);
}

std::string ParentFolder(const std::string& path) {
    size_t at = LastSeparator(path);
    return at == std::string::npos ? std::string() : path.substr(0, at);
}

// Only the name part is searched, so "Dir.v2\FILE.TXT" yields "txt" and "Dir.v2\README" yields "".
// Only ASCII letters are lowered.
std::string LowerExtension(const std::string& path) {
    std::string name = FileNamePart(path);
    size_t dot = name.rfind('.');
    if (dot == std::string::npos) return {};
    std::string ext = name.substr(dot + 1);
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return ext;
}

std::string ToBackslashes(const std::string& name) {
    std::string out = name;
    for (char& c : out)
        if (c == '/') c = '\\';
    return out;
}

// Only positions found by the double-byte scan are rewritten, so a '\' that is a trail byte is
// kept.
std::string ToSlashes(const std::string& name) {
    std::string out = name;
    for (size_t at : SeparatorPositions(out)) out[at] = '/';
    return out;
}

// Rejects an empty name, a leading separator, any ':', and any segment that is exactly "..". For
// example, "a\..\b" fails at its second segment, while "a..b\c" passes.
bool IsSafeEntryName(const std::string& name) {
    if (name.empty() || name[0] == '\\' || name[0] == '/') return false;
    if (name.find(':') != std::string::npos) return false;
    std::vector<size_t> at = SeparatorPositions(name);
    size_t from = 0;
    // The name's length is appended as a final position so the segment after the last separator is
    // checked too.
    at.push_back(name.size());
    for (size_t end : at) {
        if (name.compare(from, end - from, "..") == 0) return false;
        from = end + 1;
    }
    return true;
}

// Gives "" when the call fails (n is 0) or when the path doesn't fit, because n is then the size
// needed, which is not below the buffer size.
std::string CurrentFolder() {
    char buffer[MAX_PATH * 2] = {};
    DWORD n = GetCurrentDirectoryA(sizeof buffer, buffer);
    return std::string(buffer, n < sizeof buffer ? n : 0);
}

}  // namespace standin
