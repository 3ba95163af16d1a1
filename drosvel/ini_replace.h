// Writing keys into an INI file in one step, so that a save cut short by a full disk or by the
// end of the program never leaves the file cut.
#pragma once
#include <vector>

#include "ini_lines.h"

// Writes `values` in their order through the profile functions, which keep the file's format,
// into a copy of the INI file at `path` beside it (the file's name with '$' for its last
// character), and puts the copy in the file's place, with the file's attributes, once it holds
// every line it is to keep and every value. A file that does not exist yet is made. FALSE when
// the file is read-only or the copy cannot be made whole: the file stays as it was, and the
// copy is removed.
bool ReplaceIniValues(const char* path, const std::vector<IniValue>& values);
