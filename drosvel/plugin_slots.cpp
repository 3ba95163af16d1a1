// The plug-ins of the program folder: enumeration once per process, loading, names, versions.
#include "plugins.h"
#include "plugin_slots.h"
#include "paths.h"

#include <cstdio>
#include <cstring>

namespace {

struct PluginSlot {
    char name[DROSVEL_PATH_SIZE];
    HMODULE handle;
};

// Indexed directly by slot number 1..KVX_MAX_PLUGINS, hence the extra element. Globals start
// zeroed, so a slot the search never filled has an empty name and a null handle.
PluginSlot g_slots[KVX_MAX_PLUGINS + 1];   // slot 0 unused
int g_pluginCount;
bool g_enumerated;

void EnsureEnumerated()
{
    if (!g_enumerated) EnumeratePlugins();
}

}  // namespace

int EnumeratePlugins()
{
    // Only the first call searches; later calls return -1 and leave the slots and count as they
    // are.
    if (g_enumerated) return -1;
    // Set before the search, so a failed or empty search is not retried by EnsureEnumerated.
    g_enumerated = true;

    char folder[DROSVEL_PATH_SIZE];
    // An unknown program folder has no plug-ins: a pattern without a folder would search
    // the current one.
    if (GetProgramFolder(folder, sizeof folder)[0] == '\0') return g_pluginCount;
    char pattern[DROSVEL_PATH_SIZE + 8];
    std::snprintf(pattern, sizeof pattern, "%s*.kvx", folder);

    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern, &found);
    if (search == INVALID_HANDLE_VALUE) return g_pluginCount;
    // The count is raised before the copy, so the first file found goes into slot 1. With a limit
    // of 8 and ten matching files, slots 1..8 are filled and the count stops at 8.
    do {
        ++g_pluginCount;
        lstrcpynA(g_slots[g_pluginCount].name, found.cFileName, DROSVEL_PATH_SIZE);
    } while (g_pluginCount < KVX_MAX_PLUGINS && FindNextFileA(search, &found));
    FindClose(search);
    return g_pluginCount;
}

bool IsPluginSlot(int slot)
{
    return slot >= 1 && slot <= KVX_MAX_PLUGINS;
}

const char* PluginSlotName(int slot)
{
    EnsureEnumerated();
    return IsPluginSlot(slot) ? g_slots[slot].name : "";
}

BOOL LoadPlugin(int slot)
{
    EnsureEnumerated();
    if (!IsPluginSlot(slot)) return FALSE;
    PluginSlot& entry = g_slots[slot];
    if (entry.name[0] == '\0') return FALSE;
    // Loaded plug-ins stay loaded: a repeated load only adds a reference to the same module.
    HMODULE module = LoadLibraryA(entry.name);
    if (!module) return FALSE;
    // The slot keeps its first module. The reference from a repeated LoadLibraryA is released
    // again, so the slot holds one reference however often it is loaded.
    if (entry.handle)
        FreeLibrary(module);
    else
        entry.handle = module;
    return TRUE;
}

HMODULE GetPluginModule(int slot)
{
    // Each call goes through LoadPlugin, so asking for the module also loads the plug-in.
    return LoadPlugin(slot) ? g_slots[slot].handle : nullptr;
}

int GetPluginVersion(int slot)
{
    auto version = GetPluginExport<KvxGetVersionProc>(slot, KVX_EXPORT_GET_VERSION);
    auto protocol =
        GetPluginExport<KvxGetProtocolVersionProc>(slot, KVX_EXPORT_GET_PROTOCOL_VERSION);
    // The protocol is checked before KvxGetVersion is called; a plug-in speaking another protocol
    // reports 0.
    if (!version || !protocol || protocol() != KVX_PROTOCOL_VERSION) return 0;
    return version();
}

int GetPluginCount()
{
    EnsureEnumerated();
    return g_pluginCount;
}

char* GetPluginName(char* out, int slot)
{
    const char* name = PluginSlotName(slot);
    // A slot out of range leaves `out` as it was; an unfilled slot in range copies "".
    if (IsPluginSlot(slot)) lstrcpynA(out, name, DROSVEL_PATH_SIZE);
    return out;
}

int FindPluginByName(const char* name)
{
    EnsureEnumerated();
    // Refusing an empty name here also keeps it from matching the empty names of unfilled slots.
    if (!name || name[0] == '\0') return -1;
    char wanted[DROSVEL_PATH_SIZE];
    lstrcpynA(wanted, name, sizeof wanted);
    CharLowerA(wanted);
    // Every slot is compared, filled or not, on lower-cased copies. For example, "Vantrope.KVX"
    // finds the slot holding "vantrope.kvx".
    for (int slot = 1; slot <= KVX_MAX_PLUGINS; ++slot) {
        char candidate[DROSVEL_PATH_SIZE];
        lstrcpynA(candidate, g_slots[slot].name, sizeof candidate);
        CharLowerA(candidate);
        if (std::strcmp(candidate, wanted) == 0) return slot;
    }
    return -1;
}
