// Drosvel.exe's windows: the properties dialog, the extended-configuration dialog, the
// folder browser and the version information.
#pragma once
#include <windows.h>

// Code page whose users get the Japanese dialogs.
constexpr int JAPANESE_CODE_PAGE = 932;

// Runs the properties dialog (Japanese on code page 932) until it is closed.
void ShowPropertiesDialog(HINSTANCE instance);
// Runs the extended-configuration dialog owned by the properties dialog.
void ShowExtendDialog(HWND owner);

// Lets the user choose a folder, starting at `path` (260 bytes, in/out). 1 when a folder was
// chosen; `path` always ends with a backslash afterwards.
int BrowseForFolder(HWND owner, char* path, const char* title);

// QUILDORN.DLL's version dialog when it is present and willing, else the own box.
void ShowVersionInfo(HWND owner);
// TRUE when QUILDORN.DLL showed its dialog.
BOOL ShowExternalVersionDialog(HWND owner);

// Moves a dialog to (x, y) as PlaceInWorkArea places it in the desktop work area.
void MoveIntoWorkArea(HWND dialog, int x, int y, bool exact);
// Places a dialog centred in the desktop work area.
void CentreInWorkArea(HWND dialog);
// Sets the program icon as the dialog's class icon.
void SetDialogIcon(HWND dialog);
// Runs the Japanese resource of a dialog when GetUiCodePage() is 932, else the English one,
// modally; its result.
INT_PTR RunLocalisedDialog(HINSTANCE instance, const char* english, const char* japanese, HWND owner, DLGPROC procedure);
