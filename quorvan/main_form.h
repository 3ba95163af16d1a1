// QUORVAN.EXE's main form: the settings dialog of an interactive start, and the form whose
// creation runs a command-line start to its end before any window is shown.
#pragma once
#include <string>
#include <vector>
#include "association_tables.h"
#include "forms.h"
#include "job.h"

// The binding context of the main-form unit: built before WinMain runs, alive until the
// program ends.
extern BindingContext QuorUnitContext;

class TfrmQuorvanMain : public forms::TForm {
public:
    TfrmQuorvanMain();

    // Destination, extraction options and dialog buttons, in the form's tab order.
    forms::TDriveComboBox DrvCB{this};
    forms::TDirectoryListBox DirLB{this};
    forms::TButton btnDesktopDir{this};
    forms::TButton btnProgramDir{this};
    forms::TButton btnTempDir{this};
    forms::TButton btnMyDocDir{this};
    forms::TButton btnUserDestDir1{this};
    forms::TButton btnUserDestDir2{this};
    forms::TButton btnUserDestDir3{this};
    forms::TCheckBox cbArchSameDir{this};
    forms::TCheckBox cbMakeFolder{this};
    forms::TCheckBox cbOpenFolder{this};
    forms::TCheckBox cbFileNumCut{this};
    forms::TCheckBox cbPackSameDir{this};
    forms::TCheckBox cbOpenArcFolder{this};
    forms::TButton btnFolderConfig{this};
    forms::TButton btnOK{this};
    forms::TButton btnCancel{this};
    forms::TButton btnForget{this};

    // Library rows: name label and version label per library.
    forms::TGroupBox GroupBox1{this};
    forms::TLabel Label3{&GroupBox1};
    forms::TLabel labUNLHAVER{&GroupBox1};
    forms::TLabel Label4{&GroupBox1};
    forms::TLabel labUNZIPVER{&GroupBox1};
    forms::TLabel Label5{&GroupBox1};
    forms::TLabel labZIP32JVER{&GroupBox1};
    forms::TLabel Label6{&GroupBox1};
    forms::TLabel labUNARJ32VER{&GroupBox1};
    forms::TLabel Label7{&GroupBox1};
    forms::TLabel labCAB32VER{&GroupBox1};
    forms::TLabel Label8{&GroupBox1};
    forms::TLabel labTAR32VER{&GroupBox1};
    forms::TLabel labBZ2LIB_FN{&GroupBox1};
    forms::TLabel labBZ2LIBVER{&GroupBox1};
    forms::TLabel Label11{&GroupBox1};
    forms::TLabel labBGA32VER{&GroupBox1};
    forms::TLabel Label9{&GroupBox1};
    forms::TLabel labUNRAR32VER{&GroupBox1};
    forms::TLabel labYZ1LIB_FN{&GroupBox1};
    forms::TLabel labYZ1VER{&GroupBox1};
    forms::TLabel Label14{&GroupBox1};
    forms::TLabel labJACK32VER{&GroupBox1};
    forms::TLabel Label10{&GroupBox1};
    forms::TLabel labISH32VER{&GroupBox1};
    forms::TLabel Label15{&GroupBox1};
    forms::TLabel labAISH32VER{&GroupBox1};
    forms::TLabel Label2{&GroupBox1};
    forms::TLabel labUNKANJVER{&GroupBox1};
    forms::TLabel Label12{&GroupBox1};
    forms::TLabel labFTP32VER{&GroupBox1};

    // Packing.
    forms::TCheckBox cbFolderDrop{this};
    forms::TGroupBox gbPack{this};
    forms::TPanel Panel3{&gbPack};
    forms::TRadioButton rbLh5{&gbPack};
    forms::TRadioButton rbLh6{&gbPack};
    forms::TRadioButton rbLh7{&gbPack};
    forms::TPanel Panel1{&gbPack};
    forms::TRadioButton rbZipSpeed{&gbPack};
    forms::TRadioButton rbZipNormal{&gbPack};
    forms::TRadioButton rbZipPack{&gbPack};
    forms::TCheckBox cbPasswd{&gbPack};
    forms::TPanel Panel2{&gbPack};
    forms::TRadioButton rbCabMSZIP{&gbPack};
    forms::TRadioButton rbCabLZX21{&gbPack};
    forms::TPanel Panel4{&gbPack};
    forms::TPanel Panel6{&Panel4};
    forms::TRadioButton rbTarTGZ{&gbPack};
    forms::TRadioButton rbTarBZ2{&gbPack};
    forms::TPanel Panel7{&gbPack};
    forms::TRadioButton rbGza{&gbPack};
    forms::TRadioButton rbBza{&gbPack};
    forms::TPanel Panel5{&gbPack};
    forms::TRadioButton rbTenbrisk{&gbPack};
    forms::TCheckBox cbDosName{&gbPack};

    // Text conversion.
    forms::TGroupBox gbTextConv{this};
    forms::TGroupBox GroupBox4{&gbTextConv};
    forms::TRadioButton rbSJIS{&GroupBox4};
    forms::TRadioButton rbJIS{&GroupBox4};
    forms::TRadioButton rbEUC{&GroupBox4};
    forms::TGroupBox GroupBox5{&gbTextConv};
    forms::TRadioButton rbCRLF{&GroupBox5};
    forms::TRadioButton rbCR{&GroupBox5};
    forms::TRadioButton rbLF{&GroupBox5};
    forms::TCheckBox cbNotepad{&gbTextConv};

    forms::TMaskEdit medPasswd{this};
    forms::TButton btnHelp{this};

    // Controls that take no focus.
    forms::TLabel Label1{this};
    forms::TLabel labPasswd{this};
    forms::TLabel Label13{this};
    forms::TSpeedButton sbLzh{this};
    forms::TSpeedButton sbZip{this};
    forms::TSpeedButton sbArj{this};
    forms::TSpeedButton sbCab{this};
    forms::TSpeedButton sbTar{this};
    forms::TSpeedButton sbBga{this};
    forms::TSpeedButton sbRar{this};
    forms::TSpeedButton sbYz1{this};
    forms::TSpeedButton sbJak{this};
    forms::TSpeedButton sbIsh{this};

    // An association button was clicked since the start.
    bool AssocChanged = false;
    // DestArcDir came from the registry; while false it follows every change of DestDir.
    bool DestArcDirSet = false;

    // Start-up (the form's creation event).
    void FormCreate(forms::TObject* Sender);
    // A value that LoadOptions will read, stored with another type than that read expects, is
    // shown with the class library's error and deleted, so that LoadOptions takes it as
    // missing: its rule for a missing value writes the default with the right type (or leaves
    // the value absent where that is the default). A value the start does not read is left as
    // it is. True when a value was replaced.
    bool ReplaceWronglyTypedValues(forms::TRegistry& registry);
    void LoadOptions(forms::TRegistry& registry);
    // The saving steps of OK: the Output key and the install root, the associations when a
    // button was toggled, then the packing and text keys and the position. An association
    // write the registry refuses ends the saving there; the result names its key (empty when
    // everything was saved). An option write it refuses raises the registry's error, which
    // ends the saving as well.
    std::string SaveOptions();
    [[noreturn]] void ProcessCommandLine(const std::vector<std::string>& arguments);

    // Library report and associations.
    int DetectArchiverDlls(forms::TRegistry& classes);
    void WarnNoLibraries();
    // Enables and presses the association buttons of the types whose libraries were found.
    void ProbeAssociations(forms::TRegistry& classes, const std::vector<quorvan::ArchiveType>& present);
    // The association step of OK: the key of the write the registry refused, or empty.
    std::string WriteAssociations();
    void WarnAssociationNotWritten(const std::string& key);
    forms::TSpeedButton& AssociationButton(quorvan::ArchiveType type);

    // Event handlers.
    void frmQuorvanMainShow(forms::TObject* Sender);
    void cbArchSameDirClick(forms::TObject* Sender);
    void cbMakeFolderClick(forms::TObject* Sender);
    void cbFileNumCutClick(forms::TObject* Sender);
    void cbOpenFolderClick(forms::TObject* Sender);
    void medPasswdChange(forms::TObject* Sender);
    void cbFolderDropClick(forms::TObject* Sender);
    void cbOpenArcFolderClick(forms::TObject* Sender);
    void cbPackSameDirClick(forms::TObject* Sender);
    void cbFileExpClick(forms::TObject* Sender);
    void cbTxtFileClick(forms::TObject* Sender);
    void sbExpbtnClick(forms::TObject* Sender);
    void FormMouseDown(forms::TObject* Sender, forms::TMouseButton Button, forms::TShiftState Shift,
                       int X, int Y);
    void btnHelpClick(forms::TObject* Sender);
    void btnOKClick(forms::TObject* Sender);
    void btnCancelClick(forms::TObject* Sender);
    void btnForgetClick(forms::TObject* Sender);
    void DirLBChange(forms::TObject* Sender);
    void btnDesktopDirClick(forms::TObject* Sender);
    void btnProgramDirClick(forms::TObject* Sender);
    void btnTempDirClick(forms::TObject* Sender);
    void btnMyDocDirClick(forms::TObject* Sender);
    void btnUserDestDir1Click(forms::TObject* Sender);
    void btnUserDestDir2Click(forms::TObject* Sender);
    void btnUserDestDir3Click(forms::TObject* Sender);
    void btnFolderConfigClick(forms::TObject* Sender);

protected:
    void Dispatch(forms::TMessage& message) override;

private:
    // The steps of LoadOptions.
    void LoadExtraction(forms::TRegistry& registry);
    void LoadUserValues(forms::TRegistry& registry);
    void LoadUserFolders(forms::TRegistry& registry);
    void LoadDestination(forms::TRegistry& registry);
    void LoadPacking(forms::TRegistry& registry);
    void LoadTextConversion(forms::TRegistry& registry);
    void WMDropFiles(forms::TMessage& message);
    // The seven shortcut buttons' common steps; `systemButton` is disabled afterwards (null
    // for the user buttons).
    void UseShortcutFolder(const std::string& folder, const char* messagePrefix, forms::TButton* systemButton);
    void UseUserFolder(int number);
    void Layout();
    void AttachHandlers();

    int libraryCount_ = 0;
};

extern TfrmQuorvanMain* frmQuorvanMain;

// The root under which OK writes the associations: HKEY_CLASSES_ROOT, or for a test a key of
// its own (null puts HKEY_CLASSES_ROOT back).
void SetAssociationRoot(HKEY root);
