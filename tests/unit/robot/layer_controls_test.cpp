// The robot on the form layer's own controls: toggle buttons, the folder list, the drive
// box and the track bar, read and worked as a user works them. The robot posts, so each
// action is followed by a pump of this thread's messages.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "forms.h"
#include "gui_support.h"
#include "qvtest.h"
#include "robot.h"

using namespace forms;

namespace {

class LayerForm : public TForm {
public:
    TSpeedButton sbOne{this};
    TSpeedButton sbTwo{this};
    TDriveComboBox DrvCB{this};
    TDirectoryListBox DirLB{this};
    TTrackBar tbLevel{this};
    int clicks = 0;
    int moves = 0;
    LayerForm() {
        SetClientSize(300, 300);
        sbOne.SetBounds(8, 8, 38, 19);
        sbOne.SetCaption(".lzh");
        sbOne.SetGroupIndex(1);
        sbOne.SetAllowAllUp(true);
        sbTwo.SetBounds(50, 8, 38, 19);
        sbTwo.SetCaption(".zip");
        sbTwo.SetGroupIndex(2);
        sbTwo.SetAllowAllUp(true);
        DrvCB.SetBounds(8, 32, 185, 18);
        DirLB.SetBounds(8, 56, 185, 153);
        DrvCB.SetDirList(&DirLB);
        tbLevel.SetBounds(8, 216, 200, 30);
        tbLevel.SetMax(9);
        tbLevel.SetPosition(3);
        sbOne.OnClick = [this](TObject*) { ++clicks; };
        sbTwo.OnClick = [this](TObject*) { ++clicks; };
        tbLevel.OnChange = [this](TObject*) { ++moves; };
        SetVisible(true);
    }
};

int IndexOf(const robot::Control& c, const std::string& prefix) {
    for (size_t i = 0; i < c.items.size(); ++i)
        if (c.items[i].compare(0, prefix.size(), prefix) == 0) return static_cast<int>(i);
    return -1;
}

TEST(RobotOnLayerControls, TogglesASpeedButtonAndReadsItsDownState) {
    LayerForm f;
    EXPECT_EQ(robot::Describe(f.sbOne.Handle()).checked, robot::Check::Unchecked);
    ASSERT_TRUE(robot::Click(f.sbOne.Handle()));
    formstest::Pump();
    EXPECT_TRUE(f.sbOne.Down());
    EXPECT_FALSE(f.sbTwo.Down());   // a group of its own
    EXPECT_EQ(f.clicks, 1);
    EXPECT_EQ(robot::Describe(f.sbOne.Handle()).checked, robot::Check::Checked);
    ASSERT_TRUE(robot::Click(f.sbOne.Handle()));   // all up is allowed: back up
    formstest::Pump();
    EXPECT_FALSE(f.sbOne.Down());
    EXPECT_EQ(f.clicks, 2);
    EXPECT_EQ(robot::Describe(f.sbOne.Handle()).checked, robot::Check::Unchecked);
    // Down from code runs nothing, and the robot sees it.
    f.sbTwo.SetDown(true);
    EXPECT_EQ(robot::Describe(f.sbTwo.Handle()).checked, robot::Check::Checked);
    EXPECT_EQ(f.clicks, 2);
    f.sbTwo.SetEnabled(false);
    EXPECT_FALSE(robot::Click(f.sbTwo.Handle()));
}

TEST(RobotOnLayerControls, DoubleClickOpensAFolderOfTheList) {
    qvtest::Scratch scratch{"rbdir"};
    ASSERT_TRUE(scratch.MakeDir("表"));
    ASSERT_TRUE(scratch.MakeDir("b"));
    LayerForm f;
    f.DirLB.SetDirectory(scratch.path());
    std::vector<std::string> seen;
    f.DirLB.OnChange = [&](TObject*) { seen.push_back(f.DirLB.Directory()); };
    const robot::Control list = robot::Describe(f.DirLB.Handle());
    const int item = IndexOf(list, "表");
    ASSERT_GE(item, 0);
    ASSERT_TRUE(robot::DoubleClickItem(f.DirLB.Handle(), item));
    formstest::Pump();
    EXPECT_EQ(seen, std::vector<std::string>{scratch / "表"});
    EXPECT_FALSE(robot::DoubleClickItem(f.DirLB.Handle(), 500));   // no such item
}

TEST(RobotOnLayerControls, ChoosesADriveInTheDriveBox) {
    LayerForm f;
    f.DirLB.SetDirectory("C:\\");
    const robot::Control box = robot::Describe(f.DrvCB.Handle());
    const int z = IndexOf(box, "z:");
    ASSERT_GE(z, 0);
    ASSERT_TRUE(robot::ChooseItem(f.DrvCB.Handle(), z));
    formstest::Pump();
    EXPECT_EQ(f.DirLB.Drive(), 'z');
    EXPECT_EQ(f.DrvCB.Drive(), 'z');
    EXPECT_EQ(robot::Describe(f.DrvCB.Handle()).selected, z);
}

TEST(RobotOnLayerControls, ReadsAndMovesATrackBar) {
    LayerForm f;
    robot::Control bar = robot::Describe(f.tbLevel.Handle());
    ASSERT_TRUE(bar.isTrackBar);
    EXPECT_EQ(bar.position, 3);
    EXPECT_EQ(bar.rangeMin, 0);
    EXPECT_EQ(bar.rangeMax, 9);
    ASSERT_TRUE(robot::MoveTrackBar(f.tbLevel.Handle(), 7));
    formstest::Pump();
    EXPECT_EQ(f.tbLevel.Position(), 7);
    EXPECT_EQ(f.moves, 1);   // one move, however many notifications the drag's end gives
    ASSERT_TRUE(robot::MoveTrackBar(f.tbLevel.Handle(), 20));   // kept inside the range
    formstest::Pump();
    EXPECT_EQ(f.tbLevel.Position(), 9);
    EXPECT_EQ(robot::Describe(f.tbLevel.Handle()).position, 9);
    EXPECT_FALSE(robot::Describe(f.sbOne.Handle()).isTrackBar);
    EXPECT_FALSE(robot::MoveTrackBar(f.sbOne.Handle(), 1));
}

}  // namespace
