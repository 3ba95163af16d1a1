// Paths of the ANSI code page handed to the wide file calls, which take them whole.
#pragma once
#include <string>

// A full path of the ANSI code page as the wide file calls take it whole: one of MAX_PATH
// characters or more gets the long-path prefix ("\\?\", or "\\?\UNC\" for a share). ""
// when it cannot be converted.
std::wstring WideFilePath(const char* path);
