// The settings dialog driven by real keys: the arrow keys choose in the radio groups, Tab
// lands on each group's checked radio, Enter saves what was chosen.
#include <gtest/gtest.h>
#include "dialog_env.h"

using namespace qvdialog;

namespace {

class KeyboardRun : public DialogTest {
protected:
    // Presses `key` and waits until `radio` is checked and has the focus.
    bool PressAndLand(const Dialog& d, WORD key, const std::string& radio) const
    {
        HWND target = d.Find(radio);
        return target && robot::PressKey(d.window(), key) && Eventually([&] {
                   return robot::Describe(target).checked == robot::Check::Checked && robot::FocusedControl(d.window()) == target;
               });
    }
    // Presses Tab and waits until the focus is on `control`.
    bool TabTo(const Dialog& d, const std::string& control) const
    {
        HWND target = d.Find(control);
        return target && robot::PressKey(d.window(), VK_TAB) &&
               Eventually([&] { return robot::FocusedControl(d.window()) == target; });
    }
};

TEST_F(KeyboardRun, ArrowsChooseTheRadiosTabLandsOnTheCheckedOneAndEnterSaves)
{
    qvtest::Scratch s("qvkeys");
    Prepare(s, AllLibraries());
    Dialog d(s);
    ASSERT_TRUE(d.ok());
    ASSERT_TRUE(d.Click("-lh5-"));   // the checked one: the focus goes there, nothing changes
    ASSERT_TRUE(d.Settle());
    ASSERT_EQ(robot::FocusedControl(d.window()), d.Find("-lh5-"));
    // Every enabled pack radio in turn, past the caption panels, the password box and the
    // disabled extended choice, and round to the first; then back.
    for (const char* radio : {"-lh6-", "-lh7-", "速度重視", "通常圧縮", "圧縮重視", "MSZIP", "LZX/21", "tgz形式",
                              "tbz形式", "gza形式", "bza形式", "-lh5-"}) {
        SCOPED_TRACE(radio);
        ASSERT_TRUE(PressAndLand(d, VK_RIGHT, radio));
        EXPECT_EQ(robot::Describe(d.Find("拡張された圧縮設定")).checked, robot::Check::Unchecked);
    }
    ASSERT_TRUE(PressAndLand(d, VK_LEFT, "bza形式"));
    ASSERT_TRUE(PressAndLand(d, VK_UP, "gza形式"));
    ASSERT_TRUE(PressAndLand(d, VK_LEFT, "tbz形式"));
    ASSERT_TRUE(PressAndLand(d, VK_UP, "tgz形式"));
    ASSERT_TRUE(d.Settle());
    // The click handler ran for it: tgz packs no DOS names.
    EXPECT_FALSE(d.Read("DOSの名前で圧縮( .lzh/.zip/.cab )").enabled);
    // Into the group from the box in front of it: onto the radio now checked; then into
    // each text group the same way.
    ASSERT_TRUE(d.Click("フォルダのドロップで圧縮する"));
    ASSERT_TRUE(d.Settle());
    ASSERT_TRUE(TabTo(d, "tgz形式"));
    ASSERT_TRUE(TabTo(d, "ShiftJIS"));
    ASSERT_TRUE(PressAndLand(d, VK_DOWN, "JIS"));
    ASSERT_TRUE(TabTo(d, "CRLF"));
    ASSERT_TRUE(PressAndLand(d, VK_UP, "LF (UNIX)"));
    ASSERT_TRUE(robot::PressKey(d.window(), VK_RETURN));
    ASSERT_TRUE(d.Exited());
    EXPECT_EQ(RegNumber(kFilePack, "PackFileExp"), 46);
    EXPECT_EQ(RegNumber(kTextConv, "CharCode"), 1);
    EXPECT_EQ(RegNumber(kTextConv, "EnterCode"), 2);
}

}  // namespace
