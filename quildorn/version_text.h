// The texts of the version dialog that depend only on the values they are given: the
// family text, the Windows name and edition, the memory line and the version numbers.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

// Shown for the family and the host's row while the host has set no version text.
constexpr char UNKNOWN_HOST_VERSION[] = "Ver.2.2.x";

// The family text: the name, the host's version (or UNKNOWN_HOST_VERSION when it is empty)
// and the family's notice; the last line has no line end.
std::string FamilyText(const char* hostVersion);

// What the version queries reported about the running Windows.
struct WindowsFacts {
    bool extended = false;        // the extended query answered: the edition is known
    DWORD platformId = 0;         // VER_PLATFORM_WIN32_NT, VER_PLATFORM_WIN32_WINDOWS, other
    DWORD major = 0;
    DWORD minor = 0;
    DWORD build = 0;
    BYTE productType = 0;         // VER_NT_WORKSTATION or a server type (extended query)
    WORD suiteMask = 0;           // extended query
    std::string servicePack;      // the service-pack text
    int windowsProductType = 0;   // what GetProductInfo reported, 0 for nothing
};

// The name of a workstation of version 6.2 or later by its build number ("" below 8102).
const char* WorkstationNameByBuild(DWORD build);
// The name of an NT-family Windows, as it follows "Windows ".
std::string NtWindowsName(const WindowsFacts& facts);
// The edition that follows the name ("" for none); only asked when the extended query answered.
const char* EditionName(const WindowsFacts& facts);
// True when the edition comes from the product type GetProductInfo reports.
bool EditionNeedsProductType(const WindowsFacts& facts);
// The name line of a Windows of the 9x family, with its line end.
std::string Windows9xNameLine(DWORD major, DWORD minor, DWORD build);
// The system block from "\r\nシステム :\tWindows " through the version line.
std::string SystemVersionText(const WindowsFacts& facts);

// True for a memory figure that a process may have been given in place of the real one:
// 4294967295, or 2147483647 to 3221225470.
bool IsMemoryAtLimit(uint64_t bytes);
// The memory line with its line end, or "" when either figure is at its limit.
std::string MemoryLine(uint64_t freeBytes, uint64_t totalBytes);

// "Ver.2.55" (sub-version 0) or "Ver.2.55.12.34" of the low 16 bits of each number.
std::string LibraryVersionText(int version, int subVersion);
// "Ver.2.26.1" for a plug-in version of 2261 (low 16 bits).
std::string PluginVersionText(int version);
