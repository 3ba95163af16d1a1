// Small helpers for dialog controls.
#include "paths.h"

void EnableDlgItem(HWND dialog, int controlId, BOOL enable)
{
    EnableWindow(GetDlgItem(dialog, controlId), enable ? TRUE : FALSE);
}
