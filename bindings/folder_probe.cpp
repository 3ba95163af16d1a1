#include "folder_probe.h"
#include <windows.h>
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
