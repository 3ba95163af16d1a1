// Conversion of a Japanese text file to Shift_JIS, JIS or EUC and to CRLF, CR or LF line
// ends by UNKANJ.DLL; the copy is written under a new name, the source stays as it is.
#pragma once
#include <string>

struct BindingContext;

// 0 converted, the library's non-zero result when it failed, -1 without UNKANJ.DLL. Only the
// missing library is logged, and a success that leaves no copy as a file (a copy named after
// a device): an error line of the run log.
int TextConvert(BindingContext& context, const std::string& path);
