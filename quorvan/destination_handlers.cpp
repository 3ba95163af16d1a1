// The destination controls: the folder list, the drive box and the shortcut buttons.
#include "main_form.h"

using namespace forms;

void TfrmQuorvanMain::DirLBChange(TObject*)
{
    JobState& state = QuorUnitContext.State;
    state.DestDir = DirLB.Directory();
    if (!DestArcDirSet)
        state.DestArcDir = state.DestDir;
    Application.SetTitle("Quorvan ->" + state.DestDir);
}

void TfrmQuorvanMain::btnDesktopDirClick(TObject*) {}
void TfrmQuorvanMain::btnProgramDirClick(TObject*) {}
void TfrmQuorvanMain::btnTempDirClick(TObject*) {}
void TfrmQuorvanMain::btnMyDocDirClick(TObject*) {}
void TfrmQuorvanMain::btnUserDestDir1Click(TObject*) {}
void TfrmQuorvanMain::btnUserDestDir2Click(TObject*) {}
void TfrmQuorvanMain::btnUserDestDir3Click(TObject*) {}
void TfrmQuorvanMain::btnFolderConfigClick(TObject*) {}
