// The destination controls: CD-ROM drives refused, the shortcut buttons and their folders,
// the title, the archive destination, and the folder-shortcut dialog.
#include <gtest/gtest.h>
#include <shlobj.h>
#include "dialog_env.h"

using namespace qvdialog;

namespace {

const char kCdromMessage[] = "CD-ROMドライブは解凍先に指定できません。\n直前の設定に解凍先設定を変更します。";

class Folders : public DialogTest {
protected:
    void SetUp() override
    {
        Prepare(s, {"UNLHA32.DLL"});
        for (const char* d : {"out", "desk", "docs"}) ASSERT_TRUE(s.MakeDir(d));
        ASSERT_TRUE(qvtest::SetRegString(HKEY_CURRENT_USER, kOutput, "DestDir", s / "out"));
        ASSERT_TRUE(qvtest::SetRegString(HKEY_CURRENT_USER, kShellFolders, "Desktop", s / "desk"));
        ASSERT_TRUE(qvtest::SetRegString(HKEY_CURRENT_USER, kShellFolders, "Personal", s / "docs"));
    }
    // The button by its caption; "&D" and the like.
    robot::Control Button(const Dialog& d, const char* caption) const { return d.Read(caption); }
    qvtest::Scratch s{"qvfolders"};
};

// Picking a CD-ROM drive in the drive box shows a refusal message. The box then moves back to the
// c: item, and the stored destination is left unchanged.
TEST_F(Folders, ACdromDriveChosenInTheDriveBoxIsRefused)
{
    // The disc scratch holds one file and is mounted as a CD-ROM drive. A letter of 0 means no
    // drive could be made, and the test stops there.
    qvtest::Scratch disc("qvdisc");
    ASSERT_TRUE(disc.Write("readme.txt", "on the disc"));
    qvtest::CdromDrive drive(disc.path());
    ASSERT_NE(drive.letter(), 0);
    Dialog d(s);
    ASSERT_TRUE(d.ok());
    // At the start the stored folder is shown with a closing backslash. The title later in this
    // test shows it without one.
    EXPECT_EQ(d.Title(), "Quorvan ->" + s / "out" + "\\");
    HWND box = d.FindClass("ComboBox");
    const robot::Control drives = robot::Describe(box);
    int index = -1;
    // Combo items begin with a lowercase drive letter, so the uppercase letter is shifted. For
    // example 'E' - 'A' + 'a' gives 'e', and the prefix becomes "e:".
    const std::string letter{static_cast<char>(drive.letter() - 'A' + 'a'), ':'};
    // Items are matched by prefix, and the last match wins. If no item starts with the letter,
    // index stays -1 and the next assertion stops the test.
    for (size_t i = 0; i < drives.items.size(); ++i)
        if (drives.items[i].rfind(letter, 0) == 0) index = static_cast<int>(i);
    ASSERT_GE(index, 0);
    ASSERT_TRUE(robot::ChooseItem(box, index));
    HWND message = d.WaitBox();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(robot::MessageBoxText(message), kCdromMessage);
    // The box is answered and then waited out before Settle, so the checks below see the state
    // after the handler resumed.
    ASSERT_TRUE(robot::AnswerMessageBox(message, IDOK));
    ASSERT_TRUE(robot::WaitWindowGone(message, 10000));
    ASSERT_TRUE(d.Settle());
    // The box is read twice: once for the items and once for the selected index. Selected must be
    // a valid index into items.
    EXPECT_EQ(robot::Describe(box).items[static_cast<size_t>(robot::Describe(box).selected)].substr(0, 2), "c:");
    // Moving the list back ran the change handler once more: the same folder, now written
    // without the start's closing backslash.
    EXPECT_EQ(d.Title(), "Quorvan ->" + s / "out");
    // The refused choice is never stored. After OK, DestDir still holds the out folder, written
    // without a backslash like s / "out".
    ASSERT_TRUE(d.Ok());
    EXPECT_EQ(qvtest::RegString(HKEY_CURRENT_USER, kOutput, "DestDir"), s / "out");
}

// UserDestDir2 points at the CD-ROM root, and no UserDestDir1 is stored. So &2 is enabled and &1
// is not. Clicking &2 sends the destination to the desktop, and no message box appears.
TEST_F(Folders, AUserFolderOnACdromGivesTheDesktopWithoutAWord)
{
    qvtest::Scratch disc("qvdisc2");
    ASSERT_TRUE(disc.Write("readme.txt", "on the disc"));
    qvtest::CdromDrive drive(disc.path());
    ASSERT_NE(drive.letter(), 0);
    ASSERT_TRUE(qvtest::SetRegString(HKEY_CURRENT_USER, kOutput, "UserDestDir2", drive.root()));
    Dialog d(s);
    ASSERT_TRUE(d.ok());
    EXPECT_TRUE(Button(d, "&2").enabled);
    EXPECT_FALSE(Button(d, "&1").enabled);
    ASSERT_TRUE(d.Click("&2"));
    ASSERT_TRUE(d.Settle());
    // "#32770" is the window class of message boxes. No such window in the dialog's process means
    // nothing was reported.
    EXPECT_EQ(robot::FindTopWindow({"", "#32770", d.pid()}), nullptr);
    EXPECT_EQ(d.Title(), "Quorvan ->" + s / "desk");
    ASSERT_TRUE(d.Ok());
    EXPECT_EQ(qvtest::RegString(HKEY_CURRENT_USER, kOutput, "DestDir"), s / "desk");
}

// The four system shortcuts are visited in the order T, P, M, D. Each step starts from the state
// the previous one left. Ending on &D makes DestDir the desk folder after OK.
TEST_F(Folders, SystemShortcutsTheirFoldersTitlesAndButtons)
{
    char temp[MAX_PATH] = "";
    GetTempPathA(sizeof temp, temp);
    std::string tempFolder = temp;
    // GetTempPathA returns the folder with a closing backslash. For example "C:\Tmp\" becomes
    // "C:\Tmp".
    tempFolder.pop_back();   // the list reports it without its backslash
    qvtest::ValueGuard programFiles(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir");
    // With ProgramFilesDir deleted, &P falls back to the temp path's drive plus "Program Files".
    // For example "C:\Tmp\" gives the substring "C:\", and so "C:\Program Files".
    qvtest::DeleteRegValue(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir");
    Dialog d(s);
    ASSERT_TRUE(d.ok());
    struct Step { const char* button; std::string title; };
    for (const Step& step : {Step{"&T", "Quorvan ->" + tempFolder},
                             Step{"&P", "Quorvan ->" + std::string(temp).substr(0, 3) + "Program Files"},
                             Step{"&M", "Quorvan ->" + s / "docs"}, Step{"&D", "Quorvan ->" + s / "desk"}}) {
        SCOPED_TRACE(step.button);
        ASSERT_TRUE(d.Click(step.button));
        ASSERT_TRUE(d.Settle());
        EXPECT_EQ(d.Title(), step.title);
        // A button is expected enabled exactly when it is not the one just clicked. After &P, only
        // &P is disabled.
        for (const char* other : {"&D", "&P", "&T", "&M"})
            EXPECT_EQ(Button(d, other).enabled, std::string(other) != step.button) << other;
    }
    ASSERT_TRUE(d.Ok());
    EXPECT_EQ(qvtest::RegString(HKEY_CURRENT_USER, kOutput, "DestDir"), s / "desk");
}

// The Desktop value is changed after the start, to a folder that was never made. This shows the
// button reads the value at click time. The failure is reported, &D is disabled, and the
// destination stays on out.
TEST_F(Folders, ADesktopThatIsNotThereIsReportedAndItsButtonDisabled)
{
    Dialog d(s);
    ASSERT_TRUE(d.ok());
    ASSERT_TRUE(qvtest::SetRegString(HKEY_CURRENT_USER, kShellFolders, "Desktop", s / "gone"));
    ASSERT_TRUE(d.Click("&D"));
    HWND message = d.WaitBox();
    ASSERT_NE(message, nullptr);
    // The message names the missing path inside the parentheses.
    EXPECT_EQ(robot::MessageBoxText(message), "「デスクトップ」のフォルダ(" + s / "gone" + ")が開けませんでした。");
    ASSERT_TRUE(robot::AnswerMessageBox(message, IDOK));
    ASSERT_TRUE(robot::WaitWindowGone(message, 10000));
    ASSERT_TRUE(d.Settle());
    EXPECT_FALSE(Button(d, "&D").enabled);
    EXPECT_TRUE(Button(d, "&T").enabled);
    EXPECT_EQ(d.Title(), "Quorvan ->" + s / "out");
    ASSERT_TRUE(d.Ok());
    EXPECT_EQ(qvtest::RegString(HKEY_CURRENT_USER, kOutput, "DestDir"), s / "out");
}

// Without the Desktop value of the Shell Folders key the button takes the shell's Desktop.
TEST_F(Folders, WithoutItsValueTheDesktopButtonTakesTheShells)
{
    // The shell's own desktop path is fetched before the start and used as the expected title and
    // stored value. The Desktop value is deleted only after the dialog is up.
    char shellDesktop[MAX_PATH] = "";
    ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, SHGFP_TYPE_CURRENT, shellDesktop), S_OK);
    Dialog d(s);
    ASSERT_TRUE(d.ok());
    ASSERT_TRUE(qvtest::DeleteRegValue(HKEY_CURRENT_USER, kShellFolders, "Desktop"));
    ASSERT_TRUE(d.Click("&D"));
    ASSERT_TRUE(d.Settle());
    EXPECT_EQ(robot::FindTopWindow({"", "#32770", d.pid()}), nullptr);
    EXPECT_EQ(d.Title(), "Quorvan ->" + std::string(shellDesktop));
    EXPECT_FALSE(Button(d, "&D").enabled);
    ASSERT_TRUE(d.Ok());
    EXPECT_EQ(qvtest::RegString(HKEY_CURRENT_USER, kOutput, "DestDir"), shellDesktop);
}

// An empty UserDestDir1 still enables &1. Clicking it reports a folder with empty parentheses.
// Unlike the missing desktop, every button stays enabled afterwards. Cancel leaves nothing stored.
TEST_F(Folders, AnEmptyUserFolderLeavesTheParenthesesEmpty)
{
    ASSERT_TRUE(qvtest::SetRegString(HKEY_CURRENT_USER, kOutput, "UserDestDir1", ""));
    Dialog d(s);
    ASSERT_TRUE(d.ok());
    ASSERT_TRUE(d.Click("&1"));
    HWND message = d.WaitBox();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(robot::MessageBoxText(message), "ユーザー設定１のフォルダ()が開けませんでした。");
    ASSERT_TRUE(robot::AnswerMessageBox(message, IDOK));
    ASSERT_TRUE(robot::WaitWindowGone(message, 10000));
    ASSERT_TRUE(d.Settle());
    for (const char* b : {"&D", "&P", "&T", "&M", "&1"}) EXPECT_TRUE(Button(d, b).enabled) << b;
    ASSERT_TRUE(d.Cancel());
}

// A user folder stored with another type: the start does not read it (the button is enabled
// by its presence); the button's read tells it, takes it out and reads it as missing, so the
// folder is empty and the destination stays.
TEST_F(Folders, AUserFolderOfAnotherTypeIsToldWhenItsButtonIsUsed)
{
    // A number is stored where the dialog reads a string.
    ASSERT_TRUE(SetRegNumber(kOutput, "UserDestDir1", 1));
    Dialog d(s);
    ASSERT_TRUE(d.ok());
    EXPECT_EQ(robot::FindTopWindow({"", "#32770", d.pid()}), nullptr);
    ASSERT_TRUE(Button(d, "&1").enabled);
    ASSERT_TRUE(d.Click("&1"));
    // Two boxes come in this order: first the wrong data type, then the open failure. Each one is
    // answered and waited out before the next WaitBox, so the second box is not taken for the
    // first.
    for (const char* text : {"値 'UserDestDir1' のデータ型が正しくありません.", "ユーザー設定１のフォルダ()が開けませんでした。"}) {
        HWND message = d.WaitBox();
        ASSERT_NE(message, nullptr) << text;
        EXPECT_EQ(robot::MessageBoxText(message), text);
        ASSERT_TRUE(robot::AnswerMessageBox(message, IDOK));
        ASSERT_TRUE(robot::WaitWindowGone(message, 10000));
    }
    ASSERT_TRUE(d.Settle());
    EXPECT_EQ(d.Title(), "Quorvan ->" + s / "out");
    // After the click, exists comes back false: the button's read removed the value.
    bool exists = true;
    qvtest::RegString(HKEY_CURRENT_USER, kOutput, "UserDestDir1", &exists);
    EXPECT_FALSE(exists);
    ASSERT_TRUE(d.Cancel());
}

// With an archive folder stored and FolderDrop set to 1, a folder dropped after moving the
// destination to docs is still packed into the arc folder. The archive is named after the dropped
// folder: pack.lzh.
TEST_F(Folders, AStoredArchiveFolderDoesNotFollowTheDestination)
{
    ASSERT_TRUE(s.MakeDir("arc"));
    // Writing a.txt creates the items\pack folder, which is then dropped on the dialog.
    ASSERT_TRUE(s.Write("items\\pack\\a.txt", "a"));
    ASSERT_TRUE(qvtest::SetRegString(HKEY_CURRENT_USER, kFilePack, "DestArcDir", s / "arc"));
    ASSERT_TRUE(SetRegNumber(kFilePack, "FolderDrop", 1));
    Dialog d(s);
    ASSERT_TRUE(d.ok());
    ASSERT_TRUE(d.Click("&M"));
    ASSERT_TRUE(d.Settle());
    EXPECT_EQ(d.Title(), "Quorvan ->" + s / "docs");
    // The journal is cleared so that the searches below see only calls made after the drop.
    s.ClearJournal();
    ASSERT_TRUE(robot::DropFiles(d.window(), {s / "items\\pack"}));
    // Eventually polls until UNLHA32.DLL's Unlha call has been journalled.
    ASSERT_TRUE(Eventually([&] {
        for (const qvtest::JournalLine& l : s.Journal())
            if (l.dll() == "UNLHA32.DLL" && l.call() == "Unlha") return true;
        return false;
    }));
    ASSERT_TRUE(d.Cancel());
    bool named = false;
    for (const qvtest::JournalLine& l : s.Journal())
        for (const std::string& f : l.fields)
            if (l.call() == "Unlha" && f.find(s / "arc\\pack.lzh") != std::string::npos) named = true;
    EXPECT_TRUE(named);
}

TEST_F(Folders, TheShortcutDialogStoresAtOnceAndKeepsItsStateOnCancel)
{
    Dialog d(s);
    ASSERT_TRUE(d.ok());
    ASSERT_TRUE(d.Click("出力先短縮設定"));
    HWND config = robot::WaitTopWindow({"出力先の詳細設定", "", d.pid()}, 10000);
    ASSERT_NE(config, nullptr);
    RECT client{};
    GetClientRect(config, &client);
    // The shortcut dialog's exact client size is checked.
    EXPECT_EQ(client.right, 359);
    EXPECT_EQ(client.bottom, 101);
    HWND ok = robot::FindControl(config, "OK");
    HWND edit = nullptr;
    for (const robot::Control& c : robot::Controls(config))
        if (c.className == "Edit") edit = c.hwnd;
    ASSERT_NE(edit, nullptr);
    // The edit shows the current destination without a backslash, and it is both disabled and
    // read-only. OK stays disabled until a radio is chosen.
    EXPECT_EQ(robot::Text(edit), s / "out");
    EXPECT_FALSE(IsWindowEnabled(edit));
    EXPECT_TRUE(GetWindowLongA(edit, GWL_STYLE) & ES_READONLY);
    EXPECT_FALSE(robot::Describe(ok).enabled);
    // Cancel keeps the radio and the OK button for the next opening.
    ASSERT_TRUE(robot::ClickText(config, "ボタン[2] に設定"));
    ASSERT_TRUE(Eventually([&] { return robot::Describe(ok).enabled; }));
    ASSERT_TRUE(robot::ClickText(config, "Cancel"));
    ASSERT_TRUE(Eventually([&] { return !IsWindowVisible(config); }));
    // This passes when the key is absent or UserDestDir2 is empty. Cancel stored nothing.
    EXPECT_FALSE(qvtest::KeyExists(HKEY_CURRENT_USER, std::string(kOutput)) &&
                 !qvtest::RegString(HKEY_CURRENT_USER, kOutput, "UserDestDir2").empty());
    ASSERT_TRUE(d.Click("出力先短縮設定"));
    // The same handle is waited on again. The dialog is hidden rather than destroyed, so config
    // stays valid between openings.
    ASSERT_TRUE(Eventually([&] { return IsWindowVisible(config) != FALSE; }));
    EXPECT_TRUE(robot::Describe(ok).enabled);
    EXPECT_EQ(robot::Describe(robot::FindControl(config, "ボタン[2] に設定")).checked, robot::Check::Checked);
    ASSERT_TRUE(robot::ClickText(config, "ボタン[3] に設定"));
    // OK writes UserDestDir3 at once. The buttons and the registry are checked before the main
    // dialog closes.
    ASSERT_TRUE(robot::Click(ok));
    ASSERT_TRUE(Eventually([&] { return !IsWindowVisible(config); }));
    ASSERT_TRUE(Eventually([&] { return Button(d, "&3").enabled; }));
    EXPECT_FALSE(Button(d, "&2").enabled);
    EXPECT_EQ(qvtest::RegString(HKEY_CURRENT_USER, kOutput, "UserDestDir3"), s / "out");
    bool two = true;
    // two comes back false: no UserDestDir2 value was written.
    qvtest::RegString(HKEY_CURRENT_USER, kOutput, "UserDestDir2", &two);
    EXPECT_FALSE(two);
    // Cleared after OK.
    ASSERT_TRUE(d.Click("出力先短縮設定"));
    ASSERT_TRUE(Eventually([&] { return IsWindowVisible(config) != FALSE; }));
    EXPECT_FALSE(robot::Describe(ok).enabled);
    EXPECT_EQ(robot::Describe(robot::FindControl(config, "ボタン[3] に設定")).checked, robot::Check::Unchecked);
    ASSERT_TRUE(robot::ClickText(config, "Cancel"));
    ASSERT_TRUE(Eventually([&] { return !IsWindowVisible(config); }));
    ASSERT_TRUE(d.Cancel());
    // The value was written by the shortcut dialog's OK, so the main dialog's Cancel does not undo
    // it.
    EXPECT_EQ(qvtest::RegString(HKEY_CURRENT_USER, kOutput, "UserDestDir3"), s / "out");   // survives Cancel
}

// By keyboard: the focus starts on Cancel (nothing else can take it), Alt+2 chooses the second
// button and takes the focus there, so Enter is OK; an arrow then moves the choice on.
TEST_F(Folders, TheShortcutDialogByKeyboard)
{
    Dialog d(s);
    ASSERT_TRUE(d.ok());
    ASSERT_TRUE(d.Click("出力先短縮設定"));
    HWND config = robot::WaitTopWindow({"出力先の詳細設定", "", d.pid()}, 10000);
    ASSERT_NE(config, nullptr);
    // Keys go to the foreground window, so the test waits until the shortcut dialog has it.
    ASSERT_TRUE(Eventually([&] { return GetForegroundWindow() == config; }));
    HWND two = robot::FindControl(config, "ボタン[2] に設定");
    HWND three = robot::FindControl(config, "ボタン[3] に設定");
    HWND ok = robot::FindControl(config, "OK");
    EXPECT_EQ(robot::FocusedControl(config), robot::FindControl(config, "Cancel"));
    ASSERT_TRUE(robot::PressKey(config, '2', robot::kAlt));
    ASSERT_TRUE(Eventually([&] { return robot::FocusedControl(config) == two; }));
    EXPECT_EQ(robot::Describe(two).checked, robot::Check::Checked);
    EXPECT_TRUE(robot::Describe(ok).enabled);
    ASSERT_TRUE(robot::PressKey(config, VK_RETURN));
    ASSERT_TRUE(Eventually([&] { return !IsWindowVisible(config); }));
    EXPECT_EQ(qvtest::RegString(HKEY_CURRENT_USER, kOutput, "UserDestDir2"), s / "out");
    ASSERT_TRUE(Eventually([&] { return Button(d, "&2").enabled; }));
    // Opened again, cleared: an arrow from the focused radio chooses the next one.
    ASSERT_TRUE(d.Click("出力先短縮設定"));
    ASSERT_TRUE(Eventually([&] { return GetForegroundWindow() == config; }));
    ASSERT_TRUE(robot::PressKey(config, '1', robot::kAlt));
    ASSERT_TRUE(Eventually([&] { return robot::FocusedControl(config) == robot::FindControl(config, "ボタン[1] に設定"); }));
    // From radio 1, the left arrow wraps to radio 3 and checks it. Enter then stores the choice as
    // UserDestDir3.
    ASSERT_TRUE(robot::PressKey(config, VK_LEFT));
    ASSERT_TRUE(Eventually([&] { return robot::FocusedControl(config) == three; }));
    EXPECT_EQ(robot::Describe(three).checked, robot::Check::Checked);
    ASSERT_TRUE(robot::PressKey(config, VK_RETURN));
    ASSERT_TRUE(Eventually([&] { return !IsWindowVisible(config); }));
    EXPECT_EQ(qvtest::RegString(HKEY_CURRENT_USER, kOutput, "UserDestDir3"), s / "out");
    ASSERT_TRUE(Eventually([&] { return Button(d, "&3").enabled; }));
    ASSERT_TRUE(d.Cancel());
}

}  // namespace
