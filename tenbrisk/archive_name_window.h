// The archive-name window `frmArchFileName` (unit BRISKUNI2): the main window of a start
// with paths, and the name question of a drop onto the settings window. Its binding context
// serves the command-line run with the settings read when the window was created.
#pragma once
#include "forms.h"
#include "job.h"

class StoredValues;

class TfrmArchFileName : public forms::TForm {
public:
    forms::TLabel Label3{this};
    forms::TLabel Label1{this};
    forms::TEdit edFolderName{this};
    forms::TLabel Label2{this};
    forms::TMaskEdit edFileName{this};
    forms::TLabel labFreezeExpName{this};
    forms::TButton btnOk{this};
    forms::TButton btnCancel{this};

    TfrmArchFileName();

    void FormCreate(forms::TObject* Sender);
    void btnOkClick(forms::TObject* Sender);
    void btnCancelClick(forms::TObject* Sender);
    void edFileNameChange(forms::TObject* Sender);

    // Fills the folder, the name and the extension of a question.
    void ShowProposal(const std::string& folder, const std::string& name, const std::string& extensionLabel);

private:
    void ReadPlacement(forms::TRegistry& registry, StoredValues& stored);
};

extern TfrmArchFileName* frmArchFileName;

// The binding context of this unit.
BindingContext& ArchFileNameContext();

// The window's caption (the window is found by it and by its process).
extern const char kArchFileNameCaption[];
