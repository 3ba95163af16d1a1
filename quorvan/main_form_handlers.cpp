// Handlers of the dialog as a whole: showing, drops, the window drag, help, OK and Cancel.
#include <windows.h>
#include <shellapi.h>
#include "destination.h"
#include "dispatch.h"
#include "folder_probe.h"
#include "main_form.h"
#include "path_names.h"

using namespace forms;

namespace {

bool CanBeRead(const std::string& path)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

// The dropped item's whole path, however long (a fixed buffer would cut it and could name
// another file), made full: a drop may name an item relative to this program's folder.
std::string DroppedPath(HDROP drop, UINT index)
{
    const UINT length = DragQueryFileA(drop, index, nullptr, 0);
    std::string path(length + 1, '\0');
    const UINT got = DragQueryFileA(drop, index, &path[0], length + 1);
    path.resize(got);
    return FullPathOf(path).value_or(path);
}

}  // namespace

void TfrmQuorvanMain::frmQuorvanMainShow(TObject*) { DragAcceptFiles(Handle(), TRUE); }

// Each item with the settings the dialog shows now; the destination a rule changed for one
// item is put back before the next, so a drop never moves the chosen destination.
void TfrmQuorvanMain::WMDropFiles(TMessage& message)
{
    HDROP drop = reinterpret_cast<HDROP>(message.WParam);
    JobState& state = QuorUnitContext.State;
    const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        const DestinationsKept kept(QuorUnitContext);
        ProcessPath(QuorUnitContext, DroppedPath(drop, i));
    }
    DragFinish(drop);
    state.ErrorLog.Show();
    message.Result = 0;
}

void TfrmQuorvanMain::sbExpbtnClick(TObject*) { AssocChanged = true; }

void TfrmQuorvanMain::FormMouseDown(TObject*, TMouseButton, TShiftState Shift, int, int)
{
    if (!Shift.Contains(ssLeft) || Shift.Contains(ssDouble) || WindowState() != TWindowState::wsNormal)
        return;
    ReleaseCapture();
    SendMessageA(Handle(), WM_SYSCOMMAND, 0xF012, 0);
}

void TfrmQuorvanMain::btnHelpClick(TObject*)
{
    const std::string folder = ProgramFolder();
    const std::string help = folder + "\\QUORVAN.HLP";
    if (CanBeRead(help)) {
        StartWithPath("winhlp32", help);
        return;
    }
    const std::string readme = folder + "\\..\\ReadMe.TXT";
    if (CanBeRead(readme)) {
        StartWithPath(QuorUnitContext.Options.TextEditorProg, readme);
        return;
    }
    btnHelp.SetEnabled(false);
    Application.MessageBox("Velkor のオンラインマニュアル ReadMe.txt がQuorvanの導入されているフォルダの中に見つかりませんでした。\n"
                           "このヘルプボタンは一時的に無効化されます。",
                           "Quorvanのオンラインマニュアルが見つかりません", MB_OK | MB_ICONINFORMATION);
}

// A refused write ends OK with the dialog open, so that Cancel or another OK follows: an
// association with its warning here, an option with the registry's error, which leaves this
// handler for the class library's exception box.
void TfrmQuorvanMain::btnOKClick(TObject*)
{
    const std::string refused = SaveOptions();
    if (!refused.empty()) {
        WarnAssociationNotWritten(refused);
        return;
    }
    Close();
}

void TfrmQuorvanMain::btnCancelClick(TObject*) { Close(); }
