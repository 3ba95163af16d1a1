// Composing a run-log line in the context's LogLine and handing it to its run log.
#pragma once
#include <string>
#include "job.h"

// LogLine = label + path, written as a failure line (counted).
void LogError(BindingContext& context, const std::string& label, const std::string& path);
// LogLine = label + path, written as an information line.
void LogInfo(BindingContext& context, const std::string& label, const std::string& path);
// How a line names a library's error result: "   (エラー 0x8013)".
std::string LibraryErrorText(int result);
