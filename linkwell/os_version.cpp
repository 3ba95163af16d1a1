/*
 * Answers the plug-in's two questions about Windows from GetVersionExA, each call filling a
 * freshly zeroed OSVERSIONINFOA; a failed query reads as major version 0 and as not NT.
 */
#include "os_version.h"

#include <windows.h>

namespace {

bool ReadVersion(OSVERSIONINFOA& info)
{
    info = {};
    info.dwOSVersionInfoSize = sizeof info;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    return GetVersionExA(&info) != FALSE;
#pragma GCC diagnostic pop
}

}  // namespace

int GetOsMajorVersion()
{
    OSVERSIONINFOA info;
    return ReadVersion(info) ? static_cast<int>(info.dwMajorVersion) : 0;
}

bool IsWindowsNT()
{
    OSVERSIONINFOA info;
    return ReadVersion(info) && info.dwPlatformId == VER_PLATFORM_WIN32_NT;
}
