// Test program for the DLL search: search_probe.exe harden|plain <library>
// Loads the library by bare name, the way the wrappers do, and writes to probe.txt beside
// itself the full path it was loaded from (or "(none)") and, on a second line, "locked"
// when the safe search mode can no longer be switched off.
#include <windows.h>
#include <cstring>
#include <string>
#include "dll_search.h"

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    if (std::strcmp(argv[1], "harden") == 0)
        HardenDllSearch();
    std::string loaded = "(none)";
    if (HMODULE module = LoadLibraryA(argv[2])) {
        char path[MAX_PATH] = "";
        GetModuleFileNameA(module, path, MAX_PATH);
        loaded = path;
        FreeLibrary(module);
    }
    using SetSearchPathModeFn = BOOL(WINAPI*)(DWORD);
    constexpr DWORD DisableSafeSearchMode = 0x00010000;
    auto setMode = reinterpret_cast<SetSearchPathModeFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("KERNEL32.DLL"), "SetSearchPathMode")));
    loaded += setMode && !setMode(DisableSafeSearchMode) ? "\nlocked" : "\nunlocked";

    char self[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string out = self;
    out = out.substr(0, out.rfind('\\')) + "\\probe.txt";
    HANDLE file = CreateFileA(out.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 3;
    DWORD written = 0;
    WriteFile(file, loaded.data(), static_cast<DWORD>(loaded.size()), &written, nullptr);
    CloseHandle(file);
    return 0;
}
