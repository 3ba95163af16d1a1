// TENBRISK.EXE in a scratch folder: the stand-ins it needs beside it, the shared registry
// tree preset and read back, its windows and message boxes found by its process.
#pragma once
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "qvtest.h"
#include "robot.h"

namespace brisktest {

// Below HKEY_CURRENT_USER.
extern const char kRootKey[];       // Software\Velkor\Quorvan
extern const char kFilePackKey[];   // Software\Velkor\Quorvan\FilePack
extern const char kShellFoldersKey[];   // the user's Shell Folders

// The Desktop folder as the shell gives it. Under Wine asking writes the Desktop value of the
// Shell Folders key again.
std::string ShellDesktop();

void SetDword(const std::string& key, const std::string& name, DWORD value);
void SetString(const std::string& key, const std::string& name, const std::string& value);
std::optional<DWORD> ReadDword(const std::string& key, const std::string& name);
std::optional<std::string> ReadString(const std::string& key, const std::string& name);
// Every key and value of the tree, one line each, in a fixed order.
std::string DumpTree(const std::string& key);

extern const char kNameWindowCaption[];
extern const char kSettingsCaption[];

// One scratch folder with TENBRISK.EXE, the folders src\ and out\, and the shared tree
// preset so that archives go to out\ and the one-time notice counts as shown.
class BriskTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void AddStandins(const std::vector<std::string>& names);
    // A file under src\ holding its own name.
    std::string Source(const std::string& name);

    // Starts TENBRISK.EXE with each argument in double quotes, from `cwd` (default: the
    // scratch folder).
    void Start(const std::vector<std::string>& args = {}, const std::string& cwd = "");
    // A window of the running program, by caption and class (a form is "QvForm").
    HWND WaitWindow(const std::string& caption, const std::string& className = "QvForm", DWORD timeoutMs = 15000);
    HWND WaitBox(const std::string& caption, DWORD timeoutMs = 15000) { return WaitWindow(caption, "#32770", timeoutMs); }
    // Waits for the program's end; its exit code, or nothing when it did not end.
    std::optional<DWORD> Finish(DWORD timeoutMs = 30000);

    // The journal lines of one library and export, e.g. ("ZIP32J.DLL", "Zip").
    std::vector<qvtest::JournalLine> Calls(const std::string& file, const std::string& call) const;
    std::vector<qvtest::JournalLine> CommandCalls() const;   // every library command

    std::string Out() const { return s_ / "out"; }
    std::string Src() const { return s_ / "src"; }

    qvtest::RegistryGuard guard_{kRootKey};
    qvtest::Scratch s_{"brisk"};
    std::unique_ptr<qvtest::Process> process_;
};

// A control of a window by its text (the first one, depth first).
robot::Control ControlByText(HWND window, const std::string& text);
// The control that follows the one with `text` (a library's version label follows its name).
robot::Control ControlAfter(HWND window, const std::string& text);
// The controls of a window class, in order ("Edit", "QvSpeedButton", "msctls_trackbar32").
std::vector<robot::Control> ControlsOfClass(HWND window, const std::string& className);

// Polls until `done` holds; false when 10 s pass first.
template <typename Done>
bool Eventually(Done done) {
    for (int i = 0; i < 100; ++i) {
        if (done()) return true;
        Sleep(100);
    }
    return done();
}

// The client size of a window.
SIZE ClientSize(HWND window);

}  // namespace brisktest
