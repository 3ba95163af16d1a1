// The command-string conventions and how each library reads the commands the system sends.
#include "cmdline.h"
#include "command.h"
#include "library.h"
#include <gtest/gtest.h>

using namespace standin;

// Blanks and tabs split tokens, and runs of them give no empty token; quotes group blanks into one
// token and are removed, and a quoted empty string still gives an empty token.
TEST(Tokenize, FollowsTheFamilyConventions) {
    struct Case {
        const char* command;
        std::vector<std::string> tokens;
    } const cases[] = {
        {"", {}},
        {"   ", {}},
        {"x -jc1 -jf0 -a1 \"C:\\in\\a.lzh\" \"D:\\\"",
         {"x", "-jc1", "-jf0", "-a1", "C:\\in\\a.lzh", "D:\\"}},
        // A backslash before a closing quote is no escape.
        {"\"D:\\out\\\" next", {"D:\\out\\", "next"}},
        {"-o  \"C:\\my docs\\x.zip\"\t\"D:\\o u\\\"", {"-o", "C:\\my docs\\x.zip", "D:\\o u\\"}},
        // Quotes inside a token group and are dropped.
        {"\"C:\\a b.ish\" /f=\"D:\\o u\\\"", {"C:\\a b.ish", "/f=D:\\o u\\"}},
        {"a \"\" b", {"a", "", "b"}},
        {"-P\"pass word\" -o", {"-Ppass word", "-o"}},
        // Shift_JIS names whose second byte is a backslash stay whole.
        {"\"C:\\\x95\x5C\\\x83\x5C.zip\"", {"C:\\\x95\x5C\\\x83\x5C.zip"}},
        {"  \"C:\\a.tgz\" \"C:\\w\\\"  \"a.txt\"  \"pics\\*.*\"   -x1 ",
         {"C:\\a.tgz", "C:\\w\\", "a.txt", "pics\\*.*", "-x1"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Tokenize(c.command), c.tokens) << c.command;
}

// The second argument decides whether -o takes the next token as the output folder.
TEST(ParseCommand, SplitsVerbSwitchesAndPositionals) {
    ParsedCommand tar = ParseCommand("-x \"C:\\in\\n.gz\" -o \"C:\\in\\\"", true);
    EXPECT_EQ(tar.outputFolder, "C:\\in\\");
    EXPECT_EQ(tar.positional, std::vector<std::string>{"C:\\in\\n.gz"});
    // Elsewhere "-o" is the overwrite switch and the archive follows it.
    ParsedCommand zip = ParseCommand("-P secret -o \"C:\\a.zip\" \"D:\\\"", false);
    EXPECT_EQ(zip.outputFolder, "");
    // -P with a separate value is not joined to it, so secret counts as a positional.
    EXPECT_EQ(zip.positional, (std::vector<std::string>{"secret", "C:\\a.zip", "D:\\"}));
    // A verb without a leading dash is still taken as the verb; the archive, the folder and the
    // *.* mask are the three positionals.
    ParsedCommand old = ParseCommand("z6cvf \"D:\\out\\docs.tgz\" \"C:\\work\\docs\\\" *.*", true);
    EXPECT_EQ(old.verb, "z6cvf");
    EXPECT_EQ(old.positional.size(), 3u);
}

// Each case pairs a library with a command in the shape the system sends. The library decides what
// each letter or switch means: x extracts for UNLHA32.DLL and BGA32.DLL, UNZIP32.DLL extracts on
// -o or -x, TAR32.DLL takes bundled letters such as zxvf and B9cvf, and q means nothing to
// UNLHA32.DLL.
TEST(DecideOperation, ReadsTheCommandsTheSystemSends) {
    struct Case {
        const char* library;
        const char* command;
        Operation op;
    } const cases[] = {
        {"UNLHA32.DLL", "x -jc1 -jf0 -a1 \"C:\\in\\a.lzh\" \"D:\\\"", Operation::Extract},
        {"UNLHA32.DLL", "x -jf0 -jsp1 -a1  \"C:\\a.lzh\" \"D:\\o\\\"", Operation::Extract},
        {"UNLHA32.DLL", "a \"D:\\docs.lzh\" \"C:\\work\\docs\\\" *.* -x1 -r2 -a1  -jm3", Operation::Create},
        {"UNLHA32.DLL", "s \"D:\\out\\backup.lzh\" \"D:\\out\\\" -x1 -gwe4", Operation::SelfExtractor},
        {"UNZIP32.DLL", "-o \"C:\\a.zip\" \"D:\\\"", Operation::Extract},
        {"UNZIP32.DLL", "-Pabc -o \"C:\\a.zip\" \"D:\\\"", Operation::Extract},
        {"UNZIP32.DLL", "-x -qedde -qUdee  \"C:\\a.zip\" \"D:\\o\\\"", Operation::Extract},
        {"ZIP32J.DLL", "\"D:\\out\\docs.zip\" \"C:\\work\\docs\\\" *.* -r -S  -k -e", Operation::Create},
        {"UNARJ32J.DLL", "e -y -jc \"C:\\a.arj\" \"D:\\\"", Operation::Extract},
        {"CAB32.DLL", "-x -o \"C:\\a.cab\" \"D:\\\"", Operation::Extract},
        {"CAB32.DLL", "-a \"D:\\d.cab\" \"C:\\w\\d\\\" *.* -r -v:1423  -q -ml:20", Operation::Create},
        {"CAB32.DLL", "-f \"D:\\out\\backup.cab\" \"D:\\out\\\"", Operation::SelfExtractor},
        {"TAR32.DLL", "-x \"C:\\a.tgz\" -o \"D:\\\"", Operation::Extract},
        {"TAR32.DLL", "zxvf \"C:\\a.tgz\" -o \"D:\\\"", Operation::Extract},
        {"TAR32.DLL", "-x -f  \"C:\\a.tgz\" -o \"D:\\o\\\"", Operation::Extract},
        {"TAR32.DLL", "-c -z6  \"D:\\out\\docs.tgz\" \"C:\\work\\docs\\\" *.*", Operation::Create},
        {"TAR32.DLL", "B9cvf \"D:\\out\\docs.tbz\" \"C:\\work\\docs\\\" *.*", Operation::Create},
        {"BGA32.DLL", "x -o \"C:\\a.gza\" \"D:\\\"", Operation::Extract},
        {"BGA32.DLL", "x -a -r  \"C:\\a.gza\" \"D:\\o\\\"", Operation::Extract},
        {"BGA32.DLL", "a -a -r -m2 -l3 \"D:\\docs.bza\" \"C:\\w\\docs\\\" *.* -x1 -r2 -a1 ", Operation::Create},
        {"BGA32.DLL", "s \"D:\\out\\backup.gza\" \"D:\\out\\\" ", Operation::SelfExtractor},
        {"UNRAR32.DLL", "-p1 -x -u -o \"C:\\a.rar\" \"D:\\\"", Operation::Extract},
        {"YZ1.DLL", "-x \"C:\\a.yz1\" \"D:\\\" ", Operation::Extract},
        {"7-ZIP32.DLL", "x  \"C:\\a.7z\" \"D:\\o\\\"", Operation::Extract},
        {"XACRETT.DLL", "x  \"C:\\a.lzh\" \"D:\\o\\\"", Operation::Extract},
        {"JACK32.DLL", "-c \"C:\\big.iso.001.jak\" \"D:\\\"", Operation::Join},
        {"JACK32.DLL", "-r  \"C:\\work\\big.iso\" \"D:\\out\"", Operation::Split},
        {"ISH32.DLL", "\"C:\\a.ish\" /f=\"D:\\\"", Operation::Extract},
        {"UNKANJ.DLL", "t -CRLF -s \"C:\\in\\memo.txt\" \"D:\\out\\memo.sjis.txt\"", Operation::Convert},
        {"UNLHA32.DLL", "q \"C:\\a.lzh\"", Operation::Unknown},
    };
    // LibraryByName finds the table entry by file name; a failing case prints both the library and
    // the command.
    for (const Case& c : cases)
        EXPECT_EQ(DecideOperation(LibraryByName(c.library), c.command), c.op) << c.library << " " << c.command;
}

// Matching ignores case, and * also spans backslashes, so * matches doc\\a.txt; *.* matches a name
// with no dot too.
TEST(WildcardMatch, MatchesLikeTheFileSystem) {
    EXPECT_TRUE(WildcardMatch("*.*", "noext"));
    EXPECT_TRUE(WildcardMatch("*", "doc\\a.txt"));
    EXPECT_TRUE(WildcardMatch("*.TXT", "a.txt"));
    EXPECT_TRUE(WildcardMatch("a?c", "abc"));
    EXPECT_FALSE(WildcardMatch("*.txt", "a.txz"));
    // ? needs exactly one character, so a?c fails on ac.
    EXPECT_FALSE(WildcardMatch("a?c", "ac"));
}
