// QUORVAN.EXE's file associations under HKEY_CLASSES_ROOT.
#include "main_form.h"

void TfrmQuorvanMain::ProbeAssociations(forms::TRegistry&) {}

void TfrmQuorvanMain::WriteAssociations() {}

void TfrmQuorvanMain::btnForgetClick(forms::TObject*) { Close(); }
