// Batch archives are not written by this build yet: an item handed over in batch mode is
// refused with a counted error line and -1, so that no caller takes it for packed.
#include "batch_add.h"
#include "job.h"

int BatchAdd(BindingContext& context, const std::string& item)
{
    context.State.LogLine = "一括圧縮は未対応　　: " + item;
    context.State.ErrorLog.WriteError(context.State.LogLine);
    return -1;
}
