// Path and name functions: extensions, derived names, folder and drive parts, and the
// double-byte rules (表 ソ 能 end in 0x5C, ヂ in 0x61).
#include <windows.h>
#include <gtest/gtest.h>
#include <initializer_list>
#include "job.h"
#include "path_names.h"
#include "qvtest.h"

namespace {

const std::string NoExt = "   (拡張子無し)";

struct Case {
    const char* path;
    std::string expected;
};

// The upper case that names the run log's mutex and the extensions is the one the
// user-interface library gives, double-byte letters (full-width ａ) included.
TEST(UpperCaseAnsi, AsCharUpperBuff)
{
    for (std::string text : std::initializer_list<std::string>{
             "c:\\program files\\quorvan\\quorvlog.txt", "表示\\ソフト\\abc.lzh", "ａｂｃ全角.zip", "ｶﾅ ascii",
             std::string("\x81\x5c\x95\x5c", 4)}) {
        std::string expected = text;
        CharUpperBuffA(&expected[0], static_cast<DWORD>(expected.size()));
        UpperCaseAnsi(text.data(), text.size());
        EXPECT_EQ(text, expected);
    }
}

TEST(UpperExtOf, NormalNameMode)
{
    BindingContext context(false);
    const Case cases[] = {
        {"C:\\data\\archive.tar.gz", "GZ"},
        {"C:\\data\\a.Lzh", "LZH"},
        {"C:\\data\\Readme", NoExt},
        {"C:\\ver1.2\\Readme", "2\\README"},   // the folder's dot counts
        {".profile", NoExt},                   // a dot at the first position is no extension
        {"C:\\data\\a.", ""},
        {"C:\\表\\ソ.lzh", "LZH"},
        {"C:\\data\\x.ヂzip", "ヂZIP"},         // the second byte of ヂ is 'a' and stays
        {"C:\\data\\x.ａｚ", "ａｚ"},           // full-width letters stay as they are
        {"C:\\data\\表", NoExt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpperExtOf(context, c.path), c.expected) << c.path;
}

TEST(UpperExtOf, KeepsAtMost256Characters)
{
    BindingContext context(false);
    const std::string ext(300, 'x');
    EXPECT_EQ(UpperExtOf(context, "a." + ext), std::string(256, 'X'));
    // A cut that halves a double-byte character keeps its lead byte as it is.
    EXPECT_EQ(UpperExtOf(context, "a." + std::string(255, 'x') + "表"),
              std::string(255, 'X') + std::string("表", 1));
    // No dot and longer than 256 characters: the candidate is cut, so it is taken as one.
    EXPECT_EQ(UpperExtOf(context, std::string(300, 'b')), std::string(256, 'B'));
}

TEST(UpperExtOf, EmptyWhenNamesKeepTheirExtension)
{
    BindingContext context(false);
    context.Options.NameMode = NameModeKeepExt;
    for (const char* path : {"C:\\data\\a.lzh", "C:\\data\\Readme", ".profile"})
        EXPECT_EQ(UpperExtOf(context, path), "") << path;
}

struct BaseCase {
    const char* path;
    int32_t nameMode;
    bool fileNumCut;
    std::string expected;
};

TEST(BaseNameOf, Table)
{
    const BaseCase cases[] = {
        {"C:\\data\\a.b.c.lzh", NameModeNormal, false, "a.b.c"},
        {"C:\\data\\data.tar.gz", NameModeNormal, false, "data.tar"},
        {"C:\\data\\name .lzh", NameModeNormal, false, "name"},
        {"C:\\data\\my.folder", NameModeKeepExt, false, "my.folder"},
        {"C:\\data\\my.folder", NameModeNormal, false, "my"},
        {"C:\\data\\.profile", NameModeNormal, false, ".profile"},
        {"C:\\data\\", NameModeNormal, false, "C:\\data\\"},
        {"C:\\data\\   .lzh", NameModeNormal, false, "C:\\data\\   .lzh"},
        {"C:\\data\\Archive 123.lzh", NameModeNormal, true, "Archive"},
        {"C:\\data\\Archive-01.lzh", NameModeNormal, true, "Archive-"},
        {"C:\\data\\2024.zip", NameModeNormal, true, "2024"},
        {"C:\\data\\v 1 2 3.zip", NameModeNormal, true, "v"},
        {"C:\\data\\Archive 123.lzh", NameModeNormal, false, "Archive 123"},
        {"C:\\data\\Archive 12.lzh", NameModeKeepExt, true, "Archive 12.lzh"},
        {"C:\\data\\表", NameModeNormal, false, "表"},
        {"C:\\data\\表\\ソ能.lzh", NameModeNormal, false, "ソ能"},
        {"C:\\data\\能1.lzh", NameModeNormal, true, "能"},
    };
    for (const BaseCase& c : cases) {
        BindingContext context(false);
        context.Options.NameMode = c.nameMode;
        context.State.FileNumCut = c.fileNumCut;
        EXPECT_EQ(BaseNameOf(context, c.path), c.expected) << c.path;
    }
}

// The digit rule stops short of a device name: the folder or copy named after the archive
// would open the device instead ('out\CON\', 'out\CON.sjis.txt').
TEST(BaseNameOf, DigitsAreNeverCutDownToADeviceName)
{
    const Case cases[] = {
        {"C:\\in\\CON1.zip", "CON1"},
        {"C:\\in\\nul 2.zip", "nul 2"},
        {"C:\\in\\Prn 10 .lzh", "Prn 10"},
        {"C:\\in\\aux.1.txt", "aux.1"},          // 'aux.' is a device name as well
        {"C:\\in\\COM1.2.zip", "COM1.2"},        // 'COM1.' is COM1
        {"C:\\in\\lpt3. 4.txt", "lpt3. 4"},
        {"C:\\in\\CONIN$1.txt", "CONIN$1"},
        {"C:\\in\\conout$ 2.txt", "conout$ 2"},
        {"C:\\in\\COM12.zip", "COM"},            // the whole run goes, and COM alone is no device
        {"C:\\in\\COM 1.zip", "COM"},
        {"C:\\in\\LPT0.zip", "LPT"},
        {"C:\\in\\CONSOLE2.zip", "CONSOLE"},
        {"C:\\in\\表1.zip", "表"},
    };
    for (const Case& c : cases) {
        BindingContext context(false);
        context.State.FileNumCut = true;
        EXPECT_EQ(BaseNameOf(context, c.path), c.expected) << c.path;
        EXPECT_EQ(ItemBaseNameOf(context, c.path), c.expected) << c.path;
    }
}

TEST(BaseNameOf, KeepsAtMost256Characters)
{
    BindingContext context(false);
    EXPECT_EQ(BaseNameOf(context, "C:\\data\\" + std::string(300, 'n') + ".lzh"), std::string(256, 'n'));
}

TEST(BaseNameOf, UsesTheLongNameOfAnExistingFile)
{
    qvtest::Scratch scratch("names");
    ASSERT_TRUE(scratch.Write("Long Name Archive 2.lzh", "x"));
    BindingContext context(false);
    context.State.FileNumCut = true;
    EXPECT_EQ(BaseNameOf(context, scratch / "LONG NAME ARCHIVE 2.LZH"), "Long Name Archive");
    char shortPath[MAX_PATH] = "";
    if (GetShortPathNameA((scratch / "Long Name Archive 2.lzh").c_str(), shortPath, MAX_PATH) &&
        std::string(shortPath) != scratch / "Long Name Archive 2.lzh") {
        EXPECT_EQ(BaseNameOf(context, shortPath), "Long Name Archive");
    }
}

namespace {

// A scratch folder's path in Windows' own long form, and upper-cased (ASCII letters only).
struct SpelledScratch {
    std::string longForm;
    std::string shouted;
};

SpelledScratch SpellingsOf(const qvtest::Scratch& scratch)
{
    char longForm[MAX_PATH] = "";
    GetLongPathNameA(scratch.path().c_str(), longForm, MAX_PATH);
    std::string shouted = scratch.path();
    for (char& c : shouted)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return {longForm, shouted};
}

}  // namespace

// A name of blanks leaves nothing once the extension and the blanks are cut: the whole long
// path is the name then, its folders in their long form too.
TEST(BaseNameOf, IsTheWholeLongPathWhenTheNameLeavesNothing)
{
    qvtest::Scratch scratch("blanks");
    ASSERT_TRUE(scratch.Write("表\\   .lzh", "x"));
    const SpelledScratch spelled = SpellingsOf(scratch);
    ASSERT_NE(spelled.shouted, spelled.longForm);
    BindingContext context(false);
    EXPECT_EQ(BaseNameOf(context, spelled.shouted + "\\表\\   .lzh"), spelled.longForm + "\\表\\   .lzh");
}

TEST(LongPathName, ReplacesFoundComponentsAndKeepsTheRest)
{
    qvtest::Scratch scratch("long");
    ASSERT_TRUE(scratch.Write("表\\Mixed Case ソ.txt", "x"));
    // The found entries come back as the file system names them, the folders above the
    // scratch folder too (Windows' own long form of it is the expected value); the walk steps
    // over the 0x5C that ends 表 and ソ.
    const SpelledScratch spelled = SpellingsOf(scratch);
    const std::string& shouted = spelled.shouted;
    ASSERT_NE(shouted, spelled.longForm);
    EXPECT_EQ(LongPathName(shouted + "\\表\\MIXED CASE ソ.TXT"), spelled.longForm + "\\表\\Mixed Case ソ.txt");
    EXPECT_EQ(LongPathName(shouted + "\\表"), spelled.longForm + "\\表");
    // A last component that does not exist leaves the path as it is.
    const std::string missing = scratch / "表\\missing\\a.lzh";
    EXPECT_EQ(LongPathName(missing), missing);
    EXPECT_EQ(LongPathName("C:\\data\\"), "C:\\data\\");
    EXPECT_EQ(LongPathName(""), "");
}

TEST(NamePartOf, Table)
{
    const Case cases[] = {
        {"C:\\data\\a.lzh", "a.lzh"},
        {"C:\\data\\a*b", "b"},
        {"a/b", "b"}, {"C:a", "a"}, {"a;b", "b"}, {"a,b", "b"}, {"a\"b", "b"},
        {"a<b", "b"}, {"a?b", "b"}, {"a>b", "b"},
        {"C:\\data\\a|b", "a|b"},   // '|' is no separator
        {"a.lzh", "a.lzh"},
        {"C:\\data\\", ""},
        {"C:\\表", "表"},            // the 0x5C of 表 is its second byte
        {"表\\ソ", "ソ"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(c.path).substr(NamePartOf(c.path)), c.expected) << c.path;
}

// A path the file system gave splits only at \\, / and :, so ';' and ',' stay in the name.
TEST(ItemNamePartOf, Table)
{
    const Case cases[] = {
        {"C:\\rt\\src\\x,y.txt", "x,y.txt"},
        {"C:\\rt\\src\\p;q.txt", "p;q.txt"},
        {"C:\\rt\\a;b,c\\d", "d"},
        {"a/b", "b"}, {"C:a", "a"},
        {"C:\\表,能", "表,能"},        // the 0x5C of 表 is its second byte
        {"表\\ソ;", "ソ;"},
        {"C:\\data\\", ""},
        {"a.lzh", "a.lzh"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(c.path).substr(ItemNamePartOf(c.path)), c.expected) << c.path;
}

TEST(ItemBaseNameOf, KeepsSemicolonsAndCommas)
{
    const BaseCase cases[] = {
        {"C:\\rt\\src\\x,y.txt", NameModeNormal, false, "x,y"},
        {"C:\\rt\\src\\p;q.txt", NameModeKeepExt, false, "p;q.txt"},
        {"C:\\rt\\表,能 12.lzh", NameModeNormal, true, "表,能"},
        {"C:\\data\\a.b.c.lzh", NameModeNormal, false, "a.b.c"},
        {"C:\\data\\", NameModeNormal, false, "C:\\data\\"},
    };
    for (const BaseCase& c : cases) {
        BindingContext context(false);
        context.Options.NameMode = c.nameMode;
        context.State.FileNumCut = c.fileNumCut;
        EXPECT_EQ(ItemBaseNameOf(context, c.path), c.expected) << c.path;
    }
    // The proposal of an archive name keeps the ten-separator rule.
    BindingContext context(false);
    EXPECT_EQ(BaseNameOf(context, "C:\\rt\\src\\x,y.txt"), "y");
}

TEST(DirOf, Table)
{
    const Case cases[] = {
        {"C:\\data\\a.lzh", "C:\\data"},
        {"C:\\rt\\src\\x,y.txt", "C:\\rt\\src"},
        {"C:\\rt\\a;b\\p;q.txt", "C:\\rt\\a;b"},
        {"C:\\表,能\\ソ.lzh", "C:\\表,能"},
        {"C:\\a.lzh", "C:"},
        {"a.lzh", ""},
        {"C:\\表\\ソ.lzh", "C:\\表"},
        {"C:\\data\\表", "C:\\data"},
        {"表", ""},
        {"C:\\data\\", "C:\\data"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DirOf(c.path), c.expected) << c.path;
}

TEST(WithoutClosingBackslashes, OnlyBackslashesOfTheirOwn)
{
    const Case cases[] = {
        {"C:\\ソ\\能\\", "C:\\ソ\\能"},   // ソ and 能 end in 0x5C and stay
        {"C:\\work\\docs\\\\", "C:\\work\\docs"},
        {"C:\\work\\表", "C:\\work\\表"},
        {"C:\\", "C:"},
        {"\\", ""},
        {"docs", "docs"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithoutClosingBackslashes(c.path), c.expected) << c.path;
}

TEST(IsPlainFolderName, NamesThatStayBelowTheirFolder)
{
    const std::pair<const char*, bool> cases[] = {
        {"docs", true},   {"..a.", true},  {"表", true},   {"a b", true},  {".profile", true},
        {"", false},      {".", false},    {"..", false},  {"...", false}, {".. .", false},
        {" ", false},     {"a\\b", false}, {"C:\\in\\ .zip", false}, {"a/b", false}, {"c:x", false},
    };
    for (const auto& [name, plain] : cases)
        EXPECT_EQ(IsPlainFolderName(name), plain) << name;
}

TEST(IsDeviceName, StemsThatOpenADevice)
{
    const std::pair<const char*, bool> cases[] = {
        {"CON", true},        {"con", true},         {"Prn.txt", true},      {"AUX.tar.gz", true},
        {"nul ", true},       {"NUL  .zip", true},   {"nul...", true},       {"COM1", true},
        {"com9.log", true},   {"LPT1", true},        {"lpt9 ", true},        {"CONIN$", true},
        {"conin$.txt", true}, {"CONIN$ ", true},     {"CONOUT$", true},      {"Conout$.a.b", true},
        {"conout$ .txt", true},
        {"", false},          {"CON1", false},       {"COM0", false},        {"COM10", false},
        {"LPT", false},       {"NULL", false},       {"CONSOLE", false},     {"CONIN", false},
        {"CONIN$1", false},   {"CONOUT", false},     {" CON", false},        {"my.nul", false},
        {"ＣＯＮ", false},    {".CON", false},
    };
    for (const auto& [name, device] : cases)
        EXPECT_EQ(IsDeviceName(name), device) << "[" << name << "]";
}

// The current folder of the test for as long as the object lives.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& folder)
    {
        GetCurrentDirectoryA(MAX_PATH, saved_);
        SetCurrentDirectoryA(folder.c_str());
    }
    ~CurrentFolder() { SetCurrentDirectoryA(saved_); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    char saved_[MAX_PATH] = "";
};

// Relative and drive-relative paths are put below the current folder, '.' and '..' go, names
// with 0x5C second bytes stay whole, and names made of dots before their extension stay as
// they are; only the dots and blanks that end a path go.
TEST(FullPathOf, MakesPathsFullAndNormal)
{
    qvtest::Scratch scratch("full");
    ASSERT_TRUE(scratch.MakeDir("sub"));
    ASSERT_EQ(scratch.path().substr(0, 3), "C:\\");
    const std::string at = scratch.path();
    CurrentFolder current(at);
    const Case cases[] = {
        {"C:a.txt", at + "\\a.txt"},
        {"sub\\..\\x.zip", at + "\\x.zip"},
        {".\\x.zip", at + "\\x.zip"},
        {"x.zip", at + "\\x.zip"},
        {"表\\ソ能.zip", at + "\\表\\ソ能.zip"},
        {"表\\..\\能.zip", at + "\\能.zip"},
        {"...zip", at + "\\...zip"},
        {".. .zip", at + "\\.. .zip"},
        {"sub\\...zip", at + "\\sub\\...zip"},
        {"x.zip.", at + "\\x.zip"},
        {"x.zip  ", at + "\\x.zip"},
        {"sub\\", at + "\\sub\\"},
        {"C:\\in\\.\\a\\..\\b.lzh", "C:\\in\\b.lzh"},
        {"C:\\in\\x.lzh", "C:\\in\\x.lzh"},
        {"D:\\", "D:\\"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FullPathOf(c.path).value_or("(nothing)"), c.expected) << c.path;
    EXPECT_FALSE(FullPathOf("").has_value());
}

TEST(DriveRootOf, FirstThreeCharacters)
{
    EXPECT_EQ(DriveRootOf("C:\\data\\a.lzh"), "C:\\");
    EXPECT_EQ(DriveRootOf("C:"), "C:");
    EXPECT_EQ(DriveRootOf(""), "");
}

TEST(IsSjisLeadByte, Ranges)
{
    const struct { unsigned char byte; bool lead; } cases[] = {
        {0x41, false}, {0x5C, false}, {0x80, false}, {0x81, true}, {0x95, true}, {0x9F, true},
        {0xA0, false}, {0xB1, false}, {0xDF, false}, {0xE0, true}, {0xEF, true},
        {0xF0, false}, {0xFC, false}, {0xFF, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSjisLeadByte(c.byte), c.lead) << std::hex << int(c.byte);
}

}  // namespace
