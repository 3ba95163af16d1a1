// The texts of the version dialog that depend only on the values they are given.
#include "version_text.h"

#include <cstdarg>
#include <cstdio>

namespace {

// Formats into a 128-byte buffer: vsnprintf cuts a longer result to 127 characters and still
// terminates it.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...)
{
    char text[128];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// Keeps the low 16 bits: 0x000103B6 gives 0x03B6, which is 950.
unsigned Low16(DWORD value) { return value & 0xFFFFu; }

// The family's notice: a rights line and three contact lines.
constexpr char FAMILY_NOTICE[] =
    "\r\n"
    "Copyright (C) 2002-2026 Velkor Software.\r\n"
    "  SNS : @velkor_example\r\n"
    "  Mail : drosvel@velkor.example\r\n"
    "  Web : https://velkor.example/";

struct BuildName {
    DWORD last;   // the last build of the range
    const char* name;
};

// Inclusive ranges in ascending order; the first range starts at 8102.
constexpr BuildName WORKSTATION_BUILDS[] = {
    {8101, ""},
    {8400, "8.0 "},
    {9840, "8.1 "},
    {10239, "10 "},
    {10240, "10 Golden [15.07]"},
    {10586, "10 TH2 [15.11]"},
    {14393, "10 RS1 [16.07]"},
    {15063, "10 RS2 [17.03] "},
    {16299, "10 RS3 [17.09] "},
    {17134, "10 RS4 [18.03] "},
    {17763, "10 RS5 [18.09] "},
    {18362, "10 19H1 [19.03] "},
    {18363, "10 19H2 [19.09] "},
    {19041, "10 20H1 [20.04] "},
    {19042, "10 20H2 "},
    {19043, "10 21H1 "},
    {19044, "10 21H2 "},
    {19045, "10 22H2 "},
    {21999, "10 Unknown "},
    {22000, "11 21H2 "},
    {22621, "11 2022 Update [22H2] "},
    {22631, "11 2023 Update [23H2] "},
    {26100, "11 2024 Update [24H2] "},
    {26200, "11 2025 Update [25H2] "},
};

bool IsWorkstation(const WindowsFacts& facts) { return facts.productType == VER_NT_WORKSTATION; }

}  // namespace

// A null version and an empty one both fall back to UNKNOWN_HOST_VERSION; the notice opens with a
// line break, so it starts on a new line.
std::string FamilyText(const char* hostVersion)
{
    std::string text = "Drosvel Family Pelrune Core Pack ";
    text += (hostVersion != nullptr && hostVersion[0] != '\0') ? hostVersion : UNKNOWN_HOST_VERSION;
    return text + FAMILY_NOTICE;
}

// Returns the first row whose last is at least the build, so the rows must stay ascending: 19000
// gives "10 20H1 [20.04] ", any build up to 8101 gives "", and 30000 passes every row.
const char* WorkstationNameByBuild(DWORD build)
{
    for (const BuildName& range : WORKSTATION_BUILDS)
        if (build <= range.last) return range.name;
    return "11 or later ";
}

// 6.2 and later is checked first, so on a workstation any major of 7 or more goes by build; 5.1 is
// "XP " for every product type, and 4.0 falls through to "NT 4.0 ".
std::string NtWindowsName(const WindowsFacts& facts)
{
    const bool workstation = IsWorkstation(facts);
    const DWORD major = facts.major, minor = facts.minor;
    if (major >= 7 || (major == 6 && minor >= 2))
        return workstation ? WorkstationNameByBuild(facts.build) : "Server 20xx or later ";
    if (major == 6 && minor == 1) return workstation ? "7 " : "Server 2008 R2 ";
    if (major == 6 && minor == 0) return workstation ? "Vista " : "Server 2008 ";
    if (major == 5 && minor == 2) return workstation ? "XP " : "Server 2003 ";
    if (major == 5 && minor == 1) return "XP ";
    if (major == 5 && minor == 0) return "2000 ";
    return Format("NT %lu.%lu ", major, minor);
}

// True only for a workstation outside majors 4 and 5 that is at 6.0 or has minor 1: 6.1 gives
// true, 6.2 and 10.0 give false.
bool EditionNeedsProductType(const WindowsFacts& facts)
{
    if (!IsWorkstation(facts) || facts.major == 4 || facts.major == 5) return false;
    return (facts.major == 6 && facts.minor == 0) || facts.minor == 1;
}

// Servers get "Server " only at 4.0 and 5.0, and major 5 workstations go by the personal suite
// bit; otherwise types 6 and 16 give "Business " on minor 0 and "Pro. " on minor 1.
const char* EditionName(const WindowsFacts& facts)
{
    if (!IsWorkstation(facts)) {
        const bool old = (facts.major == 4 || facts.major == 5) && facts.minor == 0;
        return old ? "Server " : "";
    }
    if (facts.major == 4) return "";
    if (facts.major == 5) return (facts.suiteMask & VER_SUITE_PERSONAL) ? "Home Edition " : "Professional ";
    if (!EditionNeedsProductType(facts)) return "";
    switch (facts.windowsProductType) {
    case 1: return "Ultimate ";
    case 2: return "Home Basic ";
    case 3: return "Home Premium ";
    case 4: return "Enterprise ";
    case 5: return "Home Basic ";
    case 6:
    case 16: return facts.minor == 0 ? "Business " : "Pro. ";
    case 11: return "Starter ";
    default: return "";
    }
}

// Only the low 16 bits of the build count, checked from the highest threshold down: 4.0 with 1213
// passes 1212 but not 1214, giving OSR 2.1.
std::string Windows9xNameLine(DWORD major, DWORD minor, DWORD build)
{
    const unsigned low = Low16(build);
    if (major == 4 && minor == 90) return "Millennium Edition (Windows Me)\r\n";
    if (major == 4 && minor == 10) return low >= 2222 ? "98 Second Edition\r\n" : "98 \r\n";
    if (major == 4 && minor == 0) {
        if (low >= 1214) return "95 OSR 2.5\r\n";
        if (low >= 1212) return "95 OSR 2.1\r\n";
        if (low >= 1111) return "95 OSR 2.0\r\n";
        return "95\r\n";
    }
    if (major == 0 && minor == 0) return "9x\r\n";
    return Format("Ver.%lu.%lu\r\n", major, minor);
}

// The edition is added only when the extended query answered, and the service-pack text is cut to
// 14 characters; on 9x, major 0 drops the version line, and other platforms give just the heading.
std::string SystemVersionText(const WindowsFacts& facts)
{
    std::string text = "\r\nシステム :\tWindows ";
    if (facts.platformId == VER_PLATFORM_WIN32_NT) {
        text += NtWindowsName(facts);
        if (facts.extended) text += EditionName(facts);
        text += facts.servicePack.substr(0, 14);
        text += Format("\r\n\t\t(NT 系/Ver.%lu.%lu Build %u)\r\n", facts.major, facts.minor, Low16(facts.build));
    } else if (facts.platformId == VER_PLATFORM_WIN32_WINDOWS) {
        text += Windows9xNameLine(facts.major, facts.minor, facts.build);
        if (facts.major != 0)
            text += Format("\t\t(9x 系/Ver.%lu.%lu Build %u)\r\n", facts.major, facts.minor, Low16(facts.build));
    }
    return text;
}

// Exact comparisons: 4294967295 and 2147483648 count as at the limit, 4294967294 does not.
bool IsMemoryAtLimit(uint64_t bytes)
{
    return bytes == 4294967295u || (bytes >= 2147483647u && bytes <= 3221225470u);
}

// Either figure at its limit drops the whole line; 8589934592 bytes divides down to 8388608 KB,
// with any remainder dropped.
std::string MemoryLine(uint64_t freeBytes, uint64_t totalBytes)
{
    if (IsMemoryAtLimit(freeBytes) || IsMemoryAtLimit(totalBytes)) return "";
    return Format("空きメモリ :\t%llu KB / 実メモリ : %llu KB\r\n", static_cast<unsigned long long>(freeBytes / 1024),
                  static_cast<unsigned long long>(totalBytes / 1024));
}

// Splits the low 16 bits by hundreds, with the minor part padded to two digits: 205 with 0 gives
// "Ver.2.05", and 255 with 1234 gives "Ver.2.55.12.34".
std::string LibraryVersionText(int version, int subVersion)
{
    const unsigned v = Low16(static_cast<DWORD>(version)), s = Low16(static_cast<DWORD>(subVersion));
    if (s == 0) return Format("Ver.%u.%02u", v / 100, v % 100);
    return Format("Ver.%u.%02u.%u.%u", v / 100, v % 100, s / 100, s % 100);
}

// Thousands, then the next two digits, then the last digit: 2051 gives "Ver.2.05.1".
std::string PluginVersionText(int version)
{
    const unsigned v = Low16(static_cast<DWORD>(version));
    return Format("Ver.%u.%02u.%u", v / 1000, (v / 10) % 100, v % 10);
}
