/*
 * Computes dialog corners: a stored position is centred or pulled into the work area, and a moved
 * window snaps to the near edges of the work area.
 */
#include "placement.h"

#include "settings.h"

POINT PlaceInWorkArea(int storedX, int storedY, SIZE size, const RECT& work, bool exact)
{
    POINT at{storedX, storedY};
    if (at.x == DIALOG_POS_CENTRE) {
        at.x = (work.right - size.cx) / 2;
    } else if (!exact) {
        if (at.x < work.left)
            at.x = work.left;
        else if (at.x > work.right - size.cx)
            at.x = work.right - size.cx;
    }
    if (at.y == DIALOG_POS_CENTRE) {
        at.y = (work.bottom - size.cy) / 2;
    } else if (!exact) {
        // The two tests are not exclusive, so for a window taller than the work area the bottom
        // test wins: bottom 1000 and height 1200 give -200.
        if (at.y < work.top) at.y = work.top;
        if (at.y > work.bottom - size.cy) at.y = work.bottom - size.cy;
    }
    return at;
}

BOOL SnapToWorkArea(const RECT& window, const RECT& work, POINT* topLeft)
{
    BOOL snapped = FALSE;
    topLeft->x = window.left;
    topLeft->y = window.top;
    // A window already past an edge gives a negative distance and snaps too; left and top are
    // tested before right and bottom, so they win.
    if (window.left - work.left < SNAP_DISTANCE) {
        topLeft->x = work.left;
        snapped = TRUE;
    } else if (work.right - window.right < SNAP_DISTANCE) {
        topLeft->x = work.right - (window.right - window.left);
        snapped = TRUE;
    }
    if (window.top - work.top < SNAP_DISTANCE) {
        topLeft->y = work.top;
        snapped = TRUE;
    } else if (work.bottom - window.bottom < SNAP_DISTANCE) {
        topLeft->y = work.bottom - (window.bottom - window.top);
        snapped = TRUE;
    }
    return snapped;
}
