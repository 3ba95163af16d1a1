// The library search order of the second group's programs, their start in their own
// folder, and the folder of a module.
#include "paths.h"

#include <cstdio>
#include <cstring>

#include "module_proc.h"

namespace {

using SetSearchPathModeProc = BOOL(WINAPI*)(DWORD flags);
using SetDllDirectoryAProc = BOOL(WINAPI*)(const char* folder);

constexpr DWORD SEARCH_PATH_SAFE_MODE = 1;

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
    GetProgramFolder(folder, sizeof folder);
    SetCurrentDirectoryA(folder);
    HardenLibrarySearch();
}

BOOL GetModuleFolder(HMODULE module, char* out, int size)
{
    if (size <= 0) return FALSE;
    out[0] = '\0';
    char path[DROSVEL_PATH_SIZE];
    DWORD length = GetModuleFileNameA(module, path, sizeof path);
    if (length == 0 || length >= sizeof path) return FALSE;   // none, or cut to the buffer
    CutToParentFolder(path);
    if (std::strlen(path) >= static_cast<size_t>(size)) return FALSE;
    std::strcpy(out, path);
    return TRUE;
}
