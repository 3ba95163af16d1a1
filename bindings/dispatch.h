// What happens to one path: the per-file dispatcher and detection by content.
#pragma once
#include <string>

struct BindingContext;

// Every path QUORVAN.EXE is given goes here. -1: unreadable, a folder not packed, or empty;
// 1: a folder handed to the packer; 0: anything else, whatever its handler did.
int ProcessPath(BindingContext& context, const std::string& path);

// Asks the libraries in a fixed order whether they know the file and hands it to the first
// one's handler; false when none did (then nothing is logged and nothing has run).
bool ExtractByContent(BindingContext& context, const std::string& path);
