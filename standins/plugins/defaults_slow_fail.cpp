#include "defaults.h"

// Takes its time, then fails without writing anything.
const PluginDefaults kPluginDefaults = {2000, 1500, 0, 3000, ""};
