// Vantrope.exe end to end: its arguments packed through the packing plug-in as one file list,
// missing arguments in VANTROPE.LOG, the plug-in's settings, and its two boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "dialog_program.h"
#include "drosvel_env.h"
#include "robot.h"

using drosveltest::DesktopFolder;
using drosveltest::kLaterArguments;
using drosveltest::LaterArgument;
using drosveltest::SetIni;
using qvtest::Scratch;

namespace {

std::string LogPath() { return DesktopFolder() + "\\VANTROPE.LOG"; }

class Vantrope : public drosveltest::DialogProgramTest<::testing::Test> {
protected:
    void SetUp() override
    {
        DeleteFileA(LogPath().c_str());
        ASSERT_TRUE(s_.AddProgram("Vantrope.exe"));
        SetIni(s_, "Global", "Versions", "2261");
        ASSERT_TRUE(s_.MakeDir("in\\docs"));
        ASSERT_TRUE(s_.Write("in\\a.txt", "a"));
    }
    void TearDown() override
    {
        DialogProgramTest::TearDown();
        DeleteFileA(LogPath().c_str());
    }
    bool AddPlugin(const char* standin = "KvxGood.kvx", const char* as = "Vantrope.kvx")
    {
        return s_.CopyIn(qvtest::StandinDir() + "\\" + standin, as);
    }
    std::string Command(const std::vector<std::string>& args)
    {
        std::string command = "\"" + s_ / "Vantrope.exe" + "\"";
        for (const std::string& a : args) command += " \"" + a + "\"";
        return command;
    }
    // Runs to its end; the exit code is always 0.
    void RunToEnd(const std::vector<std::string>& args)
    {
        qvtest::RunResult run = qvtest::Run(Command(args), s_.path());
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 0u);
    }
    std::vector<std::string> Calls(const Scratch& folder, const char* call)
    {
        std::vector<std::string> found;
        for (const qvtest::JournalLine& line : folder.Journal())
            if (line.call() == call) found.push_back(line.arg(0) + "|" + line.arg(1) + "|" + line.arg(2));
        return found;
    }
    HWND StartForBox(const char* caption) { return Start(Command({}), s_.path(), caption); }
    bool AnswerAndEnd(HWND box)
    {
        DWORD exitCode = 1;
        return robot::AnswerMessageBox(box, IDOK) && process_->Wait(10000, &exitCode) && exitCode == 0;
    }

    Scratch s_{"vtp"};
};

TEST_F(Vantrope, OneFolderIsPackedFromItsParent)
{
    ASSERT_TRUE(AddPlugin());
    RunToEnd({s_ / "in\\docs"});
    EXPECT_EQ(Calls(s_, "KvxPackArchive"), std::vector<std::string>{"\"docs\\*\" |\"" + s_ / "in\\" + "\" |"});
}

TEST_F(Vantrope, EveryArgumentIsListedWhenTheFirstExists)
{
    ASSERT_TRUE(AddPlugin());
    SetIni(s_, "Global", "WriteLog", "1");
    RunToEnd({s_ / "in\\a.txt", s_ / "in\\docs", s_ / "in\\gone.txt"});
    EXPECT_EQ(Calls(s_, "KvxPackArchive"),
              std::vector<std::string>{"\"a.txt\" \"docs\\*\" \"gone.txt\" |\"" + s_ / "in\\" + "\" |"});
    EXPECT_FALSE(qvtest::FileExists(LogPath()));
}

TEST_F(Vantrope, MissingFirstArgumentIsLoggedAndNothingIsPacked)
{
    ASSERT_TRUE(AddPlugin());
    SetIni(s_, "Global", "WriteLog", "1");
    RunToEnd({s_ / "in\\gone.txt", s_ / "in\\a.txt", s_ / "in\\lost"});
    EXPECT_TRUE(Calls(s_, "KvxPackArchive").empty());
    EXPECT_EQ(qvtest::ReadFileBytes(LogPath()), "\r\n" + s_ / "in\\gone.txt" + " : [NG] This file was not found.\r\n" +
                                                    "\r\n" + s_ / "in\\lost" + " : [NG] This file was not found.\r\n");
}

TEST_F(Vantrope, NoLogWhenWriteLogIsOff)
{
    ASSERT_TRUE(AddPlugin());
    RunToEnd({s_ / "in\\gone.txt"});
    EXPECT_FALSE(qvtest::FileExists(LogPath()));
    EXPECT_TRUE(Calls(s_, "KvxPackArchive").empty());
}

TEST_F(Vantrope, WithoutArgumentsThePluginSettingsOpen)
{
    ASSERT_TRUE(AddPlugin("KvxGood.kvx", "Packer.kvx"));
    SetIni(s_, "Pack", "PackKvx", "Packer.KVX");
    RunToEnd({});
    EXPECT_EQ(Calls(s_, "KvxConfigDialog"), std::vector<std::string>{"(null)|(null)|2"});
}

// A plug-in found on the search path but not in the program folder: its settings open, yet
// packing looks only among the program folder's plug-ins.
TEST_F(Vantrope, PluginOutsideTheFolderOpensButDoesNotPack)
{
    Scratch elsewhere("vtpath");
    ASSERT_TRUE(elsewhere.CopyIn(qvtest::StandinDir() + "\\KvxGood.kvx", "Other.kvx"));
    SetIni(s_, "Pack", "PackKvx", "Other.kvx");
    char path[32768];
    DWORD length = GetEnvironmentVariableA("PATH", path, sizeof path);
    std::string saved(path, length);
    SetEnvironmentVariableA("PATH", (elsewhere.path() + ";" + saved).c_str());
    RunToEnd({});
    RunToEnd({s_ / "in\\a.txt"});
    SetEnvironmentVariableA("PATH", saved.c_str());
    EXPECT_EQ(Calls(elsewhere, "KvxConfigDialog"), std::vector<std::string>{"(null)|(null)|2"});
    EXPECT_TRUE(Calls(elsewhere, "KvxPackArchive").empty());
}

// How an argument is named to the plug-in: made a full path (a relative one means the
// program folder), so the base is never relative; a full path of 259 bytes is taken, one of
// 260 is refused as too long, also when the file exists.
struct ArgumentCase {
    const char* name;
    bool relative;      // the argument names the file relative to the program folder
    size_t fullLength;  // length of the file's full path; 0: in\a.txt
    bool taken;
};

void PrintTo(const ArgumentCase& c, std::ostream* os) { *os << c.name; }

const ArgumentCase kArguments[] = {
    {"relative_in_a_folder", true, 0, true},
    {"full_259_bytes", false, 259, true},
    {"full_260_bytes", false, 260, false},
    {"relative_259_bytes", true, 259, true},
    {"relative_260_bytes", true, 260, false},
};

class Arguments : public Vantrope, public ::testing::WithParamInterface<ArgumentCase> {};

TEST_P(Arguments, AreFullPathsOfAtMost259Bytes)
{
    const ArgumentCase& c = GetParam();
    ASSERT_TRUE(AddPlugin());
    SetIni(s_, "Global", "WriteLog", "1");
    std::string full = s_ / "in\\a.txt", folder = s_ / "in\\", name = "a.txt";
    if (c.fullLength != 0) {
        folder = s_.path() + "\\";
        ASSERT_LT(folder.size() + 4, c.fullLength);
        name = std::string(c.fullLength - folder.size() - 4, 'n') + ".txt";
        full = folder + name;
    }
    qvtest::LongPaths made;
    ASSERT_TRUE(made.MakeFile(full));
    const std::string argument = c.relative ? full.substr(s_.path().size() + 1) : full;

    RunToEnd({argument});

    if (c.taken) {
        EXPECT_EQ(Calls(s_, "KvxPackArchive"), std::vector<std::string>{"\"" + name + "\" |\"" + folder + "\" |"});
        EXPECT_FALSE(qvtest::FileExists(LogPath()));
    } else {
        EXPECT_TRUE(Calls(s_, "KvxPackArchive").empty());
        EXPECT_EQ(qvtest::ReadFileBytes(LogPath()), "\r\n" + argument + " : [NG] This path is too long.\r\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Vantrope, Arguments, ::testing::ValuesIn(kArguments),
                         [](const ::testing::TestParamInfo<ArgumentCase>& info) { return std::string(info.param.name); });

// An argument is made a full, normal path before it is split into base and item: "." and
// ".." steps, a drive-relative form, ".\" and forward slashes name the item they mean; names
// made of dots stay as they are. '>' stands for the program folder, '@' for its drive.
struct ArgumentForm {
    const char* name;
    const char* argument;
    const char* items;
    const char* base;
};

void PrintTo(const ArgumentForm& c, std::ostream* os) { *os << c.name; }

const ArgumentForm kArgumentForms[] = {
    {"parent_step", ">\\in\\docs\\..", "\"in\\*\" ", "\">\\\" "},
    {"folder_step", ">\\in\\docs\\.", "\"docs\\*\" ", "\">\\in\\\" "},
    {"through_a_parent_step", ">\\in\\docs\\..\\a.txt", "\"a.txt\" ", "\">\\in\\\" "},
    {"double_byte_folder_step", ">\\in\\表\\.", "\"表\\*\" ", "\">\\in\\\" "},
    {"through_a_double_byte_parent_step", ">\\in\\表\\..\\a.txt", "\"a.txt\" ", "\">\\in\\\" "},
    {"forward_slashes", ">/in/docs", "\"docs\\*\" ", "\">\\in\\\" "},
    {"drive_relative", "@in\\a.txt", "\"a.txt\" ", "\">\\in\\\" "},
    {"dot_relative", ".\\in\\docs", "\"docs\\*\" ", "\">\\in\\\" "},
    {"relative_parent_step", "in\\docs\\..\\a.txt", "\"a.txt\" ", "\">\\in\\\" "},
    {"three_dots_name", ">\\in\\...zip", "\"...zip\" ", "\">\\in\\\" "},
    {"dots_and_blank_name", ">\\in\\.. .zip", "\".. .zip\" ", "\">\\in\\\" "},
};

class ArgumentForms : public Vantrope, public ::testing::WithParamInterface<ArgumentForm> {
protected:
    std::string Filled(const char* text) const
    {
        std::string out;
        for (const char* p = text; *p; ++p) {
            if (*p == '>')
                out += s_.path();
            else if (*p == '@')
                out += s_.path().substr(0, 2);
            else
                out += *p;
        }
        return out;
    }
};

TEST_P(ArgumentForms, NameTheItemTheyMean)
{
    const ArgumentForm& c = GetParam();
    ASSERT_TRUE(AddPlugin());
    SetIni(s_, "Global", "WriteLog", "1");
    ASSERT_TRUE(s_.MakeDir("in\\表"));
    ASSERT_TRUE(s_.Write("in\\...zip", "z"));
    ASSERT_TRUE(s_.Write("in\\.. .zip", "z"));
    ASSERT_EQ(s_.path()[1], ':');

    RunToEnd({Filled(c.argument)});

    EXPECT_EQ(Calls(s_, "KvxPackArchive"), std::vector<std::string>{Filled(c.items) + "|" + Filled(c.base) + "|"});
    EXPECT_FALSE(qvtest::FileExists(LogPath()));
}

INSTANTIATE_TEST_SUITE_P(Vantrope, ArgumentForms, ::testing::ValuesIn(kArgumentForms),
                         [](const ::testing::TestParamInfo<ArgumentForm>& info) { return std::string(info.param.name); });

// Items given by their short names whose long forms are longer than 259 bytes: the shell can
// only give them cut ("item-long-na" for item-long-name.txt), so they are named as given.
TEST_F(Vantrope, ShortNamesOfTooLongLongFormsAreNamedAsGiven)
{
    ASSERT_TRUE(AddPlugin());
    qvtest::LongPaths made;
    // Cut at 259 bytes, the file's name would keep "item-long-na" and the folder's "sub-folder-l".
    const std::string folder = s_ / std::string(259 - std::strlen("\\item-long-na") - s_.path().size() - 1, 'f');
    ASSERT_TRUE(made.MakeDir(folder));
    ASSERT_TRUE(made.MakeFile(folder + "\\item-long-name.txt"));
    ASSERT_TRUE(made.MakeDir(folder + "\\sub-folder-long"));
    const std::string file = qvtest::ShortPathOf(folder + "\\item-long-name.txt");
    const std::string subFolder = qvtest::ShortPathOf(folder + "\\sub-folder-long");
    ASSERT_FALSE(file.empty());
    ASSERT_FALSE(subFolder.empty());
    const std::string parent = file.substr(0, file.rfind('\\') + 1);
    ASSERT_EQ(subFolder.substr(0, parent.size()), parent);

    RunToEnd({file, subFolder});

    EXPECT_EQ(Calls(s_, "KvxPackArchive"),
              std::vector<std::string>{"\"" + file.substr(parent.size()) + "\" \"" + subFolder.substr(parent.size()) +
                                       "\\*\" |\"" + parent + "\" |"});
}

// A later argument too long for a path is left out of the list with its log line; the
// others are packed.

class LaterArguments : public Vantrope, public ::testing::WithParamInterface<LaterArgument> {};

TEST_P(LaterArguments, TooLongIsLeftOutAndLogged)
{
    const LaterArgument& c = GetParam();
    ASSERT_TRUE(AddPlugin());
    SetIni(s_, "Global", "WriteLog", "1");
    qvtest::LongPaths made;
    const std::string folder = s_ / ("in\\" + std::string(100, 'd'));
    ASSERT_TRUE(made.MakeDir(folder));
    const std::string full = folder + "\\" + std::string(c.fullLength - folder.size() - 5, 'n') + ".txt";
    ASSERT_EQ(full.size(), c.fullLength);
    ASSERT_TRUE(made.MakeFile(full));
    const std::string tooLong = c.relative ? full.substr(s_.path().size() + 1) : full;

    RunToEnd({s_ / "in\\a.txt", tooLong, s_ / "in\\docs"});

    EXPECT_EQ(Calls(s_, "KvxPackArchive"),
              std::vector<std::string>{"\"a.txt\" \"docs\\*\" |\"" + s_ / "in\\" + "\" |"});
    EXPECT_EQ(qvtest::ReadFileBytes(LogPath()), "\r\n" + tooLong + " : [NG] This path is too long.\r\n");
}

INSTANTIATE_TEST_SUITE_P(Vantrope, LaterArguments, ::testing::ValuesIn(kLaterArguments),
                         [](const ::testing::TestParamInfo<LaterArgument>& info) { return std::string(info.param.name); });

struct BoxCase {
    const char* name;
    const char* autoLang;
    const char* caption;
    const char* text;
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

const BoxCase kProtocolBoxes[] = {
    {"japanese", "1", "Vantrope",
     "Vantrope.exe は起動できませんでした。\nVantrope.exe 本体と kvx ファイルの規格バージョンが異なるようです。"},
    {"auto_lang_off", "0", "Vantrope", "Vantrope.exe can't run... \n(Kvx file incorrect protocol version)"},
};

class ProtocolBox : public Vantrope, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(ProtocolBox, WrongProtocolIsWarned)
{
    const BoxCase& c = GetParam();
    SetIni(s_, "Global", "AutoLang", c.autoLang);
    ASSERT_TRUE(AddPlugin("KvxWrongProtocol.kvx"));
    HWND box = StartForBox(c.caption);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(robot::MessageBoxText(box), c.text);
    EXPECT_TRUE(AnswerAndEnd(box));
    EXPECT_TRUE(Calls(s_, "KvxConfigDialog").empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, ProtocolBox, ::testing::ValuesIn(kProtocolBoxes));

const BoxCase kMissingBoxes[] = {
    {"japanese", "1", "Drosvel 拡張 DLL 起動エラーです... - Vantrope.exe",
     "Vantrope.exe Ver.2.2\n\n圧縮に使う Drosvel 拡張 DLL を Vantrope.exe と同じフォルダに置いて下さい。\n\n"
     "このファイルの実行には Drosvel 拡張 DLL 'vantrope.kvx' が必要です。"},
    {"auto_lang_off", "0", "Kvx launch error... - Vantrope.exe",
     "Vantrope.exe Ver.2.2\n\nPut the packing plug-in into the folder of Vantrope.exe.\n\n"
     "You need to give me 'vantrope.kvx'..."},
};

class MissingBox : public Vantrope, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MissingBox, MissingPluginIsTold)
{
    const BoxCase& c = GetParam();
    SetIni(s_, "Global", "AutoLang", c.autoLang);
    HWND box = StartForBox(c.caption);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(robot::MessageBoxText(box), c.text);
    EXPECT_TRUE(robot::MessageBoxShowsIcon(box));   // the error icon
    EXPECT_TRUE(AnswerAndEnd(box));
}

INSTANTIATE_TEST_SUITE_P(Languages, MissingBox, ::testing::ValuesIn(kMissingBoxes));

// A PackKvx with a folder in it is no plug-in of the program's: nothing is loaded from there.
TEST_F(Vantrope, PluginNamedByPathIsMissing)
{
    Scratch elsewhere("vtpath");
    ASSERT_TRUE(elsewhere.CopyIn(qvtest::StandinDir() + "\\KvxGood.kvx", "Other.kvx"));
    SetIni(s_, "Global", "AutoLang", "0");
    SetIni(s_, "Pack", "PackKvx", elsewhere / "Other.kvx");
    HWND box = StartForBox("Kvx launch error... - Vantrope.exe");
    ASSERT_NE(box, nullptr);
    std::string lowered = elsewhere / "Other.kvx";
    CharLowerA(&lowered[0]);
    EXPECT_NE(robot::MessageBoxText(box).find("You need to give me '" + lowered + "'..."), std::string::npos);
    EXPECT_TRUE(AnswerAndEnd(box));
    RunToEnd({s_ / "in\\a.txt"});
    EXPECT_TRUE(elsewhere.Journal().empty());
}

std::string UserIniName()
{
    char user[256];
    DWORD size = sizeof user;
    return GetUserNameA(user, &size) ? std::string(user) + ".ini" : "DROSVEL.INI";
}

// Vantrope.exe in a folder whose path Windows cuts to its parent's, started in that parent:
// the parent's INI and plug-ins are never used. Without an INI of its own the packing
// plug-in has its default name, which the system finds beside the program for its settings;
// packing finds no plug-in of a folder it cannot name, so nothing is packed.
TEST_F(Vantrope, InADeepFolderNothingOfTheParentIsUsed)
{
    const qvtest::DeepFolder deep = qvtest::MakeDeepFolder(s_);
    ASSERT_FALSE(deep.folder.empty());
    const std::string own = deep.folder + "\\";
    const std::string parent = deep.parent + "\\";
    ASSERT_TRUE(CopyFileA((qvtest::BinDir() + "\\Vantrope.exe").c_str(), (own + "Vantrope.exe").c_str(), FALSE));
    ASSERT_TRUE(CopyFileA((qvtest::StandinDir() + "\\KvxGood.kvx").c_str(), (own + "Vantrope.kvx").c_str(), FALSE));
    for (const char* name : {"Decoy.kvx", "Vantrope.kvx"})
        ASSERT_TRUE(CopyFileA((qvtest::StandinDir() + "\\KvxGood.kvx").c_str(), (parent + name).c_str(), FALSE));
    const std::string ini = parent + UserIniName();
    ASSERT_TRUE(WritePrivateProfileStringA("Global", "Versions", "2261", ini.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("Global", "WriteLog", "1", ini.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("Pack", "PackKvx", "Decoy.kvx", ini.c_str()));
    const std::string iniBytes = qvtest::ReadFileBytes(ini);

    const std::string program = "\"" + own + "Vantrope.exe\"";
    for (const std::string& command : {program + " \"" + s_ / "in\\a.txt" + "\"", program}) {
        qvtest::RunResult run = qvtest::Run(command, deep.parent);
        ASSERT_TRUE(run.finished) << command;
        EXPECT_EQ(run.exitCode, 0u);
    }
    EXPECT_TRUE(qvtest::ReadJournal(deep.parent).empty());
    EXPECT_EQ(qvtest::ReadFileBytes(ini), iniBytes);
    std::vector<std::string> calls;
    for (const qvtest::JournalLine& line : qvtest::ReadJournal(deep.folder)) calls.push_back(line.call());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "KvxPackArchive"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "KvxConfigDialog"), 1);
    for (const std::string& name : qvtest::ListDir(deep.folder)) EXPECT_EQ(name.find(".ini"), std::string::npos) << name;
    EXPECT_FALSE(qvtest::FileExists(LogPath()));   // logging is off by default
}

// Program folders whose INI paths reach 259 bytes, Vantrope.exe copied in as V.exe (its own
// path must fit): the plug-in the per-user INI names packs, or without an INI path that fits
// the default one; a file under a cut INI name is not read, and the folder gets no file.
struct IniPathRow {
    const char* name;
    bool userIniFits;
    const char* packer;   // the plug-in that packs
};

void PrintTo(const IniPathRow& c, std::ostream* os) { *os << c.name; }

const IniPathRow kIniPathRows[] = {
    {"user_ini_fits_exactly", true, "Named.kvx"},
    {"nothing_fits", false, "Vantrope.kvx"},
};

class IniPath : public ::testing::TestWithParam<IniPathRow> {};

TEST_P(IniPath, OnlyAWholePathNamesThePlugin)
{
    const IniPathRow& c = GetParam();
    Scratch s("vtpini");
    const drosveltest::LongIniFolder made = drosveltest::MakeLongIniFolder(s, c.userIniFits);
    ASSERT_FALSE(made.folder.empty());
    const std::string own = made.folder + "\\";
    ASSERT_TRUE(CopyFileA((qvtest::BinDir() + "\\Vantrope.exe").c_str(), (own + "V.exe").c_str(), FALSE));
    for (const char* name : {"Named.kvx", "Vantrope.kvx"})
        ASSERT_TRUE(CopyFileA((qvtest::StandinDir() + "\\KvxGood.kvx").c_str(), (own + name).c_str(), FALSE));
    ASSERT_TRUE(s.Write("in\\a.txt", "a"));
    const std::vector<drosveltest::IniKey> keys = {{"Global", "Versions", "2261"}, {"Pack", "PackKvx", "Named.kvx"}};
    if (c.userIniFits) {
        ASSERT_TRUE(drosveltest::WriteIni(made.userIni, keys));
    } else {
        ASSERT_EQ(made.cutNames.size(), 2u);
    }
    for (const std::string& cut : made.cutNames) ASSERT_TRUE(drosveltest::WriteIni(cut, keys));
    const std::vector<std::string> before = drosveltest::FolderContents(made.folder);

    qvtest::RunResult run = qvtest::Run("\"" + own + "V.exe\" \"" + s / "in\\a.txt" + "\"", made.folder);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0u);

    std::vector<std::string> packers;
    for (const qvtest::JournalLine& line : qvtest::ReadJournal(made.folder))
        if (line.call() == "KvxPackArchive") packers.push_back(line.dll() + "|" + line.arg(0) + "|" + line.arg(1));
    EXPECT_EQ(packers, std::vector<std::string>{std::string(c.packer) + "|\"a.txt\" |\"" + s / "in\\" + "\" "});
    EXPECT_EQ(drosveltest::FolderContents(made.folder), before);
}

INSTANTIATE_TEST_SUITE_P(Vantrope, IniPath, ::testing::ValuesIn(kIniPathRows),
                         [](const ::testing::TestParamInfo<IniPathRow>& info) { return std::string(info.param.name); });

}  // namespace
