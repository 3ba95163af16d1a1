// Where the code page is not 932 QUILDORN.DLL declines, and Drosvel.exe shows its own box.
#include <gtest/gtest.h>

#include "drosvel_env.h"
#include "robot.h"

using namespace drosveltest;
using qvtest::Scratch;

TEST(EnglishSystem, DrosvelShowsItsOwnVersionBox)
{
    ASSERT_NE(GetACP(), 932u);
    Scratch s("qdnen");
    ASSERT_TRUE(PrepareDrosvel(s));
    ASSERT_TRUE(s.AddProgram("QUILDORN.DLL"));
    qvtest::Process drosvel("\"" + s / "Drosvel.exe" + "\"", s.path());
    HWND properties = robot::WaitTopWindow({"Extraction Properties - Drosvel", "#32770", drosvel.pid()}, 15000);
    ASSERT_NE(properties, nullptr);

    ASSERT_TRUE(robot::ClickId(properties, 103));
    HWND box = robot::WaitTopWindow({"Drosvel / Version information.", "#32770", drosvel.pid()}, 10000);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(robot::MessageBoxText(box).rfind("Drosvel for Windows Ver.2.2.6.1\n", 0), 0u);
    EXPECT_EQ(robot::FindTopWindow({"Drosvel Family バージョン情報", "#32770", drosvel.pid()}), nullptr);
    ASSERT_TRUE(robot::AnswerMessageBox(box, IDOK));
    EXPECT_TRUE(robot::WaitWindowGone(box, 10000));
    robot::ClickId(properties, IDCANCEL);
    EXPECT_TRUE(drosvel.Wait(10000));
}
