// The library version report of an interactive start.
#include "main_form.h"

int TfrmQuorvanMain::DetectArchiverDlls(forms::TRegistry& classes)
{
    ProbeAssociations(classes);
    return 0;
}

void TfrmQuorvanMain::WarnNoLibraries() {}
