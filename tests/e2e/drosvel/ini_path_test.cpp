// Drosvel.exe in program folders whose INI paths reach 259 bytes and beyond: a path that does
// not fit is never cut, so a file under the cut name is neither read nor made, and without an
// INI path that fits the program takes the defaults and can save nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "archive_files.h"
#include "dialog_program.h"
#include "drosvel_env.h"
#include "robot.h"

using namespace drosveltest;
using qvtest::Scratch;
using robot::Item;

namespace {

constexpr char kProgram[] = "D.exe";
constexpr char kArchive[] = "drosvel-ini-path-check.lzh";   // extracted into a folder of that name

struct Row {
    const char* name;
    bool userIniFits;
    qvtest::FolderNames names;
};

void PrintTo(const Row& c, std::ostream* os) { *os << c.name; }

const Row kRows[] = {
    {"user_ini_fits_exactly", true, qvtest::FolderNames::DoubleByte},
    {"nothing_fits", false, qvtest::FolderNames::DoubleByte},
};

// With single-byte names the per-user INI path of 259 bytes is 259 characters, and the name of
// the writability probe beside it is over the ANSI file calls' limit. Only the dialog is shown
// in such a folder: the stand-ins' own files there (their journal) would be over 259 bytes.
const Row kDialogRows[] = {
    kRows[0],
    {"single_byte_user_ini_fits_exactly", true, qvtest::FolderNames::SingleByte},
    kRows[1],
};

// The program folder with the program and UNLHA32.DLL, the per-user INI where its path fits,
// and under every cut name a file whose settings must not be used; the archive and the folder
// program that those files name lie in the scratch folder.
class IniPath : public DialogProgramTest<DrosvelTest>, public ::testing::WithParamInterface<Row> {
protected:
    void SetUp() override
    {
        DialogProgramTest::SetUp();
        ASSERT_FALSE(long_.folder.empty());
        ASSERT_TRUE(CopyFileA((qvtest::BinDir() + "\\Drosvel.exe").c_str(), Own(kProgram).c_str(), FALSE));
        ASSERT_TRUE(CopyFileA((qvtest::StandinDir() + "\\UNLHA32.DLL").c_str(), Own("UNLHA32.DLL").c_str(), FALSE));
        ASSERT_TRUE(s_.AddStandin("explorer.exe"));
        ASSERT_TRUE(s_.MakeDir("out"));
        ASSERT_TRUE(s_.Write(kArchive, MakeOwnArchive("LZH", {{"a.txt", "alpha"}, {"b.txt", "beta"}})));
        if (GetParam().userIniFits) {
            ASSERT_TRUE(WriteIni(long_.userIni, {{"Global", "Versions", "2261"},
                                                 {"UnPack", "DestDir", s_ / "out\\"},
                                                 {"UnPack", "OpDirCm", s_ / "explorer.exe"}}));
        } else {
            ASSERT_EQ(long_.cutNames.size(), 2u);
        }
        for (const std::string& cut : long_.cutNames) {
            ASSERT_TRUE(WriteIni(cut, {{"Global", "Versions", "2261"},
                                       {"Global", "WriteLog", "1"},
                                       {"UnPack", "DestDir", s_ / "decoy\\"},
                                       {"UnPack", "OpDirCm", s_ / "explorer.exe"}}));
        }
        before_ = Contents();
    }
    void TearDown() override
    {
        DialogProgramTest::TearDown();
        const std::string extracted = DesktopFolder() + "\\" + FolderName();
        DeleteFileA((extracted + "\\a.txt").c_str());
        DeleteFileA((extracted + "\\b.txt").c_str());
        RemoveDirectoryA(extracted.c_str());
    }

    std::string Own(const std::string& name) const { return long_.folder + "\\" + name; }
    static std::string FolderName() { return std::string(kArchive, sizeof(kArchive) - 1 - 4); }
    std::string Command(const std::vector<std::string>& args) const
    {
        std::string command = "\"" + Own(kProgram) + "\"";
        for (const std::string& a : args) command += " \"" + a + "\"";
        return command;
    }
    std::vector<std::string> Contents() const { return FolderContents(long_.folder); }

    Scratch s_{"droini"};
    const LongIniFolder long_ = MakeLongIniFolder(s_, GetParam().userIniFits, GetParam().names);
    std::vector<std::string> before_;
};

// The archive goes where the per-user INI says, or without one to the default, the Desktop,
// opened with the default folder program (the system's, which stays open); nothing of a file
// under a cut name is used, and no file is made in the program folder.
TEST_P(IniPath, ExtractionFollowsOnlyAWholePath)
{
    const bool fits = GetParam().userIniFits;
    const std::string command = Command({s_ / kArchive});
    std::vector<std::string> running;
    if (fits) {
        ASSERT_TRUE(RunSettled(command, long_.folder).finished);
    } else {
        bool finished = false;
        running = RunEndingItsPrograms(command, long_.folder, &finished);
        ASSERT_TRUE(finished);
    }

    const std::string extracted = (fits ? s_ / "out" : DesktopFolder()) + "\\" + FolderName();
    EXPECT_EQ(qvtest::ReadFileBytes(extracted + "\\a.txt"), "alpha");
    EXPECT_EQ(qvtest::ReadFileBytes(extracted + "\\b.txt"), "beta");
    EXPECT_FALSE(s_.Exists("decoy"));
    EXPECT_EQ(RecordedRuns(s_, "explorer.exe").size(), fits ? 1u : 0u);
    EXPECT_EQ(running.size(), fits ? 0u : 1u);
    EXPECT_EQ(DesktopLog(), "");   // logging is off unless a file read switches it on
    EXPECT_EQ(Contents(), before_);
}

class IniPathDialog : public IniPath {};

// The properties dialog shows the destination read, and offers saving only with an INI path:
// OK then writes the per-user INI and nothing else.
TEST_P(IniPathDialog, PropertiesDialogSavesOnlyWithAWholePath)
{
    HWND dialog = Start(Command({}), long_.folder, "解凍のプロパティ - Drosvel");
    ASSERT_NE(dialog, nullptr);
    const bool fits = GetParam().userIniFits;
    EXPECT_EQ(Item(dialog, 1101).text, fits ? s_ / "out\\" : DesktopFolder() + "\\");
    EXPECT_EQ(Item(dialog, IDOK).enabled, fits);
    EXPECT_EQ(Item(dialog, 101).enabled, fits);
    EXPECT_EQ(Item(dialog, 1001).text, fits ? "解凍の設定" : "解凍の設定 (ReadOnly)");
    if (!fits) {
        EXPECT_TRUE(Finish(dialog));
        EXPECT_EQ(Contents(), before_);
        return;
    }
    ASSERT_TRUE(robot::ClickId(dialog, IDOK));
    ASSERT_TRUE(process_->Wait(10000));
    const std::string saved = qvtest::ReadFileBytes(long_.userIni);
    EXPECT_NE(saved.find("Dialog_X="), std::string::npos) << saved;
    EXPECT_NE(saved.find("DestDir=" + s_ / "out\\"), std::string::npos) << saved;
    const std::string entry = long_.userIni.substr(long_.folder.size() + 1) + "=";
    std::vector<std::string> expected = before_;
    for (std::string& file : expected)
        if (file.compare(0, entry.size(), entry) == 0) file = entry + saved;
    EXPECT_EQ(Contents(), expected);
}

INSTANTIATE_TEST_SUITE_P(Drosvel, IniPath, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Drosvel, IniPathDialog, ::testing::ValuesIn(kDialogRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
