// The properties dialog's Apply cut short: on a drive without room for the new INI file, and by
// the end of the program while it saves. The file is replaced by a whole new version or stays
// as it was, every line the user wrote in it kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_program.h"
#include "drosvel_env.h"
#include "robot.h"

using namespace drosveltest;
using qvtest::Scratch;

namespace {

constexpr char kCaption[] = "解凍のプロパティ - Drosvel";

// What the user wrote into the INI file by hand below what PrepareDrosvel writes, which no
// save writes: the packing plug-in and a section of their own with `lines` keys and a comment,
// as the profile functions keep them.
std::string HandWritten(int lines)
{
    std::string text = "[Pack]\r\nPackKvx=Other.kvx\r\n[Mine]\r\n; 表ソ能 written by hand\r\n";
    for (int i = 0; i < lines; ++i) text += "Line" + std::to_string(i) + "=表ソ能 " + std::to_string(i) + "\r\n";
    return text;
}

// Until the file is no longer as `before`, looking as fast as the machine lets this process
// (the program is to be ended on the spot); false when `timeoutMs` passes first.
bool WaitForChange(const std::string& path, const std::string& before, ULONGLONG timeoutMs)
{
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (SizeAndTime(path) == before) {
        if (GetTickCount64() > deadline) return false;
        SwitchToThread();
    }
    return true;
}

class SettingsSave : public DialogProgramTest<DrosvelTest> {
protected:
    // An INI file of PrepareDrosvel's settings and `lines` hand-written keys.
    bool PrepareIni(int lines)
    {
        if (!PrepareDrosvel(s_)) return false;
        ini_ = IniPath(s_);
        return qvtest::WriteFileBytes(ini_, qvtest::ReadFileBytes(ini_) + HandWritten(lines));
    }
    Scratch s_{"drosave"};
    std::string ini_;
};

TEST_F(SettingsSave, ProgramEndedAsApplyChangesTheIniLeavesItWhole)
{
    // Large, so that each rewrite of the file takes a while.
    const int lines = 40000;
    ASSERT_TRUE(PrepareIni(lines));
    HWND dialog = StartDrosvel(s_, kCaption);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(robot::ClickId(dialog, 1102));   // Open the destination: off
    ASSERT_TRUE(robot::Eventually([&] { return robot::Item(dialog, 1102).checked == robot::Check::Unchecked; }));

    const std::string before = SizeAndTime(ini_);
    ASSERT_TRUE(robot::ClickId(dialog, 101));   // Apply
    ASSERT_TRUE(WaitForChange(ini_, before, 120000));
    process_->Kill();
    ASSERT_TRUE(process_->Wait(10000));

    // The new version, whole.
    const std::string saved = qvtest::ReadFileBytes(ini_);
    EXPECT_NE(saved.find("\r\nOpenDir=0\r\n"), std::string::npos);
    EXPECT_NE(saved.find("\r\n" + HandWritten(lines)), std::string::npos) << saved.size() << " bytes";
}

// Drosvel.exe in a process whose files can grow to `room` bytes, as on a drive with that much
// room left: a write beyond it is cut short (and reports success), the next one fails. It is
// started through the Unix shell, which sets the limit and ignores the signal it would end the
// process with, and finds itself; the test finds its dialog.
class FullDrive : public SettingsSave, public ::testing::WithParamInterface<int> {
protected:
    HWND StartWithRoom(ULONGLONG room)
    {
        std::string line = "/bin/sh -c \"trap '' XFSZ; exec /usr/bin/prlimit --fsize=" + std::to_string(room) + " '" +
                           QV_WINE_RUN + "' '" + s_ / "Drosvel.exe" + "'\"";
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION shell{};
        if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                            &shell))
            return nullptr;
        // Wine gives no handle of a Unix program.
        if (shell.hThread != nullptr) CloseHandle(shell.hThread);
        if (shell.hProcess != nullptr) CloseHandle(shell.hProcess);
        HWND dialog = robot::WaitTopWindow({kCaption, "#32770", 0}, 30000);
        DWORD pid = 0;
        if (dialog == nullptr || GetWindowThreadProcessId(dialog, &pid) == 0) return nullptr;
        program_ = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
        char image[MAX_PATH] = "";
        DWORD size = sizeof image;
        if (program_ == nullptr || !QueryFullProcessImageNameA(program_, 0, image, &size) ||
            lstrcmpiA(image, (s_ / "Drosvel.exe").c_str()) != 0)
            return nullptr;
        return dialog;
    }
    void TearDown() override
    {
        if (program_ != nullptr) {
            if (WaitForSingleObject(program_, 0) == WAIT_TIMEOUT) {
                TerminateProcess(program_, 1);
                WaitForSingleObject(program_, 5000);
            }
            CloseHandle(program_);
        }
        SettingsSave::TearDown();
    }
    HANDLE program_ = nullptr;
};

TEST_P(FullDrive, ApplyThatDoesNotFitLeavesTheIniAsItWas)
{
    ASSERT_TRUE(PrepareIni(40));
    const std::string original = qvtest::ReadFileBytes(ini_);
    const std::vector<std::string> files = qvtest::ListDir(s_.path());
    HWND dialog = StartWithRoom(static_cast<ULONGLONG>(static_cast<long long>(original.size()) + GetParam()));
    ASSERT_NE(dialog, nullptr);

    ASSERT_TRUE(PressAndWait(dialog, 101, 60000));   // Apply: the keys it adds need room

    EXPECT_EQ(qvtest::ReadFileBytes(ini_), original);
    EXPECT_EQ(qvtest::ListDir(s_.path()), files) << "no copy is left";
    robot::ClickId(dialog, IDCANCEL);
    EXPECT_EQ(WaitForSingleObject(program_, 10000), WAIT_OBJECT_0);
}

// Room for less than the file (no copy of it can be made), and for the file but not for what
// the save adds to it.
INSTANTIATE_TEST_SUITE_P(Drosvel, FullDrive, ::testing::Values(-1, 1), [](const ::testing::TestParamInfo<int>& info) {
    return std::string(info.param < 0 ? "room_for_less_than_the_file" : "room_for_the_file_alone");
});

}  // namespace
