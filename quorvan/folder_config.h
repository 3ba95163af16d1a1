// The small dialog that assigns the folder list's current folder to one of the three user
// shortcut buttons of the settings dialog. The choice is stored at once.
#pragma once
#include "forms.h"

class TfrmFolderConfig : public forms::TForm {
public:
    TfrmFolderConfig();

    forms::TLabel Label1{this};
    forms::TEdit edFolderName{this};
    forms::TGroupBox GroupBox1{this};
    forms::TRadioButton rbButton1{&GroupBox1};
    forms::TRadioButton rbButton2{&GroupBox1};
    forms::TRadioButton rbButton3{&GroupBox1};
    forms::TButton btnOk{this};
    forms::TButton btnCancel{this};

    void rbButtonClick(forms::TObject* Sender);
    void btnOkClick(forms::TObject* Sender);
    void btnCancelClick(forms::TObject* Sender);
};

extern TfrmFolderConfig* frmFolderConfig;
