// The destination controls: the folder list, the drive box and the seven shortcut buttons.
// Every change of the destination moves the archive destination along (unless the stored
// options gave it a folder of its own) and shows the destination in the application title.
// A folder on a CD-ROM drive is never taken.
#include "destination.h"
#include "folder_config.h"
#include "folder_probe.h"
#include "main_form.h"

using namespace forms;

namespace {

const char kShellFoldersKey[] = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders\\";
const char kOutputKey[] = "\\Software\\Velkor\\Quorvan\\Output\\";
const char kCdromRefused[] = "CD-ROMドライブは解凍先に指定できません。\n直前の設定に解凍先設定を変更します。";

// A text value; empty when the key does not open or the value is missing.
std::string ReadValue(HKEY root, const char* key, const char* name)
{
    TRegistry registry;
    registry.SetRootKey(root);
    return registry.OpenKey(key, true) ? registry.ReadString(name) : std::string();
}

// The folder of a user shortcut button; empty when the value is missing. A value stored with
// another type than text is shown with the class library's error and taken out, and reads as
// a missing one.
std::string ReadUserFolder(const std::string& name)
{
    TRegistry registry;
    if (!registry.OpenKey(kOutputKey, true))
        return std::string();
    try {
        return registry.ReadString(name);
    } catch (const ERegistryException& e) {
        Application.ShowException(e);
        registry.DeleteValue(name);
        return std::string();
    }
}

// Moves the list; a folder it cannot show leaves it where it is. False then.
bool MoveList(TDirectoryListBox& list, const std::string& folder)
{
    try {
        list.SetDirectory(folder);
        return true;
    } catch (const EInOutError&) {
        return false;
    }
}

void FollowDestination(TfrmQuorvanMain& form, const std::string& folder)
{
    ChooseDestination(QuorUnitContext, folder, !form.DestArcDirSet);
    Application.SetTitle("Quorvan ->" + folder);
}

}  // namespace

void TfrmQuorvanMain::DirLBChange(TObject*)
{
    // A destination in force on a CD-ROM drive gives way to the Desktop, without a word.
    if (IsOnCdrom(ShownDestinations(QuorUnitContext).DestDir)) {
        const std::string desktop = DesktopFolder();
        ChooseDestination(QuorUnitContext, desktop, false);
        MoveList(DirLB, desktop);
    }
    if (IsOnCdrom(DirLB.Directory())) {
        ShowMessage(kCdromRefused);
        MoveList(DirLB, ShownDestinations(QuorUnitContext).DestDir);
        return;
    }
    FollowDestination(*this, DirLB.Directory());
}

void TfrmQuorvanMain::UseShortcutFolder(const std::string& folder, const char* messagePrefix, TButton* systemButton)
{
    bool moved = false;
    if (FolderCanBeListed(folder)) {
        ChooseDestination(QuorUnitContext, folder, false);
        moved = MoveList(DirLB, folder);
    }
    if (!moved)
        ShowMessage(messagePrefix + folder + ")が開けませんでした。");
    FollowDestination(*this, DirLB.Directory());
    for (TButton* b : {&btnDesktopDir, &btnProgramDir, &btnTempDir, &btnMyDocDir})
        b->SetEnabled(b != systemButton);
}

void TfrmQuorvanMain::btnDesktopDirClick(TObject*)
{
    UseShortcutFolder(DesktopFolder(), "「デスクトップ」のフォルダ(", &btnDesktopDir);
}

void TfrmQuorvanMain::btnProgramDirClick(TObject*)
{
    UseShortcutFolder(ProgramFilesFolder(), "「Program Files」のフォルダ(", &btnProgramDir);
}

void TfrmQuorvanMain::btnTempDirClick(TObject*)
{
    UseShortcutFolder(TempFolder(), "「TEMP」のフォルダ(", &btnTempDir);
}

void TfrmQuorvanMain::btnMyDocDirClick(TObject*)
{
    UseShortcutFolder(ReadValue(HKEY_CURRENT_USER, kShellFoldersKey, "Personal"), "「My Documents」のフォルダ(",
                      &btnMyDocDir);
}

void TfrmQuorvanMain::UseUserFolder(int number)
{
    static const char* const kPrefixes[] = {"ユーザー設定１のフォルダ(", "ユーザー設定２のフォルダ(",
                                            "ユーザー設定３のフォルダ("};
    UseShortcutFolder(ReadUserFolder("UserDestDir" + std::to_string(number)), kPrefixes[number - 1], nullptr);
}

void TfrmQuorvanMain::btnUserDestDir1Click(TObject*) { UseUserFolder(1); }
void TfrmQuorvanMain::btnUserDestDir2Click(TObject*) { UseUserFolder(2); }
void TfrmQuorvanMain::btnUserDestDir3Click(TObject*) { UseUserFolder(3); }

void TfrmQuorvanMain::btnFolderConfigClick(TObject*)
{
    frmFolderConfig->edFolderName.SetText(DirLB.Directory());
    frmFolderConfig->ShowModal();
}
