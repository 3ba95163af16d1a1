// Bench driver: the UNZIP32.DLL calls that the programs make for ZIP archives, made directly,
// so that the bench can set each program against the library work it cannot avoid.
//   unzip_calls.exe wrappers <destination> <archive>...
//       per archive what the bindings' wrappers do: the presence test, the check (presence,
//       load, UnZipCheckArchive, free) and the command (presence, load, UnZip, free): five
//       loads and frees, two calls
//   unzip_calls.exe bare <destination> <archive>...
//       the limit without the no-caching rule: one load, one UnZip per archive
//   unzip_calls.exe drosvel <destination> <archive>...
//       per archive Drosvel.exe's calls: one load, two checks, the listing up to the second
//       member, a third check, the command, one free
//   unzip_calls.exe drosvel_probing <destination> <archive>...
//       the same, with the loads that Drosvel.exe tries when only UNZIP32.DLL is installed:
//       the seven other libraries of its table before UNZIP32.DLL's, once per process (a
//       library that failed to load stays absent for its run)
// Each archive goes to <destination>\<its name without extension>\, as both programs name it
// for the bench's archives (ASCII names without a version suffix). Exit code 0 when every call
// succeeded, 1 when one failed, 2 for a wrong command line.
#include <windows.h>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using CheckFn = BOOL(WINAPI*)(LPCSTR path, int mode);
using CommandFn = int(WINAPI*)(HWND window, LPCSTR commandLine, LPSTR output, DWORD outputSize);
using OpenFn = HANDLE(WINAPI*)(HWND window, LPCSTR path, DWORD mode);
using FindFirstFn = int(WINAPI*)(HANDLE archive, LPCSTR pattern, void* entry);
using FindNextFn = int(WINAPI*)(HANDLE archive, void* entry);
using FileNameFn = int(WINAPI*)(HANDLE archive, LPSTR buffer, int size);
using CloseFn = int(WINAPI*)(HANDLE archive);

constexpr const char* kLibrary = "UNZIP32.DLL";

class Library {
public:
    Library() : module_(LoadLibraryA(kLibrary)) {}
    ~Library() { if (module_) FreeLibrary(module_); }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    explicit operator bool() const { return module_ != nullptr; }
    template <class Fn> Fn Export(const char* name) const {
        return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
    }
private:
    HMODULE module_;
};

bool Present() { return static_cast<bool>(Library()); }

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// "C:\in\p0001q.zip" -> "p0001q"
std::string BaseName(const std::string& archive)
{
    const size_t slash = archive.rfind('\\');
    std::string name = slash == std::string::npos ? archive : archive.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string FolderFor(const std::string& destination, const std::string& archive)
{
    return destination + "\\" + BaseName(archive) + "\\";
}

bool WrapperCalls(const std::string& destination, const std::string& archive)
{
    if (!Present()) return false;
    bool recognised = false;
    if (Present()) {
        Library library;
        if (auto check = library.Export<CheckFn>("UnZipCheckArchive")) recognised = check(archive.c_str(), 0);
    }
    if (!recognised || !Present()) return false;
    Library library;
    auto command = library.Export<CommandFn>("UnZip");
    const std::string line = "-o " + Quoted(archive) + " " + Quoted(FolderFor(destination, archive));
    return command && command(nullptr, line.c_str(), nullptr, 0) == 0;
}

// Drosvel.exe's table rows tried before UNZIP32.DLL's, in its order; none is installed.
void TryAbsentLibraries()
{
    static const char* const absent[] = {"7-ZIP32.DLL", "JACK32.DLL", "UNRAR32.DLL", "YZ1.DLL",
                                         "TAR32.DLL",   "BGA32.DLL",  "CAB32.DLL"};
    for (const char* name : absent)
        if (HMODULE module = LoadLibraryA(name)) FreeLibrary(module);
}

bool probing = false;

bool DrosvelCalls(const std::string& destination, const std::string& archive)
{
    static bool probed = false;
    if (probing && !probed) {
        TryAbsentLibraries();
        probed = true;
    }
    Library library;
    auto check = library.Export<CheckFn>("UnZipCheckArchive");
    auto open = library.Export<OpenFn>("UnZipOpenArchive");
    auto findFirst = library.Export<FindFirstFn>("UnZipFindFirst");
    auto findNext = library.Export<FindNextFn>("UnZipFindNext");
    auto fileName = library.Export<FileNameFn>("UnZipGetFileName");
    auto close = library.Export<CloseFn>("UnZipCloseArchive");
    auto command = library.Export<CommandFn>("UnZip");
    if (!check || !open || !findFirst || !findNext || !fileName || !close || !command) return false;
    const char* path = archive.c_str();
    if (!check(path, 0) || !check(path, 0)) return false;
    HANDLE listing = open(nullptr, path, 2);
    if (!listing) return false;
    char entry[1024];
    char name[2600];
    bool listed = findFirst(listing, "*", entry) == 0 && fileName(listing, name, sizeof name) == 0 &&
                  findNext(listing, entry) == 0 && fileName(listing, name, sizeof name) == 0;
    close(listing);
    if (!listed || !check(path, 0)) return false;
    const std::string line = "-x -qedde -qUdee  " + Quoted(archive) + " " + Quoted(FolderFor(destination, archive));
    return command(nullptr, line.c_str(), nullptr, 0) == 0;
}

bool BareCalls(const std::string& destination, char** archives, int count)
{
    Library library;
    auto command = library.Export<CommandFn>("UnZip");
    if (!command) return false;
    bool ok = true;
    for (int i = 0; i < count; ++i) {
        const std::string archive = archives[i];
        const std::string line = "-o " + Quoted(archive) + " " + Quoted(FolderFor(destination, archive));
        ok = command(nullptr, line.c_str(), nullptr, 0) == 0 && ok;
    }
    return ok;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    if (__argc < 4) return 2;
    const std::string mode = __argv[1];
    const std::string destination = __argv[2];
    char** archives = __argv + 3;
    const int count = __argc - 3;
    if (mode == "bare") return BareCalls(destination, archives, count) ? 0 : 1;
    probing = mode == "drosvel_probing";
    bool (*perArchive)(const std::string&, const std::string&) =
        mode == "wrappers" ? WrapperCalls : mode == "drosvel" || probing ? DrosvelCalls : nullptr;
    if (!perArchive) return 2;
    bool ok = true;
    for (int i = 0; i < count; ++i) ok = perArchive(destination, archives[i]) && ok;
    return ok ? 0 : 1;
}
