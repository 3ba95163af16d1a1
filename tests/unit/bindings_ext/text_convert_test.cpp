// Text conversion with UNKANJ.DLL: the command, the output name, the viewer, and a real
// Shift_JIS text converted to JIS and EUC with each line end.
#include <gtest/gtest.h>
#include "harness.h"

namespace {

using bindext::At;
using bindext::Behaviour;
using bindext::Bench;
using bindext::Settings;

struct CommandCase {
    const char* title;
    const char* file;
    Settings settings;
    std::vector<Behaviour> behaviours;
    // Expected run.result(); the rows show that a nonzero library result passes through unchanged,
    // as 0x8013 and 3 do.
    int result;
    // Each entry is the library name and the command line it received, joined by "|", in call
    // order.
    std::vector<std::string> commands;
    // Programs started after the conversion, in the same "name|command line" form; empty wherever
    // the run must not open the viewer.
    std::vector<std::string> started;
    // Expected DestDir state after the run. With SamePlace set, it becomes the source file's
    // folder. The drive-root row is given "{D}:\\" and must end as "{D}:", without the backslash.
    const char* destDirAfter;
    std::vector<std::string> log = {};   // error lines: a library error, or a run that left no copy as a file
};

// The label of every failed conversion; a library error adds its result after the path.
const char kFailed[] = "変換エラー　　　　　: ";

std::vector<CommandCase> CommandCases()
{
    // Left as a placeholder here, because the bench folder is known only inside the test.
    const char* out = "{S}\\out";
    return {
        {"shift_jis crlf", "{S}\\in\\memo.txt", {{"DestDir", out}, {"CharCode", "0"}, {"EnterCode", "0"}}, {}, 0,
         {"UNKANJ.DLL|t -CRLF -s \"{S}\\in\\memo.txt\" \"{S}\\out\\memo.sjis.txt\""}, {}, out},
        {"euc lf beside the file", "{S}\\in\\page.html",
         {{"DestDir", out}, {"CharCode", "2"}, {"EnterCode", "2"}, {"SamePlace", "1"}}, {}, 0,
         {"UNKANJ.DLL|t -LF -e \"{S}\\in\\page.html\" \"{S}\\in\\page.euc.txt\""}, {}, "{S}\\in"},
        {"jis cr into a drive root", "{S}\\in\\memo.txt", {{"DestDir", "{D}:\\"}, {"CharCode", "1"}, {"EnterCode", "1"}},
         {}, 0, {"UNKANJ.DLL|t -CR -j \"{S}\\in\\memo.txt\" \"{D}:\\memo.jis.txt\""}, {}, "{D}:"},
        {"trailing digits cut", "{S}\\in\\memo 2.txt", {{"DestDir", out}, {"FileNumCut", "1"}}, {}, 0,
         {"UNKANJ.DLL|t -CRLF -s \"{S}\\in\\memo 2.txt\" \"{S}\\out\\memo.sjis.txt\""}, {}, out},
        {"unknown codes add nothing", "{S}\\in\\memo.txt", {{"DestDir", out}, {"CharCode", "7"}, {"EnterCode", "-1"}},
         {}, 0, {"UNKANJ.DLL|t \"{S}\\in\\memo.txt\" \"{S}\\out\\memo\""}, {}, out},
        {"viewer opens the copy", "{S}\\in\\memo.txt",
         {{"DestDir", out}, {"RunNotepad", "1"}, {"TextEditorProg", "notepad"}}, {}, 0,
         {"UNKANJ.DLL|t -CRLF -s \"{S}\\in\\memo.txt\" \"{S}\\out\\memo.sjis.txt\""},
         {"notepad.exe|notepad \"{S}\\out\\memo.sjis.txt\""}, out},
        {"a library error is an error line with its result, and no viewer", "{S}\\in\\memo.txt",
         {{"DestDir", out}, {"RunNotepad", "1"}}, {{"UNKANJ.DLL", "Result", "0x8013"}}, 0x8013,
         {"UNKANJ.DLL|t -CRLF -s \"{S}\\in\\memo.txt\" \"{S}\\out\\memo.sjis.txt\""}, {}, out,
         {std::string(kFailed) + "{S}\\in\\memo.txt   (エラー 0x8013)"}},
        {"any result but 0 is an error", "{S}\\in\\memo.txt", {{"DestDir", out}, {"RunNotepad", "1"}},
         {{"UNKANJ.DLL", "Result", "3"}}, 3,
         {"UNKANJ.DLL|t -CRLF -s \"{S}\\in\\memo.txt\" \"{S}\\out\\memo.sjis.txt\""}, {}, out,
         {std::string(kFailed) + "{S}\\in\\memo.txt   (エラー 0x0003)"}},
        {"an error that did write a copy is still an error", "{S}\\in\\memo.txt", {{"DestDir", out}, {"RunNotepad", "1"}},
         {{"UNKANJ.DLL", "Result", "0x8013"}, {"UNKANJ.DLL", "Work", "1"}}, 0x8013,
         {"UNKANJ.DLL|t -CRLF -s \"{S}\\in\\memo.txt\" \"{S}\\out\\memo.sjis.txt\""}, {}, out,
         {std::string(kFailed) + "{S}\\in\\memo.txt   (エラー 0x8013)"}},
        {"a success that wrote nothing is an error line, and no viewer", "{S}\\in\\memo.txt",
         {{"DestDir", out}, {"RunNotepad", "1"}}, {{"UNKANJ.DLL", "Work", "0"}}, 0,
         {"UNKANJ.DLL|t -CRLF -s \"{S}\\in\\memo.txt\" \"{S}\\out\\memo.sjis.txt\""}, {}, out,
         {std::string(kFailed) + "{S}\\in\\memo.txt"}},
        {"digits never cut down to a device name", "{S}\\in\\CON1.txt", {{"DestDir", out}, {"FileNumCut", "1"}}, {},
         0, {"UNKANJ.DLL|t -CRLF -s \"{S}\\in\\CON1.txt\" \"{S}\\out\\CON1.sjis.txt\""}, {}, out},
        // No file can be named so (the library is told it did its work).
        {"a copy named after a device is no file", "{S}\\in\\con.txt", {{"DestDir", out}, {"RunNotepad", "1"}},
         {{"UNKANJ.DLL", "Result", "0"}}, 0, {"UNKANJ.DLL|t -CRLF -s \"{S}\\in\\con.txt\" \"{S}\\out\\con.sjis.txt\""},
         {}, out, {std::string(kFailed) + "{S}\\in\\con.txt"}},
    };
}

TEST(TextConvert, CommandsNamesAndViewer)
{
    Bench bench({"UNKANJ.DLL", "notepad.exe"});
    const std::string s = bench.path();
    // The drive root {D}: is a folder of the bench mapped as a fixed drive, so the copy is written.
    ASSERT_TRUE(bench.MakeDir("drive"));
    // Maps the bench folder to a drive letter for this test; a letter of 0 means no drive could be
    // mapped, and the rows using {D} cannot run.
    qvtest::FixedDrive drive(bench / "drive");
    ASSERT_NE(drive.letter(), 0);
    // Replaces every {D} with the drive letter before passing the text on with the bench path.
    const auto at = [&s, &drive](std::string text) {
        // The search restarts from the beginning after each replacement, and each pass removes one
        // {D} (three characters become one), so the loop ends.
        for (size_t d = text.find("{D}"); d != std::string::npos; d = text.find("{D}"))
            text.replace(d, 3, 1, drive.letter());
        return At(text, s);
    };
    // Every input file used by the rows must exist before the loop; their content is irrelevant
    // here.
    bench.Write("in\\memo.txt", "x");
    bench.Write("in\\memo 2.txt", "x");
    bench.Write("in\\page.html", "x");
    bench.Write("in\\CON1.txt", "x");
    for (const CommandCase& c : CommandCases()) {
        SCOPED_TRACE(c.title);
        // Empties the output folder between rows, so a copy left by an earlier row cannot make a
        // later row look as if it wrote its file.
        for (const std::string& name : qvtest::ListDir(bench / "out")) DeleteFileA((bench / "out\\" + name).c_str());
        std::vector<Behaviour> behaviours = c.behaviours;
        // Appended after the row's own entries. Rows that set Result expect their own value
        // (0x8013, 3), so their earlier entries are the ones that count.
        behaviours.push_back({"UNKANJ.DLL", "Result", "0"});
        bench.Write("standin.ini", bindext::StandinIni(behaviours));
        Settings settings;
        // Setting values may name {S} or {D}, so each one is expanded like the expected texts.
        for (const auto& [key, value] : c.settings) settings.emplace_back(key, at(value));
        const auto run = bench.Run("TextConvert", at(c.file), settings);
        ASSERT_TRUE(run.finished) << "driver exit code " << run.exitCode;
        EXPECT_EQ(run.result(), c.result);
        std::vector<std::string> commands, started, log;
        for (const std::string& t : c.commands) commands.push_back(at(t));
        for (const std::string& t : c.started) started.push_back(at(t));
        for (const std::string& t : c.log) log.push_back(at(t));
        EXPECT_EQ(bench.Commands(), commands);
        EXPECT_EQ(bench.Started(), started);
        EXPECT_EQ(run.log, log);
        // Each failed conversion adds exactly one log line and one to the count, so the two must
        // agree.
        EXPECT_EQ(run.state.at("ErrorCount"), std::to_string(log.size()));
        EXPECT_EQ(run.state.at("DestDir"), at(c.destDirAfter));
    }
}

TEST(TextConvert, MissingLibraryIsLogged)
{
    Bench bench({});
    bench.Write("in\\memo.txt", "x");
    const auto run = bench.Run("TextConvert", bench / "in\\memo.txt", {{"DestDir", bench / "out"}});
    ASSERT_TRUE(run.finished) << "driver exit code " << run.exitCode;
    // A missing library yields -1, unlike the library's own error results, which pass through.
    EXPECT_EQ(run.result(), -1);
    ASSERT_EQ(run.log, std::vector<std::string>{"UNKANJ.DLLがない　　: " + (bench / "in\\memo.txt")});
    // Offset 22 is the label's length in this Shift_JIS source: 10 bytes for "UNKANJ.DLL", 6 for
    // three kana, 4 for two full-width spaces and 2 for ": ". The path must therefore start in the
    // same column as the kFailed lines.
    EXPECT_EQ(run.log[0].find(bench / "in\\memo.txt"), 22u);   // the log's fixed-width label
    EXPECT_EQ(run.state.at("ErrorCount"), "1");
}

TEST(TextConvert, RealShiftJisTextToJisAndEuc)
{
    // 表 and ソ end in 0x5C, the byte of a backslash.
    const std::string source = "表ソ日本\r\nabc\r\n";
    // Checks that the source literal really is Shift_JIS. The 0x5C second bytes test that the
    // library does not treat them as path or escape characters.
    ASSERT_EQ(source, "\x95\x5C\x83\x5C\x93\xFA\x96\x7B\r\nabc\r\n");
    const std::string jis = "\x1B$BI=%=F|K\\\x1B(B";
    const std::string euc = "\xC9\xBD\xA5\xBD\xC6\xFC\xCB\xDC";
    const std::string sjis = "\x95\x5C\x83\x5C\x93\xFA\x96\x7B";
    struct Case {
        int charCode;
        int enterCode;
        const char* name;
        std::string bytes;
    } cases[] = {
        {1, 0, "memo.jis.txt", jis + "\r\nabc\r\n"}, {1, 1, "memo.jis.txt", jis + "\rabc\r"},
        {1, 2, "memo.jis.txt", jis + "\nabc\n"},     {2, 0, "memo.euc.txt", euc + "\r\nabc\r\n"},
        {2, 1, "memo.euc.txt", euc + "\rabc\r"},     {2, 2, "memo.euc.txt", euc + "\nabc\n"},
        {0, 2, "memo.sjis.txt", sjis + "\nabc\n"},
    };
    Bench bench({"UNKANJ.DLL"});
    bench.Write("in\\memo.txt", source);
    // The output folder is created beforehand; these rows do not test whether a conversion creates
    // DestDir.
    bench.MakeDir("out");
    // The last row converts Shift_JIS to Shift_JIS with LF line ends, so the 0x5C bytes must
    // survive and only the line ends change.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.charCode) + "/" + std::to_string(c.enterCode));
        const auto run = bench.Run("TextConvert", bench / "in\\memo.txt",
                                   {{"DestDir", bench / "out"}, {"CharCode", std::to_string(c.charCode)},
                                    {"EnterCode", std::to_string(c.enterCode)}});
        ASSERT_TRUE(run.finished) << "driver exit code " << run.exitCode;
        EXPECT_EQ(run.result(), 0);
        EXPECT_EQ(bench.Read(std::string("out\\") + c.name), c.bytes);
        // The source must stay byte for byte the same after every conversion.
        EXPECT_EQ(bench.Read("in\\memo.txt"), source);
    }
}

}  // namespace
