// A program of the second group started without waiting, for tests that work its dialogs.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "qvtest.h"
#include "robot.h"

namespace drosveltest {

// `Base` is the fixture this one extends. A program still running when the test ends is
// ended.
template <typename Base>
class DialogProgramTest : public Base {
protected:
    // Starts `commandLine` in `cwd`; its dialog `caption` once shown (null after 15 s).
    HWND Start(const std::string& commandLine, const std::string& cwd, const char* caption)
    {
        process_ = std::make_unique<qvtest::Process>(commandLine, cwd);
        return process_->started() ? WaitDialog(caption, 15000) : nullptr;
    }
    // Drosvel.exe of `folder` without arguments, and its properties dialog `caption`.
    HWND StartDrosvel(const qvtest::Scratch& folder, const char* caption)
    {
        return Start("\"" + folder / "Drosvel.exe" + "\"", folder.path(), caption);
    }
    // A dialog or message box `caption` of the started program (null after `timeoutMs`).
    HWND WaitDialog(const char* caption, DWORD timeoutMs = 10000) const
    {
        return robot::WaitTopWindow({caption, "#32770", process_->pid()}, timeoutMs);
    }
    // Presses a button of the dialog and returns once its handler has ended (false when it
    // has not ended within `timeoutMs`, e.g. because it shows a modal window).
    static bool PressAndWait(HWND dialog, int id, UINT timeoutMs = 10000)
    {
        DWORD_PTR answer = 0;
        HWND button = GetDlgItem(dialog, id);
        return SendMessageTimeoutA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button),
                                   SMTO_NORMAL, timeoutMs, &answer) != 0;
    }
    // Presses Cancel of `dialog`; true when the program has ended within 10 s.
    bool Finish(HWND dialog)
    {
        robot::ClickId(dialog, IDCANCEL);
        return process_->Wait(10000);
    }
    void TearDown() override
    {
        if (process_ && !process_->Wait(0)) {
            process_->Kill();
            process_->Wait(5000);
        }
        Base::TearDown();
    }
    std::unique_ptr<qvtest::Process> process_;
};

}  // namespace drosveltest
