// The meaning of every pack-format code.
#include <gtest/gtest.h>
#include "pack_format.h"

namespace {

// What DecodePackFormat is expected to return for one code.
struct CodeCase {
    int code;
    PackKind kind;
    int level;
    const char* ext;
    const char* methodSwitch;
    const char* label;
};

// Names are compared instead of enum values so that a mismatch prints readable text; an unlisted
// kind gives "?".
const char* KindName(PackKind kind)
{
    switch (kind) {
    case PackKind::Lzh: return "LZH";
    case PackKind::Zip: return "ZIP";
    case PackKind::Cab: return "CAB";
    case PackKind::TarGzip: return "TGZ";
    case PackKind::TarBzip2: return "TBZ";
    case PackKind::Gza: return "GZA";
    case PackKind::Bza: return "BZA";
    case PackKind::JackSplit: return "JAK";
    }
    return "?";
}

// All 104 codes from -3 to 100 start as lh5, and the known ones are then overwritten at index code
// + 3 (code 23 is cases[26]). Codes never set, such as 0, 2–5, 8–10, 32–40, 50, 60, 70 and 81–100,
// must decode as lh5.
std::vector<CodeCase> AllCodes()
{
    std::vector<CodeCase> cases;
    const CodeCase lh5{0, PackKind::Lzh, 0, ".lzh", "", "LZH(lh5)形式で圧縮　: "};
    for (int code = -3; code <= 100; ++code) {
        CodeCase c = lh5;
        c.code = code;
        cases.push_back(c);
    }
    auto set = [&](int code, PackKind kind, int level, const char* ext, const char* sw, const char* label) {
        cases[code + 3] = {code, kind, level, ext, sw, label};
    };
    set(1, PackKind::Lzh, 0, ".lzh", " -jm1", "LZH(lh1)形式で圧縮　: ");
    set(6, PackKind::Lzh, 0, ".lzh", " -jm3", "LZH(lh6)形式で圧縮　: ");
    set(7, PackKind::Lzh, 0, ".lzh", " -jm4", "LZH(lh7)形式で圧縮　: ");
    // Index 0 is unused. Level 6 expects an empty switch while the other levels expect " -N".
    static const char* const zipSwitch[] = {"", " -1", " -2", " -3", " -4", " -5", "", " -7", " -8", " -9"};
    static const char* const zipLabel[] = {"", "ZIP(Lv1)形式で圧縮　: ", "ZIP(Lv2)形式で圧縮　: ",
                                           "ZIP(Lv3)形式で圧縮　: ", "ZIP(Lv4)形式で圧縮　: ",
                                           "ZIP(Lv5)形式で圧縮　: ", "ZIP(Lv6)形式で圧縮　: ",
                                           "ZIP(Lv7)形式で圧縮　: ", "ZIP(Lv8)形式で圧縮　: ",
                                           "ZIP(Lv9)形式で圧縮　: "};
    for (int level = 1; level <= 9; ++level)
        set(10 + level, PackKind::Zip, level, ".zip", zipSwitch[level], zipLabel[level]);
    set(20, PackKind::Cab, 0, ".cab", " -mz", "CAB(MSZIP)形式で圧縮: ");
    set(21, PackKind::Cab, 0, ".cab", " -ml:21", "CAB(LZX21)形式で圧縮: ");
    set(22, PackKind::Cab, 0, ".cab", " -ml:20", "CAB(LZX20)形式で圧縮: ");
    set(23, PackKind::Cab, 0, ".cab", " -mz", "CAB(MSZIP)形式で圧縮: ");
    set(24, PackKind::Cab, 0, ".cab", " -mz", "CAB(MSZIP)形式で圧縮: ");
    set(25, PackKind::Cab, 0, ".cab", " -ml:15", "CAB(LZX15)形式で圧縮: ");
    set(26, PackKind::Cab, 0, ".cab", " -ml:16", "CAB(LZX16)形式で圧縮: ");
    set(27, PackKind::Cab, 0, ".cab", " -ml:17", "CAB(LZX17)形式で圧縮: ");
    set(28, PackKind::Cab, 0, ".cab", " -ml:18", "CAB(LZX18)形式で圧縮: ");
    set(29, PackKind::Cab, 0, ".cab", " -ml:19", "CAB(LZX19)形式で圧縮: ");
    set(30, PackKind::TarGzip, 6, ".tgz", "", "TAR(GZIP)形式で圧縮 : ");
    set(31, PackKind::TarBzip2, 9, ".tbz", "", "TAR(BZ2)形式で圧縮　: ");
    static const char* const gza[] = {"", "GZA(Lv1)形式で圧縮　: ", "GZA(Lv2)形式で圧縮　: ", "GZA(Lv3)形式で圧縮　: ",
                                      "GZA(Lv4)形式で圧縮　: ", "GZA(Lv5)形式で圧縮　: ", "GZA(Lv6)形式で圧縮　: ",
                                      "GZA(Lv7)形式で圧縮　: ", "GZA(Lv8)形式で圧縮　: ", "GZA(Lv9)形式で圧縮　: "};
    static const char* const bza[] = {"", "BZA(Lv1)形式で圧縮　: ", "BZA(Lv2)形式で圧縮　: ", "BZA(Lv3)形式で圧縮　: ",
                                      "BZA(Lv4)形式で圧縮　: ", "BZA(Lv5)形式で圧縮　: ", "BZA(Lv6)形式で圧縮　: ",
                                      "BZA(Lv7)形式で圧縮　: ", "BZA(Lv8)形式で圧縮　: ", "BZA(Lv9)形式で圧縮　: "};
    // Codes 30 and 31 were set above with levels 6 and 9. Here the tens digit picks the kind (4
    // gzip tar, 5 bzip2 tar, 6 GZA, 7 BZA) and the units digit the level.
    for (int level = 1; level <= 9; ++level) {
        set(40 + level, PackKind::TarGzip, level, ".tgz", "", "TAR(GZIP)形式で圧縮 : ");
        set(50 + level, PackKind::TarBzip2, level, ".tbz", "", "TAR(BZ2)形式で圧縮　: ");
        set(60 + level, PackKind::Gza, level, ".gza", "", gza[level]);
        set(70 + level, PackKind::Bza, level, ".bza", "", bza[level]);
    }
    set(80, PackKind::JackSplit, 0, "", "", "");
    return cases;
}

// Besides the fields, every label except JackSplit's empty one must be 22 units of std::string
// size long.
TEST(PackFormat, EveryCodeFromMinus3To100)
{
    for (const CodeCase& c : AllCodes()) {
        SCOPED_TRACE("code " + std::to_string(c.code));
        const PackFormat f = DecodePackFormat(c.code);
        EXPECT_STREQ(KindName(f.kind), KindName(c.kind));
        EXPECT_EQ(f.level, c.level);
        EXPECT_EQ(f.ext, c.ext);
        EXPECT_EQ(f.methodSwitch, c.methodSwitch);
        EXPECT_EQ(f.logLabel, c.label);
        if (c.kind != PackKind::JackSplit) {
            EXPECT_EQ(f.logLabel.size(), 22u);
        }
    }
}

// INT_MIN is written as -2147483647 - 1 because the literal 2147483648 would not fit in int. Both
// int extremes and the values just outside the table must all fall back to lh5 with no switch.
TEST(PackFormat, FarValuesPackLh5)
{
    for (int code : {-2147483647 - 1, -80, 1000, 2147483647}) {
        const PackFormat f = DecodePackFormat(code);
        EXPECT_STREQ(KindName(f.kind), "LZH") << code;
        EXPECT_EQ(f.methodSwitch, "") << code;
    }
}

// The cases place the cut between versions 99 and 100: 100 and above give "-c -zN " or "-c -BN ",
// while lower versions, including 0, give "zNcvf" or "BNcvf". N is the decoded level, for example
// 6 for code 30 and 5 for code 55.
TEST(PackFormat, TarOptionsFollowTheLibraryVersion)
{
    struct Case {
        int code;
        unsigned version;
        const char* options;
    } cases[] = {
        {30, 100, "-c -z6 "}, {30, 99, "z6cvf"}, {31, 100, "-c -B9 "}, {31, 99, "B9cvf"},
        {41, 250, "-c -z1 "}, {49, 0, "z9cvf"}, {51, 100, "-c -B1 "}, {55, 49, "B5cvf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TarOptions(DecodePackFormat(c.code), c.version), c.options) << c.code << " v" << c.version;
}

}  // namespace
