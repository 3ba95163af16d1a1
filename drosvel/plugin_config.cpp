// Plug-in configuration: opening a plug-in's window, its caption, and the plug-in file test.
#include "plugins.h"
#include "module_proc.h"
#include "plugin_slots.h"
#include "paths.h"
#include "settings.h"

#include <cstring>

void ShowPluginConfig(HWND owner, const char* file, int mode)
{
    if (!file || file[0] == '\0') return;
    // Plug-ins stay loaded for the process.
    HMODULE module = LoadLibraryA(file);
    if (!module) return;
    auto config = LookupProc<KvxConfigDialogProc>(module, KVX_EXPORT_CONFIG_DIALOG);
    auto protocol =
        LookupProc<KvxGetProtocolVersionProc>(module, KVX_EXPORT_GET_PROTOCOL_VERSION);
    // Without either export nothing is shown, though the library stays loaded.
    if (!config || !protocol) return;
    if (protocol() == KVX_PROTOCOL_VERSION) {
        // The matching protocol opens the plug-in's own window; the second argument is always null
        // here.
        config(owner, nullptr, mode);
        return;
    }
    char text[UI_STRING_SIZE];
    char caption[UI_STRING_SIZE];
    // Any other protocol gets a warning box instead of the window.
    LoadUiString(text, IDS_PROTOCOL_WARNING);
    LoadUiString(caption, IDS_PROTOCOL_CAPTION);
    MessageBoxA(owner, text, caption, MB_OK | MB_ICONWARNING);
}

void ShowPluginConfigByIndex(HWND owner, int mode, int slot)
{
    ShowPluginConfig(owner, PluginSlotName(slot), mode);
}

BOOL GetPluginConfigName(char* caption, int mode, int codePage, int slot)
{
    if (!LoadPlugin(slot)) return FALSE;
    auto protocol =
        GetPluginExport<KvxGetProtocolVersionProc>(slot, KVX_EXPORT_GET_PROTOCOL_VERSION);
    if (!protocol) {
        // Each refusal writes its reason into caption before returning FALSE, so the caller can
        // show caption either way; a LoadPlugin failure leaves caption untouched.
        LoadUiString(caption, IDS_PLUGIN_NO_PROTOCOL);
        return FALSE;
    }
    if (protocol() != KVX_PROTOCOL_VERSION) {
        LoadUiString(caption, IDS_PLUGIN_BAD_PROTOCOL);
        return FALSE;
    }
    auto name = GetPluginExport<KvxConfigNameProc>(slot, KVX_EXPORT_CONFIG_NAME);
    if (!name) {
        LoadUiString(caption, IDS_PLUGIN_NO_NAME);
        return FALSE;
    }
    return name(caption, mode, codePage);
}

BOOL IsPluginFile(const char* path)
{
    char extension[DROSVEL_PATH_SIZE];
    // The extension comes from the name part and is lowered, so 'Tool.KVX' passes; a name without
    // a dot is taken whole.
    lstrcpynA(extension, GetExtensionPart(GetFileNamePart(path)), sizeof extension);
    CharLowerA(extension);
    if (std::strcmp(extension, "kvx") != 0) return FALSE;

    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return FALSE;
    char head[3] = {};
    DWORD read = 0;
    const BOOL ok = ReadFile(file, head, sizeof head, &read, nullptr);
    CloseHandle(file);
    // Only the first two bytes are tested: 'MZ' starts a Windows executable, and a file shorter
    // than two bytes fails.
    return ok && read >= 2 && head[0] == 'M' && head[1] == 'Z';
}
