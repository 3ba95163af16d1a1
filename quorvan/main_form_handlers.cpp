// Handlers of the dialog as a whole: showing, drops, the window drag, help, OK and Cancel.
#include "main_form.h"

using namespace forms;

void TfrmQuorvanMain::frmQuorvanMainShow(TObject*) {}

void TfrmQuorvanMain::WMDropFiles(TMessage& message) { message.Result = 0; }

void TfrmQuorvanMain::sbExpbtnClick(TObject*) { AssocChanged = true; }

void TfrmQuorvanMain::FormMouseDown(TObject*, TMouseButton, TShiftState, int, int) {}

void TfrmQuorvanMain::btnHelpClick(TObject*) {}

void TfrmQuorvanMain::btnOKClick(TObject*)
{
    SaveOptions();
    Close();
}

void TfrmQuorvanMain::btnCancelClick(TObject*) { Close(); }
