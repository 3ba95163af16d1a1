// Safe DLL search for the programs: looked up at run time, since older Windows lacks these.
#include "dll_search.h"
#include <array>
#include <string>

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
// libraries themselves, this serves what they load in turn.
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

bool HoldsFile(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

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
    if (name.empty())
        return nullptr;
    for (const std::wstring& folder : InstalledFolders()) {
        if (folder.empty())
            continue;
        const std::wstring path = Join(folder, name);
        if (HoldsFile(path))
            return LoadLibraryExW(path.c_str(), nullptr, ImportSearch());
    }
    return nullptr;
}

void HardenProgramSearch()
{
    SetEnvironmentVariableA("NoDefaultCurrentDirectoryInExePath", "1");
}
