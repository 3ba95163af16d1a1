// Acting on windows of other processes: clicks, answers, typing, closing.
#include "detail.h"
#include "robot.h"

#include <commctrl.h>
#include <limits>

namespace robot {

namespace {

// A notification as the control itself sends it to its parent, posted so that whatever the
// parent starts (a message box, a modal form) cannot block the robot.
bool Notify(HWND control, WORD code) {
    HWND parent = GetParent(control);
    if (!parent) return false;
    WPARAM command = MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(control)), code);
    return PostMessageA(parent, WM_COMMAND, command, reinterpret_cast<LPARAM>(control)) != FALSE;
}

bool Usable(HWND control) { return control && IsWindowEnabled(control) && IsWindowVisible(control); }

}  // namespace

bool Click(HWND control) {
    // A user cannot click what is disabled or hidden, so neither can the robot.
    if (!Usable(control)) return false;
    if (IsCheckOrRadio(control)) return PostMessageA(control, BM_CLICK, 0, 0) != FALSE;
    return Notify(control, BN_CLICKED);
}

bool DoubleClickItem(HWND list, int index) {
    if (!Usable(list) || index < 0) return false;
    if (Ask(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0) != index) return false;
    return Notify(list, LBN_DBLCLK);
}

bool ChooseItem(HWND combo, int index) {
    if (!Usable(combo) || index < 0) return false;
    if (Ask(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0) != index) return false;
    return Notify(combo, CBN_SELCHANGE);
}

bool MoveTrackBar(HWND bar, int position) {
    if (!Usable(bar) || !IsTrackBar(bar)) return false;
    Ask(bar, TBM_SETPOS, TRUE, position, 0);
    constexpr LRESULT kNoAnswer = std::numeric_limits<LRESULT>::min();
    const LRESULT pos = Ask(bar, TBM_GETPOS, 0, 0, kNoAnswer);   // the bar keeps it inside its range
    if (pos == kNoAnswer) return false;
    HWND parent = GetParent(bar);
    if (!parent) return false;
    const UINT scroll = (GetWindowLongA(bar, GWL_STYLE) & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
    const LPARAM from = reinterpret_cast<LPARAM>(bar);
    return PostMessageA(parent, scroll, MAKEWPARAM(TB_THUMBPOSITION, static_cast<WORD>(pos)), from) != FALSE &&
           PostMessageA(parent, scroll, MAKEWPARAM(TB_ENDTRACK, 0), from) != FALSE;
}

bool ClickId(HWND window, int id) { return Click(FindControl(window, id)); }

bool ClickText(HWND window, const std::string& text) { return Click(FindControl(window, text)); }

bool AnswerMessageBox(HWND box, int buttonId) { return ClickId(box, buttonId); }

bool SetEditText(HWND edit, const std::string& text) {
    return edit && Ask(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), FALSE) == TRUE;
}

bool Close(HWND window) { return window && PostMessageA(window, WM_CLOSE, 0, 0) != FALSE; }

}  // namespace robot
