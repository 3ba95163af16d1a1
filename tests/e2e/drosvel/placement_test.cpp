// Placement of the properties dialog: the stored position inside the work area (or exactly
// where it was, with the right Shift key down) and snapping to near edges.
#include <gtest/gtest.h>

#include "placement.h"

namespace {

// With the dialog 330 by 220, centring gives x = (1280 - 330) / 2 = 475 and y = (994 - 220) / 2 =
// 387, and the farthest a position can stay inside is 950, 774.
const RECT kWork = {0, 0, 1280, 994};   // a task bar of 30 pixels at the bottom
const SIZE kSize = {330, 220};

struct Place {
    const char* name;
    // -9999 on an axis means no stored position: that axis is centred, even with exact set, while
    // the other axis is still judged on its own.
    int x, y;
    bool exact;   // the right Shift key was down
    int expectX, expectY;
};

// Each row is traced through the clamp, e.g. 1200, 900 would end at 1530, 1120, past 1280 and 994,
// so it is pulled back to 950, 774.
const Place kPlaces[] = {
    {"first_start_is_centred", -9999, -9999, false, (1280 - 330) / 2, (994 - 220) / 2},
    {"centred_also_with_shift", -9999, -9999, true, (1280 - 330) / 2, (994 - 220) / 2},
    {"inside_stays", 100, 80, false, 100, 80},
    {"left_and_above_pulled_in", -50, -20, false, 0, 0},
    {"right_and_below_pulled_in", 1200, 900, false, 1280 - 330, 994 - 220},
    {"shift_keeps_it_outside", -50, 900, true, -50, 900},
    {"one_axis_centred", -9999, 5000, false, (1280 - 330) / 2, 994 - 220},
};

void PrintTo(const Place& p, std::ostream* os) { *os << p.name; }

class Placement : public ::testing::TestWithParam<Place> {};

TEST_P(Placement, StoredPositionIsKeptInsideTheWorkArea)
{
    const Place& p = GetParam();
    POINT at = PlaceInWorkArea(p.x, p.y, kSize, kWork, p.exact);
    EXPECT_EQ(at.x, p.expectX);
    EXPECT_EQ(at.y, p.expectY);
}

INSTANTIATE_TEST_SUITE_P(Drosvel, Placement, ::testing::ValuesIn(kPlaces),
                         [](const ::testing::TestParamInfo<Place>& info) { return std::string(info.param.name); });

struct Snap {
    const char* name;
    int left, top;
    BOOL snapped;
    int expectX, expectY;
};

// A gap under 10 pixels snaps and 10 does not, and a window already past an edge snaps back to it.
// For example, a left of 941 puts the right side at 1271, 9 short of 1280, so the window moves to
// 950.
const Snap kSnaps[] = {
    {"five_from_the_left_edge", 5, 300, TRUE, 0, 300},
    {"fifteen_from_the_left_edge", 15, 300, FALSE, 15, 300},
    {"ten_is_not_near", 10, 300, FALSE, 10, 300},
    {"beyond_the_left_edge", -40, 300, TRUE, 0, 300},
    {"near_the_right_edge", 1280 - 330 - 9, 300, TRUE, 1280 - 330, 300},
    {"near_the_bottom", 400, 994 - 220 - 3, TRUE, 400, 994 - 220},
    {"top_left_corner", 3, 4, TRUE, 0, 0},
    {"middle", 400, 300, FALSE, 400, 300},
};

void PrintTo(const Snap& s, std::ostream* os) { *os << s.name; }

class Snapping : public ::testing::TestWithParam<Snap> {};

TEST_P(Snapping, MovedWindowSnapsToNearEdges)
{
    const Snap& s = GetParam();
    RECT window = {s.left, s.top, s.left + kSize.cx, s.top + kSize.cy};
    // A row that does not snap still expects the window's own position here, so the point is
    // checked whether or not the call reports a snap.
    POINT at{};
    EXPECT_EQ(SnapToWorkArea(window, kWork, &at), s.snapped);
    EXPECT_EQ(at.x, s.expectX);
    EXPECT_EQ(at.y, s.expectY);
}

INSTANTIATE_TEST_SUITE_P(Drosvel, Snapping, ::testing::ValuesIn(kSnaps),
                         [](const ::testing::TestParamInfo<Snap>& info) { return std::string(info.param.name); });

}  // namespace
