// LINKWELL.KVX end to end: the HKEY_CLASSES_ROOT keys its dialog may touch.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "qvtest.h"

namespace linkwelltest {

// Every extension and identifier of the association table and the classes of Windows'
// compressed folders: what a ClassesGuard saves and puts back.
std::vector<std::string> AssociationKeys();

constexpr char kLhaClass[] = "CLSID\\{0B95D640-10C3-4FB1-867E-22A640C5C7AA}";

// The system folder, the current folder the launcher inherits from a caller.
std::string SystemFolder();

}  // namespace linkwelltest
