// QUORVAN.EXE started without arguments in a scratch folder with stand-ins beside it, and
// the robot's view of its settings dialog. The settings tree and every association key the
// program touches are saved before and put back after each test.
#pragma once
#include <windows.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "qvtest.h"
#include "robot.h"

namespace qvdialog {

constexpr char kCaption[] = "Quorvan Ver.0.7.0";
constexpr char kTree[] = "Software\\Velkor\\Quorvan";
constexpr char kOutput[] = "Software\\Velkor\\Quorvan\\Output";
constexpr char kFilePack[] = "Software\\Velkor\\Quorvan\\FilePack";
constexpr char kTextConv[] = "Software\\Velkor\\Quorvan\\TextConv";
constexpr char kShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// Every archiver library the report rows ask for.
const std::vector<std::string>& AllLibraries();
// The keys under HKEY_CLASSES_ROOT that the associations write, read or delete.
std::vector<std::string> AssociationKeys();

// A DWORD value of HKEY_CURRENT_USER; `fallback` when missing.
int RegNumber(const std::string& subKey, const std::string& name, int fallback = -999);
bool SetRegNumber(const std::string& subKey, const std::string& name, int value);

// Polls until `done` holds; false when about 10 s pass first.
bool Eventually(const std::function<bool()>& done);

// The lines of the run log beside the program, without their date and time.
std::vector<std::string> RunLogLines(const qvtest::Scratch& s);

// A scratch folder (or its subfolder `sub`) with QUORVAN.EXE, the given libraries and the three
// recorder programs (explorer, notepad, winhlp32).
void Prepare(const qvtest::Scratch& s, const std::vector<std::string>& libraries, const std::string& sub = "");

class Dialog;
// The association button with that caption (".lzh"), or null.
HWND AssociationButton(const Dialog& d, const std::string& caption);
// Clicks the association button with that caption and waits until it has changed its state.
bool ToggleAssociation(const Dialog& d, const std::string& caption);

// A running settings dialog.
class Dialog {
public:
    explicit Dialog(const qvtest::Scratch& s, const std::string& sub = "");
    ~Dialog();
    bool ok() const { return window_ != nullptr; }
    HWND window() const { return window_; }
    DWORD pid() const { return process_.pid(); }

    // A control by its caption (mnemonics may be left out) or by its class and position
    // among the controls of that class.
    HWND Find(const std::string& text) const;
    HWND FindClass(const std::string& className, int nth = 0) const;
    robot::Control Read(const std::string& text) const { return robot::Describe(Find(text)); }
    bool Click(const std::string& text) const { return robot::Click(Find(text)); }
    // Returns once every click, key and drop posted to the dialog before has been handled.
    bool Settle() const { return robot::Settle(window_); }
    // A message box of the program, or null after about 10 s.
    HWND WaitBox() const;
    // Ends the dialog with OK, Cancel or the close box, and waits for the process.
    bool Ok() const { return Click("OK") && Exited(); }
    bool Cancel() const { return Click("キャンセル") && Exited(); }
    bool Exited() const;
    std::string Title() const;   // the application window's text (the task-bar button)
    // Posts a key press to the dialog, as the keyboard gives it.
    bool Key(WPARAM virtualKey) const;

private:
    mutable qvtest::Process process_;
    HWND window_ = nullptr;
};

// The test fixture: the Quorvan tree, the association keys and the folder values guarded.
class DialogTest : public ::testing::Test {
protected:
    qvtest::RegistryGuard tree_{kTree};
    qvtest::ClassesGuard classes_{AssociationKeys()};
    qvtest::ValueGuard desktop_{HKEY_CURRENT_USER, kShellFolders, "Desktop"};
    qvtest::ValueGuard personal_{HKEY_CURRENT_USER, kShellFolders, "Personal"};
};

}  // namespace qvdialog
