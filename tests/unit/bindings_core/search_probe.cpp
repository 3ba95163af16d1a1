// Test program for the DLL search: search_probe.exe harden|plain|installed <library> [<folder>]
// With a folder, first makes it the DLL directory (as code that ran earlier in the process
// may have done). Loads the library by bare name: plain and harden with the system's search,
// without or after the hardening, installed after the hardening with the wrappers' own search
// (LoadInstalledLibrary). Writes to probe.txt beside itself the full path it was loaded from
// (or "(none)"), on a second line "locked" when the safe search mode can no longer be switched
// off, and on a third the DLL directory in force ("(none)" when there is none).
#include <windows.h>
#include <cstring>
#include <string>
#include "dll_search.h"

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4)
        return 2;
    if (argc == 4 && !SetDllDirectoryA(argv[3]))
        return 4;
    const bool installed = std::strcmp(argv[1], "installed") == 0;
    if (installed || std::strcmp(argv[1], "harden") == 0)
        HardenDllSearch();
    std::string loaded = "(none)";
    if (HMODULE module = installed ? LoadInstalledLibrary(argv[2]) : LoadLibraryA(argv[2])) {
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
    char directory[MAX_PATH] = "";
    loaded += GetDllDirectoryA(MAX_PATH, directory) ? "\n" + std::string(directory) : "\n(none)";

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
