// Safe DLL search for the programs: looked up at run time, since older Windows lacks both.
#include "dll_search.h"
#include <windows.h>

void HardenDllSearch()
{
    // Our own declarations of the two functions and the flags they take.
    using SetSearchPathModeFn = BOOL(WINAPI*)(DWORD);
    using SetDllDirectoryFn = BOOL(WINAPI*)(LPCSTR);
    constexpr DWORD SafeSearchMode = 0x00000001;   // search the current folder late
    constexpr DWORD Permanent = 0x00008000;        // the mode cannot be switched back

    HMODULE kernel = GetModuleHandleA("KERNEL32.DLL");
    if (!kernel)
        return;
    if (auto setMode = reinterpret_cast<SetSearchPathModeFn>(
            reinterpret_cast<void*>(GetProcAddress(kernel, "SetSearchPathMode"))))
        setMode(SafeSearchMode | Permanent);
    // An empty folder takes the current folder out of the search order.
    if (auto setDir = reinterpret_cast<SetDllDirectoryFn>(
            reinterpret_cast<void*>(GetProcAddress(kernel, "SetDllDirectoryA"))))
        setDir("");
}

void HardenProgramSearch()
{
    SetEnvironmentVariableA("NoDefaultCurrentDirectoryInExePath", "1");
}
