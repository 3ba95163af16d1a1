// The hand-off to Linkwell.exe, which opens the association dialog with administrator rights.
#pragma once
#include <windows.h>

// The box that tells how the start of the launcher failed.
struct LaunchFailureBox {
    UINT icon;         // MB_ICONERROR or MB_ICONWARNING
    const char* caption;
    char text[512];
};

// FALSE when the ShellExecuteA result needs no box; otherwise the box in Japanese or English.
bool DescribeLaunchFailure(UINT_PTR result, bool japanese, LaunchFailureBox& box);

// Starts Linkwell.exe from the folder of the plug-in module `plugin`, in that folder, and shows
// the failure box owned by `owner` when it does not start. A missing file, or a plug-in whose
// path is unknown, counts as result 2.
void StartElevatedLauncher(HWND owner, HMODULE plugin);
