// Adding one item to the pending batch of the format that PackFileExp selects, after the
// packer has tested its library and applied the archive-folder rule. The batch head is
// rebuilt from the item's folder, the item joins the list relative to that folder, and the
// format's pending flag is set; nothing is logged and no library runs. Returns 0.
//
// A batch packs the items of one folder: an item from another folder than the batch's first
// item is left out (the archive folder stays the batch's), with one notice per batch.
#pragma once
#include <string>

struct BindingContext;

int BatchAdd(BindingContext& context, const std::string& item);

// The notice on items of another folder.
extern const char kForeignFolderNotice[];
