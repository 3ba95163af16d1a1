// The small dialog that assigns the destination folder to one of the three shortcut buttons.
#pragma once
#include "forms.h"

class TfrmFolderConfig : public forms::TForm {
public:
    TfrmFolderConfig();
};

extern TfrmFolderConfig* frmFolderConfig;
