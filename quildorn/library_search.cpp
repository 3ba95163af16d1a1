// Loading libraries by bare name from the host program's folder and the system folders only.
#include "library_search.h"

#include "module_proc.h"

#include <cstdio>

namespace {

using SetSearchPathModeProc = BOOL(WINAPI*)(DWORD flags);
using SetDllDirectoryAProc = BOOL(WINAPI*)(const char* folder);

constexpr DWORD SEARCH_PATH_SAFE_MODE = 1;

// Both functions are looked up, since older systems lack them.
void HardenLibrarySearch(const char* systemFolder)
{
    char kernel[MAX_PATH + 16];
    std::snprintf(kernel, sizeof kernel, "%s\\KERNEL32.DLL", systemFolder);
    HMODULE module = GetModuleHandleA(kernel);
    if (module == nullptr) return;
    auto setSearchPathMode = LookupProc<SetSearchPathModeProc>(module, "SetSearchPathMode");
    if (setSearchPathMode != nullptr) setSearchPathMode(SEARCH_PATH_SAFE_MODE);
    auto setDllDirectory = LookupProc<SetDllDirectoryAProc>(module, "SetDllDirectoryA");
    if (setDllDirectory != nullptr) setDllDirectory("");
}

}  // namespace

SystemFolderScope::SystemFolderScope()
{
    DWORD length = GetCurrentDirectoryA(sizeof saved_, saved_);
    if (length == 0 || length >= sizeof saved_) saved_[0] = '\0';
    char system[MAX_PATH];
    UINT systemLength = GetSystemDirectoryA(system, sizeof system);
    if (systemLength == 0 || systemLength >= sizeof system) return;
    SetCurrentDirectoryA(system);
    HardenLibrarySearch(system);
}

SystemFolderScope::~SystemFolderScope()
{
    if (saved_[0] != '\0') SetCurrentDirectoryA(saved_);
}
