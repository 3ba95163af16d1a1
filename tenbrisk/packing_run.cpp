#include "packing_run.h"
#include "batch_finish.h"
#include "forms.h"
#include "job.h"
#include "pack_format.h"
#include "packers.h"

namespace {

std::string PackFailureText(const BindingContext& context, const std::string& archivePath) {
    if (DecodePackFormat(context.Options.PackFileExp).kind == PackKind::JackSplit)
        return "ファイルを分割できませんでした。\n必要なDLLが導入されているかを確かめてください。";
    return "アーカイブ " + archivePath + " を作成できませんでした。\n必要なDLLが導入されているかを確かめてください。";
}

}  // namespace

void PackAllIntoOne(BindingContext& context, const std::vector<std::string>& items) {
    bool anyTaken = items.empty();
    for (const std::string& item : items)
        if (PackByMethod(context, item) != -1) anyTaken = true;

    // The archive as the finishers name it, taken before they clear the batch.
    const std::string archivePath = context.State.DestArcDir + "\\" + context.Options.ArcBaseName +
                                    DecodePackFormat(context.Options.PackFileExp).ext;
    HWND owner = forms::Application.Handle();
    bool finished = true;
    for (int result : {LhaFinishBatch(context, owner), CabFinishBatch(context), TarFinishBatch(context),
                       ZipFinishBatch(context), BgaFinishBatch(context)})
        if (result != 0) finished = false;
    JobOptions& options = context.Options;
    options.PendingLzh = options.PendingCab = options.PendingTar = options.PendingZip = options.PendingBga = false;

    if (!anyTaken || !finished) forms::ShowMessage(PackFailureText(context, archivePath));
}
