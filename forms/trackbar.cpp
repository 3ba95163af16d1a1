/*
 * Wraps a Win32 trackbar: each setter stores and normalises its field, then ApplyRange pushes the
 * whole state to the window when one exists. ScrollNotify turns the control's scroll notifications
 * into OnChange, ignoring those raised while ApplyRange runs.
 */
#include "trackbar.h"

#include <commctrl.h>
#include <algorithm>

namespace forms {

TTrackBar::TTrackBar(TControl* parent) : TControl(parent) {
    SetWindowClass(TRACKBAR_CLASSA, TBS_HORZ | TBS_BOTTOM | TBS_AUTOTICKS | WS_TABSTOP);
}

// Values set before the window existed are sent now.
void TTrackBar::HandleCreated() { ApplyRange(); }

// Only the user's moves run OnChange: whatever the control reports while code sets it
// up is not a move.
void TTrackBar::ApplyRange() {
    // Clamped before the window check so Position() is right even without a window.
    position_ = std::clamp(position_, min_, max_);
    if (!hwnd_) return;
    applying_ = true;
    SendMessageA(hwnd_, TBM_SETRANGEMIN, FALSE, min_);
    SendMessageA(hwnd_, TBM_SETRANGEMAX, FALSE, max_);
    SendMessageA(hwnd_, TBM_SETTICFREQ, static_cast<WPARAM>(frequency_), 0);
    SendMessageA(hwnd_, TBM_SETPOS, TRUE, position_);
    applying_ = false;
}

void TTrackBar::SetMin(int value) {
    min_ = value;
    // Example: min 0, max 10, SetMin(15) moves max to 15, and the position is clamped to 15.
    max_ = std::max(max_, min_);
    ApplyRange();
}

void TTrackBar::SetMax(int value) {
    max_ = value;
    min_ = std::min(min_, max_);
    ApplyRange();
}

void TTrackBar::SetPosition(int value) {
    position_ = value;
    ApplyRange();
}

void TTrackBar::SetFrequency(int value) {
    // A value below 1 becomes 1.
    frequency_ = std::max(1, value);
    ApplyRange();
}

void TTrackBar::ScrollNotify(WORD /*code*/) {
    if (applying_) return;
    const int pos = static_cast<int>(SendMessageA(hwnd_, TBM_GETPOS, 0, 0));
    // A notification that leaves the position unchanged raises no event.
    if (pos == position_) return;
    position_ = pos;
    Fire(OnChange);
}

}  // namespace forms
