// Placement, icon and language choice shared by both dialogs.
#include <windows.h>

#include "dialog_ids.h"
#include "dialogs.h"
#include "placement.h"
#include "settings.h"

void MoveIntoWorkArea(HWND dialog, int x, int y, bool exact)
{
    RECT window;
    RECT work;
    GetWindowRect(dialog, &window);
    // The work area is the primary monitor's desktop without the taskbar, so the dialog is kept
    // clear of it.
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    SIZE size{window.right - window.left, window.bottom - window.top};
    POINT at = PlaceInWorkArea(x, y, size, work, exact);
    // SWP_NOSIZE makes the zero width and height ignored, so only the position changes, and the Z
    // order is kept.
    SetWindowPos(dialog, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void CentreInWorkArea(HWND dialog)
{
    MoveIntoWorkArea(dialog, DIALOG_POS_CENTRE, DIALOG_POS_CENTRE, true);
}

void SetDialogIcon(HWND dialog)
{
    HICON icon = LoadIconA(GetModuleHandleA(nullptr), ICON_0_MAIN);
    // The icon is set on the window class, so other windows of the same class show it too.
    SetClassLongPtrA(dialog, GCLP_HICON, reinterpret_cast<LONG_PTR>(icon));
}

INT_PTR RunLocalisedDialog(HINSTANCE instance, const char* english, const char* japanese, HWND owner, DLGPROC procedure)
{
    const char* name = GetUiCodePage() == JAPANESE_CODE_PAGE ? japanese : english;
    return DialogBoxParamA(instance, name, owner, procedure, 0);
}
