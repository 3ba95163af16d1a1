// One packing run of TENBRISK.EXE: every item handed to the packer of the code in force,
// then the five batch finishers, which write the one archive (the JACK split divides each
// file at once instead).
#pragma once
#include <string>
#include <vector>

struct BindingContext;

// Packs `items` in order, runs the finishers (LZH, CAB, tar, ZIP, BGA) and clears the five
// pending flags. The run log stays off, so a run that made nothing (every item refused for a
// missing library, or a finisher that failed) is told once in a plain message box.
void PackAllIntoOne(BindingContext& context, const std::vector<std::string>& items);
