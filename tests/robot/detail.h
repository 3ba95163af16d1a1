// Helpers the robot's own sources share.
#pragma once
#include <windows.h>

namespace robot {

// SendMessageTimeout; `fallback` when the target does not answer within a few seconds.
LRESULT Ask(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT fallback = -1);

// A check box or radio button (a button that keeps a mark), also when superclassed.
bool IsCheckOrRadio(HWND control);

// A toggle (speed) button of the form layer: it answers BM_GETCHECK with its down state.
bool IsToggleButton(HWND control);

// A track bar (msctls_trackbar32), also when superclassed.
bool IsTrackBar(HWND control);

// An edit control, also when superclassed.
bool IsEdit(HWND control);

}  // namespace robot
