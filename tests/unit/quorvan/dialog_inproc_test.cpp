// The settings dialog in this process, for what cannot be seen from outside: the grey rows
// of the library report and the window drag's WM_SYSCOMMAND (caught here, so no real move
// loop runs). The program runs in a folder of its own, with TAR32.DLL 1.00 beside it.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "arguments.h"
#include "forms.h"
#include "gui_support.h"
#include "main_form.h"
#include "qvtest.h"

using namespace forms;

namespace {

std::vector<std::string> NoArguments() { return {}; }

class ObservedForm : public TfrmQuorvanMain {
public:
    std::vector<WPARAM> sysCommands;

protected:
    void Dispatch(TMessage& message) override
    {
        if (message.Msg == WM_SYSCOMMAND) {
            sysCommands.push_back(message.WParam);
            message.Result = 0;
            return;
        }
        TfrmQuorvanMain::Dispatch(message);
    }
};

class DialogInProcess : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const std::string standins = qvtest::TestDir() + "\\..\\..\\standins";
        ASSERT_TRUE(CopyFileA((standins + "\\TAR32.DLL").c_str(), (qvtest::TestDir() + "\\TAR32.DLL").c_str(), FALSE));
        ASSERT_TRUE(qvtest::WriteFileBytes(qvtest::TestDir() + "\\standin.ini", "[TAR32.DLL]\r\nVersion=100\r\n"));
        Application.Initialize();
        SetArgumentSource(&NoArguments);
    }
    // OK of a test before closed its main form and left the loop's quit message queued; a
    // message box of this test would end at once on it.
    void SetUp() override
    {
        MSG quit{};
        while (PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }
    qvtest::RegistryGuard tree{"Software\\Velkor\\Quorvan"};
};

// Presses OK, which a refused write must end with the dialog still open, then Cancel; the
// boxes that OK showed.
std::vector<formstest::SeenBox> RefusedOkThenCancel(TfrmQuorvanMain& form)
{
    std::vector<formstest::SeenBox> seen;
    {
        formstest::BoxWatcher boxes;
        form.btnOK.Click();
        formstest::Pump();
        seen = boxes.Seen();
    }
    EXPECT_TRUE(form.Visible());
    form.btnCancel.Click();
    formstest::Pump();
    EXPECT_FALSE(form.Visible());
    return seen;
}

TEST_F(DialogInProcess, GreyRowsAndTheWindowDrag)
{
    ObservedForm form;
    frmQuorvanMain = &form;
    formstest::Pump();
    ASSERT_TRUE(form.Visible());

    // TAR32.DLL 1.00 handles bzip2 itself; YZ1.DLL is missing; AISH32.DLL and FTP32.DLL rows
    // are grey as designed.
    EXPECT_EQ(form.labTAR32VER.Caption(), " Ver. 1.00");
    for (TLabel* grey : {&form.labBZ2LIB_FN, &form.labBZ2LIBVER, &form.labYZ1LIB_FN, &form.labYZ1VER,
                         &form.Label15, &form.labAISH32VER, &form.Label12, &form.labFTP32VER})
        EXPECT_EQ(grey->FontColor(), clGray) << grey->Caption();
    for (TLabel* normal : {&form.Label3, &form.labUNLHAVER, &form.Label8, &form.labTAR32VER})
        EXPECT_NE(normal->FontColor(), clGray) << normal->Caption();

    // A left press on the listed controls moves the window as its title bar would.
    std::vector<TControl*> draggers = {&form, &form.Label1, &form.Label13, &form.labPasswd, &form.DirLB,
                                       &form.GroupBox1, &form.Label3, &form.labFTP32VER, &form.gbTextConv,
                                       &form.GroupBox4, &form.GroupBox5, &form.gbPack};
    for (TControl* c : draggers) {
        form.sysCommands.clear();
        SendMessageA(c->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
        SendMessageA(c->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
        EXPECT_EQ(form.sysCommands, std::vector<WPARAM>{0xF012}) << c->Caption();
    }
    form.sysCommands.clear();
    form.FormMouseDown(&form, TMouseButton::mbLeft, TShiftState{ssLeft | ssDouble}, 3, 3);
    form.FormMouseDown(&form, TMouseButton::mbRight, TShiftState{ssRight}, 3, 3);
    SendMessageA(form.btnOK.Handle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(3, 3));
    SendMessageA(form.Label1.Handle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(3, 3));
    EXPECT_TRUE(form.sysCommands.empty());
    frmQuorvanMain = nullptr;
}

// OK ends at the first association write the registry refuses (here a root deleted under its
// open handle): one box names that key, the options stored after the associations are not,
// and the dialog stays open until Cancel.
TEST_F(DialogInProcess, OkEndsAtTheFirstAssociationThatCannotBeWritten)
{
    const char kRoot[] = "Software\\QvTest\\QuorvanInprocClasses";
    HKEY parent = nullptr, gone = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kRoot, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &parent, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegCreateKeyExA(parent, "gone", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &gone, nullptr), ERROR_SUCCESS);
    ASSERT_EQ(RegDeleteKeyA(parent, "gone"), ERROR_SUCCESS);
    SetAssociationRoot(gone);
    std::vector<formstest::SeenBox> seen;
    {
        TfrmQuorvanMain form;
        frmQuorvanMain = &form;
        formstest::Pump();
        ASSERT_TRUE(form.sbTar.Enabled());   // TAR32.DLL lies beside the program
        form.sbTar.Click();
        ASSERT_TRUE(form.cbFolderDrop.Enabled());
        form.cbFolderDrop.Click();
        form.cbOpenFolder.Click();
        seen = RefusedOkThenCancel(form);
        frmQuorvanMain = nullptr;
    }
    SetAssociationRoot(nullptr);
    RegCloseKey(gone);
    RegCloseKey(parent);
    RegDeleteTreeA(HKEY_CURRENT_USER, kRoot);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "関連付けの書き込み - Quorvan");
    EXPECT_EQ(seen[0].text, "次の関連付けを書き込めませんでした。管理者権限が必要です。\n\nQuorvanArchive.Lzh");
    // The step before the associations ran, the one after them did not.
    const auto stored = [](const char* key, const char* name) {
        DWORD value = 0, size = sizeof value;
        EXPECT_EQ(RegGetValueA(HKEY_CURRENT_USER, key, name, RRF_RT_REG_DWORD, nullptr, &value, &size), ERROR_SUCCESS)
            << name;
        return value;
    };
    EXPECT_EQ(stored("Software\\Velkor\\Quorvan\\Output", "OpenFolder"), 0u);
    EXPECT_EQ(stored("Software\\Velkor\\Quorvan\\FilePack", "FolderDrop"), 0u);
}

// A release that the registry refuses ends OK the same way: .lzh names this program's type
// but may only be read; UNLHA32.DLL is missing, so its button is up, and the TAR button's
// claim, which comes after it, is not written.
TEST_F(DialogInProcess, ARefusedReleaseEndsOk)
{
    const char kRoot[] = "Software\\QvTest\\QuorvanInprocReleases";
    RegDeleteTreeA(HKEY_CURRENT_USER, kRoot);
    HKEY root = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kRoot, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &root, nullptr),
              ERROR_SUCCESS);
    ASSERT_TRUE(qvtest::WriteDefaultValue(root, ".lzh", "QuorvanArchive.Lzh"));
    ASSERT_TRUE(qvtest::DenyWritesTo(root, ".lzh"));
    SetAssociationRoot(root);
    std::vector<formstest::SeenBox> seen;
    {
        TfrmQuorvanMain form;
        frmQuorvanMain = &form;
        formstest::Pump();
        ASSERT_FALSE(form.sbLzh.Down());
        ASSERT_TRUE(form.sbTar.Enabled());
        form.sbTar.Click();
        seen = RefusedOkThenCancel(form);
        frmQuorvanMain = nullptr;
    }
    SetAssociationRoot(nullptr);
    const std::string lzh = qvtest::ReadDefaultValue(root, ".lzh");
    const bool tar = qvtest::KeyExists(root, ".tar");
    const std::string record = qvtest::ReadDefaultValue(root, "QuorvanArchive.Ish");
    RegCloseKey(root);
    RegDeleteTreeA(HKEY_CURRENT_USER, kRoot);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "関連付けの書き込み - Quorvan");
    EXPECT_EQ(seen[0].text, "次の関連付けを書き込めませんでした。管理者権限が必要です。\n\n.lzh");
    EXPECT_EQ(lzh, "QuorvanArchive.Lzh");
    EXPECT_EQ(record, "Archive file (ISH)");   // the records come before the extensions
    EXPECT_FALSE(tar);
}

}  // namespace
