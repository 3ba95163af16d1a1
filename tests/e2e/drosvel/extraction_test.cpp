// Drosvel.exe started with paths: extraction into optimised destinations, opening the
// result, deleting the archive, and the Desktop log, against the archiver stand-ins.
#include <gtest/gtest.h>

#include <algorithm>

#include "archive_files.h"
#include "drosvel_env.h"

using namespace drosveltest;
using qvtest::Scratch;

namespace {

std::string Recognized(const std::string& path, const std::string& kind)
{
    return "\r\n" + path + " : [OK] This file has been recognized to be " + kind + ".\r\n";
}
std::string Succeeded(const std::string& path)
{
    return path + " : [OK] Drosvel succeeded in processing of this file.\r\n";
}
std::string Command(const std::string& path, const std::string& library, const std::string& command)
{
    return path + " : [" + library + " cmd] <" + command + ">\r\n";
}
bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

const std::vector<Entry> kTwoFiles = {{"a.txt", "alpha"}, {"b.txt", "beta"}};

class Extraction : public DrosvelTest {};

TEST_F(Extraction, TwoArchivesGoEachIntoItsOwnFolderWithoutVersionSuffix)
{
    Scratch s("dro");
    ASSERT_TRUE(PrepareDrosvel(s));
    ASSERT_TRUE(s.AddStandin("7-ZIP32.DLL"));
    ASSERT_TRUE(s.AddStandin("TAR32.DLL"));
    const std::string zip = s / "tool-1.2.3.zip";
    const std::string tgz = s / "data_2024.tar.gz";
    ASSERT_TRUE(qvtest::WriteFileBytes(zip, MakeZip(kTwoFiles)));
    ASSERT_TRUE(qvtest::WriteFileBytes(tgz, MakeTarGz({{"x.txt", "ex"}, {"docs/", ""}, {"docs/y.txt", "why"}})));

    qvtest::RunResult run = RunDrosvel(s, {zip, tgz});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0u);

    EXPECT_EQ(s.Read("out\\tool\\a.txt"), "alpha");
    EXPECT_EQ(s.Read("out\\tool\\b.txt"), "beta");
    EXPECT_EQ(s.Read("out\\data\\x.txt"), "ex");
    EXPECT_EQ(s.Read("out\\data\\docs\\y.txt"), "why");
    EXPECT_TRUE(s.Exists("tool-1.2.3.zip"));
    EXPECT_TRUE(s.Exists("data_2024.tar.gz"));

    const std::string toolDir = s / "out\\tool\\";
    const std::string dataDir = s / "out\\data\\";
    EXPECT_EQ(DesktopLog(),
              Recognized(zip, "Zip/7z archive") +
                  Command(zip, "7-ZIP32.DLL", "x  \"" + zip + "\" \"" + toolDir + "\"") + Succeeded(zip) +
                  Recognized(tgz, "Tape ARchive (TAR)") +
                  Command(tgz, "TAR32.DLL", "-x -f  \"" + tgz + "\" -o \"" + dataDir + "\"") + Succeeded(tgz));

    std::vector<std::string> runs = RecordedRuns(s, "explorer.exe", 2);
    ASSERT_EQ(runs.size(), 2u);
    std::sort(runs.begin(), runs.end());
    EXPECT_TRUE(EndsWith(runs[0], " \"" + dataDir + "\"")) << runs[0];
    EXPECT_TRUE(EndsWith(runs[1], " \"" + toolDir + "\"")) << runs[1];
}

TEST_F(Extraction, ArchiveWithOneTopFolderNeedsNoFolderOfItsOwnAndThatFolderIsOpened)
{
    Scratch s("dro");
    ASSERT_TRUE(PrepareDrosvel(s));
    ASSERT_TRUE(s.AddStandin("7-ZIP32.DLL"));
    SetIni(s, "UnPack", "OpDirOp", "/e,");
    const std::string zip = s / "pkg-2.0.zip";
    ASSERT_TRUE(qvtest::WriteFileBytes(zip, MakeZip({{"pkg/", ""}, {"pkg/a.txt", "A"}, {"pkg/sub/b.txt", "B"}})));

    ASSERT_TRUE(RunDrosvel(s, {zip}).finished);

    EXPECT_EQ(s.Read("out\\pkg\\a.txt"), "A");
    EXPECT_EQ(s.Read("out\\pkg\\sub\\b.txt"), "B");
    EXPECT_EQ(qvtest::ListDir(s / "out"), std::vector<std::string>{"pkg"});
    std::vector<std::string> runs = RecordedRuns(s, "explorer.exe", 1);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(EndsWith(runs[0], " /e, \"" + s / "out\\pkg" + "\"")) << runs[0];
}

// What happens to the archive after each kind of outcome, with DelArFl on.
struct Outcome {
    const char* name;
    const char* key;     // stand-in behaviour of UNLHA32.DLL, or nullptr
    const char* value;
    bool withoutCommand;  // the library lacks its command export: nothing runs
    bool deleted;
    bool opened;
    const char* logTail;  // the last log line, after the command line
};

const Outcome kOutcomes[] = {
    {"success", nullptr, nullptr, false, true, true, "\r\n%s : [Del] This file is deleted.\r\n"},
    {"partial", "Result", "5", false, false, true,
     "%s : [NG?] Drosvel failed in processing of this file. (0x0005 files can't extracted)\r\n"},
    {"error", "Result", "0x8000", false, false, false,
     "%s : [NG] Drosvel failed in processing of this file. (0x8000:ERROR_START)\r\n"},
    {"unnamed error", "Result", "0x8003", false, false, false,
     "%s : [NG] Drosvel failed in processing of this file. (0x8003:)\r\n"},
    {"nothing run", nullptr, nullptr, true, false, false, nullptr},
};

void PrintTo(const Outcome& c, std::ostream* os) { *os << c.name; }

class ArchiveOutcome : public DrosvelTest, public ::testing::WithParamInterface<Outcome> {};

TEST_P(ArchiveOutcome, ArchiveIsDeletedOnlyAfterCompleteSuccess)
{
    const Outcome& c = GetParam();
    Scratch s("dro");
    ASSERT_TRUE(PrepareDrosvel(s));
    ASSERT_TRUE(s.AddStandin(c.withoutCommand ? "nocommand\\UNLHA32.DLL" : "UNLHA32.DLL"));
    if (c.key) {
        s.SetStandin("UNLHA32.DLL", c.key, c.value);
        s.SetStandin("UNLHA32.DLL", "Work", "1");   // the files land, whatever the result says
    }
    SetIni(s, "UnPack", "DelArFl", "1");
    const std::string lzh = s / "notes.lzh";
    ASSERT_TRUE(qvtest::WriteFileBytes(lzh, MakeOwnArchive("LZH", kTwoFiles)));

    ASSERT_TRUE(RunDrosvel(s, {lzh}).finished);

    EXPECT_EQ(s.Exists("notes.lzh"), !c.deleted);
    EXPECT_EQ(RecordedRuns(s, "explorer.exe", 1, c.opened ? 10000 : 1500).size(), c.opened ? 1u : 0u);
    std::string log = DesktopLog();
    std::string expected = Recognized(lzh, "LHa archive");
    if (!c.withoutCommand)
        expected += Command(lzh, "UNLHA32.DLL", "x -jf0 -jsp1 -a1  \"" + lzh + "\" \"" + s / "out\\notes\\" + "\"");
    if (c.deleted) expected += Succeeded(lzh);
    if (c.logTail) {
        char tail[1024];
        std::snprintf(tail, sizeof tail, c.logTail, lzh.c_str());
        expected += tail;
    }
    EXPECT_EQ(log, expected);
}

INSTANTIATE_TEST_SUITE_P(Drosvel, ArchiveOutcome, ::testing::ValuesIn(kOutcomes),
                         [](const ::testing::TestParamInfo<Outcome>& info) {
                             std::string n = info.param.name;
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

// Where an archive goes under the destination settings.
struct Placement {
    const char* name;
    const char* key;
    const char* value;
    const char* archive;   // relative to the scratch folder
    const char* folder;    // where a.txt lands: relative to the scratch folder, or to the
                           // Desktop when it starts with '>'
};

const Placement kPlacements[] = {
    {"optimised", nullptr, nullptr, "tool-1.2.3.lzh", "out\\tool"},
    {"not_optimised", "OptmDir", "0", "tool-1.2.3.lzh", "out\\tool-1.2.3"},
    {"no_folder", "NoMkDir", "1", "tool-1.2.3.lzh", "out"},
    {"next_to_archive", "SameDir", "1", "dl\\tool-1.2.3.lzh", "dl\\tool"},
    {"blanks_trimmed", nullptr, nullptr, " spaced 1.0.lzh", "out\\spaced"},
    {"double_byte_name", nullptr, nullptr, "表ソ能.lzh", "out\\表ソ能"},
    {"empty_destination_means_desktop", "DestDir", "", "drosvel-fallback-check.lzh", ">drosvel-fallback-check"},
};

void PrintTo(const Placement& c, std::ostream* os) { *os << c.name; }

class ArchivePlacement : public DrosvelTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(ArchivePlacement, ArchiveLandsInTheFolderTheSettingsName)
{
    const Placement& c = GetParam();
    Scratch s("dro");
    ASSERT_TRUE(PrepareDrosvel(s));
    ASSERT_TRUE(s.AddStandin("UNLHA32.DLL"));
    if (c.key) SetIni(s, "UnPack", c.key, c.value);
    ASSERT_TRUE(s.Write(c.archive, MakeOwnArchive("LZH", kTwoFiles)));
    std::string folder = c.folder[0] == '>' ? DesktopFolder() + "\\" + (c.folder + 1) : s / c.folder;

    ASSERT_TRUE(RunDrosvel(s, {s / c.archive}).finished);

    EXPECT_EQ(qvtest::ReadFileBytes(folder + "\\a.txt"), "alpha") << folder;
    EXPECT_EQ(qvtest::ReadFileBytes(folder + "\\b.txt"), "beta");
    if (c.folder[0] == '>') {
        DeleteFileA((folder + "\\a.txt").c_str());
        DeleteFileA((folder + "\\b.txt").c_str());
        RemoveDirectoryA(folder.c_str());
    }
}

INSTANTIATE_TEST_SUITE_P(Drosvel, ArchivePlacement, ::testing::ValuesIn(kPlacements),
                         [](const ::testing::TestParamInfo<Placement>& info) { return std::string(info.param.name); });

// Destinations at the end of the path buffer: the per-archive folder with its trailing
// backslash must fit 259 characters, or the archive is not extracted at all.
struct LongDestination {
    const char* name;
    size_t length;   // of DestDir, with its trailing backslash
    bool extracted;
};

const LongDestination kLongDestinations[] = {
    {"folder_fits_exactly", 257, true},
    {"no_room_for_the_last_backslash", 258, false},
    {"no_room_for_the_folder", 259, false},
};

void PrintTo(const LongDestination& c, std::ostream* os) { *os << c.name; }

class LongDestinations : public DrosvelTest, public ::testing::WithParamInterface<LongDestination> {};

TEST_P(LongDestinations, DestinationAlwaysEndsWithABackslash)
{
    const LongDestination& c = GetParam();
    Scratch s("dro");
    ASSERT_TRUE(PrepareDrosvel(s));
    ASSERT_TRUE(s.AddStandin("UNLHA32.DLL"));
    std::string destination = s / "";
    ASSERT_LT(destination.size() + 1, c.length);
    destination += std::string(c.length - destination.size() - 1, 'd') + "\\";
    SetIni(s, "UnPack", "DestDir", destination);
    const std::string lzh = s / "a.lzh";
    ASSERT_TRUE(qvtest::WriteFileBytes(lzh, MakeOwnArchive("LZH", kTwoFiles)));

    ASSERT_TRUE(RunDrosvel(s, {lzh}).finished);

    auto commands = Calls(s, "UNLHA32.DLL", "Unlha");
    ASSERT_EQ(commands.size(), c.extracted ? 1u : 0u);
    if (c.extracted) {
        const std::string tail = " \"" + destination + "a\\\"";
        ASSERT_GE(commands[0].arg(1).size(), tail.size());
        EXPECT_EQ(commands[0].arg(1).substr(commands[0].arg(1).size() - tail.size()), tail);
    }
}

INSTANTIATE_TEST_SUITE_P(Drosvel, LongDestinations, ::testing::ValuesIn(kLongDestinations),
                         [](const ::testing::TestParamInfo<LongDestination>& info) { return std::string(info.param.name); });

TEST_F(Extraction, SplitPieceIsJoinedStraightIntoTheDestination)
{
    Scratch s("dro");
    ASSERT_TRUE(PrepareDrosvel(s));
    ASSERT_TRUE(s.AddStandin("JACK32.DLL"));
    s.SetStandin("JACK32.DLL", "Check", "1");
    s.SetStandin("JACK32.DLL", "Result", "0");
    const std::string piece = s / "movie.001";
    ASSERT_TRUE(qvtest::WriteFileBytes(piece, "first piece"));
    SetIni(s, "UnPack", "PackExp", "001");

    ASSERT_TRUE(RunDrosvel(s, {piece}).finished);

    auto joins = Calls(s, "JACK32.DLL", "JackCombine");
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_EQ(joins[0].arg(0), piece);
    EXPECT_EQ(joins[0].arg(1), s / "out\\");
    EXPECT_EQ(DesktopLog(), Recognized(piece, "jack form ripped") + piece + " : [JACK32.DLL API] JackCombine(\"" +
                                piece + "\",\"" + s / "out\\" + "\");\r\n" + Succeeded(piece));
    std::vector<std::string> runs = RecordedRuns(s, "explorer.exe", 1);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(EndsWith(runs[0], " \"" + s / "out\\" + "\"")) << runs[0];
}

TEST_F(Extraction, MissingAndUnrecognisedItemsAreOnlyLogged)
{
    Scratch s("dro");
    ASSERT_TRUE(PrepareDrosvel(s));
    ASSERT_TRUE(s.AddStandin("UNLHA32.DLL"));
    SetIni(s, "UnPack", "PackExp", "");   // every file counts as an archive
    const std::string missing = s / "gone.lzh";
    const std::string text = s / "readme.txt";
    const std::string tooLong = s / (std::string(260, 'x') + ".lzh");
    ASSERT_TRUE(qvtest::WriteFileBytes(text, "plain text, no archive"));

    ASSERT_TRUE(RunDrosvel(s, {missing, text, tooLong}).finished);

    EXPECT_EQ(DesktopLog(), "\r\n" + missing + " : [NG] This file was not found.\r\n" + "\r\n" + text +
                                " : [NG] This file has not been recognized.\r\n" + "\r\n" + tooLong +
                                " : [NG] This file was not found.\r\n");
    EXPECT_TRUE(s.Exists("readme.txt"));
    EXPECT_TRUE(qvtest::ListDir(s / "out").empty());
    EXPECT_TRUE(RecordedRuns(s, "explorer.exe", 1, 1500).empty());
}

TEST_F(Extraction, NothingIsLoggedWithLoggingOff)
{
    Scratch s("dro");
    ASSERT_TRUE(PrepareDrosvel(s));
    ASSERT_TRUE(s.AddStandin("UNLHA32.DLL"));
    SetIni(s, "Global", "WriteLog", "0");
    SetIni(s, "UnPack", "DelArFl", "1");
    ASSERT_TRUE(s.Write("a.lzh", MakeOwnArchive("LZH", kTwoFiles)));

    ASSERT_TRUE(RunDrosvel(s, {s / "a.lzh", s / "gone.lzh"}).finished);

    EXPECT_EQ(s.Read("out\\a\\a.txt"), "alpha");
    EXPECT_FALSE(s.Exists("a.lzh"));
    EXPECT_FALSE(qvtest::FileExists(DesktopFolder() + "\\DROSVEL.LOG"));
}

TEST_F(Extraction, RelativeArgumentsAreResolvedAgainstTheProgramFolder)
{
    Scratch s("dro");
    ASSERT_TRUE(PrepareDrosvel(s));
    ASSERT_TRUE(s.AddStandin("UNLHA32.DLL"));
    SetIni(s, "UnPack", "SameDir", "1");
    ASSERT_TRUE(s.Write("rel.lzh", MakeOwnArchive("LZH", kTwoFiles)));

    std::string command = "\"" + s / "Drosvel.exe" + "\" rel.lzh";
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    ASSERT_TRUE(qvtest::Run(command, temp).finished);   // started from another folder

    EXPECT_EQ(s.Read("rel\\a.txt"), "alpha");
}

}  // namespace
