// Helpers the robot's own sources share.
#pragma once
#include <windows.h>

namespace robot {

// SendMessageTimeout; `fallback` when the target does not answer within a few seconds.
LRESULT Ask(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT fallback = -1);

// A check box or radio button (a button that keeps a mark), also when superclassed.
bool IsCheckOrRadio(HWND control);

}  // namespace robot
