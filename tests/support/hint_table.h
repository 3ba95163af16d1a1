// A window's hints against the table of its design, for the test programs that drive windows
// with the robot.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "robot.h"

namespace qvtest {

// Every row's control (`locate` gives its index among `controls`, or -1 when there is none)
// shows the row's `hint`, and a control that no row names shows none; a mismatch names the
// row's control.
template <class Row, size_t N, class Locate>
void ExpectHints(const std::vector<robot::Control>& controls, const Row (&table)[N], Locate locate)
{
    std::vector<bool> named(controls.size(), false);
    for (const Row& row : table) {
        const int i = locate(row);
        if (i < 0) {
            ADD_FAILURE() << "no control " << row.name;
            continue;
        }
        named[static_cast<size_t>(i)] = true;
        EXPECT_EQ(robot::Hint(controls[static_cast<size_t>(i)].hwnd), row.hint) << "the hint of " << row.name;
    }
    for (size_t i = 0; i < controls.size(); ++i) {
        if (named[i]) continue;
        EXPECT_EQ(robot::Hint(controls[i].hwnd), "")
            << "a hint on a control not in the table: " << controls[i].className << " \"" << controls[i].text << "\"";
    }
}

}  // namespace qvtest
