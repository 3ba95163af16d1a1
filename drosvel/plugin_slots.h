// The plug-in slot table shared by the host's files.
#pragma once
#include <windows.h>

// Slot 1..KVX_MAX_PLUGINS: TRUE.
bool IsPluginSlot(int slot);

// The export `name` of the loaded plug-in in `slot`, or nullptr.
FARPROC GetPluginProc(int slot, const char* name);

template <typename Proc>
Proc GetPluginExport(int slot, const char* name)
{
    return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetPluginProc(slot, name)));
}

// The export `name` of a loaded module as the typed pointer, or nullptr.
template <typename Proc>
Proc GetModuleExport(HMODULE module, const char* name)
{
    return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// The slot's file name ("" for slots out of range).
const char* PluginSlotName(int slot);
