// Paths of the ANSI code page handed to the wide file calls.
#include "wide_path.h"

#include <windows.h>

std::wstring WideFilePath(const char* path)
{
    // The first call passes no buffer and gets the length including the terminator. It gets 0 when
    // a byte is invalid in the code page; both 0 and 1 (an empty path) give "".
    const int length = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, path, -1, nullptr, 0);
    if (length <= 1) {
        return L"";
    }
    std::wstring wide(static_cast<size_t>(length), L'\0');
    if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, path, -1, &wide[0], length) != length) {
        return L"";
    }
    wide.resize(static_cast<size_t>(length - 1));
    if (wide.size() < MAX_PATH || wide.compare(0, 4, L"\\\\?\\") == 0) {
        return wide;
    }
    // A share keeps its server part: \\srv\dir\f becomes \\?\UNC\srv\dir\f.
    if (wide.compare(0, 2, L"\\\\") == 0) {
        return L"\\\\?\\UNC\\" + wide.substr(2);
    }
    return L"\\\\?\\" + wide;
}
