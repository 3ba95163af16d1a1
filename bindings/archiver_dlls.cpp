// Wrappers of the outside archiver libraries. Nothing is cached: each call loads the library
// by bare name from the folders where libraries are installed, calls one export and frees it,
// so a library installed or removed while the program runs is seen by the next call.
#include "archiver_dlls.h"
#include "dll_search.h"

namespace {

using VersionFn = WORD(WINAPI*)();
using CommandFn = int(WINAPI*)(HWND, LPCSTR, LPSTR, DWORD);
using CheckFn = BOOL(WINAPI*)(LPCSTR, int);
using ArchiveTypeFn = int(WINAPI*)(LPCSTR);
using ConfigFn = BOOL(WINAPI*)(HWND, LPSTR, int);
using IshFn = int(WINAPI*)(HWND, LPCSTR);

// What a command shape returns when no call could be made.
constexpr int NotCalled = -1;

// A library loaded for one wrapper call.
class Library {
public:
    // Loads the library at construction; module_ stays null when the file cannot be loaded, and
    // every other member checks for that.
    explicit Library(const char* file) : module_(LoadInstalledLibrary(file)) {}
    // Frees only a module this object loaded, so a failed load ends without a call to FreeLibrary.
    ~Library() { if (module_) FreeLibrary(module_); }
    // Copying is deleted so each loaded module has exactly one owner and is freed once.
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    // True when the load succeeded; Present uses this as its whole test.
    explicit operator bool() const { return module_ != nullptr; }
    // Looks up an export by name and casts it to the caller's function type Fn through void*. The
    // result is null when the library is not loaded or the export is missing, and the pointer is
    // only valid while this Library lives.
    template <class Fn> Fn Export(const char* name) const {
        return module_ ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module_, name)))
                       : nullptr;
    }
private:
    HMODULE module_;
};

bool Present(const char* file)
{
    // The temporary Library is destroyed at the end of this expression, so the library is freed
    // again before Present returns.
    return static_cast<bool>(Library(file));
}

// Every wrapper but the presence test: test the library, load it, call the export with the
// caller's arguments and free it again; `absent` when the library or the export is missing.
template <class Fn, class Result, class... Args>
Result CallExport(const char* file, const char* name, Result absent, Args... args)
{
    // This first load only tests presence and is freed at once; the library is then loaded a
    // second time for the call itself.
    if (!Present(file))
        return absent;
    // library lives until the return, so the module stays loaded while fn runs.
    Library library(file);
    auto fn = library.Export<Fn>(name);
    // The export's return is cast to Result: a WORD for versions, an int for commands, a BOOL for
    // checks and configuration.
    return fn ? static_cast<Result>(fn(args...)) : absent;
}

WORD Version(const char* file, const char* name)
{
    // 0 is also the absent answer, so a library that reports version 0 reads the same as a missing
    // one.
    return CallExport<VersionFn>(file, name, WORD{0});
}

int Command(const char* file, const char* name, HWND window, const std::string& commandLine,
            char* output, DWORD outputSize)
{
    // The library's own results pass through unchanged, so 0 still means success; -1 (NotCalled)
    // means the library or export is missing.
    return CallExport<CommandFn>(file, name, NotCalled, window, commandLine.c_str(), output,
                                 outputSize);
}

bool Check(const char* file, const char* name, const std::string& path, int mode)
{
    // Any non-zero BOOL from the export counts as true; a missing library or export gives FALSE
    // and so false.
    return CallExport<CheckFn>(file, name, BOOL{FALSE}, path.c_str(), mode) != FALSE;
}

// Bare file names, resolved again by LoadInstalledLibrary at every call. Each wrapper group below
// uses one of them, and the ZIP32J.DLL and UNRAR32.DLL groups also test their partners.
constexpr const char* Lha = "UNLHA32.DLL";
constexpr const char* Unzip = "UNZIP32.DLL";
constexpr const char* Zip = "ZIP32J.DLL";
constexpr const char* Izip32j = "IZIP32J.DLL";
constexpr const char* Zip32 = "ZIP32.DLL";
constexpr const char* Zcrypt = "ZCRYPT32.DLL";
constexpr const char* Arj = "UNARJ32J.DLL";
constexpr const char* Cab = "CAB32.DLL";
constexpr const char* Tar = "TAR32.DLL";
constexpr const char* Bz2 = "BZ2LIB.DLL";
constexpr const char* Bga = "BGA32.DLL";
constexpr const char* Jack = "JACK32.DLL";
constexpr const char* Rar = "UNRAR32.DLL";
constexpr const char* RarCore = "UNRAR.DLL";
constexpr const char* Yz1 = "YZ1.DLL";
constexpr const char* Ish = "ISH32.DLL";
constexpr const char* Aish = "AISH32.DLL";
constexpr const char* Unkanj = "UNKANJ.DLL";
constexpr const char* Ftp32 = "FTP32.DLL";
constexpr const char* Lz32 = "LZ32.DLL";

}  // namespace

bool LhaDllPresent() { return Present(Lha); }
WORD LhaDllVersion() { return Version(Lha, "UnlhaGetVersion"); }
int LhaDllCommand(HWND window, const std::string& commandLine, char* output, DWORD outputSize)
{
    return Command(Lha, "Unlha", window, commandLine, output, outputSize);
}
bool LhaDllCheck(const std::string& path, int mode) { return Check(Lha, "UnlhaCheckArchive", path, mode); }

bool UnzipDllPresent() { return Present(Unzip); }
WORD UnzipDllVersion() { return Version(Unzip, "UnZipGetVersion"); }
int UnzipDllCommand(HWND window, const std::string& commandLine, char* output, DWORD outputSize)
{
    return Command(Unzip, "UnZip", window, commandLine, output, outputSize);
}
bool UnzipDllCheck(const std::string& path, int mode) { return Check(Unzip, "UnZipCheckArchive", path, mode); }

bool ZipDllPresent() { return Present(Zip); }
WORD ZipDllVersion() { return Version(Zip, "ZipGetVersion"); }
int ZipDllCommand(HWND window, const std::string& commandLine, char* output, DWORD outputSize)
{
    // ZIP32J.DLL packs through one of the two zip engines.
    if (!Present(Izip32j) && !Present(Zip32))
        return NotCalled;
    // Command tests ZIP32J.DLL again and then loads it, so this path can load libraries up to four
    // times before the export runs.
    return Command(Zip, "Zip", window, commandLine, output, outputSize);
}

bool Izip32jDllPresent() { return Present(Izip32j); }
bool Zip32DllPresent() { return Present(Zip32); }
bool ZcryptDllPresent() { return Present(Zcrypt); }

bool ZipPasswordDllsPresent()
{
    // Short-circuit order: the three partners are tried first, and ZIP32J.DLL is asked only when
    // one of them loads; each test loads and frees its library.
    return (ZcryptDllPresent() || Izip32jDllPresent() || Zip32DllPresent()) && ZipDllPresent();
}

bool ArjDllPresent() { return Present(Arj); }
WORD ArjDllVersion() { return Version(Arj, "UnarjGetVersion"); }
int ArjDllCommand(HWND window, const std::string& commandLine, char* output, DWORD outputSize)
{
    return Command(Arj, "Unarj", window, commandLine, output, outputSize);
}
bool ArjDllCheck(const std::string& path, int mode) { return Check(Arj, "UnarjCheckArchive", path, mode); }

bool CabDllPresent() { return Present(Cab); }
WORD CabDllVersion() { return Version(Cab, "CabGetVersion"); }
int CabDllCommand(HWND window, const std::string& commandLine, char* output, DWORD outputSize)
{
    return Command(Cab, "Cab", window, commandLine, output, outputSize);
}
bool CabDllCheck(const std::string& path, int mode) { return Check(Cab, "CabCheckArchive", path, mode); }

bool TarDllPresent() { return Present(Tar); }
WORD TarDllVersion() { return Version(Tar, "TarGetVersion"); }
int TarDllCommand(HWND window, const std::string& commandLine, char* output, DWORD outputSize)
{
    return Command(Tar, "Tar", window, commandLine, output, outputSize);
}
bool TarDllCheck(const std::string& path, int mode) { return Check(Tar, "TarCheckArchive", path, mode); }
int TarDllArchiveType(const std::string& path)
{
    // Keeps the low 16 bits of the export's answer, so 0x00010002 becomes 2, tar.gz in the
    // header's table. An absent library gives 0, which stays 0.
    return CallExport<ArchiveTypeFn>(Tar, "TarGetArchiveType", 0, path.c_str()) & 0xFFFF;
}

bool Bz2DllPresent() { return Present(Bz2); }
WORD Bz2DllVersion() { return Version(Bz2, "BZ2GetVersion"); }

bool BgaDllPresent() { return Present(Bga); }
WORD BgaDllVersion() { return Version(Bga, "BgaGetVersion"); }
int BgaDllCommand(HWND window, const std::string& commandLine, char* output, DWORD outputSize)
{
    return Command(Bga, "Bga", window, commandLine, output, outputSize);
}
bool BgaDllCheck(const std::string& path, int mode) { return Check(Bga, "BgaCheckArchive", path, mode); }

bool JackDllPresent() { return Present(Jack); }
WORD JackDllVersion() { return Version(Jack, "JackGetVersion"); }
int JackDllCommand(HWND window, const std::string& commandLine, char* output, DWORD outputSize)
{
    return Command(Jack, "Jack", window, commandLine, output, outputSize);
}
bool JackDllCheck(const std::string& path, int mode) { return Check(Jack, "JackCheckArchive", path, mode); }
int JackConfig(HWND window, char* buffer, int mode)
{
    // The export's BOOL comes back as an int, 0 or non-zero; it is -1 only when JACK32.DLL or the
    // export is missing.
    return CallExport<ConfigFn>(Jack, "JackConfigDialog", NotCalled, window, buffer, mode);
}

// UNRAR32.DLL is a front of UNRAR.DLL: nothing of it works without its partner.
bool RarDllPresent() { return Present(Rar); }
// Without UNRAR.DLL the version is 0 and UNRAR32.DLL is not even loaded, the same answer as a
// missing library.
WORD RarDllVersion() { return Present(RarCore) ? Version(Rar, "UnrarGetVersion") : 0; }
int RarDllCommand(HWND window, const std::string& commandLine, char* output, DWORD outputSize)
{
    // Tested before Command so UNRAR32.DLL is never loaded without its partner; the result is then
    // -1, as for a missing library.
    if (!Present(RarCore))
        return NotCalled;
    return Command(Rar, "Unrar", window, commandLine, output, outputSize);
}
bool RarDllCheck(const std::string& path, int mode)
{
    // && stops at a missing UNRAR.DLL, so the check export is not called and the answer is false.
    return Present(RarCore) && Check(Rar, "UnrarCheckArchive", path, mode);
}
bool RarCoreDllPresent() { return Present(RarCore); }

bool Yz1DllPresent() { return Present(Yz1); }
WORD Yz1DllVersion() { return Version(Yz1, "Yz1GetVersion"); }
int Yz1DllCommand(HWND window, const std::string& commandLine, char* output, DWORD outputSize)
{
    return Command(Yz1, "Yz1", window, commandLine, output, outputSize);
}
bool Yz1DllCheck(const std::string& path, int mode) { return Check(Yz1, "Yz1CheckArchive", path, mode); }

bool IshDllPresent() { return Present(Ish); }
WORD IshDllVersion() { return Version(Ish, "IshGetVersion"); }
int IshDllCommand(HWND window, const std::string& commandLine)
{
    // ISH32.DLL's command takes no output buffer; -1 when the library or export is missing.
    return CallExport<IshFn>(Ish, "Ish", NotCalled, window, commandLine.c_str());
}

bool AishDllPresent() { return Present(Aish); }
WORD AishDllVersion() { return Version(Aish, "AishGetVersion"); }

bool UnkanjDllPresent() { return Present(Unkanj); }
WORD UnkanjDllVersion() { return Version(Unkanj, "ccGetVersion"); }
int UnkanjDllCommand(HWND window, const std::string& commandLine, char* output, DWORD outputSize)
{
    return Command(Unkanj, "ccCommand", window, commandLine, output, outputSize);
}

bool Ftp32DllPresent() { return Present(Ftp32); }
WORD Ftp32DllVersion() { return Version(Ftp32, "FtpGetVersion"); }

bool Lz32DllPresent() { return Present(Lz32); }
