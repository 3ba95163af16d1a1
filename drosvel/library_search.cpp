// The library search order of the second group's programs, their start in their own
// folder, and the path and folder of a module.
#include "paths.h"

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <iterator>

#include "module_proc.h"

namespace {

using SetSearchPathModeProc = BOOL(WINAPI*)(DWORD flags);
using SetDllDirectoryAProc = BOOL(WINAPI*)(const char* folder);

constexpr DWORD SEARCH_PATH_SAFE_MODE = 1;

// The program's folder made the current one by its UTF-16 path, which Windows does not cut.
// For a folder whose ANSI path is unknown: relative paths and the search for libraries by
// bare name then still mean the program folder (a path in it is too long for the fixed
// buffers and is refused), never the folder the program was started in.
void EnterProgramFolderByWidePath()
{
    wchar_t path[2 * DROSVEL_PATH_SIZE];
    const DWORD length = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
    if (length == 0 || length >= std::size(path)) return;
    wchar_t* name = std::wcsrchr(path, L'\\');
    if (name == nullptr) return;
    name[1] = L'\0';
    SetCurrentDirectoryW(path);
}

}  // namespace

void HardenLibrarySearch()
{
    char system[MAX_PATH];
    char kernel[MAX_PATH + 16];
    UINT length = GetSystemDirectoryA(system, sizeof system);
    if (length == 0 || length >= sizeof system) return;
    std::snprintf(kernel, sizeof kernel, "%s\\KERNEL32.DLL", system);
    HMODULE module = GetModuleHandleA(kernel);
    if (module == nullptr) return;
    auto setSearchPathMode = LookupProc<SetSearchPathModeProc>(module, "SetSearchPathMode");
    if (setSearchPathMode != nullptr) setSearchPathMode(SEARCH_PATH_SAFE_MODE);
    auto setDllDirectory = LookupProc<SetDllDirectoryAProc>(module, "SetDllDirectoryA");
    if (setDllDirectory != nullptr) setDllDirectory("");
}

void EnterProgramFolder()
{
    char folder[DROSVEL_PATH_SIZE];
    if (GetProgramFolder(folder, sizeof folder)[0] != '\0')
        SetCurrentDirectoryA(folder);
    else
        EnterProgramFolderByWidePath();
    HardenLibrarySearch();
}

BOOL GetModulePath(HMODULE module, char* out, int size)
{
    if (size <= 0) return FALSE;
    out[0] = '\0';
    // Asked for in a larger buffer: Windows cuts a path that does not fit in front of a
    // double-byte character and reports the cut length with no error, so a cut path does not
    // always fill the buffer, and only a length beyond our own limit tells it.
    char path[2 * DROSVEL_PATH_SIZE];
    const DWORD length = GetModuleFileNameA(module, path, sizeof path);
    if (length == 0 || length >= static_cast<DWORD>(DROSVEL_PATH_SIZE) || length >= static_cast<DWORD>(size))
        return FALSE;
    std::memcpy(out, path, length + 1);
    return TRUE;
}

BOOL GetModuleFolder(HMODULE module, char* out, int size)
{
    if (size <= 0) return FALSE;
    out[0] = '\0';
    char path[DROSVEL_PATH_SIZE];
    if (!GetModulePath(module, path, sizeof path)) return FALSE;
    CutToParentFolder(path);
    if (std::strlen(path) >= static_cast<size_t>(size)) return FALSE;
    std::strcpy(out, path);
    return TRUE;
}
