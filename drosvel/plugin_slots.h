// The plug-in slot table shared by the host's files.
#pragma once
#include <windows.h>
#include "module_proc.h"

// Slot 1..KVX_MAX_PLUGINS: TRUE.
bool IsPluginSlot(int slot);

// The module of the plug-in in `slot`, loaded first; nullptr when it does not load.
HMODULE GetPluginModule(int slot);

// The export `name` of the plug-in in `slot` as a Proc, or nullptr.
template <typename Proc>
Proc GetPluginExport(int slot, const char* name)
{
    HMODULE module = GetPluginModule(slot);
    return module ? LookupProc<Proc>(module, name) : nullptr;
}

// The slot's file name ("" for slots out of range).
const char* PluginSlotName(int slot);
