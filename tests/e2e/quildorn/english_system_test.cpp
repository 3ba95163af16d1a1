// Where the code page is not 932 QUILDORN.DLL declines, and Drosvel.exe shows its own box.
#include <gtest/gtest.h>

#include "dialog_program.h"
#include "drosvel_env.h"
#include "robot.h"

using namespace drosveltest;
using qvtest::Scratch;

namespace {

class EnglishSystem : public DialogProgramTest<::testing::Test> {};

}  // namespace

TEST_F(EnglishSystem, DrosvelShowsItsOwnVersionBox)
{
    // The test is meant for a system whose ANSI code page is not 932; on any other system it fails
    // here instead of skipping.
    ASSERT_NE(GetACP(), 932u);
    Scratch s("qdnen");
    ASSERT_TRUE(PrepareDrosvel(s));
    ASSERT_TRUE(s.AddProgram("QUILDORN.DLL"));
    HWND properties = StartDrosvel(s, "Extraction Properties - Drosvel");
    ASSERT_NE(properties, nullptr);

    // 103 is the properties dialog's version button.
    ASSERT_TRUE(robot::ClickId(properties, 103));
    HWND box = WaitDialog("Drosvel / Version information.");
    ASSERT_NE(box, nullptr);
    // rfind at position 0 checks that the box's text begins with this line.
    EXPECT_EQ(robot::MessageBoxText(box).rfind("Drosvel for Windows Ver.2.2.6.1\n", 0), 0u);
    // This process has no family dialog, so QUILDORN.DLL showed none of its own.
    EXPECT_EQ(robot::FindTopWindow({"Drosvel Family バージョン情報", "#32770", process_->pid()}), nullptr);
    ASSERT_TRUE(robot::AnswerMessageBox(box, IDOK));
    EXPECT_TRUE(robot::WaitWindowGone(box, 10000));
    EXPECT_TRUE(Finish(properties));
}
