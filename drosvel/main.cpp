// Entry of Drosvel.exe: arguments are extracted (or packed) and the program ends; without
// arguments the properties dialog runs.
#include <windows.h>
#include <cstdio>
#include <cstdlib>

#include "dialogs.h"
#include "inputs.h"
#include "module_proc.h"
#include "paths.h"
#include "settings.h"

namespace {

using SetSearchPathModeProc = BOOL(WINAPI*)(DWORD flags);
using SetDllDirectoryAProc = BOOL(WINAPI*)(const char* folder);

constexpr DWORD SEARCH_PATH_SAFE_MODE = 1;

// Libraries are loaded by bare name: keep the current folder out of the search order.
// Both functions are looked up, since older systems lack them.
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

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    char folder[DROSVEL_PATH_SIZE];
    GetProgramFolder(folder, sizeof folder);
    SetCurrentDirectoryA(folder);
    HardenLibrarySearch();
    LoadSettings();
    if (__argc > 1)
        ProcessInputs(nullptr, nullptr, nullptr);
    else
        ShowPropertiesDialog(instance);
    return 0;
}
