// The version dialog: the family text, the system block, the two engine lists, the copy
// button and the engine-update button.
#pragma once
#include <windows.h>

constexpr char VERSION_DIALOG_NAME[] = "IDD_DLG_QUILDORN_JP";

INT_PTR CALLBACK VersionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The product type GetProductInfo reports for the running Windows, 0 when the function is
// missing or fails.
int GetWindowsProductType();
