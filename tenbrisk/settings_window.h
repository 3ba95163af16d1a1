// The settings window `frmTenbriskMain` (unit BRISKUNIT): the main window of a start without
// paths. It shows the installed libraries, the archive folder, the format and level and the
// packing options, saves them with OK, and packs what is dropped onto it with its current,
// possibly unsaved state.
#pragma once
#include <array>
#include "format_table.h"
#include "forms.h"
#include "job.h"

class StoredValues;

class TfrmTenbriskMain : public forms::TForm {
public:
    // Left column: the archive folder.
    forms::TLabel Label1{this};
    forms::TDriveComboBox DrvCB{this};
    forms::TDirectoryListBox DirLB{this};
    forms::TButton btnDesktopDir{this};
    forms::TButton btnProgramDir{this};
    forms::TButton btnTempDir{this};
    forms::TButton btnMyDocDir{this};
    // Right column: the libraries, OK and Cancel.
    forms::TGroupBox GroupBox1{this};
    forms::TLabel Label3{&GroupBox1};
    forms::TLabel labUNLHAVER{&GroupBox1};
    forms::TLabel Label2{&GroupBox1};
    forms::TLabel labZIP32JVER{&GroupBox1};
    forms::TLabel Label5{&GroupBox1};
    forms::TLabel labZIP32VER{&GroupBox1};
    forms::TLabel Label7{&GroupBox1};
    forms::TLabel labCAB32VER{&GroupBox1};
    forms::TLabel Label8{&GroupBox1};
    forms::TLabel labTAR32VER{&GroupBox1};
    forms::TLabel labBZ2LIB_FN{&GroupBox1};
    forms::TLabel labBZ2LIBVER{&GroupBox1};
    forms::TLabel Label6{&GroupBox1};
    forms::TLabel labBGA32VER{&GroupBox1};
    forms::TLabel Label10{&GroupBox1};
    forms::TLabel labJACK32VER{&GroupBox1};
    forms::TButton btnOK{this};
    forms::TButton btnCancel{this};
    // Below: the options, the level scale and the format buttons.
    forms::TCheckBox cbOpenArcFolder{this};
    forms::TCheckBox cbPackSameDir{this};
    forms::TCheckBox cbDosName{this};
    forms::TCheckBox cbPasswd{this};
    forms::TCheckBox cbMakeSFX{this};
    forms::TCheckBox cbMltVol{this};
    forms::TLabel lbMltVol{this};
    forms::TMaskEdit meMltVol{this};
    forms::TLabel Label4{this};
    forms::TTrackBar tbExpLevel{this};
    forms::TPanel PackExpName{this};
    forms::TLabel Label9{this};
    forms::TSpeedButton sbLzh{this};
    forms::TSpeedButton sbZip{this};
    forms::TSpeedButton sbCab{this};
    forms::TSpeedButton sbTar{this};
    forms::TSpeedButton sbBz2{this};
    forms::TSpeedButton sbGza{this};
    forms::TSpeedButton sbBza{this};
    forms::TSpeedButton sbJak{this};
    forms::TButton btnJakSet{this};
    forms::TButton btnHelp{this};

    TfrmTenbriskMain();

    void FormCreate(forms::TObject* Sender);
    void btnOKClick(forms::TObject* Sender);
    void btnCancelClick(forms::TObject* Sender);
    void btnDesktopDirClick(forms::TObject* Sender);
    void btnProgramDirClick(forms::TObject* Sender);
    void btnTempDirClick(forms::TObject* Sender);
    void btnMyDocDirClick(forms::TObject* Sender);
    void btnHelpClick(forms::TObject* Sender);
    void btnJakSetClick(forms::TObject* Sender);
    void cbSettingsClick(forms::TObject* Sender);
    void DirLBChange(forms::TObject* Sender);
    void FormMouseDown(forms::TObject* Sender, forms::TMouseButton Button, forms::TShiftState Shift, int X, int Y);
    void sbExpClick(forms::TObject* Sender);
    void tbExpLevelChange(forms::TObject* Sender);
    void cbMakeSFXClick(forms::TObject* Sender);
    void cbMltVolClick(forms::TObject* Sender);
    void meMltVolChange(forms::TObject* Sender);
    void DragAndDrop(forms::TObject* Sender);

protected:
    void Dispatch(forms::TMessage& message) override;

private:
    // Creation steps.
    int DetectPackLibraries();
    void DecodeStoredFormat();
    void LoadPackOptions(forms::TRegistry& registry, StoredValues& stored);
    void TakeFolder(const std::string& folder);
    // A format button that is disabled is also released.
    void DisableFormatButton(forms::TSpeedButton& button);
    void SetArchiveFolderBoxes(bool enabled);
    // The folder buttons: each disables itself and enables the other three.
    void UseFolderButton(forms::TButton& pressed, const std::string& folder, const std::string& name);
    void WMDropFiles(HDROP drop);

    std::array<forms::TSpeedButton*, kFormatButtonCount> FormatButtons();
    // The first pressed format button, in the order of FormatButton.
    bool FirstPressed(FormatButton& button);

    HWND foregroundAtCreate_ = nullptr;
    bool rewritingVolume_ = false;
};

extern TfrmTenbriskMain* frmTenbriskMain;

// The binding context of this unit.
BindingContext& TenbriskMainContext();

extern const char kTenbriskMainCaption[];
