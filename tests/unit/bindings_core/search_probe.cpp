// Test program for the DLL search: search_probe.exe harden|plain|installed|rounds <library> [<folder>]
// With a folder, first makes it the DLL directory (as code that ran earlier in the process
// may have done). Loads the library by bare name: plain and harden with the system's search,
// without or after the hardening, installed after the hardening with the wrappers' own search
// (LoadInstalledLibrary). Writes to probe.txt beside itself, one line each:
//   the full path the library was loaded from, or "(none)"
//   "locked" when the safe search mode can no longer be switched off, else "unlocked"
//   the DLL directory in force, or "(none)"
//   the full path of the test library qvsearchdep.dll while the library is loaded, or "(none)"
//   the same once the library is freed again
//   rounds only: how many bytes the process's own committed memory grew by while the library
//   was loaded and freed a thousand times more as installed does, or "failed"
#include <windows.h>
#include <psapi.h>
#include <cstring>
#include <string>
#include "dll_search.h"

namespace {

constexpr int kRounds = 1000;

std::string ModulePath(HMODULE module)
{
    char path[MAX_PATH] = "";
    return module && GetModuleFileNameA(module, path, MAX_PATH) ? path : "(none)";
}

std::string ImportPath() { return ModulePath(GetModuleHandleA("qvsearchdep.dll")); }

// The process's commit charge (Wine leaves the newer PrivateUsage at 0 and gives here the
// process's own anonymous memory in use).
long long CommittedBytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    return GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)
               ? static_cast<long long>(counters.PagefileUsage)
               : -1;
}

std::string GrowthOverRounds(const char* library)
{
    const long long before = CommittedBytes();
    for (int i = 0; i < kRounds; ++i) {
        HMODULE module = LoadInstalledLibrary(library);
        if (!module)
            return "failed";
        FreeLibrary(module);
    }
    const long long after = CommittedBytes();
    return before < 0 || after < 0 ? "failed" : std::to_string(after - before);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4)
        return 2;
    if (argc == 4 && !SetDllDirectoryA(argv[3]))
        return 4;
    const bool rounds = std::strcmp(argv[1], "rounds") == 0;
    const bool installed = rounds || std::strcmp(argv[1], "installed") == 0;
    if (installed || std::strcmp(argv[1], "harden") == 0)
        HardenDllSearch();
    HMODULE module = installed ? LoadInstalledLibrary(argv[2]) : LoadLibraryA(argv[2]);
    std::string lines = ModulePath(module);
    const std::string importWhileLoaded = ImportPath();
    if (module)
        FreeLibrary(module);
    using SetSearchPathModeFn = BOOL(WINAPI*)(DWORD);
    constexpr DWORD DisableSafeSearchMode = 0x00010000;
    auto setMode = reinterpret_cast<SetSearchPathModeFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("KERNEL32.DLL"), "SetSearchPathMode")));
    lines += setMode && !setMode(DisableSafeSearchMode) ? "\nlocked" : "\nunlocked";
    char directory[MAX_PATH] = "";
    lines += GetDllDirectoryA(MAX_PATH, directory) ? "\n" + std::string(directory) : "\n(none)";
    lines += "\n" + importWhileLoaded + "\n" + ImportPath();
    if (rounds)
        lines += "\n" + GrowthOverRounds(argv[2]);

    char self[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string out = self;
    out = out.substr(0, out.rfind('\\')) + "\\probe.txt";
    HANDLE file = CreateFileA(out.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 3;
    DWORD written = 0;
    WriteFile(file, lines.data(), static_cast<DWORD>(lines.size()), &written, nullptr);
    CloseHandle(file);
    return 0;
}
