/*
 * Like the well-behaved variant, except the protocol version answered is 2001.
 */
#include "defaults.h"

const PluginDefaults kPluginDefaults = {2001, 1500, 1, 0, "unpacked.txt"};
