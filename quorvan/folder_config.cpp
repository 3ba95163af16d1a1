/*
 * Lets the user assign the folder shown in edFolderName to one of three shortcut slots. Picking a
 * radio button enables OK. OK writes the folder to that slot's registry value and enables the
 * matching destination button on the main form. The edit is read-only and disabled, so whoever
 * shows the dialog must fill it. After OK the choice is cleared and OK is disabled again, so each
 * showing starts with no slot picked.
 */
#include "folder_config.h"
#include "main_form.h"

using namespace forms;

TfrmFolderConfig* frmFolderConfig = nullptr;

TfrmFolderConfig::TfrmFolderConfig()
{
    SetCaption("出力先の詳細設定");
    SetClientSize(359, 101);
    SetBorderStyle(TFormBorderStyle::bsDialog);
    SetBorderIcons(true, false, false);
    SetPosition(TPosition::poScreenCenter);
    SetFont("ＭＳ Ｐゴシック", 12);

    Label1.SetAutoSize(false);
    Label1.SetBounds(8, 12, 42, 12);
    Label1.SetCaption("出力先：");
    edFolderName.SetBounds(56, 8, 297, 20);
    edFolderName.SetReadOnly(true);
    edFolderName.SetColor(clMenu);
    edFolderName.SetEnabled(false);
    GroupBox1.SetBounds(8, 32, 345, 41);
    GroupBox1.SetCaption("ショートカット設定");
    rbButton1.SetBounds(8, 16, 105, 17);
    rbButton1.SetCaption("ボタン[&1] に設定");
    rbButton2.SetBounds(120, 16, 105, 17);
    rbButton2.SetCaption("ボタン[&2] に設定");
    rbButton3.SetBounds(232, 16, 105, 17);
    rbButton3.SetCaption("ボタン[&3] に設定");
    btnOk.SetBounds(200, 80, 75, 17);
    btnOk.SetCaption("OK");
    // OK starts disabled so the dialog cannot be confirmed before a slot is chosen; rbButtonClick
    // is what turns it on.
    btnOk.SetEnabled(false);
    btnOk.SetDefault(true);
    btnCancel.SetBounds(280, 80, 75, 17);
    btnCancel.SetCaption("Cancel");
    btnCancel.SetCancel(true);

    for (TRadioButton* rb : {&rbButton1, &rbButton2, &rbButton3})
        rb->OnClick = Bind(this, &TfrmFolderConfig::rbButtonClick);
    btnOk.OnClick = Bind(this, &TfrmFolderConfig::btnOkClick);
    btnCancel.OnClick = Bind(this, &TfrmFolderConfig::btnCancelClick);
    DoCreate();
}

void TfrmFolderConfig::rbButtonClick(TObject*) { btnOk.SetEnabled(true); }

void TfrmFolderConfig::btnOkClick(TObject*)
{
    TRadioButton* radios[] = {&rbButton1, &rbButton2, &rbButton3};
    // buttons[i] pairs with radios[i], and i also names the value: rbButton2 checked gives i = 1,
    // value "UserDestDir2" and btnUserDestDir2 enabled.
    TButton* buttons[] = {&frmQuorvanMain->btnUserDestDir1, &frmQuorvanMain->btnUserDestDir2,
                          &frmQuorvanMain->btnUserDestDir3};
    for (int i = 0; i < 3; ++i) {
        if (!radios[i]->Checked())
            continue;
        TRegistry registry;
        // The true argument lets OpenKey create the key when it is absent.
        if (registry.OpenKey("\\Software\\Velkor\\Quorvan\\Output\\", true))
            registry.WriteString("UserDestDir" + std::to_string(i + 1), edFolderName.Text());
        buttons[i]->SetEnabled(true);
        // The radios share GroupBox1, so at most one is checked and the first match ends the
        // search.
        break;
    }
    // Clearing the radios and disabling OK afterwards makes the next showing require a fresh
    // choice.
    for (TRadioButton* rb : radios)
        rb->SetChecked(false);
    btnOk.SetEnabled(false);
    Close();
}

void TfrmFolderConfig::btnCancelClick(TObject*) { Close(); }
