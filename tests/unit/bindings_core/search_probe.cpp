// Test program for the DLL search:
//   search_probe.exe harden|plain|installed|rounds <library> [<folder>]
//   search_probe.exe reload <library> <file> replace|replace-later|unlock [<replacement>]
// With a folder, first makes it the DLL directory (as code that ran earlier in the process
// may have done). Loads the library by bare name: plain and harden with the system's search,
// without or after the hardening, installed, rounds and reload after the hardening with the
// wrappers' own search (LoadInstalledLibrary). reload changes <file> once the library is freed
// and loads it again: replace copies <replacement> over it and gives it back the last-write
// time it had, replace-later the same with a time two seconds later, unlock closes the handle
// that kept every other open of the file out from the start. Writes to probe.txt beside
// itself, one line each:
//   the full path the library was loaded from, or "(none)"
//   "locked" when the safe search mode can no longer be switched off, else "unlocked"
//   the DLL directory in force, or "(none)"
//   the full path of the test library qvsearchdep.dll while the library is loaded, or "(none)"
//   the same once the library is freed again
//   rounds: how many bytes the process's own committed memory grew by while the library was
//   loaded and freed a thousand times more as installed does, or "failed"; else "-"
//   reload: the full path the library was loaded from after the change, "(none)", or
//   "failed" when the change could not be made; else "-"
//   the full path of every library that the first load brought into the process, each
//   followed by "|", the ones freed again before the load returned included
#include <windows.h>
#include <psapi.h>
#include <cstring>
#include <memory>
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

// Our own declarations of the loader's notice of every library it loads.
struct CountedText {
    USHORT bytes;
    USHORT capacity;
    const wchar_t* text;
};
struct LoadedLibrary {
    ULONG flags;
    const CountedText* fullName;
    const CountedText* baseName;
    void* base;
    ULONG size;
};
using LoadNoticeFn = void(CALLBACK*)(ULONG reason, const LoadedLibrary* library, void* context);
using RegisterNoticeFn = LONG(NTAPI*)(ULONG flags, LoadNoticeFn notice, void* context, void** cookie);
using UnregisterNoticeFn = LONG(NTAPI*)(void* cookie);
constexpr ULONG LibraryLoaded = 1;

template <class Fn>
Fn NtdllExport(const char* name)
{
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), name)));
}

// The full paths of the libraries loaded into the process from the object's making to Stop(),
// each followed by "|"; "failed" when the loader could not be asked.
class LoadRecord {
public:
    LoadRecord()
    {
        auto registerFn = NtdllExport<RegisterNoticeFn>("LdrRegisterDllNotification");
        if (!registerFn || registerFn(0, Noticed, this, &cookie_) != 0)
            cookie_ = nullptr;
    }
    ~LoadRecord() { Stop(); }
    LoadRecord(const LoadRecord&) = delete;
    LoadRecord& operator=(const LoadRecord&) = delete;

    std::string Stop()
    {
        auto unregisterFn = NtdllExport<UnregisterNoticeFn>("LdrUnregisterDllNotification");
        const bool recorded = cookie_ && unregisterFn && unregisterFn(cookie_) == 0;
        cookie_ = nullptr;
        return recorded ? paths_ : "failed";
    }

private:
    static void CALLBACK Noticed(ULONG reason, const LoadedLibrary* library, void* context)
    {
        if (reason != LibraryLoaded)
            return;
        char path[2 * MAX_PATH];
        const int length = WideCharToMultiByte(CP_ACP, 0, library->fullName->text,
                                               library->fullName->bytes / sizeof(wchar_t), path, sizeof path,
                                               nullptr, nullptr);
        static_cast<LoadRecord*>(context)->paths_ += std::string(path, length > 0 ? length : 0) + "|";
    }

    void* cookie_ = nullptr;
    std::string paths_;
};

// The change reload makes to a file between its two loads; "unlock" holds the file open
// without sharing from the start.
class Change {
public:
    Change(const std::string& file, const std::string& how, const std::string& replacement)
        : file_(file), how_(how), replacement_(replacement),
          lock_(how == "unlock" ? CreateFileA(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)
                                : INVALID_HANDLE_VALUE)
    {
    }
    ~Change() { Unlock(); }
    Change(const Change&) = delete;
    Change& operator=(const Change&) = delete;

    bool Make()
    {
        if (how_ == "unlock")
            return Unlock();
        if (how_ != "replace" && how_ != "replace-later")
            return false;
        WIN32_FILE_ATTRIBUTE_DATA before;
        if (!GetFileAttributesExA(file_.c_str(), GetFileExInfoStandard, &before) ||
            !CopyFileA(replacement_.c_str(), file_.c_str(), FALSE))
            return false;
        ULARGE_INTEGER time{{before.ftLastWriteTime.dwLowDateTime, before.ftLastWriteTime.dwHighDateTime}};
        if (how_ == "replace-later")
            time.QuadPart += 2 * 10000000ull;
        const FILETIME written{time.LowPart, time.HighPart};
        HANDLE file = CreateFileA(file_.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return false;
        const bool set = SetFileTime(file, nullptr, nullptr, &written) != FALSE;
        CloseHandle(file);
        return set;
    }

private:
    bool Unlock()
    {
        if (lock_ == INVALID_HANDLE_VALUE)
            return false;
        CloseHandle(lock_);
        lock_ = INVALID_HANDLE_VALUE;
        return true;
    }

    std::string file_, how_, replacement_;
    HANDLE lock_;
};

std::string LoadedFrom(const char* library)
{
    HMODULE module = LoadInstalledLibrary(library);
    const std::string path = ModulePath(module);
    if (module)
        FreeLibrary(module);
    return path;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    const bool reload = std::strcmp(argv[1], "reload") == 0;
    if (reload ? argc != 5 && argc != 6 : argc != 3 && argc != 4)
        return 2;
    if (!reload && argc == 4 && !SetDllDirectoryA(argv[3]))
        return 4;
    const bool rounds = std::strcmp(argv[1], "rounds") == 0;
    const bool installed = rounds || reload || std::strcmp(argv[1], "installed") == 0;
    if (installed || std::strcmp(argv[1], "harden") == 0)
        HardenDllSearch();
    std::unique_ptr<Change> change;
    if (reload)
        change = std::make_unique<Change>(argv[3], argv[4], argc == 6 ? argv[5] : "");
    LoadRecord loads;
    HMODULE module = installed ? LoadInstalledLibrary(argv[2]) : LoadLibraryA(argv[2]);
    const std::string loaded = loads.Stop();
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
    lines += "\n" + (rounds ? GrowthOverRounds(argv[2]) : "-");
    lines += "\n" + (!change ? "-" : change->Make() ? LoadedFrom(argv[2]) : "failed");
    lines += "\n" + loaded;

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
