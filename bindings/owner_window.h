// The window that owns a question or notice of the bindings. It is asked for only when a box
// is shown, so a run that shows none makes no window; nullptr (or a null answer) leaves the
// box without owner.
#pragma once
#include <windows.h>

using OwnerWindow = HWND (*)();

inline HWND OwnerOf(OwnerWindow owner) { return owner ? owner() : nullptr; }
