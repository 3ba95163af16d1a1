// The association dialog ("IDD_ASSDLG_JP" / "IDD_ASSDLG_US" in the plug-in's resources).
#pragma once
#include <windows.h>

// Id of the "al&l" button.
constexpr int IDC_ALL_TOGGLES = 2000;

INT_PTR CALLBACK AssociationDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Opens the dialog modally from the plug-in's resources, in the language of the system.
void ShowAssociationDialog(HMODULE plugin, HWND owner);
