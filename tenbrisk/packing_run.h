// One packing run of TENBRISK.EXE: every item handed to the packer of the code in force,
// then the batch finishers, which write the one archive (the JACK split divides each file at
// once instead).
#pragma once
#include <string>
#include <vector>

struct BindingContext;

// Packs `items` in order and finishes the batch (which clears the five pending flags). The
// run log stays off, so a run that failed is told once in a plain message box that says what
// failed: no item taken for a missing library, the library's error on the archive, on its
// self-extractor conversion (the archive stays), or on the files a split refused.
void PackAllIntoOne(BindingContext& context, const std::vector<std::string>& items);
