// Desktop log writer shared by Drosvel.exe and Vantrope.exe.
#include "log.h"

#include <windows.h>
#include <shlobj.h>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "paths.h"

const char DROSVEL_LOG_NAME[] = "DROSVEL.LOG";
const char VANTROPE_LOG_NAME[] = "VANTROPE.LOG";

void AppendLog(const char* name, const char* text)
{
    char path[MAX_PATH * 2];
    char desktop[MAX_PATH];
    GetSpecialFolder(desktop, CSIDL_DESKTOP);
    if (desktop[0] == '\0') return;
    EnsureTrailingBackslash(desktop);
    if (std::snprintf(path, sizeof path, "%s%s", desktop, name) >= MAX_PATH) return;

    HANDLE file = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    SetFilePointer(file, 0, nullptr, FILE_END);
    DWORD written = 0;
    WriteFile(file, text, static_cast<DWORD>(std::strlen(text)), &written, nullptr);
    WriteFile(file, "\r\n", 2, &written, nullptr);
    CloseHandle(file);
}

void AppendLogF(const char* name, const char* format, ...)
{
    char text[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    AppendLog(name, text);
}
