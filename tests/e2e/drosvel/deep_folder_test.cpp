// Drosvel.exe in a folder whose path Windows cuts to its parent's (a path of more than 259
// bytes): it runs as when its own files were missing, and nothing of the parent folder (an
// INI, a plug-in, a folder program, an archive named by a relative path) is read, loaded,
// started or written.
#include <gtest/gtest.h>

#include <algorithm>

#include "dialog_program.h"
#include "drosvel_env.h"
#include "robot.h"

using namespace drosveltest;
using qvtest::Scratch;
using robot::Item;

namespace {

std::string UserIniName()
{
    char user[256];
    DWORD size = sizeof user;
    return GetUserNameA(user, &size) ? std::string(user) + ".ini" : "DROSVEL.INI";
}

bool CopyStandin(const std::string& name, const std::string& to)
{
    return CopyFileA((qvtest::StandinDir() + "\\" + name).c_str(), to.c_str(), FALSE) != 0;
}

// The deep program folder with Drosvel.exe, a library that recognises nothing and a plug-in
// of its own; the parent with an INI of its own, a plug-in, a folder program and an archive,
// none of which may be used.
class DeepFolder : public DialogProgramTest<DrosvelTest> {
protected:
    void SetUp() override
    {
        DialogProgramTest::SetUp();
        ASSERT_FALSE(deep_.folder.empty());
        ASSERT_TRUE(CopyFileA((qvtest::BinDir() + "\\Drosvel.exe").c_str(), Own("Drosvel.exe").c_str(), FALSE));
        ASSERT_TRUE(CopyStandin("7-ZIP32.DLL", Own("7-ZIP32.DLL")));
        ASSERT_TRUE(WritePrivateProfileStringA("7-ZIP32.DLL", "Check", "0", Own("standin.ini").c_str()));
        ASSERT_TRUE(CopyStandin("KvxGood.kvx", Own("Own.kvx")));
        ASSERT_TRUE(s_.Write("a.arc", "archive"));   // where its path fits

        const std::string ini = Parent(UserIniName());
        const struct {
            const char* section;
            const char* key;
            std::string value;
        } keys[] = {{"Global", "Versions", "2261"},
                    {"Global", "WriteLog", "1"},
                    {"UnPack", "DestDir", Parent("out\\")},
                    {"UnPack", "OpDirCm", Parent("explorer.exe")},
                    {"Pack", "PackKvx", "Decoy.kvx"}};
        for (const auto& k : keys) ASSERT_TRUE(WritePrivateProfileStringA(k.section, k.key, k.value.c_str(), ini.c_str()));
        parentIni_ = qvtest::ReadFileBytes(ini);
        ASSERT_FALSE(parentIni_.empty());
        ASSERT_TRUE(CopyStandin("explorer.exe", Parent("explorer.exe")));
        ASSERT_TRUE(CopyStandin("KvxGood.kvx", Parent("Decoy.kvx")));
        ASSERT_TRUE(qvtest::WriteFileBytes(Parent("decoy.arc"), "decoy"));
    }

    std::string Own(const std::string& name) const { return deep_.folder + "\\" + name; }
    std::string Parent(const std::string& name) const { return deep_.parent + "\\" + name; }
    std::string Command(const std::vector<std::string>& args) const
    {
        std::string command = "\"" + Own("Drosvel.exe") + "\"";
        for (const std::string& a : args) command += " \"" + a + "\"";
        return command;
    }

    // The parent holds what it held, as it was; the program folder got no INI.
    void ExpectNothingOfTheParentUsed() const
    {
        EXPECT_TRUE(qvtest::ReadJournal(deep_.parent).empty());   // no plug-in, no folder program
        EXPECT_EQ(qvtest::ReadFileBytes(Parent(UserIniName())), parentIni_);
        const std::string folderName = deep_.folder.substr(deep_.parent.size() + 1);
        std::vector<std::string> parent = {"Decoy.kvx", "decoy.arc", "explorer.exe", UserIniName(), folderName};
        std::sort(parent.begin(), parent.end());
        EXPECT_EQ(qvtest::ListDir(deep_.parent), parent);
        std::vector<std::string> own = qvtest::ListDir(deep_.folder);
        own.erase(std::remove(own.begin(), own.end(), "journal.txt"), own.end());
        EXPECT_EQ(own, (std::vector<std::string>{"7-ZIP32.DLL", "Drosvel.exe", "Own.kvx", "standin.ini"}));
        for (const qvtest::JournalLine& line : qvtest::ReadJournal(deep_.folder))
            EXPECT_EQ(line.dll(), "7-ZIP32.DLL") << line.call();   // its own plug-in is not asked either
    }

    Scratch s_{"drodeep"};
    const qvtest::DeepFolder deep_ = qvtest::MakeDeepFolder(s_);
    std::string parentIni_;
};

TEST_F(DeepFolder, CommandLineRunTakesTheDefaultsAndNothingFromTheParent)
{
    // Started in the parent folder: a relative path still means the program folder, where
    // it is too long to be taken.
    qvtest::RunResult run = RunSettled(Command({"decoy.arc", s_ / "a.arc"}), deep_.parent);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0u);

    ExpectNothingOfTheParentUsed();
    std::vector<std::string> checked;
    for (const qvtest::JournalLine& line : qvtest::ReadJournal(deep_.folder))
        if (line.call() == "SevenZipCheckArchive") checked.push_back(line.arg(0));
    ASSERT_FALSE(checked.empty());   // the libraries beside the program are tried
    for (const std::string& path : checked) EXPECT_EQ(path, s_ / "a.arc");
    EXPECT_FALSE(qvtest::DirExists(Parent("out")));
    EXPECT_EQ(DesktopLog(), "");   // logging is off by default
}

TEST_F(DeepFolder, PropertiesDialogShowsTheDefaultsAndCannotSave)
{
    HWND dialog = Start(Command({}), deep_.parent, "解凍のプロパティ - Drosvel");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Item(dialog, 1101).text, DesktopFolder() + "\\");
    EXPECT_FALSE(Item(dialog, IDOK).enabled);
    EXPECT_FALSE(Item(dialog, 101).enabled);
    EXPECT_EQ(Item(dialog, 1001).text, "解凍の設定 (ReadOnly)");
    EXPECT_TRUE(Finish(dialog));
    ExpectNothingOfTheParentUsed();
}

}  // namespace
