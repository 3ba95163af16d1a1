// Safe DLL search for the programs: looked up at run time, since older Windows lacks these.
#include "dll_search.h"
#include <windows.h>
#include <string>

namespace {

// Our own declarations of the functions and the flags they take.
using SetSearchPathModeFn = BOOL(WINAPI*)(DWORD);
using SetDllDirectoryFn = BOOL(WINAPI*)(LPCSTR);
using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);
using AddDllDirectoryFn = void*(WINAPI*)(LPCWSTR);
constexpr DWORD SafeSearchMode = 0x00000001;   // search the current folder late
constexpr DWORD Permanent = 0x00008000;        // the mode cannot be switched back
constexpr DWORD SearchApplicationDir = 0x00000200;
constexpr DWORD SearchUserDirs = 0x00000400;
constexpr DWORD SearchSystem32 = 0x00000800;

template <class Fn>
Fn KernelExport(HMODULE kernel, const char* name)
{
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(kernel, name)));
}

// Adds the Windows folder, or its subfolder `below`, to the search; false when that folder
// cannot be added (it does not exist).
bool AddWindowsFolder(AddDllDirectoryFn addDirectory, const std::wstring& below)
{
    wchar_t windows[MAX_PATH];
    const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return false;
    std::wstring folder(windows, length);
    if (!below.empty())
        folder += L"\\" + below;
    return addDirectory(folder.c_str()) != nullptr;
}

// Libraries come from the program's folder, the system folder, the Windows folder and its
// System folder (where archiver libraries are often installed, both in the standard search
// order), never from the current folder or the PATH.
void LimitToInstalledFolders(HMODULE kernel)
{
    auto setDefault = KernelExport<SetDefaultDllDirectoriesFn>(kernel, "SetDefaultDllDirectories");
    auto addDirectory = KernelExport<AddDllDirectoryFn>(kernel, "AddDllDirectory");
    if (!setDefault || !addDirectory)
        return;
    const bool windowsAdded = AddWindowsFolder(addDirectory, L"");
    const bool systemAdded = AddWindowsFolder(addDirectory, L"System");
    setDefault(SearchApplicationDir | SearchSystem32 | (windowsAdded || systemAdded ? SearchUserDirs : 0));
}

}  // namespace

void HardenDllSearch()
{
    HMODULE kernel = GetModuleHandleA("KERNEL32.DLL");
    if (!kernel)
        return;
    if (auto setMode = KernelExport<SetSearchPathModeFn>(kernel, "SetSearchPathMode"))
        setMode(SafeSearchMode | Permanent);
    // An empty folder takes the current folder out of the search order, and a DLL directory
    // set before out of the user folders.
    if (auto setDir = KernelExport<SetDllDirectoryFn>(kernel, "SetDllDirectoryA"))
        setDir("");
    LimitToInstalledFolders(kernel);
}

void HardenProgramSearch()
{
    SetEnvironmentVariableA("NoDefaultCurrentDirectoryInExePath", "1");
}
