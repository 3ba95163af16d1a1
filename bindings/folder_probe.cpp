#include "folder_probe.h"
#include <windows.h>
#include <shlobj.h>
#include "path_names.h"

namespace {

// Keeps the critical-error box away while a drive is touched, and restores the mode.
class QuietDriveErrors {
public:
    QuietDriveErrors() : previous_(SetErrorMode(SEM_FAILCRITICALERRORS)) {}
    ~QuietDriveErrors() { SetErrorMode(previous_); }
    QuietDriveErrors(const QuietDriveErrors&) = delete;
    QuietDriveErrors& operator=(const QuietDriveErrors&) = delete;

private:
    UINT previous_;
};

// A text value, read without asking for write access (a standard user may not have it);
// "" when the key or the value is missing or the value is no text.
std::string ReadTextValue(HKEY root, const char* key, const char* name)
{
    std::string stored;
    HKEY opened = nullptr;
    if (RegOpenKeyExA(root, key, 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return stored;
    DWORD type = 0, size = 0;
    if (RegQueryValueExA(opened, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ) && size > 0) {
        stored.assign(size, '\0');
        if (RegQueryValueExA(opened, name, nullptr, &type, reinterpret_cast<BYTE*>(&stored[0]), &size) != ERROR_SUCCESS)
            size = 0;
        stored.resize(size);
        const size_t zero = stored.find('\0');
        if (zero != std::string::npos) stored.resize(zero);
    }
    RegCloseKey(opened);
    return stored;
}

}  // namespace

bool FolderCanBeListed(const std::string& folder)
{
    if (folder.empty())
        return false;
    // A last byte 0x5C may be the second half of a double-byte character.
    const bool endsWithSeparator = NamePartOf(folder) == folder.size() && folder.back() == '\\';
    const std::string pattern = (endsWithSeparator ? folder : folder + "\\") + "*";
    QuietDriveErrors quiet;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    FindClose(search);
    return true;
}

std::string ProgramFolder()
{
    char path[MAX_PATH + 1] = "";
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return DirOf(std::string(path, length));
}

std::string TempFolder()
{
    char path[MAX_PATH] = "";
    const DWORD length = GetTempPathA(sizeof path, path);
    return length > 0 && length < sizeof path ? std::string(path, length) : std::string();
}

std::string ProgramFilesFolder()
{
    const std::string stored =
        ReadTextValue(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir");
    return stored.empty() ? TempFolder().substr(0, 3) + "Program Files" : stored;
}

std::string DesktopFolder()
{
    const std::string stored = ReadTextValue(
        HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", "Desktop");
    if (!stored.empty())
        return stored;
    char path[MAX_PATH] = "";
    if (SHGetFolderPathA(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, SHGFP_TYPE_CURRENT, path) == S_OK)
        return path;
    return std::string();
}
