// Safe DLL search for the programs: looked up at run time, since older Windows lacks these.
#include "dll_search.h"
#include <algorithm>
#include <array>
#include <string>
#include <vector>
#include "library_images.h"

namespace {

// Our own declarations of the functions and the flags they take.
using SetSearchPathModeFn = BOOL(WINAPI*)(DWORD);
using SetDllDirectoryFn = BOOL(WINAPI*)(LPCSTR);
using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);
using AddDllDirectoryFn = void*(WINAPI*)(LPCWSTR);
constexpr DWORD SafeSearchMode = 0x00000001;   // search the current folder late
constexpr DWORD Permanent = 0x00008000;        // the mode cannot be switched back
constexpr DWORD SearchDllLoadDir = 0x00000100;
constexpr DWORD SearchApplicationDir = 0x00000200;
constexpr DWORD SearchUserDirs = 0x00000400;
constexpr DWORD SearchSystem32 = 0x00000800;
constexpr DWORD SearchDefaultDirs = 0x00001000;
constexpr DWORD AlteredSearchPath = 0x00000008;

template <class Fn>
Fn KernelExport(const char* name)
{
    HMODULE kernel = GetModuleHandleA("KERNEL32.DLL");
    return kernel ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(kernel, name))) : nullptr;
}

std::wstring Join(const std::wstring& folder, const std::wstring& name)
{
    return folder.empty() || folder.back() == L'\\' ? folder + name : folder + L"\\" + name;
}

// The Windows folder or the system folder as the system names it; empty when it cannot.
std::wstring NamedFolder(UINT(WINAPI* get)(LPWSTR, UINT))
{
    wchar_t folder[MAX_PATH];
    const UINT length = get(folder, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::wstring(folder, length) : std::wstring();
}

// The program's folder, from its whole path (which an ANSI path could not always hold);
// empty when unknown.
std::wstring ProgramFolder()
{
    std::wstring path(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
    if (length == 0 || length >= path.size())
        return std::wstring();
    path.resize(length);
    const size_t cut = path.rfind(L'\\');
    return cut == std::wstring::npos ? std::wstring() : path.substr(0, cut);
}

// The folders where libraries are installed, in the order they are searched: the program's
// folder, the system folder, the Windows folder's System folder and the Windows folder (empty
// when unknown). None of them can change while the program runs, so they are found once.
const std::array<std::wstring, 4>& InstalledFolders()
{
    static const std::array<std::wstring, 4> folders = [] {
        const std::wstring windows = NamedFolder(GetWindowsDirectoryW);
        return std::array<std::wstring, 4>{ProgramFolder(), NamedFolder(GetSystemDirectoryW),
                                           windows.empty() ? windows : Join(windows, L"System"), windows};
    }();
    return folders;
}

// Libraries come from the program's folder, the system folder, the Windows folder and its
// System folder (where archiver libraries are often installed, both in the standard search
// order), never from the current folder or the PATH. The system searches folders added here
// before the system folder: LoadInstalledLibrary keeps the standard order for the archiver
// libraries themselves and what they import, this serves the libraries that they load by
// name themselves.
void LimitToInstalledFolders()
{
    auto setDefault = KernelExport<SetDefaultDllDirectoriesFn>("SetDefaultDllDirectories");
    auto addDirectory = KernelExport<AddDllDirectoryFn>("AddDllDirectory");
    if (!setDefault || !addDirectory)
        return;
    const std::wstring windows = NamedFolder(GetWindowsDirectoryW);
    bool added = false;
    if (!windows.empty()) {
        added = addDirectory(windows.c_str()) != nullptr;
        added = addDirectory(Join(windows, L"System").c_str()) != nullptr || added;
    }
    setDefault(SearchApplicationDir | SearchSystem32 | (added ? SearchUserDirs : 0));
}

// How a library loaded by its full path finds the libraries it imports: in its own folder,
// then where the process looks; older systems without the search flags search its folder and
// then the standard order.
DWORD ImportSearch()
{
    return KernelExport<AddDllDirectoryFn>("AddDllDirectory") ? SearchDllLoadDir | SearchDefaultDirs
                                                              : AlteredSearchPath;
}

std::wstring Widen(const char* text)
{
    const int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (length <= 1)
        return std::wstring();
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, &wide[0], length);
    wide.resize(static_cast<size_t>(length - 1));
    return wide;
}

// A library file found by the search: a file of the name that is an image for this machine.
struct Found {
    std::wstring folder, path;
    LibraryImage image;
};

// The first of `first` and the installed folders that holds a file `name` that is an image
// for this program's machine; a folder that holds none, a folder of that name or a file of
// another kind is passed over. False when none holds one.
bool FindLibrary(const std::wstring& name, const std::wstring& first, Found& found)
{
    const auto holds = [&name, &found](const std::wstring& folder) {
        if (folder.empty())
            return false;
        std::wstring path = Join(folder, name);
        LibraryImage image = LibraryImageOf(path);
        if (!image.forThisMachine)
            return false;
        found = {folder, std::move(path), std::move(image)};
        return true;
    };
    if (holds(first))
        return true;
    for (const std::wstring& folder : InstalledFolders())
        if (holds(folder))
            return true;
    return false;
}

// The libraries a library imports, loaded ahead of it, each from the first folder that holds
// it of the importing library's own folder and the installed folders (and what they import in
// turn, in the same way): the loader binds an import to a module of that name already
// loaded, so the library gets these rather than copies in the folders that the process's
// search puts before the system folder. An import already loaded, or found in none of these
// folders, is left to the loader. Freed again with the object: the library, once loaded,
// holds its own references.
class ImportsLoadedAhead {
public:
    ImportsLoadedAhead(const std::wstring& name, const Found& library)
    {
        handled_.push_back(name);
        LoadImports(library, 0);
    }
    ~ImportsLoadedAhead()
    {
        for (auto module = loaded_.rbegin(); module != loaded_.rend(); ++module)
            FreeLibrary(*module);
    }
    ImportsLoadedAhead(const ImportsLoadedAhead&) = delete;
    ImportsLoadedAhead& operator=(const ImportsLoadedAhead&) = delete;

private:
    // Deeper chains of imports are left to the loader.
    static constexpr int kMaxDepth = 8;

    void LoadImports(const Found& library, int depth)
    {
        if (depth == kMaxDepth)
            return;
        for (const std::wstring& name : library.image.imports) {
            if (Handled(name) || GetModuleHandleW(name.c_str()))
                continue;
            handled_.push_back(name);
            Found import;
            if (name.find_first_of(L"\\/:") != std::wstring::npos || !FindLibrary(name, library.folder, import))
                continue;
            LoadImports(import, depth + 1);
            if (HMODULE module = LoadLibraryExW(import.path.c_str(), nullptr, ImportSearch()))
                loaded_.push_back(module);
        }
    }
    bool Handled(const std::wstring& name) const
    {
        return std::any_of(handled_.begin(), handled_.end(),
                           [&name](const std::wstring& done) { return lstrcmpiW(done.c_str(), name.c_str()) == 0; });
    }

    std::vector<std::wstring> handled_;   // each name is looked for once, so a cycle ends
    std::vector<HMODULE> loaded_;
};

}  // namespace

void HardenDllSearch()
{
    if (auto setMode = KernelExport<SetSearchPathModeFn>("SetSearchPathMode"))
        setMode(SafeSearchMode | Permanent);
    // An empty folder takes the current folder out of the search order, and a DLL directory
    // set before out of the user folders.
    if (auto setDir = KernelExport<SetDllDirectoryFn>("SetDllDirectoryA"))
        setDir("");
    LimitToInstalledFolders();
}

HMODULE LoadInstalledLibrary(const char* file)
{
    const std::wstring name = Widen(file);
    Found library;
    if (name.empty() || !FindLibrary(name, std::wstring(), library))
        return nullptr;
    const ImportsLoadedAhead imports(name, library);
    return LoadLibraryExW(library.path.c_str(), nullptr, ImportSearch());
}

void HardenProgramSearch()
{
    SetEnvironmentVariableA("NoDefaultCurrentDirectoryInExePath", "1");
}
