// A sample form with every kind of control of the layer, with Japanese texts.
#pragma once
#include "forms.h"

// The controls are members built with the form as their owner, except six that take gbPack.
// Members are built in declaration order, so gbPack is declared ahead of those six and already
// exists when they take its address. They are also destroyed in reverse order, so gbPack outlives
// them. Keep this order when adding or moving grouped controls.
class TfrmSample : public forms::TForm {
public:
    forms::TLabel Label1{this};
    forms::TDriveComboBox DrvCB{this};
    forms::TDirectoryListBox DirLB{this};
    forms::TButton btnDesktopDir{this};
    forms::TButton btnTempDir{this};
    forms::TCheckBox cbMakeFolder{this};
    forms::TCheckBox cbOpenFolder{this};
    forms::TLabel labPasswd{this};
    forms::TMaskEdit medPasswd{this};
    forms::TGroupBox gbPack{this};
    forms::TPanel Panel3{&gbPack};
    forms::TRadioButton rbLh5{&gbPack};
    forms::TRadioButton rbLh6{&gbPack};
    forms::TPanel Panel1{&gbPack};
    forms::TRadioButton rbZipSpeed{&gbPack};
    forms::TRadioButton rbZipNormal{&gbPack};
    forms::TLabel labFormat{this};
    forms::TSpeedButton sbLzh{this};
    forms::TSpeedButton sbZip{this};
    forms::TSpeedButton sbCab{this};
    forms::TTrackBar tbExpLevel{this};
    forms::TPanel PackExpName{this};
    forms::TCheckBox cbMltVol{this};
    forms::TMaskEdit meMltVol{this};
    forms::TLabel labFolder{this};
    forms::TEdit edFolderName{this};
    forms::TLabel labFTP32{this};
    forms::TButton btnOK{this};
    forms::TButton btnCancel{this};

    TfrmSample();
};
