// The paths Drosvel.exe is given: command-line arguments, dropped items and the packing
// list built from a drop.
#pragma once
#include <windows.h>

#include "file_list.h"

// Result of ProcessInputs.
constexpr int INPUT_MISSING = 0;     // the item does not exist
constexpr int INPUT_EXTRACTED = 1;   // the item was an archive and went to extraction
constexpr int INPUT_PACK = 2;        // a folder or non-archive, or the items went to packing

// With neither `item` nor `readyList`: processes the command-line arguments.
// With `item`: processes that one path. With `readyList` (a base folder in quotes followed
// by the item list, as the drop handler builds it): packs those items.
int ProcessInputs(HWND owner, const char* item, const char* readyList);
