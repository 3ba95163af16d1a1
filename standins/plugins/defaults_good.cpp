/*
 * Well-behaved variant: unpacking answers 1 at once and writes unpacked.txt.
 */
#include "defaults.h"

const PluginDefaults kPluginDefaults = {2000, 1500, 1, 0, "unpacked.txt"};
