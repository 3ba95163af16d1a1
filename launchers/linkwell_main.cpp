// Linkwell.exe: opens LINKWELL.KVX's association dialog in this process, which its manifest
// runs with administrator rights. Reads no command line.
#include <windows.h>

#include <cstdio>

#include "KvxPluginInterface.h"
#include "module_proc.h"
#include "paths.h"

namespace {

using SetDefaultDllDirectoriesProc = BOOL(WINAPI*)(DWORD flags);

// An elevated process takes libraries from the system folder only (where KERNEL32 can be told
// so), else at least not from the current folder.
void HardenElevatedSearch()
{
    HMODULE kernel = GetModuleHandleA("KERNEL32.DLL");
    auto setDefault = kernel ? LookupProc<SetDefaultDllDirectoriesProc>(kernel, "SetDefaultDllDirectories") : nullptr;
    if (setDefault == nullptr || !setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32)) HardenLibrarySearch();
}

void ShowError(const char* text) { MessageBoxA(nullptr, text, "Error", MB_OK); }

// The plug-in beside this program, by full path; it stays loaded.
HMODULE LoadPlugin()
{
    char folder[DROSVEL_PATH_SIZE];
    char path[DROSVEL_PATH_SIZE];
    if (!GetModuleFolder(nullptr, folder, sizeof folder)) return nullptr;
    int length = std::snprintf(path, sizeof path, "%sLINKWELL.KVX", folder);
    if (length < 0 || length >= static_cast<int>(sizeof path)) return nullptr;
    return LoadLibraryA(path);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    HardenElevatedSearch();
    HMODULE plugin = LoadPlugin();
    if (plugin == nullptr) {
        ShowError("Linkwell.kvx not found...");
        return 0;
    }
    auto config = LookupProc<KvxConfigDialogProc>(plugin, KVX_EXPORT_CONFIG_DIALOG);
    auto protocol = LookupProc<KvxGetProtocolVersionProc>(plugin, KVX_EXPORT_GET_PROTOCOL_VERSION);
    if (config == nullptr || protocol == nullptr) {
        ShowError("Linkwell.kvx KVX API not found...");
        return 0;
    }
    if (protocol() != KVX_PROTOCOL_VERSION) {
        ShowError("Linkwell.kvx KVX API Version mismatch.");
        return 0;
    }
    config(nullptr, nullptr, KVX_CONFIG_ELEVATED);
    return 0;
}
