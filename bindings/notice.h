// The class library's plain notice, as the bindings show it without an application object.
#pragma once
#include <string>

// OK only, no icon, owned by the active window; the caption is the program's file name
// without its extension.
void ShowNotice(const std::string& text);

// The notice of a CAB32.DLL too old to store DOS names.
extern const char kOldCabNotice[];
