// The ten extraction builders: the command each library receives, the destination rule,
// the folder opened, the run-log lines, and what the context holds afterwards.
#include <gtest/gtest.h>
#include "harness.h"

namespace {

using bindext::At;
using bindext::Behaviour;
using bindext::Bench;
using bindext::Settings;

// One row per builder run: the driver call and archive path going in, then the library commands,
// started programs, log lines, return value and DestDir expected afterwards. Any text field may
// hold {S}, and RunCase passes both the inputs and the expected texts through At with the bench
// path, so the two sides are compared in the same form.
struct BuilderCase {
    const char* title;
    const char* call;
    const char* archive;                    // {S} is the scratch folder
    Settings settings;
    std::vector<Behaviour> behaviours;      // besides: every library answers 0 without work
    // Each listed library file is deleted just before the run and added back just after it, so the
    // next row sees the full set again.
    std::vector<std::string> absent;        // libraries removed for this case
    // -1 marks a refusal and is the only value that raises ErrorCount to 1; a library's own
    // nonzero code, such as 32770 in the library-error row, is passed through with ErrorCount left
    // at 0.
    int result;
    // The commands are listed in the order the libraries were called; the list is empty when the
    // builder stops before calling any library.
    std::vector<std::string> commands;      // "DLL|command"
    std::vector<std::string> started;       // "program|command line"
    std::vector<std::string> log;
    const char* destDirAfter;
};

// Most rows use this default destination, and a row that expects it back unchanged shows that the
// builder only read DestDir.
const char* const kOut = "{S}\\out";

// The library takes the file only in the mode its builder must ask in (4 for UNLHA32.DLL and
// UNARJ32J.DLL, 0 for the others); asked in another mode it answers no.
std::vector<Behaviour> Accepts(const std::string& dll)
{
    const bool mode4 = dll == "UNLHA32.DLL" || dll == "UNARJ32J.DLL";
    // Only this one mode answers yes. Asking in any other mode falls through to Quiet's no, which
    // RunCase appends after these behaviours.
    return {{dll, mode4 ? "Check4" : "Check0", "1"}};
}

std::vector<BuilderCase> Cases()
{
    return {
        {"drive root cut", "LhaExtract", "{S}\\in\\a.lzh", {{"DestDir", "D:\\"}}, Accepts("UNLHA32.DLL"), {}, 0,
         {"UNLHA32.DLL|x -jc1 -jf0 -a1 \"{S}\\in\\a.lzh\" \"D:\\\""}, {}, {}, "D:"},
        // Only a third byte that is a backslash of its own is a drive root's: in 'x表' it is the
        // second byte of 表 (0x95 0x5C), in '表\' a backslash after 表.
        {"double-byte end is no drive root", "LhaExtract", "{S}\\in\\a.lzh", {{"DestDir", "x表"}},
         Accepts("UNLHA32.DLL"), {}, 0, {"UNLHA32.DLL|x -jc1 -jf0 -a1 \"{S}\\in\\a.lzh\" \"x表\\\""}, {}, {}, "x表"},
        {"backslash after a double-byte character is cut", "LhaExtract", "{S}\\in\\a.lzh", {{"DestDir", "表\\"}},
         Accepts("UNLHA32.DLL"), {}, 0, {"UNLHA32.DLL|x -jc1 -jf0 -a1 \"{S}\\in\\a.lzh\" \"表\\\""}, {}, {}, "表"},
        {"same place, own folder, opened", "LhaExtract", "{S}\\in\\data.lzh",
         {{"DestDir", kOut}, {"SamePlace", "1"}, {"MakeDir", "1"}, {"OpenFolder", "1"}}, Accepts("UNLHA32.DLL"), {}, 0,
         {"UNLHA32.DLL|x -jc1 -jf0 -a1 \"{S}\\in\\data.lzh\" \"{S}\\in\\data\\\""},
         {"explorer.exe|explorer \"{S}\\in\\data\\\""}, {}, "{S}\\in"},
        {"trailing digits cut", "ZipExtract", "{S}\\in\\Photos 2023.zip",
         {{"DestDir", kOut}, {"MakeDir", "1"}, {"FileNumCut", "1"}}, Accepts("UNZIP32.DLL"), {}, 0,
         {"UNZIP32.DLL|-o \"{S}\\in\\Photos 2023.zip\" \"{S}\\out\\Photos\\\""}, {}, {}, kOut},
        {"zip password", "ZipExtract", "{S}\\in\\a.zip", {{"DestDir", kOut}, {"Password", "s3cret"}},
         Accepts("UNZIP32.DLL"), {}, 0, {"UNZIP32.DLL|-Ps3cret -o \"{S}\\in\\a.zip\" \"{S}\\out\\\""}, {}, {}, kOut},
        {"arj", "ArjExtract", "{S}\\in\\a.arj", {{"DestDir", kOut}, {"MakeDir", "1"}}, Accepts("UNARJ32J.DLL"), {}, 0,
         {"UNARJ32J.DLL|e -y -jc \"{S}\\in\\a.arj\" \"{S}\\out\\a\\\""}, {}, {}, kOut},
        {"cab", "CabExtract", "{S}\\in\\a.cab", {{"DestDir", kOut}}, Accepts("CAB32.DLL"), {}, 0,
         {"CAB32.DLL|-x -o \"{S}\\in\\a.cab\" \"{S}\\out\\\""}, {}, {}, kOut},
        {"tar 1.00 syntax", "TarExtract", "{S}\\in\\a.tgz", {{"DestDir", kOut}, {"MakeDir", "1"}},
         {{"TAR32.DLL", "Check0", "1"}, {"TAR32.DLL", "Version", "100"}, {"TAR32.DLL", "ArchiveType", "2"}}, {}, 0,
         {"TAR32.DLL|-x \"{S}\\in\\a.tgz\" -o \"{S}\\out\\a\\\""}, {}, {}, kOut},
        {"tar 0.99 syntax", "TarExtract", "{S}\\in\\a.tgz", {{"DestDir", kOut}, {"MakeDir", "1"}},
         {{"TAR32.DLL", "Check0", "1"}, {"TAR32.DLL", "Version", "99"}, {"TAR32.DLL", "ArchiveType", "2"}}, {}, 0,
         {"TAR32.DLL|zxvf \"{S}\\in\\a.tgz\" -o \"{S}\\out\\a\\\""}, {}, {}, kOut},
        {"single gzip file beside the archive, state restored", "TarExtract", "{S}\\in\\notes.txt.gz",
         {{"DestDir", kOut}, {"MakeDir", "1"}, {"OpenFolder", "1"}},
         {{"TAR32.DLL", "Check0", "1"}, {"TAR32.DLL", "Version", "100"}, {"TAR32.DLL", "ArchiveType", "4"}}, {}, 0,
         {"TAR32.DLL|-x \"{S}\\in\\notes.txt.gz\" -o \"{S}\\in\\\""}, {"explorer.exe|explorer \"{S}\\in\\\""}, {}, kOut},
        {"single compress file", "TarExtract", "{S}\\in\\old.Z", {{"DestDir", kOut}, {"MakeDir", "1"}},
         {{"TAR32.DLL", "Check0", "1"}, {"TAR32.DLL", "Version", "100"}, {"TAR32.DLL", "ArchiveType", "5"}}, {}, 0,
         {"TAR32.DLL|-x \"{S}\\in\\old.Z\" -o \"{S}\\in\\\""}, {}, {}, kOut},
        {"single bzip2 file", "TarExtract", "{S}\\in\\b.bz2", {{"DestDir", kOut}, {"MakeDir", "1"}},
         {{"TAR32.DLL", "Check0", "1"}, {"TAR32.DLL", "Version", "100"}, {"TAR32.DLL", "ArchiveType", "7"}}, {}, 0,
         {"TAR32.DLL|-x \"{S}\\in\\b.bz2\" -o \"{S}\\in\\\""}, {}, {}, kOut},
        {"bzip2 without BZ2LIB on tar 0.49", "TarExtract", "{S}\\in\\b.bz2", {{"DestDir", kOut}},
         {{"TAR32.DLL", "Check0", "1"}, {"TAR32.DLL", "Version", "49"}}, {"BZ2LIB.DLL"}, -1, {}, {},
         {"BZ2LIB.DLLがない　　: {S}\\in\\b.bz2"}, kOut},
        {"tbz without BZ2LIB on tar 0.49", "TarExtract", "{S}\\in\\b.tbz", {{"DestDir", kOut}},
         {{"TAR32.DLL", "Check0", "1"}, {"TAR32.DLL", "Version", "49"}}, {"BZ2LIB.DLL"}, -1, {}, {},
         {"BZ2LIB.DLLがない　　: {S}\\in\\b.tbz"}, kOut},
        {"bzip2 without BZ2LIB on tar 0.50", "TarExtract", "{S}\\in\\b.tbz", {{"DestDir", kOut}},
         {{"TAR32.DLL", "Check0", "1"}, {"TAR32.DLL", "Version", "50"}, {"TAR32.DLL", "ArchiveType", "6"}},
         {"BZ2LIB.DLL"}, 0, {"TAR32.DLL|zxvf \"{S}\\in\\b.tbz\" -o \"{S}\\out\\\""}, {}, {}, kOut},
        {"bzip2 with BZ2LIB on tar 0.49", "TarExtract", "{S}\\in\\b.tbz", {{"DestDir", kOut}},
         {{"TAR32.DLL", "Check0", "1"}, {"TAR32.DLL", "Version", "49"}, {"TAR32.DLL", "ArchiveType", "6"}}, {}, 0,
         {"TAR32.DLL|zxvf \"{S}\\in\\b.tbz\" -o \"{S}\\out\\\""}, {}, {}, kOut},
        {"gzip never needs BZ2LIB", "TarExtract", "{S}\\in\\a.tgz", {{"DestDir", kOut}},
         {{"TAR32.DLL", "Check0", "1"}, {"TAR32.DLL", "Version", "49"}, {"TAR32.DLL", "ArchiveType", "2"}},
         {"BZ2LIB.DLL"}, 0, {"TAR32.DLL|zxvf \"{S}\\in\\a.tgz\" -o \"{S}\\out\\\""}, {}, {}, kOut},
        {"bga", "BgaExtract", "{S}\\in\\a.gza", {{"DestDir", kOut}, {"MakeDir", "1"}}, Accepts("BGA32.DLL"), {}, 0,
         {"BGA32.DLL|x -o \"{S}\\in\\a.gza\" \"{S}\\out\\a\\\""}, {}, {}, kOut},
        {"rar", "RarExtract", "{S}\\in\\a.rar", {{"DestDir", kOut}}, Accepts("UNRAR32.DLL"), {}, 0,
         {"UNRAR32.DLL|-x -u -o \"{S}\\in\\a.rar\" \"{S}\\out\\\""}, {}, {}, kOut},
        {"rar password", "RarExtract", "{S}\\in\\a.rar", {{"DestDir", kOut}, {"Password", "pw"}},
         Accepts("UNRAR32.DLL"), {}, 0, {"UNRAR32.DLL|-ppw -x -u -o \"{S}\\in\\a.rar\" \"{S}\\out\\\""}, {}, {}, kOut},
        {"yz1 empty password keeps its blank, no own folder", "Yz1Extract", "{S}\\in\\a.yz1",
         {{"DestDir", kOut}, {"MakeDir", "1"}, {"OpenFolder", "1"}}, Accepts("YZ1.DLL"), {}, 0,
         {"YZ1.DLL|-x \"{S}\\in\\a.yz1\" \"{S}\\out\\\" "}, {"explorer.exe|explorer \"{S}\\out\\\""}, {}, kOut},
        {"yz1 password", "Yz1Extract", "{S}\\in\\a.yz1", {{"DestDir", kOut}, {"Password", "pw"}}, Accepts("YZ1.DLL"),
         {}, 0, {"YZ1.DLL|-x \"{S}\\in\\a.yz1\" \"{S}\\out\\\" pw"}, {}, {}, kOut},
        {"jack join", "JackJoin", "{S}\\in\\big.jak", {{"DestDir", kOut}, {"MakeDir", "1"}}, Accepts("JACK32.DLL"), {},
         0, {"JACK32.DLL|-c \"{S}\\in\\big.jak\" \"{S}\\out\\\""}, {}, {}, kOut},
        {"ish restore, blanks in both paths", "IshRestore", "{S}\\in\\my file.ish", {{"DestDir", "{S}\\out dir"}}, {},
         {}, 0, {"ISH32.DLL|\"{S}\\in\\my file.ish\" \"/f={S}\\out dir\\\""}, {}, {}, "{S}\\out dir"},
        {"library error: no log, no folder", "CabExtract", "{S}\\in\\a.cab", {{"DestDir", kOut}, {"OpenFolder", "1"}},
         {{"CAB32.DLL", "Check0", "1"}, {"CAB32.DLL", "Result", "32770"}}, {}, 32770,
         {"CAB32.DLL|-x -o \"{S}\\in\\a.cab\" \"{S}\\out\\\""}, {}, {}, kOut},
        {"unrar core missing", "RarExtract", "{S}\\in\\a.rar", {{"DestDir", kOut}}, Accepts("UNRAR32.DLL"),
         {"UNRAR.DLL"}, -1, {}, {}, {"UNRAR.DLLがない 　　: {S}\\in\\a.rar"}, kOut},
        {"zip taken over by the lzh library", "ZipExtract", "{S}\\in\\x.zip", {{"DestDir", kOut}},
         {{"UNZIP32.DLL", "Check", "0"}, {"UNLHA32.DLL", "Check4", "1"}}, {}, 0,
         {"UNLHA32.DLL|x -jc1 -jf0 -a1 \"{S}\\in\\x.zip\" \"{S}\\out\\\""}, {},
         {"LZH形式で解凍 　　　: {S}\\in\\x.zip"}, kOut},
        {"arj accepted only in mode 0 is unknown", "ArjExtract", "{S}\\in\\x.arj", {{"DestDir", kOut}},
         {{"UNARJ32J.DLL", "Check0", "1"}, {"UNARJ32J.DLL", "Check4", "0"}}, {}, -1, {}, {},
         {"未知のARJ形式 　　　: {S}\\in\\x.arj"}, kOut},
    };
}

// Every library answers its check with no and its command with 0, doing nothing.
std::vector<Behaviour> Quiet()
{
    std::vector<Behaviour> quiet;
    for (const std::string& dll : bindext::AllStandins()) {
        quiet.push_back({dll, "Result", "0"});
        quiet.push_back({dll, "Check", "0"});
    }
    return quiet;
}

// Applies At with the scratch path to each text, so a whole expected list can be checked against
// Commands, Started or the log in one EXPECT_EQ.
std::vector<std::string> At(const std::vector<std::string>& texts, const std::string& scratch)
{
    std::vector<std::string> out;
    for (const std::string& t : texts) out.push_back(At(t, scratch));
    return out;
}

void RunCase(const Bench& bench, const BuilderCase& c)
{
    // All rows run inside one test, so the trace names the row in any failure below.
    SCOPED_TRACE(c.title);
    const std::string s = bench.path();
    std::vector<Behaviour> behaviours = c.behaviours;
    // The row's own behaviours go ahead of the quiet defaults, which cover every library the row
    // does not mention.
    for (const Behaviour& b : Quiet()) behaviours.push_back(b);
    // standin.ini is rewritten for every row, so no behaviour carries over from the previous row
    // on the shared bench.
    bench.Write("standin.ini", bindext::StandinIni(behaviours));
    // The file is deleted after the ini is written and before Run, so the driver finds the library
    // missing.
    for (const std::string& dll : c.absent) DeleteFileA((bench / dll).c_str());
    const std::string archive = At(c.archive, s);
    // The archive gets non-empty content. What the library answers comes from the behaviours, not
    // from these bytes.
    qvtest::WriteFileBytes(archive, "data");
    Settings settings;
    // Setting values also pass through At, so a DestDir such as {S}\out dir reaches the driver as
    // a real path.
    for (const auto& [key, value] : c.settings) settings.emplace_back(key, At(value, s));

    const bindext::DriverRun run = bench.Run(c.call, archive, settings);
    // The libraries are restored before any ASSERT below can return early. Otherwise a failed row
    // would leave a library missing for every row after it.
    for (const std::string& dll : c.absent) bench.AddStandin(dll);

    // If the driver did not finish, its log and state cannot be read, so the row stops here.
    ASSERT_TRUE(run.finished) << "driver exit code " << run.exitCode;
    EXPECT_EQ(run.result(), c.result);
    EXPECT_EQ(bench.Commands(), At(c.commands, s));
    EXPECT_EQ(bench.Started(), At(c.started, s));
    EXPECT_EQ(run.log, At(c.log, s));
    EXPECT_EQ(run.state.at("DestDir"), At(c.destDirAfter, s));
    // Only a -1 result counts as an error; the 32770 row expects 0.
    EXPECT_EQ(run.state.at("ErrorCount"), c.result == -1 ? "1" : "0");
}

// All rows share one bench with its in and out folders. RunCase resets standin.ini and the set of
// libraries for each row.
TEST(ExtractBuilders, CommandsDestinationsAndLines)
{
    Bench bench(bindext::AllStandins());
    bench.MakeDir("in");
    bench.MakeDir("out");
    for (const BuilderCase& c : Cases()) RunCase(bench, c);
}

TEST(ExtractBuilders, TarRestoresSamePlaceAndMakeDir)
{
    Bench bench(bindext::AllStandins());
    bench.MakeDir("in");
    // No Version is given. ArchiveType 7 makes this a single bzip2 file, which extracts beside the
    // archive; the test checks that SamePlace 0, MakeDir 1 and DestDir come back in the state
    // exactly as they were passed in.
    bench.Write("standin.ini", bindext::StandinIni({{"TAR32.DLL", "Check0", "1"}, {"TAR32.DLL", "ArchiveType", "7"}}));
    bench.Write("in\\x.bz2", "data");
    const auto run = bench.Run("TarExtract", bench / "in\\x.bz2",
                               {{"DestDir", bench / "out"}, {"MakeDir", "1"}, {"SamePlace", "0"}});
    ASSERT_TRUE(run.finished) << "driver exit code " << run.exitCode;
    EXPECT_EQ(run.state.at("SamePlace"), "0");
    EXPECT_EQ(run.state.at("MakeDir"), "1");
    EXPECT_EQ(run.state.at("DestDir"), bench / "out");
}

TEST(ExtractBuilders, SamePlaceOnCdromKeepsDestDir)
{
    Bench bench(bindext::AllStandins());
    qvtest::Scratch disc("disc");
    disc.Write("data.lzh", "data");
    qvtest::CdromDrive drive(disc.path());
    // The test needs a CD-ROM drive mapped onto the disc scratch folder; without one the letter is
    // 0 and the test stops.
    ASSERT_NE(drive.letter(), 0) << "Wine did not define a CD-ROM drive";
    const std::string archive = std::string(1, drive.letter()) + ":\\data.lzh";
    bench.Write("standin.ini", bindext::StandinIni({{"UNLHA32.DLL", "Check", "1"}, {"UNLHA32.DLL", "Result", "0"}}));
    // With SamePlace on, an archive on a CD-ROM is extracted under DestDir as out\data\, not
    // beside the archive, and DestDir stays out rather than becoming the drive.
    const auto run = bench.Run("LhaExtract", archive,
                               {{"DestDir", bench / "out"}, {"SamePlace", "1"}, {"MakeDir", "1"}});
    ASSERT_TRUE(run.finished) << "driver exit code " << run.exitCode;
    EXPECT_EQ(bench.Commands(),
              std::vector<std::string>{"UNLHA32.DLL|x -jc1 -jf0 -a1 \"" + archive + "\" \"" + bench / "out\\data\\\""});
    EXPECT_EQ(run.state.at("DestDir"), bench / "out");
}

// One row per builder: the call, the builder's own library, and the exact log prefix written when
// that library is missing.
struct MissingCase {
    const char* call;
    const char* dll;
    const char* label;
};

TEST(ExtractBuilders, MissingLibraryLabels)
{
    const MissingCase cases[] = {
        {"LhaExtract", "UNLHA32.DLL", "UNLHA32.DLLがない 　: "},
        {"ZipExtract", "UNZIP32.DLL", "UNZIP32.DLLがない 　: "},
        {"ArjExtract", "UNARJ32J.DLL", "UNARJ32J.DLLがない　: "},
        {"CabExtract", "CAB32.DLL", "CAB32.DLLがない 　　: "},
        {"TarExtract", "TAR32.DLL", "TAR32.DLLがない 　　: "},
        {"BgaExtract", "BGA32.DLL", "BGA32.DLLがない 　　: "},
        {"RarExtract", "UNRAR32.DLL", "UNRAR32.DLLがない 　: "},
        {"Yz1Extract", "YZ1.DLL", "YZ1.DLLがない 　　: "},
        {"JackJoin", "JACK32.DLL", "JACK32.DLLがない　　: "},
        {"IshRestore", "ISH32.DLL", "ISH32.DLLがない 　　: "},
    };
    Bench bench(bindext::AllStandins());
    bench.Write("in\\a.dat", "data");
    // Every other library would take the file: none is asked once the builder's own is missing.
    std::vector<Behaviour> accepting;
    // Every library answers Check with yes.
    for (const std::string& dll : bindext::AllStandins()) accepting.push_back({dll, "Check", "1"});
    bench.Write("standin.ini", bindext::StandinIni(accepting));
    for (const MissingCase& c : cases) {
        SCOPED_TRACE(c.call);
        // Pins each label's byte width: 20 for the YZ1.DLL label and 22 for the rest.
        EXPECT_EQ(std::string(c.label).size(), std::string(c.dll) == "YZ1.DLL" ? 20u : 22u);
        DeleteFileA((bench / c.dll).c_str());
        const auto run = bench.Run(c.call, bench / "in\\a.dat", {{"DestDir", bench / "out"}});
        // The library goes back before the ASSERT below, so a failure still leaves the full set
        // for the next row.
        bench.AddStandin(c.dll);
        ASSERT_TRUE(run.finished) << "driver exit code " << run.exitCode;
        EXPECT_EQ(run.result(), -1);
        EXPECT_EQ(run.log, std::vector<std::string>{c.label + (bench / "in\\a.dat")});
        EXPECT_EQ(run.state.at("ErrorCount"), "1");
        // A missing-library refusal leaves nothing in the journal.
        EXPECT_TRUE(bench.Journal().empty());
    }
}

TEST(ExtractBuilders, UnknownFormatLabels)
{
    // Nine builders are listed; IshRestore has no row here.
    const std::pair<const char*, const char*> cases[] = {
        {"LhaExtract", "未知のLZH形式 　　　: "}, {"ZipExtract", "未知のZIP形式 　　　: "},
        {"ArjExtract", "未知のARJ形式 　　　: "}, {"CabExtract", "未知のCAB形式 　　　: "},
        {"TarExtract", "未知のTAR形式 　　　: "}, {"BgaExtract", "未知のBga形式 　　　: "},
        {"RarExtract", "未知のRAR形式 　　　: "}, {"Yz1Extract", "未知のYZ1形式 　　　: "},
        {"JackJoin", "未知のJak形式 　　　: "},
    };
    Bench bench(bindext::AllStandins());
    bench.Write("in\\a.dat", "plain text, no archive");
    // With Quiet, every check answers no, so each builder must refuse with its unknown-format
    // label, return -1 and send no command.
    bench.Write("standin.ini", bindext::StandinIni(Quiet()));
    for (const auto& [call, label] : cases) {
        SCOPED_TRACE(call);
        // Every unknown-format label is 22 bytes.
        EXPECT_EQ(std::string(label).size(), 22u);
        const auto run = bench.Run(call, bench / "in\\a.dat", {{"DestDir", bench / "out"}});
        ASSERT_TRUE(run.finished) << "driver exit code " << run.exitCode;
        EXPECT_EQ(run.result(), -1);
        EXPECT_EQ(run.log, std::vector<std::string>{label + (bench / "in\\a.dat")});
        EXPECT_TRUE(bench.Commands().empty());
    }
}

}  // namespace
