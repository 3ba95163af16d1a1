// Every archiver library's wrappers by shape, with the exports they call and the partner
// libraries they need: shared by the wrapper tests and the driver that makes the calls.
#pragma once
#include <string>
#include <vector>
#include "archiver_dlls.h"

namespace wrappers {

using PresentFn = bool (*)();
using VersionFn = WORD (*)();
using CommandFn = int (*)(HWND, const std::string&, char*, DWORD);
using CheckFn = bool (*)(const std::string&, int);

struct Library {
    const char* file;
    PresentFn present;
    VersionFn version = nullptr;
    const char* versionExport = nullptr;
    CommandFn command = nullptr;
    const char* commandExport = nullptr;
    CheckFn check = nullptr;
    const char* checkExport = nullptr;
    std::vector<const char*> partners = {};   // what version, command and check need as well
};

inline const Library kLibraries[] = {
    {"UNLHA32.DLL", LhaDllPresent, LhaDllVersion, "UnlhaGetVersion", LhaDllCommand, "Unlha",
     LhaDllCheck, "UnlhaCheckArchive"},
    {"UNZIP32.DLL", UnzipDllPresent, UnzipDllVersion, "UnZipGetVersion", UnzipDllCommand, "UnZip",
     UnzipDllCheck, "UnZipCheckArchive"},
    {"ZIP32J.DLL", ZipDllPresent, ZipDllVersion, "ZipGetVersion", ZipDllCommand, "Zip", nullptr,
     nullptr, {"IZIP32J.DLL"}},
    {"IZIP32J.DLL", Izip32jDllPresent},
    {"ZIP32.DLL", Zip32DllPresent},
    {"ZCRYPT32.DLL", ZcryptDllPresent},
    {"UNARJ32J.DLL", ArjDllPresent, ArjDllVersion, "UnarjGetVersion", ArjDllCommand, "Unarj",
     ArjDllCheck, "UnarjCheckArchive"},
    {"CAB32.DLL", CabDllPresent, CabDllVersion, "CabGetVersion", CabDllCommand, "Cab", CabDllCheck,
     "CabCheckArchive"},
    {"TAR32.DLL", TarDllPresent, TarDllVersion, "TarGetVersion", TarDllCommand, "Tar", TarDllCheck,
     "TarCheckArchive"},
    {"BZ2LIB.DLL", Bz2DllPresent, Bz2DllVersion, "BZ2GetVersion"},
    {"BGA32.DLL", BgaDllPresent, BgaDllVersion, "BgaGetVersion", BgaDllCommand, "Bga", BgaDllCheck,
     "BgaCheckArchive"},
    {"JACK32.DLL", JackDllPresent, JackDllVersion, "JackGetVersion", JackDllCommand, "Jack",
     JackDllCheck, "JackCheckArchive"},
    {"UNRAR32.DLL", RarDllPresent, RarDllVersion, "UnrarGetVersion", RarDllCommand, "Unrar",
     RarDllCheck, "UnrarCheckArchive", {"UNRAR.DLL"}},
    {"UNRAR.DLL", RarCoreDllPresent},
    {"YZ1.DLL", Yz1DllPresent, Yz1DllVersion, "Yz1GetVersion", Yz1DllCommand, "Yz1", Yz1DllCheck,
     "Yz1CheckArchive"},
    {"ISH32.DLL", IshDllPresent, IshDllVersion, "IshGetVersion"},
    {"AISH32.DLL", AishDllPresent, AishDllVersion, "AishGetVersion"},
    {"UNKANJ.DLL", UnkanjDllPresent, UnkanjDllVersion, "ccGetVersion", UnkanjDllCommand, "ccCommand"},
    {"FTP32.DLL", Ftp32DllPresent, Ftp32DllVersion, "FtpGetVersion"},
};

// Windows' own library that the bindings test for: present on every system.
inline const Library kWindowsLibrary = {"LZ32.DLL", Lz32DllPresent};

}  // namespace wrappers
