// Acting on windows of other processes: clicks, answers, typing, closing.
#include "detail.h"
#include "robot.h"

namespace robot {

bool Click(HWND control) {
    // A user cannot click what is disabled or hidden, so neither can the robot.
    if (!control || !IsWindowEnabled(control) || !IsWindowVisible(control)) return false;
    if (IsCheckOrRadio(control)) return PostMessageA(control, BM_CLICK, 0, 0) != FALSE;
    HWND parent = GetParent(control);
    if (!parent) return false;
    WPARAM command = MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(control)), BN_CLICKED);
    return PostMessageA(parent, WM_COMMAND, command, reinterpret_cast<LPARAM>(control)) != FALSE;
}

bool ClickId(HWND window, int id) { return Click(FindControl(window, id)); }

bool ClickText(HWND window, const std::string& text) { return Click(FindControl(window, text)); }

bool AnswerMessageBox(HWND box, int buttonId) { return ClickId(box, buttonId); }

bool SetEditText(HWND edit, const std::string& text) {
    return edit && Ask(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), FALSE) == TRUE;
}

bool Close(HWND window) { return window && PostMessageA(window, WM_CLOSE, 0, 0) != FALSE; }

}  // namespace robot
