// Files compressed by the Windows LZ expansion library (SZDD, the last character of the
// extension replaced by '_'): recognition, expansion, and the restored name.
#pragma once
#include <string>

struct BindingContext;

// LZ32.DLL loads, the file opens and starts with "SZDD".
bool IsSzddFile(const std::string& path);

// Expands source into target (created or truncated); a target that does not come out whole
// is removed again.
//  0 expanded, -1 source cannot be opened, -2 target cannot be created,
// -3 write error, -4 any other expansion error (a file shorter than its header states too).
int SzddCopy(const std::string& source, const std::string& target);

// Expands into the destination folder under the restored name ('SETUP.EX_' -> 'SETUP.EXE').
// An existing file of that name is overwritten, unless it is the compressed file itself
// (-2, logged); a truncated file is logged and leaves nothing behind (-4).
int SzddExpand(BindingContext& context, const std::string& path);
