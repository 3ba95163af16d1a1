// Adding one item to the pending batch of the format that PackFileExp selects, after the
// packer has tested its library and applied the archive-folder rule. Returns 0 once added.
#pragma once
#include <string>

struct BindingContext;

int BatchAdd(BindingContext& context, const std::string& item);
