// Compression of one item with the pack-format code in force. In per-item mode a folder is
// packed at once into an archive named after it; in batch mode the item joins the pending
// batch (the JACK split divides a file at once). Each packer returns -1 when a library is
// missing, 0 when the item joined a batch or was refused, else the library's result.
#pragma once
#include <string>

struct BindingContext;

// Returns the packer's result (callers in the system may ignore it).
int PackByMethod(BindingContext& context, const std::string& item);

int LhaPack(BindingContext& context, const std::string& item);
int ZipPack(BindingContext& context, const std::string& item);
int CabPack(BindingContext& context, const std::string& item);
int TarPack(BindingContext& context, const std::string& item);
int BgaPack(BindingContext& context, const std::string& item);
int JackSplit(BindingContext& context, const std::string& item);
