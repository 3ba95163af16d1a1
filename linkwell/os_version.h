// What the plug-in asks of the Windows version.
#pragma once

// The major version GetVersionExA reports (0 when it fails).
int GetOsMajorVersion();
// TRUE on the NT platform.
bool IsWindowsNT();
