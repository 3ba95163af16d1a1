// The printf-style form of the Desktop log writer, apart from the writer itself so that a
// test program can put its own AppendLog behind it.
#include <cstdarg>
#include <cstdio>

#include "log.h"

void AppendLogF(const char* name, const char* format, ...)
{
    char text[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    AppendLog(name, text);
}
