// LINKWELL.KVX where the Windows code page is not 932: the dialog, the registered texts, the
// launcher's failure box and the version box in English.
#include <gtest/gtest.h>

#include <memory>

#include "dialog_program.h"
#include "drosvel_env.h"
#include "linkwell_env.h"
#include "robot.h"

using namespace drosveltest;
using namespace linkwelltest;
using qvtest::ReadDefaultValue;
using qvtest::Scratch;
using robot::Eventually;
using robot::Item;

namespace {

class English : public DialogProgramTest<DrosvelTest> {
protected:
    // Every dialog and box these tests look for gets 15000 ms to appear.
    HWND Wait(const char* caption) { return WaitDialog(caption, 15000); }
};

TEST_F(English, DialogAndTheTextsItRegisters)
{
    // OK writes under HKEY_CLASSES_ROOT, so the association keys are held by a ClassesGuard for
    // the whole test.
    qvtest::ClassesGuard classes(AssociationKeys());
    Scratch s("lwen");
    ASSERT_TRUE(s.AddProgram("Linkwell.exe"));
    ASSERT_TRUE(s.AddProgram("LINKWELL.KVX"));
    ASSERT_TRUE(s.AddStandin("UNLHA32.DLL"));
    ASSERT_TRUE(s.AddStandin("JACK32.DLL"));
    // The launcher is started directly, with the plug-in and two libraries beside it, and its
    // dialog must come up under the English caption.
    HWND dialog = Start("\"" + s / "Linkwell.exe" + "\"", s.path(), "Associate to Drosvel");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Item(dialog, IDCANCEL).text, "Cancel");
    EXPECT_EQ(robot::FindControl(dialog, "Associate:") != nullptr, true);
    // After clicking 2000, 1011 must end up checked; Eventually polls because the dialog belongs
    // to another process and updates on its own time.
    ASSERT_TRUE(robot::ClickId(dialog, 2000));
    ASSERT_TRUE(Eventually([&] { return Item(dialog, 1011).checked == robot::Check::Checked; }));
    ASSERT_TRUE(robot::ClickId(dialog, IDOK));
    // The registry is read only after the launcher has exited, so every key that OK writes is
    // already in place.
    ASSERT_TRUE(process_->Wait(10000));

    EXPECT_EQ(ReadDefaultValue(HKEY_CLASSES_ROOT, "Hoblin.LHa"), "Archive file (LHa)");
    EXPECT_EQ(ReadDefaultValue(HKEY_CLASSES_ROOT, "Hoblin.LHa\\Shell\\Open"), "&Open archive file.");
    EXPECT_EQ(ReadDefaultValue(HKEY_CLASSES_ROOT, "Hoblin.Jak"), "Ripped File (Jak)");
    EXPECT_EQ(ReadDefaultValue(HKEY_CLASSES_ROOT, "Hoblin.Jak\\Shell\\Open"), "&Open and combine files.");
    // The icon is taken from the plug-in in the scratch folder, so this value holds that folder's
    // path followed by ",1".
    EXPECT_EQ(ReadDefaultValue(HKEY_CLASSES_ROOT, "Hoblin.Jak\\DefaultIcon"), s.path() + "\\LINKWELL.KVX,1");
    EXPECT_EQ(ReadDefaultValue(HKEY_CLASSES_ROOT, "Hoblin.Kvx"), "dll for Drosvel eXtenDing (KVX)");
    EXPECT_EQ(ReadDefaultValue(HKEY_CLASSES_ROOT, "Hoblin.Kvx\\Shell\\Open"), "&Open and view kvx version info.");
}

// No Linkwell.exe is copied in, so the plug-in's start of the launcher fails and the English
// failure box reports code 0x00000002.
TEST_F(English, LauncherFailureBox)
{
    Scratch s("lwen");
    ASSERT_TRUE(PrepareDrosvel(s));
    ASSERT_TRUE(s.AddProgram("LINKWELL.KVX"));
    HWND properties = Start("\"" + s / "Drosvel.exe" + "\"", s.path(), "Extraction Properties - Drosvel");
    ASSERT_NE(properties, nullptr);
    // 102 opens the extended dialog, the same id that host_test.cpp names IDC_EXTEND_BUTTON.
    ASSERT_TRUE(robot::ClickId(properties, 102));
    HWND extend = Wait("Drosvel extended configuration.");
    ASSERT_NE(extend, nullptr);
    EXPECT_EQ(Item(extend, 10011).text, "Associate to Drosvel (&1/8)");
    ASSERT_TRUE(robot::ClickId(extend, 10011));
    // The test waits for OK to become enabled after choosing the entry before pressing it.
    ASSERT_TRUE(Eventually([&] { return Item(extend, IDOK).enabled; }));
    ASSERT_TRUE(robot::ClickId(extend, IDOK));
    HWND box = Wait("LINKWELL.KVX run error");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(robot::MessageBoxText(box), "Linkwell.exe call failed.\nError code : 0x00000002");
    ASSERT_TRUE(robot::AnswerMessageBox(box, IDOK));
    ASSERT_TRUE(robot::WaitWindowGone(box, 10000));
    // Cancelling the properties window is what lets Drosvel.exe exit after the box is gone.
    ASSERT_TRUE(robot::ClickId(properties, IDCANCEL));
    EXPECT_TRUE(process_->Wait(10000));
}

TEST_F(English, VersionBox)
{
    Scratch s("lwen");
    ASSERT_TRUE(PrepareDrosvel(s));
    ASSERT_TRUE(s.AddProgram("LINKWELL.KVX"));
    // When the .kvx path is given as Drosvel.exe's argument, the plug-in's version box appears
    // instead of the properties window.
    HWND box = Start("\"" + s / "Drosvel.exe" + "\" \"" + s / "LINKWELL.KVX" + "\"", s.path(),
                     "LINKWELL.KVX Version information.");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(robot::MessageBoxText(box), "LINKWELL.KVX Ver.2.26.1 (KVX Protocol v2.00.0)\n\n This KVX file associate to "
                                          "Drosvel when you want to associate settings.");
    ASSERT_TRUE(robot::AnswerMessageBox(box, IDOK));
    EXPECT_TRUE(process_->Wait(10000));
}

}  // namespace
