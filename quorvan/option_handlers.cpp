// Handlers of the option controls: each copies its control's state into the binding
// context at once (drops use it without OK) and shows, hides or enables what depends on it.
// Start-up code sets the controls the same way, so these effects are part of loading.
#include <initializer_list>
#include "archiver_dlls.h"
#include "main_form.h"
#include "password_store.h"

using namespace forms;

void TfrmQuorvanMain::cbArchSameDirClick(TObject*)
{
    const bool same = cbArchSameDir.Checked();
    QuorUnitContext.Options.SamePlace = same;
    for (TControl* c : std::initializer_list<TControl*>{&DrvCB, &DirLB}) {
        c->SetEnabled(!same);
        c->SetColor(same ? clBtnFace : clWindow);
    }
}

void TfrmQuorvanMain::cbMakeFolderClick(TObject*)
{
    QuorUnitContext.State.MakeDir = cbMakeFolder.Checked();
    if (cbMakeFolder.Checked()) {
        cbFileNumCut.Show();
        return;
    }
    QuorUnitContext.State.FileNumCut = false;
    cbFileNumCut.SetChecked(false);
    cbFileNumCut.Hide();
}

void TfrmQuorvanMain::cbFileNumCutClick(TObject*) { QuorUnitContext.State.FileNumCut = cbFileNumCut.Checked(); }

void TfrmQuorvanMain::cbOpenFolderClick(TObject*) { QuorUnitContext.State.OpenFolder = cbOpenFolder.Checked(); }

// A password that would split the library command is refused: the dialog says so, and the
// edit goes back to the password in force (a stored one is dropped without a word).
void TfrmQuorvanMain::medPasswdChange(TObject*)
{
    std::string& password = QuorUnitContext.State.Password;
    const std::string text = medPasswd.Text();
    if (PasswordFitsCommand(text)) {
        password = text;
        return;
    }
    if (Visible())
        Application.MessageBox("パスワードに空白と「\"」は使えません。", "", MB_OK | MB_ICONWARNING);
    medPasswd.SetText(password);
}

void TfrmQuorvanMain::cbFolderDropClick(TObject*)
{
    const bool drop = cbFolderDrop.Checked();
    QuorUnitContext.Options.FolderDrop = drop;
    for (TControl* c : std::initializer_list<TControl*>{&cbOpenArcFolder, &cbPackSameDir}) {
        c->SetVisible(drop);
        c->SetEnabled(drop);
    }
}

void TfrmQuorvanMain::cbOpenArcFolderClick(TObject*)
{
    QuorUnitContext.Options.OpenArcFolder = cbOpenArcFolder.Checked();
}

void TfrmQuorvanMain::cbPackSameDirClick(TObject*) { QuorUnitContext.Options.PackSameDir = cbPackSameDir.Checked(); }

void TfrmQuorvanMain::cbFileExpClick(TObject*)
{
    JobOptions& options = QuorUnitContext.Options;
    const std::pair<TRadioButton*, int> radios[] = {
        {&rbLh5, 5},       {&rbLh6, 6},        {&rbLh7, 7},       {&rbZipSpeed, 11}, {&rbZipNormal, 16},
        {&rbZipPack, 19},  {&rbCabMSZIP, 20},  {&rbCabLZX21, 21}, {&rbTarTGZ, 46},   {&rbTarBZ2, 59},
        {&rbGza, 69},      {&rbBza, 79},
    };
    bool found = false;
    for (const auto& [radio, code] : radios) {
        if (radio->Checked()) {
            options.PackFileExp = code;
            found = true;
            break;
        }
    }
    if (!found)
        rbTenbrisk.SetChecked(true);

    const int code = options.PackFileExp;
    if (code >= 11 && code <= 19) {
        if (ZcryptDllPresent() || Zip32DllPresent()) {
            cbPasswd.SetEnabled(true);
            options.ZipPw = cbPasswd.Checked();
        }
    } else {
        cbPasswd.SetEnabled(false);
        cbPasswd.SetChecked(false);
        options.ZipPw = false;
    }
    if (code >= 1 && code <= 29) {
        cbDosName.SetEnabled(true);
        options.DosName = cbDosName.Checked();
    } else {
        cbDosName.SetEnabled(false);
        cbDosName.SetChecked(false);
        options.DosName = false;
    }
    if (!rbLh5.Enabled() && !rbZipSpeed.Enabled() && !rbCabMSZIP.Enabled()) {
        options.DosName = false;
        cbDosName.SetEnabled(false);
    }
    if (!rbCabMSZIP.Checked() && !rbCabLZX21.Checked() && !rbTenbrisk.Checked())
        options.MultiVolume = 0;
}

void TfrmQuorvanMain::cbTxtFileClick(TObject*)
{
    JobState& state = QuorUnitContext.State;
    const TRadioButton* charCodes[] = {&rbSJIS, &rbJIS, &rbEUC};
    const TRadioButton* enterCodes[] = {&rbCRLF, &rbCR, &rbLF};
    for (int i = 0; i < 3; ++i) {
        if (charCodes[i]->Checked())
            state.CharCode = i;
        if (enterCodes[i]->Checked())
            state.EnterCode = i;
    }
    state.RunNotepad = cbNotepad.Checked();
}
