// Drosvel.exe started with paths that are no archives: the hand-off to the packing plug-in,
// unpacking through a plug-in, and a plug-in file given as input.
#include <gtest/gtest.h>

#include <algorithm>

#include "archive_files.h"
#include "drosvel_env.h"

using namespace drosveltest;
using qvtest::Scratch;

namespace {

const std::vector<Entry> kTwoFiles = {{"a.txt", "alpha"}, {"b.txt", "beta"}};

// Drosvel.exe with UNLHA32.DLL, the packing plug-in and an archive, a folder and a text file.
bool PrepareInputs(const Scratch& s)
{
    return PrepareDrosvel(s) && s.AddStandin("UNLHA32.DLL") &&
           s.CopyIn(qvtest::StandinDir() + "\\KvxGood.kvx", "Vantrope.kvx") &&
           s.Write("in\\a.lzh", MakeOwnArchive("LZH", kTwoFiles)) && s.MakeDir("in\\docs") &&
           s.Write("in\\docs\\d.txt", "d") && s.Write("in\\readme.txt", "text");
}

// The packing plug-in's calls: each its item list and base folder.
std::vector<std::pair<std::string, std::string>> PackCalls(const Scratch& s)
{
    std::vector<std::pair<std::string, std::string>> calls;
    for (const qvtest::JournalLine& line : Calls(s, "Vantrope.kvx", "KvxPackArchive"))
        calls.emplace_back(line.arg(0), line.arg(1));
    return calls;
}

class Packing : public DrosvelTest {};

TEST_F(Packing, FolderFirstHandsEveryArgumentToThePackingPlugin)
{
    Scratch s("dro");
    ASSERT_TRUE(PrepareInputs(s));

    ASSERT_TRUE(RunDrosvel(s, {s / "in\\docs", s / "in\\a.lzh", s / "in\\readme.txt"}).finished);

    auto calls = PackCalls(s);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, "\"docs\\*\" \"a.lzh\" \"readme.txt\" ");
    EXPECT_EQ(calls[0].second, "\"" + s / "in\\" + "\" ");
    EXPECT_TRUE(qvtest::ListDir(s / "out").empty());   // the archive among them is not extracted
}

// How a non-archive argument is named to the packing plug-in: every argument is made a full,
// normal path first. Relative arguments are resolved against the program folder, so the base
// is always a full path, and a bare file name lies in it; "." and ".." steps, drive-relative
// forms and forward slashes name the item they mean.
struct PackedArgument {
    const char* name;
    const char* argument;   // '>' stands for the scratch folder, the program's folder, '@' for its drive
    const char* items;
    const char* base;
};

const PackedArgument kPackedArguments[] = {
    {"full_path", ">\\in\\readme.txt", "\"readme.txt\" ", "\">\\in\\\" "},
    {"relative_path", "in\\readme.txt", "\"readme.txt\" ", "\">\\in\\\" "},
    {"bare_name", "top.txt", "\"top.txt\" ", "\">\\\" "},
    {"bare_folder_name", "in", "\"in\\*\" ", "\">\\\" "},
    {"parent_step", ">\\in\\docs\\..", "\"in\\*\" ", "\">\\\" "},
    {"folder_step", ">\\in\\docs\\.", "\"docs\\*\" ", "\">\\in\\\" "},
    {"through_a_parent_step", ">\\in\\docs\\..\\readme.txt", "\"readme.txt\" ", "\">\\in\\\" "},
    {"through_a_double_byte_parent_step", ">\\in\\表\\..\\readme.txt", "\"readme.txt\" ", "\">\\in\\\" "},
    {"forward_slashes", ">/in/docs", "\"docs\\*\" ", "\">\\in\\\" "},
    {"drive_relative", "@in\\readme.txt", "\"readme.txt\" ", "\">\\in\\\" "},
    {"dot_relative", ".\\in\\docs", "\"docs\\*\" ", "\">\\in\\\" "},
    {"three_dots_name", ">\\in\\...txt", "\"...txt\" ", "\">\\in\\\" "},
};

void PrintTo(const PackedArgument& c, std::ostream* os) { *os << c.name; }

class PackedArguments : public DrosvelTest, public ::testing::WithParamInterface<PackedArgument> {};

std::string WithFolder(const Scratch& s, const char* text)
{
    std::string out;
    for (const char* p = text; *p; ++p) {
        if (*p == '>')
            out += s.path();
        else if (*p == '@')
            out += s.path().substr(0, 2);
        else
            out += *p;
    }
    return out;
}

TEST_P(PackedArguments, NonArchiveAloneIsPackedFromItsFolder)
{
    const PackedArgument& c = GetParam();
    Scratch s("dro");
    ASSERT_TRUE(PrepareInputs(s));
    ASSERT_TRUE(s.Write("top.txt", "top"));
    ASSERT_TRUE(s.MakeDir("in\\表"));
    ASSERT_TRUE(s.Write("in\\...txt", "dots"));
    ASSERT_EQ(s.path()[1], ':');

    ASSERT_TRUE(RunDrosvel(s, {WithFolder(s, c.argument)}).finished);

    auto calls = PackCalls(s);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, c.items);
    EXPECT_EQ(calls[0].second, WithFolder(s, c.base));
    EXPECT_FALSE(qvtest::FileExists(DesktopFolder() + "\\DROSVEL.LOG"));
}

// A later argument too long for a path is left out of the packing list with its log line;
// the others are packed.

class LaterArguments : public DrosvelTest, public ::testing::WithParamInterface<LaterArgument> {};

TEST_P(LaterArguments, TooLongIsLeftOutAndLogged)
{
    const LaterArgument& c = GetParam();
    Scratch s("dro");
    ASSERT_TRUE(PrepareInputs(s));
    qvtest::LongPaths made;
    const std::string folder = s / ("in\\" + std::string(100, 'd'));
    ASSERT_TRUE(made.MakeDir(folder));
    const std::string full = folder + "\\" + std::string(c.fullLength - folder.size() - 5, 'n') + ".txt";
    ASSERT_EQ(full.size(), c.fullLength);
    ASSERT_TRUE(made.MakeFile(full));
    const std::string tooLong = c.relative ? full.substr(s.path().size() + 1) : full;

    ASSERT_TRUE(RunDrosvel(s, {s / "in\\docs", tooLong, s / "in\\readme.txt"}).finished);

    auto calls = PackCalls(s);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, "\"docs\\*\" \"readme.txt\" ");
    EXPECT_EQ(calls[0].second, "\"" + s / "in\\" + "\" ");
    EXPECT_EQ(DesktopLog(), "\r\n" + tooLong + " : [NG] This path is too long.\r\n");
}

INSTANTIATE_TEST_SUITE_P(Drosvel, LaterArguments, ::testing::ValuesIn(kLaterArguments),
                         [](const ::testing::TestParamInfo<LaterArgument>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Drosvel, PackedArguments, ::testing::ValuesIn(kPackedArguments),
                         [](const ::testing::TestParamInfo<PackedArgument>& info) { return std::string(info.param.name); });

TEST_F(Packing, ArchiveFirstIsExtractedAndLaterFoldersAreIgnored)
{
    Scratch s("dro");
    ASSERT_TRUE(PrepareInputs(s));

    ASSERT_TRUE(RunDrosvel(s, {s / "in\\a.lzh", s / "in\\docs", s / "in\\readme.txt"}).finished);

    EXPECT_EQ(s.Read("out\\a\\a.txt"), "alpha");
    EXPECT_TRUE(PackCalls(s).empty());
}

TEST_F(Packing, MissingFirstArgumentNeverLeadsToPacking)
{
    Scratch s("dro");
    ASSERT_TRUE(PrepareInputs(s));
    const std::string missing = s / "in\\gone.lzh";

    ASSERT_TRUE(RunDrosvel(s, {missing, s / "in\\docs"}).finished);

    EXPECT_TRUE(PackCalls(s).empty());
    EXPECT_EQ(DesktopLog(), "\r\n" + missing + " : [NG] This file was not found.\r\n");
}

TEST_F(Packing, MissingPackingPluginPacksNothingAndSaysNothing)
{
    Scratch s("dro");
    ASSERT_TRUE(PrepareInputs(s));
    SetIni(s, "Pack", "PackKvx", "Other.kvx");

    qvtest::RunResult run = RunDrosvel(s, {s / "in\\docs"});

    ASSERT_TRUE(run.finished);
    EXPECT_TRUE(PackCalls(s).empty());
    EXPECT_FALSE(qvtest::FileExists(DesktopFolder() + "\\DROSVEL.LOG"));
}

// A file no library knows, taken by the plug-in.
struct PluginUnpack {
    const char* name;
    const char* unpackResult;
    bool deleted;
    const char* logTail;
};

const PluginUnpack kPluginUnpacks[] = {
    {"success", "1", true, "%s : [OK] Drosvel succeeded in processing of this file.\r\n"
                           "\r\n%s : [Del] This file is deleted.\r\n"},
    {"failure", "0", false, "%s : [NG] Drosvel failed in processing of this file. (0x0)\r\n"},
};

void PrintTo(const PluginUnpack& c, std::ostream* os) { *os << c.name; }

class PluginUnpacking : public DrosvelTest, public ::testing::WithParamInterface<PluginUnpack> {};

TEST_P(PluginUnpacking, PluginUnpacksWhatNoLibraryKnows)
{
    const PluginUnpack& c = GetParam();
    Scratch s("dro");
    ASSERT_TRUE(PrepareDrosvel(s));
    ASSERT_TRUE(s.CopyIn(qvtest::StandinDir() + "\\KvxGood.kvx", "Unpacker.kvx"));
    s.SetStandin("Unpacker.kvx", "UnpackResult", c.unpackResult);
    SetIni(s, "UnPack", "DelArFl", "1");
    // Outside the program folder, so that only the full path finds it.
    const std::string archive = s / "in\\box-3.1.arc";
    ASSERT_TRUE(s.Write("in\\box-3.1.arc", "not for any library"));

    DWORD children = 0;
    ASSERT_TRUE(RunDrosvel(s, {archive}, &children).finished);

    auto checks = Calls(s, "Unpacker.kvx", "KvxCheckArchive");
    ASSERT_FALSE(checks.empty());
    for (const qvtest::JournalLine& check : checks) EXPECT_EQ(check.arg(0), archive);
    auto unpacks = Calls(s, "Unpacker.kvx", "KvxUnpackArchive");
    ASSERT_EQ(unpacks.size(), 1u);
    EXPECT_EQ(unpacks[0].arg(0), archive);
    EXPECT_EQ(unpacks[0].arg(1), s / "out\\box\\");
    EXPECT_EQ(qvtest::FileExists(archive), !c.deleted);
    char tail[2048];
    std::snprintf(tail, sizeof tail, c.logTail, archive.c_str(), archive.c_str());
    EXPECT_EQ(DesktopLog(), "\r\n" + archive + " : [OK] This file has recognized form by kvx plug-in.\r\n" + tail);
    EXPECT_EQ(RecordedRuns(s, "explorer.exe").size(), c.deleted ? 1u : 0u);
    EXPECT_EQ(children, c.deleted ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Drosvel, PluginUnpacking, ::testing::ValuesIn(kPluginUnpacks),
                         [](const ::testing::TestParamInfo<PluginUnpack>& info) { return std::string(info.param.name); });

// The top folder a plug-in reports counts only when it names one folder right below the
// destination; anything else keeps the per-archive folder, and that folder is opened.
struct PluginTopFolder {
    const char* name;
    const char* reported;   // SingleDirName
    const char* files;      // UnpackFiles
    const char* unpackedTo; // relative to the scratch folder
    const char* opened;
};

const PluginTopFolder kPluginTopFolders[] = {
    {"plain_folder", "top", "top\\f.txt", "out\\", "out\\top"},
    {"parent", "..", "f.txt", "out\\box\\", "out\\box\\"},
    {"below_the_parent", "..\\elsewhere", "f.txt", "out\\box\\", "out\\box\\"},
    {"absolute", "\\elsewhere", "f.txt", "out\\box\\", "out\\box\\"},
    {"drive_qualified", "C:elsewhere", "f.txt", "out\\box\\", "out\\box\\"},
    {"two_levels", "top\\sub", "f.txt", "out\\box\\", "out\\box\\"},
    {"no_name", "", "f.txt", "out\\box\\", "out\\box\\"},
};

void PrintTo(const PluginTopFolder& c, std::ostream* os) { *os << c.name; }

class PluginTopFolders : public DrosvelTest, public ::testing::WithParamInterface<PluginTopFolder> {};

TEST_P(PluginTopFolders, OnlyAPlainFolderNameReplacesTheArchiveFolder)
{
    const PluginTopFolder& c = GetParam();
    Scratch s("dro");
    ASSERT_TRUE(PrepareDrosvel(s));
    ASSERT_TRUE(s.CopyIn(qvtest::StandinDir() + "\\KvxGood.kvx", "Unpacker.kvx"));
    s.SetStandin("Unpacker.kvx", "SingleDirResult", "1");
    s.SetStandin("Unpacker.kvx", "SingleDirName", c.reported);
    s.SetStandin("Unpacker.kvx", "UnpackFiles", c.files);
    const std::string archive = s / "in\\box.arc";
    ASSERT_TRUE(s.Write("in\\box.arc", "not for any library"));

    ASSERT_TRUE(RunDrosvel(s, {archive}).finished);

    auto unpacks = Calls(s, "Unpacker.kvx", "KvxUnpackArchive");
    ASSERT_EQ(unpacks.size(), 1u);
    EXPECT_EQ(unpacks[0].arg(1), s / c.unpackedTo);
    std::vector<std::string> runs = RecordedRuns(s, "explorer.exe");
    ASSERT_EQ(runs.size(), 1u);
    const std::string tail = " \"" + s / c.opened + "\"";
    EXPECT_EQ(runs[0].substr(runs[0].size() - std::min(runs[0].size(), tail.size())), tail);
    EXPECT_FALSE(s.Exists("f.txt"));
    EXPECT_FALSE(s.Exists("in\\f.txt"));
}

INSTANTIATE_TEST_SUITE_P(Drosvel, PluginTopFolders, ::testing::ValuesIn(kPluginTopFolders),
                         [](const ::testing::TestParamInfo<PluginTopFolder>& info) { return std::string(info.param.name); });

// A .kvx file given as input: one of the program's own plug-ins shows its version box; any
// other is only logged as not recognised and never loaded, since loading runs its code.
struct PluginFileInput {
    const char* name;
    const char* file;   // relative to the scratch folder, the program folder
    bool own;
};

const PluginFileInput kPluginFileInputs[] = {
    {"own_plugin", "Own.kvx", true},
    {"plugin_elsewhere", "sub\\Other.kvx", false},
    {"own_name_elsewhere", "sub\\Own.kvx", false},
};

void PrintTo(const PluginFileInput& c, std::ostream* os) { *os << c.name; }

class PluginFileInputs : public DrosvelTest, public ::testing::WithParamInterface<PluginFileInput> {};

TEST_P(PluginFileInputs, OnlyOwnPluginShowsItsAboutBoxAndNoneIsDeleted)
{
    const PluginFileInput& c = GetParam();
    Scratch s("dro");
    ASSERT_TRUE(PrepareDrosvel(s));
    ASSERT_TRUE(s.MakeDir("sub"));
    ASSERT_TRUE(s.CopyIn(qvtest::StandinDir() + "\\KvxGood.kvx", "Own.kvx"));
    if (!c.own) {
        ASSERT_TRUE(s.CopyIn(qvtest::StandinDir() + "\\KvxGood.kvx", c.file));
    }
    SetIni(s, "UnPack", "DelArFl", "1");
    const std::string plugin = s / c.file;

    ASSERT_TRUE(RunDrosvel(s, {plugin}).finished);

    std::vector<std::string> configs;
    for (const qvtest::JournalLine& line : s.Journal())
        if (line.call() == "KvxConfigDialog") configs.push_back(line.dll() + ":" + line.arg(2));
    EXPECT_EQ(configs, c.own ? std::vector<std::string>{"Own.kvx:0"} : std::vector<std::string>{});
    EXPECT_TRUE(qvtest::ReadJournal(s / "sub").empty());   // the other file was never loaded
    EXPECT_TRUE(qvtest::FileExists(plugin));
    EXPECT_EQ(DesktopLog(), "\r\n" + plugin +
                                (c.own ? " : [OK] This file has recognized form by kvx plug-in.\r\n"
                                       : " : [NG] This file has not been recognized.\r\n"));
}

INSTANTIATE_TEST_SUITE_P(Drosvel, PluginFileInputs, ::testing::ValuesIn(kPluginFileInputs),
                         [](const ::testing::TestParamInfo<PluginFileInput>& info) { return std::string(info.param.name); });

}  // namespace
