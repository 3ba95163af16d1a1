#include "pack_inputs.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "inputs.h"
#include "log.h"
#include "paths.h"
#include "plugins.h"
#include "settings.h"

namespace {

// A path too long for the fixed buffers is refused rather than cut to another name.
void LogTooLong(const char* argument)
{
    if (GetWriteLog()) AppendLogF(VANTROPE_LOG_NAME, "\r\n%s : [NG] This path is too long.", argument);
}

// One argument, as a full path (a relative one means the program folder): whether it exists,
// logged when it does not. The log names it as given.
int ProcessArgument(const char* argument)
{
    char path[DROSVEL_PATH_SIZE];
    if (!GetFullItemPath(path, argument)) {
        LogTooLong(argument);
        return INPUT_MISSING;
    }
    if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) {
        if (GetWriteLog()) AppendLogF(VANTROPE_LOG_NAME, "\r\n%s : [NG] This file was not found.", argument);
        return INPUT_MISSING;
    }
    return INPUT_PACK;
}

// A later argument too long for a path is logged and left out of the list.
void PackArguments(int count, char** arguments)
{
    static FileListText items;
    static FileListText base;
    if (BuildArgumentFileList(count, arguments, LogTooLong, items, base))
        PackFileList(nullptr, items.text, base.text);
}

// A plug-in name with a folder, a drive or another path character in it is no plug-in of ours.
bool IsBareFileName(const char* name) { return name[0] != '\0' && GetFileNamePart(name) == name; }

void ShowMissingPlugin(const char* name)
{
    char version[UI_STRING_SIZE];
    char format[UI_STRING_SIZE];
    char caption[UI_STRING_SIZE];
    char needed[UI_STRING_SIZE + DROSVEL_PATH_SIZE];
    char text[sizeof needed + 2 * UI_STRING_SIZE];
    LoadUiString(version, IDS_VERSION_TEXT);
    LoadUiString(format, IDS_MISSING_PLUGIN);
    LoadUiString(caption, IDS_MISSING_PLUGIN_CAPTION);
    std::snprintf(needed, sizeof needed, format, name);
    const char* notice = GetUiCodePage() == 932 ? "圧縮に使う Drosvel 拡張 DLL を Vantrope.exe と同じフォルダに置いて下さい。"
                                                : "Put the packing plug-in into the folder of Vantrope.exe.";
    std::snprintf(text, sizeof text, "Vantrope.exe %s\n\n%s\n\n%s", version, notice, needed);
    MessageBoxA(nullptr, text, caption, MB_OK | MB_ICONERROR);
}

}  // namespace

int ProcessPackInputs()
{
    int result = INPUT_MISSING;
    for (int i = 1; i < __argc; ++i) {
        result = ProcessArgument(__argv[i]);
        if (i == 1 && result == INPUT_PACK) {
            PackArguments(__argc - 1, __argv + 1);
            return INPUT_PACK;
        }
    }
    return result;
}

void OpenPackPluginSettings()
{
    char name[DROSVEL_PATH_SIZE];
    GetPackKvx(name, sizeof name);
    // The plug-in stays loaded for the process.
    if (IsBareFileName(name) && LoadLibraryA(name) != nullptr)
        ShowPluginConfig(nullptr, name, KVX_CONFIG_PACK);
    else
        ShowMissingPlugin(name);
}
