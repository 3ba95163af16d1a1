#include "log_line.h"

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
