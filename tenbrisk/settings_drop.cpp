// The drop job of the settings window: the name question, then every dropped item into one
// archive with the window's current settings.
#include <windows.h>
#include <shellapi.h>
#include "archive_name.h"
#include "archive_name_window.h"
#include "destination.h"
#include "packing_run.h"
#include "path_names.h"
#include "settings_window.h"

using namespace forms;

namespace {

// A dropped item at its full length, made full: a drop may name an item relative to this
// program's folder.
std::string DroppedItem(HDROP drop, UINT index) {
    const UINT length = DragQueryFileA(drop, index, nullptr, 0);
    std::string item(length + 1, '\0');
    item.resize(DragQueryFileA(drop, index, &item[0], length + 1));
    return FullPathOf(item).value_or(item);
}

}  // namespace

void TfrmTenbriskMain::WMDropFiles(HDROP drop) {
    BindingContext& context = TenbriskMainContext();
    JobOptions& options = context.Options;
    SetForegroundWindow(foregroundAtCreate_);
    const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    std::vector<std::string> items;
    for (UINT i = 0; i < count; ++i) items.push_back(DroppedItem(drop, i));
    const std::string first = items.empty() ? std::string() : items.front();

    options.NameMode = NameModeNormal;
    options.ArcBaseName = BaseNameOf(context, first);
    FormatButton button = FormatButton::Lzh;
    const bool anyPressed = FirstPressed(button);
    frmArchFileName->ShowProposal(options.PackSameDir ? DirOf(first) : context.State.DestArcDir, options.ArcBaseName,
                                  anyPressed ? ExtensionLabelOfButton(button)
                                             : frmArchFileName->labFreezeExpName.Caption());
    BringToFront();

    if (!sbJak.Down()) {
        for (;;) {
            if (frmArchFileName->ShowModal() != mrOk) {
                ShowMessage("圧縮をキャンセルしました。");
                DragFinish(drop);
                return;
            }
            options.ArcBaseName = frmArchFileName->edFileName.Text();
            if (CheckArchiveName(options.ArcBaseName)) break;
        }
    }
    {
        // The archive-folder rule moves the folder item by item and the finishers write where
        // it was left; the window's own folder comes back for OK and the next drop.
        const DestinationsKept kept(context);
        PackAllIntoOne(context, items);
    }
    DragFinish(drop);
    context.State.ErrorLog.Show();
}
