// Placement and icon shared by both dialogs.
#include <windows.h>

#include "dialog_ids.h"
#include "dialogs.h"

void CentreInWorkArea(HWND dialog)
{
    RECT window;
    RECT work;
    GetWindowRect(dialog, &window);
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    int width = window.right - window.left;
    int height = window.bottom - window.top;
    SetWindowPos(dialog, nullptr, (work.right - width) / 2, (work.bottom - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER);
}

void SetDialogIcon(HWND dialog)
{
    HICON icon = LoadIconA(GetModuleHandleA(nullptr), ICON_0_MAIN);
    SetClassLongPtrA(dialog, GCLP_HICON, reinterpret_cast<LONG_PTR>(icon));
}
