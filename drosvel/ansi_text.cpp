// Character steps, bounded copies and case folding, double-byte aware.
#include "ansi_text.h"

#include <windows.h>

#include <cstring>

// A lead byte followed by the terminator counts as one byte, so stepping never passes the end.
int CharLength(const char* p)
{
    return (IsDBCSLeadByte(static_cast<BYTE>(*p)) && p[1] != '\0') ? 2 : 1;
}

char* CopyText(char* out, const char* src, int size)
{
    if (size <= 0) {
        return out;
    }
    int n = 0;
    while (src[n]) {
        int step = CharLength(src + n);
        // Example: size 4 and "ab" followed by a double-byte character: n is 2, 2 + 2 > 3, so only
        // "ab" is copied.
        if (n + step > size - 1) {
            break;
        }
        n += step;
    }
    // memmove allows out and src to overlap.
    std::memmove(out, src, static_cast<size_t>(n));
    out[n] = '\0';
    return out;
}

char* LowerAscii(char* text)
{
    for (char* p = text; *p; p += CharLength(p)) {
        if (CharLength(p) == 1 && *p >= 'A' && *p <= 'Z') {
            *p = static_cast<char>(*p - 'A' + 'a');
        }
    }
    return text;
}
