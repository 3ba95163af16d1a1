// String helpers and the command-line splitting.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "forms.h"
#include "qvtest.h"

using namespace forms;

namespace {

// Positions start at 1, and Pos gives 0 both for no match and for an empty needle.
TEST(Strings, PosAndCopyAreOneBased) {
    EXPECT_EQ(Pos("b", "abc"), 2);
    EXPECT_EQ(Pos("x", "abc"), 0);
    EXPECT_EQ(Pos("", "abc"), 0);
    EXPECT_EQ(Pos("abc", "abc"), 1);
    struct Case {
        const char* s;
        int index, count;
        const char* want;
    } cases[] = {{"abcdef", 1, 3, "abc"}, {"abcdef", 3, 100, "cdef"}, {"abcdef", 0, 2, "ab"},
                 {"abcdef", 7, 1, ""},    {"abcdef", 2, 0, ""},      {"abcdef", -5, 1, "a"},
                 {"", 1, 1, ""}};
    // Copy raises an index below 1 to 1, so 0 and -5 both start at "a". It clips the count at the
    // end, so index 3 with count 100 gives "cdef". An index past the end, a count of 0 or an empty
    // source gives "".
    for (const Case& c : cases) EXPECT_EQ(Copy(c.s, c.index, c.count), c.want) << c.s << " " << c.index;
    // Length counts bytes, not characters: 表 is two bytes and a is one, giving 3.
    EXPECT_EQ(Length("表a"), 3);
}

TEST(Strings, IntConversions) {
    EXPECT_EQ(IntToStr(-42), "-42");
    EXPECT_EQ(IntToStr(1423), "1423");
    struct Case {
        const char* text;
        int want;
    } good[] = {{"0", 0}, {"1423", 1423}, {" 12 ", 12}, {"-7", -7}, {"+5", 5}, {"$1F", 31}, {"2147483647", 2147483647}};
    for (const Case& c : good) EXPECT_EQ(StrToInt(c.text), c.want) << c.text;
    // Each of these throws: empty or blank text, trailing or inner junk, a lone sign, one past the
    // int range, "$" with no digits, and a full-width digit. StrToIntDef returns its default for
    // the same inputs instead of throwing.
    for (const char* bad : {"", " ", "12a", "1 2", "-", "2147483648", "$", "１"}) {
        EXPECT_THROW(StrToInt(bad), EConvertError) << bad;
        EXPECT_EQ(StrToIntDef(bad, 1423), 1423) << bad;
    }
}

TEST(Strings, TrimAndUpperCaseLeaveDoubleByteCharactersAlone) {
    EXPECT_EQ(Trim("  1423 \t"), "1423");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(UpperCase("abc.lzh"), "ABC.LZH");
    struct Case {
        const char* in;
        const char* want;
    } cases[] = {
        {"\x83" "a" "a", "\x83" "a" "A"},      // the trail byte 'a' of a double-byte character stays
        {"\xE0" "z.z", "\xE0" "z.Z"},
        {"表.lzh", "表.LZH"},                   // 表 ends in 0x5C
        {"ｱa", "ｱA"},                           // a single-byte kana is no lead byte
        {"\x83", "\x83"},                       // a lead byte at the end
    };
    // UpperCase walks the text as lead and trail byte pairs. In "\x83aa" the first a is a trail
    // byte and stays lower-case, and only the second becomes A. A lead byte in the last position
    // must not make it read past the terminator.
    for (const Case& c : cases) EXPECT_EQ(UpperCase(c.in), c.want) << c.in;
    EXPECT_TRUE(IsDbcsLead(0x95));
    // A backslash never starts a double-byte character, even though it can be a trail byte, as the
    // 表 case above shows.
    EXPECT_FALSE(IsDbcsLead('\\'));
    EXPECT_FALSE(IsDbcsLead(0xA0));
}

TEST(CommandLine, BlanksSeparateQuotesGroupBackslashesAreLiteral) {
    struct Case {
        const char* line;
        std::vector<std::string> want;
    } cases[] = {
        {"prog.exe", {"prog.exe"}},
        {"\"C:\\Program Files\\q.exe\" a.lzh", {"C:\\Program Files\\q.exe", "a.lzh"}},
        {"q  -dD:\\out\\  \"x y.lzh\"", {"q", "-dD:\\out\\", "x y.lzh"}},
        {"q \"D:\\out\\\" b", {"q", "D:\\out\\", "b"}},
        {"q a\"b c\"d", {"q", "ab cd"}},
        {"q \"\" b", {"q", "", "b"}},
        {"q \t表\\ソフト.lzh\r\n", {"q", "表\\ソフト.lzh"}},
        {"q \"unclosed arg", {"q", "unclosed arg"}},
        {"", {}},
    };
    // Blanks, tabs and CR/LF separate arguments, and a quote pair groups and is removed, also in
    // mid-argument: a"b c"d gives "ab cd". Backslashes are plain characters, so in "D:\out\" the
    // closing quote still ends the group. An empty pair gives an empty argument, an open quote
    // runs to the end of the line, and an empty line gives no arguments.
    for (const Case& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.want) << c.line;
}

TEST(CommandLine, ParamStrZeroIsTheProgramPath) {
    EXPECT_EQ(ParamStr(0), Application.ExeName());
    EXPECT_NE(ParamStr(0).find("forms_strings_test"), std::string::npos);
    // Any index outside 0..ParamCount, above or below, gives an empty string.
    EXPECT_EQ(ParamStr(ParamCount() + 1), "");
    EXPECT_EQ(ParamStr(-1), "");
}

// Runs in a second copy of this program, started with known arguments by the test below,
// and leaves the arguments it saw, one per line, in the file that QV_FORMS_CHILD names.
TEST(CommandLine, ChildSeesItsArguments) {
    char report[MAX_PATH] = "";
    // The variable holds the path of the report file, so an ordinary run of this program skips the
    // test.
    if (GetEnvironmentVariableA("QV_FORMS_CHILD", report, MAX_PATH) == 0) GTEST_SKIP() << "runs only as the child";
    // The first line is the count, followed by one argument per line, so the parent can check the
    // count and the order together.
    std::string seen = std::to_string(ParamCount()) + "\n";
    for (int i = 1; i <= ParamCount(); ++i) seen += ParamStr(i) + "\n";
    ASSERT_TRUE(qvtest::WriteFileBytes(report, seen));
}

// Runs in a copy of this program named 表ソ.exe (both characters end in the byte 0x5C) and
// leaves its default title in title.txt beside it.
TEST(CommandLine, ChildWritesItsTitle) {
    // With a null buffer the call returns a nonzero size only when the variable is set, so only
    // its presence is tested here.
    if (GetEnvironmentVariableA("QV_FORMS_CHILD", nullptr, 0) == 0) GTEST_SKIP() << "runs only as the child";
    Application.Initialize();
    const std::string exe = Application.ExeName();
    // Removing the byte length of "表ソ.exe" (2 + 2 + 4 = 8 bytes) from the path leaves the folder
    // with its trailing backslash, so title.txt is written beside the copy.
    ASSERT_TRUE(qvtest::WriteFileBytes(exe.substr(0, exe.size() - Length("表ソ.exe")) + "title.txt", Application.Title()));
}

TEST(CommandLine, DefaultTitleIsTheProgramNameWithoutExtension) {
    qvtest::Scratch scratch("title");
    const std::string copy = scratch.path() + "\\表ソ.exe";
    ASSERT_TRUE(CopyFileA(Application.ExeName().c_str(), copy.c_str(), FALSE));
    // The child inherits the variable, and clearing it afterward makes the child-only tests in
    // this process skip again.
    SetEnvironmentVariableA("QV_FORMS_CHILD", "1");
    const qvtest::RunResult r = qvtest::Run("\"" + copy + "\" --gtest_filter=CommandLine.ChildWritesItsTitle");
    SetEnvironmentVariableA("QV_FORMS_CHILD", nullptr);
    ASSERT_TRUE(r.started && r.finished);
    EXPECT_EQ(r.exitCode, 0u);
    // A byte search for the last backslash could stop inside 表 or ソ, so getting "表ソ" whole shows
    // the name is cut on character boundaries.
    EXPECT_EQ(scratch.Read("title.txt"), "表ソ");
}

TEST(CommandLine, ArgumentsOfARealProcess) {
    qvtest::Scratch scratch("args");
    const std::string report = scratch / "arguments.txt";
    SetEnvironmentVariableA("QV_FORMS_CHILD", report.c_str());
    const std::string line = "\"" + Application.ExeName() +
                             "\" --gtest_filter=CommandLine.ChildSeesItsArguments \"C:\\My Files\\\" 表\\ソ.lzh -dD:\\out";
    const qvtest::RunResult r = qvtest::Run(line);
    SetEnvironmentVariableA("QV_FORMS_CHILD", nullptr);
    ASSERT_TRUE(r.started && r.finished);
    EXPECT_EQ(r.exitCode, 0u);
    EXPECT_EQ(qvtest::ReadFileBytes(report),
              "4\n--gtest_filter=CommandLine.ChildSeesItsArguments\nC:\\My Files\\\n表\\ソ.lzh\n-dD:\\out\n");
}

}  // namespace
