// The shell's folder browser, started at a given folder.
#include <windows.h>
#include <shlobj.h>
#include <cstdio>

#include "dialogs.h"
#include "paths.h"

namespace {

// At start it selects the starting folder passed through lParam and shows it as status text. On
// each change it shows the selected item's file-system path.
int CALLBACK BrowseCallbackProc(HWND browser, UINT message, LPARAM lParam, LPARAM data)
{
    if (message == BFFM_INITIALIZED) {
        SendMessageA(browser, BFFM_SETSELECTIONA, TRUE, data);
        SendMessageA(browser, BFFM_SETSTATUSTEXTA, 0, data);
    } else if (message == BFFM_SELCHANGED) {
        char path[MAX_PATH];
        if (SHGetPathFromIDListA(reinterpret_cast<LPCITEMIDLIST>(lParam), path))
            SendMessageA(browser, BFFM_SETSTATUSTEXTA, 0, reinterpret_cast<LPARAM>(path));
    }
    return 0;
}

bool IsExistingFile(const char* path)
{
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

int BrowseForFolder(HWND owner, char* path, const char* title)
{
    CollapseTrailingBackslashes(path);
    // A path naming a file is replaced by the desktop folder, so the browser starts at a folder.
    if (IsExistingFile(path)) GetSpecialFolder(path, CSIDL_DESKTOP);

    char displayName[MAX_PATH];
    BROWSEINFOA info{};
    info.hwndOwner = owner;
    info.pszDisplayName = displayName;
    info.lpszTitle = title;
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_DONTGOBELOWDOMAIN | BIF_STATUSTEXT;
    info.lpfn = BrowseCallbackProc;
    info.lParam = reinterpret_cast<LPARAM>(path);

    HWND active = GetActiveWindow();
    LPITEMIDLIST chosen = SHBrowseForFolderA(&info);
    // Gives activation back to the window that was active before the browser opened.
    SetActiveWindow(active);

    int result = 0;
    if (chosen != nullptr) {
        char folder[MAX_PATH];
        if (SHGetPathFromIDListA(chosen, folder)) {
            std::snprintf(path, DROSVEL_PATH_SIZE, "%s", folder);   // at most 259 characters, never cut
            result = 1;
        } else {
            // An item without a file-system path leaves an empty path.
            path[0] = '\0';
        }
        // The shell allocates the item list, and it is freed whether or not a path was obtained.
        CoTaskMemFree(chosen);
    }
    // This also runs on cancel, when path keeps its start value with collapsed backslashes.
    EnsureTrailingBackslash(path);   // when there is room for it
    return result;
}
