// The version label beside a library's name in the settings window.
#pragma once
#include <string>

// " Ver." + version / 100 + "." + the hundredths with a leading 0 below ten: 152 is
// " Ver.1.52", 105 is " Ver.1.05".
std::string LibraryVersionLabel(unsigned version);
