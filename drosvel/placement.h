// Where the properties dialog goes: its remembered position kept inside the work area, and
// the snapping of a moved window to the work area's edges.
#pragma once
#include <windows.h>

// Edges closer than this many pixels to the work area's edges snap to them.
constexpr int SNAP_DISTANCE = 10;

// Top-left corner for a window of `size` at the stored position (DIALOG_POS_CENTRE centres
// it in `work`). Unless `exact`, a position outside the work area is pulled inside.
POINT PlaceInWorkArea(int storedX, int storedY, SIZE size, const RECT& work, bool exact);

// The top-left corner after snapping `window` to the near edges of `work`; FALSE when no
// edge is near, and `topLeft` is then the window's own corner.
BOOL SnapToWorkArea(const RECT& window, const RECT& work, POINT* topLeft);
