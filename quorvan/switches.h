// The switches of a command-line run. Each acts on the arguments after it; nothing of a
// switch is stored.
#pragma once
#include <string>
#include "job.h"

// Applies the argument to the context when it is a switch (its first two bytes,
// case-sensitive) and says so; false for every other argument, which is a path.
//   -a  -n   MakeDir / FileNumCut on, off when the third byte is '-'
//   -d       SamePlace on when the third byte is '-'; from 5 bytes the rest, made a full
//            path, becomes DestDir and DestArcDir; a rest of more than 259 bytes, or one whose
//            full path is, is refused with a failure line in the run log and both stay;
//            shorter does nothing
//   -e       OpenFolder off when the third byte is '-'; on from 5 bytes; shorter nothing
bool ApplySwitch(const std::string& argument, BindingContext& context);
