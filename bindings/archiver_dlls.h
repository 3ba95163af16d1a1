// The outside archiver libraries, one call at a time: every wrapper loads its library by
// bare file name, calls one export and frees the library again before it returns.
//   Present  the library file loads
//   Version  version in hundredths (100 is 1.00); 0 when absent or without the export
//   Command  the library's own result (0 success); -1 when the library, a partner it needs
//            or the export is missing, so a call that never ran never reads as success
//   Check    the export answered not 0; false when absent
#pragma once
#include <windows.h>
#include <string>

// UNLHA32.DLL
bool LhaDllPresent();
WORD LhaDllVersion();
int LhaDllCommand(HWND window, const std::string& commandLine, char* output, DWORD outputSize);
bool LhaDllCheck(const std::string& path, int mode);

// UNZIP32.DLL
bool UnzipDllPresent();
WORD UnzipDllVersion();
int UnzipDllCommand(HWND window, const std::string& commandLine, char* output, DWORD outputSize);
bool UnzipDllCheck(const std::string& path, int mode);

// ZIP32J.DLL; the command also needs IZIP32J.DLL or ZIP32.DLL
bool ZipDllPresent();
WORD ZipDllVersion();
int ZipDllCommand(HWND window, const std::string& commandLine, char* output, DWORD outputSize);

// IZIP32J.DLL
bool Izip32jDllPresent();

// ZIP32.DLL
bool Zip32DllPresent();

// ZCRYPT32.DLL
bool ZcryptDllPresent();

// A ZIP password can be used: ZIP32J.DLL with ZCRYPT32.DLL, IZIP32J.DLL or ZIP32.DLL (the
// partners are asked first).
bool ZipPasswordDllsPresent();

// UNARJ32J.DLL
bool ArjDllPresent();
WORD ArjDllVersion();
int ArjDllCommand(HWND window, const std::string& commandLine, char* output, DWORD outputSize);
bool ArjDllCheck(const std::string& path, int mode);

// CAB32.DLL
bool CabDllPresent();
WORD CabDllVersion();
int CabDllCommand(HWND window, const std::string& commandLine, char* output, DWORD outputSize);
bool CabDllCheck(const std::string& path, int mode);

// TAR32.DLL
bool TarDllPresent();
WORD TarDllVersion();
int TarDllCommand(HWND window, const std::string& commandLine, char* output, DWORD outputSize);
bool TarDllCheck(const std::string& path, int mode);
// 1 tar, 2 tar.gz, 3 tar.Z, 4 gz, 5 Z, 6 tar.bz2, 7 bz2; 0 when absent
int TarDllArchiveType(const std::string& path);

// BZ2LIB.DLL
bool Bz2DllPresent();
WORD Bz2DllVersion();

// BGA32.DLL
bool BgaDllPresent();
WORD BgaDllVersion();
int BgaDllCommand(HWND window, const std::string& commandLine, char* output, DWORD outputSize);
bool BgaDllCheck(const std::string& path, int mode);

// JACK32.DLL
bool JackDllPresent();
WORD JackDllVersion();
int JackDllCommand(HWND window, const std::string& commandLine, char* output, DWORD outputSize);
bool JackDllCheck(const std::string& path, int mode);
int JackConfig(HWND window, char* buffer, int mode);

// UNRAR32.DLL; version, command and check also need UNRAR.DLL
bool RarDllPresent();
WORD RarDllVersion();
int RarDllCommand(HWND window, const std::string& commandLine, char* output, DWORD outputSize);
bool RarDllCheck(const std::string& path, int mode);

// UNRAR.DLL
bool RarCoreDllPresent();

// YZ1.DLL
bool Yz1DllPresent();
WORD Yz1DllVersion();
int Yz1DllCommand(HWND window, const std::string& commandLine, char* output, DWORD outputSize);
bool Yz1DllCheck(const std::string& path, int mode);

// ISH32.DLL
bool IshDllPresent();
WORD IshDllVersion();
int IshDllCommand(HWND window, const std::string& commandLine);

// AISH32.DLL
bool AishDllPresent();
WORD AishDllVersion();

// UNKANJ.DLL
bool UnkanjDllPresent();
WORD UnkanjDllVersion();
int UnkanjDllCommand(HWND window, const std::string& commandLine, char* output, DWORD outputSize);

// FTP32.DLL
bool Ftp32DllPresent();
WORD Ftp32DllVersion();

// LZ32.DLL
bool Lz32DllPresent();
