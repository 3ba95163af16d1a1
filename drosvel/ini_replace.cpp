// Writing keys into an INI file through a copy that takes its place once it is whole.
#include "ini_replace.h"

#include <windows.h>

#include <string>

#include "ansi_text.h"
#include "file_handle.h"
#include "wide_path.h"

namespace {

// The attributes of the INI file that its replacement takes over (a read-only one is not
// saved).
constexpr DWORD KEPT_ATTRIBUTES = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

// The copy's path: the INI path with '$' for its last character. It is no longer than the INI
// path, since the profile functions write no file whose path has MAX_PATH characters or more
// (and report success all the same).
std::string CopyPath(const char* path)
{
    size_t last = 0;
    for (const char* p = path; *p; p += CharLength(p)) last = static_cast<size_t>(p - path);
    return std::string(path, last) + "$";
}

bool ReadWhole(const std::wstring& path, std::string* bytes)
{
    FileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    if (!file.IsOpen() || !GetFileSizeEx(file.handle(), &size) || size.QuadPart > MAXDWORD) return false;
    bytes->assign(static_cast<size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    return bytes->empty() ||
           (ReadFile(file.handle(), &(*bytes)[0], static_cast<DWORD>(bytes->size()), &read, nullptr) &&
            read == bytes->size());
}

bool WriteWhole(const std::wstring& path, const std::string& bytes)
{
    if (bytes.size() > MAXDWORD) return false;
    // A copy left by a save that was ended may carry the INI's attributes already.
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    FileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    return file.IsOpen() &&
           (bytes.empty() || (WriteFile(file.handle(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                                        nullptr) &&
                              written == bytes.size()));
}

// The profile functions keep the last files they read in memory and take a file as unchanged
// while its time of last write is: this makes them read `path` again at their next call.
void ForgetProfile(const char* path) { WritePrivateProfileStringA(nullptr, nullptr, nullptr, path); }

bool WriteValues(const std::string& path, const std::vector<IniValue>& values)
{
    bool written = true;
    for (const IniValue& value : values) {
        if (!WritePrivateProfileStringA(value.section, value.key, value.value.c_str(), path.c_str())) {
            written = false;
            break;
        }
    }
    ForgetProfile(path.c_str());
    return written;
}

// The copy on the disk, with the INI file's attributes, in the INI file's place in one step.
bool PutInPlace(const std::wstring& copy, const std::wstring& ini)
{
    {
        FileHandle file(CreateFileW(copy.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                  nullptr));
        if (!file.IsOpen() || !FlushFileBuffers(file.handle())) return false;
    }
    const DWORD attributes = GetFileAttributesW(ini.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & KEPT_ATTRIBUTES) != 0 &&
        !SetFileAttributesW(copy.c_str(), attributes & KEPT_ATTRIBUTES))
        return false;
    return MoveFileExW(copy.c_str(), ini.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

}  // namespace

bool ReplaceIniValues(const char* path, const std::vector<IniValue>& values)
{
    const std::string copy = CopyPath(path);
    const std::wstring ini = WideFilePath(path);
    const std::wstring wideCopy = WideFilePath(copy.c_str());
    if (ini.empty() || wideCopy.empty()) return false;
    // A save with no INI file yet makes one. A file made read-only since the settings were read
    // is kept as it is: not every file system refuses to have one replaced.
    const DWORD attributes = GetFileAttributesW(ini.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & FILE_ATTRIBUTE_READONLY)) return false;
    std::string original;
    if (exists && !ReadWhole(ini, &original)) return false;

    std::string written;
    if (!WriteWhole(wideCopy, original) || !WriteValues(copy, values) || !ReadWhole(wideCopy, &written) ||
        !IniCopyIsWhole(original, written, values) || !PutInPlace(wideCopy, ini)) {
        SetFileAttributesW(wideCopy.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(wideCopy.c_str());
        return false;
    }
    ForgetProfile(path);
    return true;
}
