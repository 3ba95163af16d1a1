// Batch archives are not written by this build yet: an item handed over in batch mode is
// refused with a counted error line and -1, so that no caller takes it for packed.
#include "batch_add.h"
#include "log_line.h"

int BatchAdd(BindingContext& context, const std::string& item)
{
    LogError(context, "一括圧縮は未対応　　: ", item);
    return -1;
}
