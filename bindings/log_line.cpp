/*
 * Composes each line in LogLine, so the last line written can still be read there afterwards.
 */
#include "log_line.h"
#include <cstdio>

void LogError(BindingContext& context, const std::string& label, const std::string& path)
{
    context.State.LogLine = label + path;
    context.State.ErrorLog.WriteError(context.State.LogLine);
}

void LogInfo(BindingContext& context, const std::string& label, const std::string& path)
{
    context.State.LogLine = label + path;
    context.State.ErrorLog.Write(context.State.LogLine);
}

std::string LibraryErrorText(int result)
{
    char code[32];
    // A negative result prints as eight hex digits: -1, for example, gives FFFFFFFF.
    std::snprintf(code, sizeof code, "   (エラー 0x%04X)", static_cast<unsigned>(result));
    return code;
}
