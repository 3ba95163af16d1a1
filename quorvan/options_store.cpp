// The registry option store under HKEY_CURRENT_USER\Software\Velkor\Quorvan.
#include "main_form.h"

void TfrmQuorvanMain::LoadOptions(forms::TRegistry&) {}

void TfrmQuorvanMain::SaveOptions()
{
    if (AssocChanged)
        WriteAssociations();
}
