// Drosvel.exe on a Windows whose code page is not 932: English dialogs although AutoLang is
// on, and plug-ins are asked for their captions with that code page.
#include <gtest/gtest.h>

#include "drosvel_env.h"
#include "robot.h"

using namespace drosveltest;
using qvtest::Scratch;

namespace {

class EnglishSystem : public DrosvelTest {};

TEST_F(EnglishSystem, DialogsAreEnglishWithAutoLangOn)
{
    ASSERT_EQ(GetACP(), 1252u);
    Scratch s("droen");
    ASSERT_TRUE(PrepareDrosvel(s));
    SetIni(s, "Global", "AutoLang", "1");
    ASSERT_TRUE(s.CopyIn(qvtest::StandinDir() + "\\KvxGood.kvx", "Assoc.kvx"));
    qvtest::Process drosvel("\"" + s / "Drosvel.exe" + "\"", s.path());
    HWND properties = robot::WaitTopWindow({"Extraction Properties - Drosvel", "#32770", drosvel.pid()}, 15000);
    ASSERT_NE(properties, nullptr);

    ASSERT_TRUE(robot::ClickId(properties, 102));
    HWND extend = robot::WaitTopWindow({"Drosvel extended configuration.", "#32770", drosvel.pid()}, 10000);
    ASSERT_NE(extend, nullptr);
    EXPECT_EQ(robot::Describe(robot::FindControl(extend, 10011)).text, "Assoc settings (&1/8)");
    auto names = Calls(s, "Assoc.kvx", "KvxConfigName");
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names[0].fields[names[0].fields.size() - 2], "1252");

    robot::ClickId(extend, IDCANCEL);
    EXPECT_TRUE(robot::WaitWindowGone(extend, 10000));
    robot::ClickId(properties, IDCANCEL);
    EXPECT_TRUE(drosvel.Wait(10000));
}

}  // namespace
