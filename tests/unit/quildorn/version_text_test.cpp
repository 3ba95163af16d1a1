// The version dialog's texts fed with the values the version queries can report: Windows
// names by version and build, editions, the 9x lines, the memory limits, version numbers.
#include <gtest/gtest.h>

#include "version_text.h"

namespace {

// Builds facts as the extended NT query would report them, a workstation by default; the tests set
// the edition fields themselves where they need them.
WindowsFacts Nt(DWORD major, DWORD minor, DWORD build, BYTE productType = VER_NT_WORKSTATION)
{
    WindowsFacts facts;
    facts.extended = true;
    facts.platformId = VER_PLATFORM_WIN32_NT;
    facts.major = major;
    facts.minor = minor;
    facts.build = build;
    facts.productType = productType;
    return facts;
}

// One row of the build table: a build, and the name expected both from the table lookup and from
// the NT name of a 10.0 system.
struct BuildCase {
    DWORD build;
    const char* name;
};

TEST(WindowsName, WorkstationBuildsAtEveryBoundary)
{
    // Rows come in pairs: the last build of one name and the first of the next, e.g. 8101 gives no
    // name and 8102 gives "8.0 ". Some names end in a space and some do not, and the strings are
    // compared exactly.
    const BuildCase cases[] = {
        {0, ""},
        {8101, ""},
        {8102, "8.0 "},
        {8400, "8.0 "},
        {8401, "8.1 "},
        {9840, "8.1 "},
        {9841, "10 "},
        {10239, "10 "},
        {10240, "10 Golden [15.07]"},
        {10241, "10 TH2 [15.11]"},
        {10586, "10 TH2 [15.11]"},
        {10587, "10 RS1 [16.07]"},
        {14393, "10 RS1 [16.07]"},
        {14394, "10 RS2 [17.03] "},
        {15063, "10 RS2 [17.03] "},
        {15064, "10 RS3 [17.09] "},
        {16299, "10 RS3 [17.09] "},
        {16300, "10 RS4 [18.03] "},
        {17134, "10 RS4 [18.03] "},
        {17135, "10 RS5 [18.09] "},
        {17763, "10 RS5 [18.09] "},
        {17764, "10 19H1 [19.03] "},
        {18362, "10 19H1 [19.03] "},
        {18363, "10 19H2 [19.09] "},
        {18364, "10 20H1 [20.04] "},
        {19041, "10 20H1 [20.04] "},
        {19042, "10 20H2 "},
        {19043, "10 21H1 "},
        {19044, "10 21H2 "},
        {19045, "10 22H2 "},
        {19046, "10 Unknown "},
        {21999, "10 Unknown "},
        {22000, "11 21H2 "},
        {22001, "11 2022 Update [22H2] "},
        {22621, "11 2022 Update [22H2] "},
        {22622, "11 2023 Update [23H2] "},
        {22631, "11 2023 Update [23H2] "},
        {22632, "11 2024 Update [24H2] "},
        {26100, "11 2024 Update [24H2] "},
        {26101, "11 2025 Update [25H2] "},
        {26200, "11 2025 Update [25H2] "},
        {26201, "11 or later "},
        {26300, "11 or later "},
    };
    for (const BuildCase& c : cases) {
        EXPECT_STREQ(WorkstationNameByBuild(c.build), c.name) << c.build;
        // With major 10, NtWindowsName uses the same build table, so both calls must agree on
        // every build.
        EXPECT_EQ(NtWindowsName(Nt(10, 0, c.build)), c.name) << c.build;
    }
    // 6.2 and 6.3 also take their names from the build, not from the minor number: 9600 falls
    // between 8401 and 9840.
    EXPECT_EQ(NtWindowsName(Nt(6, 2, 8400)), "8.0 ");
    EXPECT_EQ(NtWindowsName(Nt(6, 3, 9600)), "8.1 ");
}

// The names expected for one version, first on a workstation and then on a server.
struct NameCase {
    DWORD major, minor;
    const char* workstation;
    const char* server;
};

TEST(WindowsName, ByVersionForWorkstationsAndServers)
{
    // From 6.2 up, even 7.0, a workstation takes the build-table name (19045 gives "10 22H2 ") and
    // every server reads the same. 5.1 and older read alike for both. An unlisted pair such as 5.3
    // prints "NT major.minor".
    const NameCase cases[] = {
        {10, 0, "10 22H2 ", "Server 20xx or later "},
        {7, 0, "10 22H2 ", "Server 20xx or later "},
        {6, 2, "10 22H2 ", "Server 20xx or later "},
        {6, 1, "7 ", "Server 2008 R2 "},
        {6, 0, "Vista ", "Server 2008 "},
        {5, 2, "XP ", "Server 2003 "},
        {5, 1, "XP ", "XP "},
        {5, 0, "2000 ", "2000 "},
        {4, 0, "NT 4.0 ", "NT 4.0 "},
        {3, 51, "NT 3.51 ", "NT 3.51 "},
        {5, 3, "NT 5.3 ", "NT 5.3 "},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(NtWindowsName(Nt(c.major, c.minor, 19045)), c.workstation) << c.major << "." << c.minor;
        EXPECT_EQ(NtWindowsName(Nt(c.major, c.minor, 19045, VER_NT_SERVER)), c.server) << c.major << "." << c.minor;
        // A domain controller is named as a server.
        EXPECT_EQ(NtWindowsName(Nt(c.major, c.minor, 19045, VER_NT_DOMAIN_CONTROLLER)), c.server);
    }
}

struct EditionCase {
    DWORD major, minor;
    BYTE productType;
    WORD suiteMask;
    int windowsProductType;
    const char* edition;
};

TEST(Edition, ByVersionSuiteAndProductType)
{
    const BYTE W = VER_NT_WORKSTATION, S = VER_NT_SERVER;
    // The product type number picks the edition on 6.0, 6.1 and minor-1 workstations of other
    // majors. 6 and 16 read "Business " on 6.0 but "Pro. " on 6.1, and 28 or 0 give none. On 5.1
    // the personal suite bit wins over single-user terminal services. Only NT 4.0 and 2000 servers
    // get "Server ".
    const EditionCase cases[] = {
        {4, 0, W, 0, 1, ""},
        {5, 1, W, VER_SUITE_PERSONAL, 0, "Home Edition "},
        {5, 1, W, VER_SUITE_PERSONAL | VER_SUITE_SINGLEUSERTS, 0, "Home Edition "},
        {5, 1, W, VER_SUITE_SINGLEUSERTS, 0, "Professional "},
        {5, 0, W, 0, 1, "Professional "},
        {5, 1, W, 0, 1, "Professional "},
        {6, 1, W, 0, 1, "Ultimate "},
        {6, 1, W, 0, 2, "Home Basic "},
        {6, 1, W, 0, 3, "Home Premium "},
        {6, 1, W, 0, 4, "Enterprise "},
        {6, 1, W, 0, 5, "Home Basic "},
        {6, 0, W, 0, 6, "Business "},
        {6, 1, W, 0, 6, "Pro. "},
        {6, 0, W, 0, 16, "Business "},
        {6, 1, W, 0, 16, "Pro. "},
        {6, 1, W, 0, 11, "Starter "},
        {6, 0, W, 0, 1, "Ultimate "},
        {6, 1, W, 0, 28, ""},
        {6, 1, W, 0, 0, ""},
        {10, 1, W, 0, 4, "Enterprise "},   // any major but 4 and 5 with minor 1
        {10, 0, W, 0, 4, ""},
        {6, 2, W, 0, 4, ""},
        {6, 3, W, 0, 1, ""},
        {4, 0, S, 0, 0, "Server "},
        {5, 0, S, 0, 0, "Server "},
        {5, 2, S, 0, 0, ""},
        {6, 1, S, 0, 1, ""},
        {10, 0, S, 0, 0, ""},
    };
    for (const EditionCase& c : cases) {
        // The build stays 7601, so only the version, product type, suite and product type number
        // vary between rows.
        WindowsFacts facts = Nt(c.major, c.minor, 7601, c.productType);
        facts.suiteMask = c.suiteMask;
        facts.windowsProductType = c.windowsProductType;
        EXPECT_STREQ(EditionName(facts), c.edition) << c.major << "." << c.minor << " type " << c.windowsProductType;
    }
}

TEST(Edition, OnlyProductTypeEditionsAskForTheProductType)
{
    // The shown cases ask for the product type number on 6.0, 6.1 and 10.1 workstations, and not
    // on 5.1, 4.1, 10.0 or a server.
    EXPECT_TRUE(EditionNeedsProductType(Nt(6, 0, 6002)));
    EXPECT_TRUE(EditionNeedsProductType(Nt(6, 1, 7601)));
    EXPECT_TRUE(EditionNeedsProductType(Nt(10, 1, 1)));
    EXPECT_FALSE(EditionNeedsProductType(Nt(5, 1, 2600)));
    EXPECT_FALSE(EditionNeedsProductType(Nt(4, 1, 1)));
    EXPECT_FALSE(EditionNeedsProductType(Nt(10, 0, 19045)));
    EXPECT_FALSE(EditionNeedsProductType(Nt(6, 1, 7601, VER_NT_SERVER)));
}

struct Line9xCase {
    DWORD major, minor, build;
    const char* line;
};

TEST(Windows9x, NameLines)
{
    // The build's low 16 bits decide the 98 and 95 lines. 0x040A08AE has the low word 0x08AE,
    // which is 2222, the first Second Edition build. Major 0 gives the bare 9x line, and an
    // unlisted version prints "Ver.major.minor".
    const Line9xCase cases[] = {
        {4, 90, 3000, "Millennium Edition (Windows Me)\r\n"},
        {4, 10, 2222, "98 Second Edition\r\n"},
        {4, 10, 0x040A08AE, "98 Second Edition\r\n"},   // the high word holds the version
        {4, 10, 2221, "98 \r\n"},
        {4, 10, 1998, "98 \r\n"},
        {4, 0, 1214, "95 OSR 2.5\r\n"},
        {4, 0, 1213, "95 OSR 2.1\r\n"},
        {4, 0, 1212, "95 OSR 2.1\r\n"},
        {4, 0, 1211, "95 OSR 2.0\r\n"},
        {4, 0, 1111, "95 OSR 2.0\r\n"},
        {4, 0, 1110, "95\r\n"},
        {4, 0, 950, "95\r\n"},
        {0, 0, 0, "9x\r\n"},
        {4, 20, 0, "Ver.4.20\r\n"},
        {3, 95, 0, "Ver.3.95\r\n"},
    };
    for (const Line9xCase& c : cases)
        EXPECT_EQ(Windows9xNameLine(c.major, c.minor, c.build), c.line) << c.major << "." << c.minor << " " << c.build;
}

TEST(SystemText, WholeBlockForEachFamily)
{
    // Product type 28 names no edition, so the line holds only the name and the service pack.
    WindowsFacts seven = Nt(6, 1, 7601);
    seven.servicePack = "Service Pack 1";
    seven.windowsProductType = 28;
    EXPECT_EQ(SystemVersionText(seven), "\r\nシステム :\tWindows 7 Service Pack 1\r\n\t\t(NT 系/Ver.6.1 Build 7601)\r\n");

    seven.windowsProductType = 1;
    EXPECT_EQ(SystemVersionText(seven),
              "\r\nシステム :\tWindows 7 Ultimate Service Pack 1\r\n\t\t(NT 系/Ver.6.1 Build 7601)\r\n");
    seven.extended = false;   // the basic query knows no edition
    EXPECT_EQ(SystemVersionText(seven), "\r\nシステム :\tWindows 7 Service Pack 1\r\n\t\t(NT 系/Ver.6.1 Build 7601)\r\n");

    WindowsFacts xp = Nt(5, 1, 2600);
    xp.suiteMask = VER_SUITE_PERSONAL;
    xp.servicePack = "Service Pack 3, v.5512";   // only 14 characters are shown
    // "Service Pack 3" is exactly the first 14 characters, so the build suffix is cut off.
    EXPECT_EQ(SystemVersionText(xp),
              "\r\nシステム :\tWindows XP Home Edition Service Pack 3\r\n\t\t(NT 系/Ver.5.1 Build 2600)\r\n");

    WindowsFacts ten = Nt(10, 0, 19045);
    EXPECT_EQ(SystemVersionText(ten), "\r\nシステム :\tWindows 10 22H2 \r\n\t\t(NT 系/Ver.10.0 Build 19045)\r\n");
    WindowsFacts server = Nt(10, 0, 17763, VER_NT_SERVER);
    EXPECT_EQ(SystemVersionText(server),
              "\r\nシステム :\tWindows Server 20xx or later \r\n\t\t(NT 系/Ver.10.0 Build 17763)\r\n");
    WindowsFacts wide = Nt(10, 0, 0x1234ABCD);   // the line shows the low 16 bits
    // The name still uses the whole build, 0x1234ABCD, which is past 26200. The build line prints
    // 0xABCD, which is 43981.
    EXPECT_EQ(SystemVersionText(wide), "\r\nシステム :\tWindows 11 or later \r\n\t\t(NT 系/Ver.10.0 Build 43981)\r\n");

    // On the 9x platform the build line shows the low word, 2222, and the version as major.minor.
    WindowsFacts se = Nt(4, 10, 0x040A08AE);
    se.platformId = VER_PLATFORM_WIN32_WINDOWS;
    EXPECT_EQ(SystemVersionText(se), "\r\nシステム :\tWindows 98 Second Edition\r\n\t\t(9x 系/Ver.4.10 Build 2222)\r\n");
    WindowsFacts unknown9x = Nt(0, 0, 0);
    unknown9x.platformId = VER_PLATFORM_WIN32_WINDOWS;
    // With no known version the block ends after the name, with no build line.
    EXPECT_EQ(SystemVersionText(unknown9x), "\r\nシステム :\tWindows 9x\r\n");

    WindowsFacts other = Nt(6, 1, 7601);
    // Any other platform id leaves the block at "Windows ", with no name and no line break.
    other.platformId = VER_PLATFORM_WIN32s;
    EXPECT_EQ(SystemVersionText(other), "\r\nシステム :\tWindows ");
}

TEST(Memory, LimitValues)
{
    // Only the exact values 2^32 - 1, 2^31 - 1, 2^31 and 3221225470 count as the limit. Their
    // neighbours, zero and 24 GiB do not.
    const struct {
        uint64_t bytes;
        bool limit;
    } cases[] = {
        {4294967295u, true},  {4294967294u, false}, {4294967296u, false}, {2147483646u, false},
        {2147483647u, true},  {2147483648u, true},  {3221225470u, true},  {3221225471u, false},
        {0, false},           {25769803776u, false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsMemoryAtLimit(c.bytes), c.limit) << c.bytes;
}

TEST(Memory, LineInKilobytesOrNothingAtTheLimit)
{
    // Both byte counts are divided by 1024 and truncated: 1023 bytes shows 0 KB, and 4294967294
    // shows 4194303 KB.
    EXPECT_EQ(MemoryLine(25769803776u, 26843545600u), "空きメモリ :\t25165824 KB / 実メモリ : 26214400 KB\r\n");
    EXPECT_EQ(MemoryLine(1023, 4294967296u), "空きメモリ :\t0 KB / 実メモリ : 4194304 KB\r\n");
    EXPECT_EQ(MemoryLine(3221225471u, 4294967294u), "空きメモリ :\t3145727 KB / 実メモリ : 4194303 KB\r\n");
    // The line is left out when either value is at a limit. Here it is the total, even though the
    // free memory is below it.
    EXPECT_EQ(MemoryLine(1048576, 2147483647u), "");
    EXPECT_EQ(MemoryLine(4294967295u, 8589934592u), "");
    EXPECT_EQ(MemoryLine(3221225470u, 8589934592u), "");
}

TEST(VersionNumbers, LibraryAndPluginFormats)
{
    // The first number splits into hundreds and a two-digit remainder, so 255 gives "2.55". The
    // second number is appended the same way but unpadded (7 gives "0.7") and is dropped when
    // zero.
    EXPECT_EQ(LibraryVersionText(255, 1234), "Ver.2.55.12.34");
    EXPECT_EQ(LibraryVersionText(255, 0), "Ver.2.55");
    EXPECT_EQ(LibraryVersionText(101, 0), "Ver.1.01");
    EXPECT_EQ(LibraryVersionText(5, 7), "Ver.0.05.0.7");
    EXPECT_EQ(LibraryVersionText(0x10000 + 255, 0x10000), "Ver.2.55");   // low 16 bits
    EXPECT_EQ(LibraryVersionText(0xFFFF, 0xFFFF), "Ver.655.35.655.35");  // unsigned
    // Plugin numbers split into thousands, a two-digit middle and the last digit: 2261 gives 2, 26
    // and 1. -1 is read as 65535, hence "65.53.5".
    EXPECT_EQ(PluginVersionText(2261), "Ver.2.26.1");
    EXPECT_EQ(PluginVersionText(1500), "Ver.1.50.0");
    EXPECT_EQ(PluginVersionText(7), "Ver.0.00.7");
    EXPECT_EQ(PluginVersionText(-1), "Ver.65.53.5");
}

TEST(FamilyText, NameVersionAndNotice)
{
    const std::string text = FamilyText("Ver.2.2.6.1");
    const std::string head = "Drosvel Family Pelrune Core Pack Ver.2.2.6.1\r\n";
    EXPECT_EQ(text.substr(0, head.size()), head);
    size_t lines = 0;
    // Each found break is stepped over by its two characters, so every break counts once.
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lines;
    EXPECT_EQ(lines, 4u);   // a line break and four lines, the last without an end
    EXPECT_NE(text.substr(text.size() - 2), "\r\n");
    // An empty version prints "Ver.2.2.x". The 43 characters end inside the first line break.
    EXPECT_EQ(FamilyText("").substr(0, 43), "Drosvel Family Pelrune Core Pack Ver.2.2.x\r");
    // A null version is read as an empty one.
    EXPECT_EQ(FamilyText(nullptr), FamilyText(""));
}

}  // namespace
