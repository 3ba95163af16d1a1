/*
 * Like the well-behaved variant, except KvxGetVersion answers 0.
 */
#include "defaults.h"

const PluginDefaults kPluginDefaults = {2000, 0, 1, 0, "unpacked.txt"};
