// Drosvel.exe on a Windows whose code page is not 932: English dialogs although AutoLang is
// on, and plug-ins are asked for their captions with that code page.
#include <gtest/gtest.h>

#include "dialog_program.h"
#include "drosvel_env.h"
#include "robot.h"

using namespace drosveltest;
using qvtest::Scratch;

namespace {

class EnglishSystem : public DialogProgramTest<DrosvelTest> {};

TEST_F(EnglishSystem, DialogsAreEnglishWithAutoLangOn)
{
    ASSERT_EQ(GetACP(), 1252u);
    Scratch s("droen");
    ASSERT_TRUE(PrepareDrosvel(s));
    SetIni(s, "Global", "AutoLang", "1");
    ASSERT_TRUE(s.CopyIn(qvtest::StandinDir() + "\\KvxGood.kvx", "Assoc.kvx"));
    HWND properties = StartDrosvel(s, "Extraction Properties - Drosvel");
    ASSERT_NE(properties, nullptr);

    ASSERT_TRUE(robot::ClickId(properties, 102));
    HWND extend = WaitDialog("Drosvel extended configuration.");
    ASSERT_NE(extend, nullptr);
    EXPECT_EQ(robot::Describe(robot::FindControl(extend, 10011)).text, "Assoc settings (&1/8)");
    auto names = Calls(s, "Assoc.kvx", "KvxConfigName");
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names[0].fields[names[0].fields.size() - 2], "1252");

    robot::ClickId(extend, IDCANCEL);
    EXPECT_TRUE(robot::WaitWindowGone(extend, 10000));
    EXPECT_TRUE(Finish(properties));
}

}  // namespace
