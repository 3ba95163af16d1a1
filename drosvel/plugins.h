// The KVX plug-in host: the plug-ins of the program folder (at most eight, found once per
// process), their checks, unpacking, packing and configuration.
#pragma once
#include <windows.h>
#include "KvxPluginInterface.h"

// Searches the program folder for "*.kvx" on the first call and returns the number found
// (at most KVX_MAX_PLUGINS); every later call returns -1 and changes nothing.
int EnumeratePlugins();

// Loads slot 1..KVX_MAX_PLUGINS by its bare file name. Plug-ins stay loaded.
BOOL LoadPlugin(int slot);
// The plug-in's KvxGetVersion when it exports both version functions and speaks
// KVX_PROTOCOL_VERSION; 0 otherwise.
int GetPluginVersion(int slot);

int GetPluginCount();
// Copies the slot's file name into `out` (260 bytes) for slots 1..8; `out` unchanged otherwise.
char* GetPluginName(char* out, int slot);
// The slot whose file name equals `name` ignoring case, or -1 (also for an empty name).
int FindPluginByName(const char* name);

// TRUE when the usable plug-in in `slot` accepts the file (low byte 1).
BOOL PluginCheckArchive(const char* path, int slot);
// The first slot whose plug-in accepts the file, or 0.
int FindUnpackPlugin(const char* path);

BOOL PluginCheckArchiveInSingleDir(const char* path, char* out, int size, int slot);
// TRUE when a plug-in reports a single top folder (its name then in `out`).
BOOL FindSingleDirPlugin(const char* path, char* out, int size);

// The plug-in's KvxUnpackArchive result, or 0 when the slot is unusable; logs the outcome,
// naming the archive as `logPath` (nullptr: the archive).
BOOL UnpackWithPlugin(const char* archive, const char* destination, int slot,
                      const char* logPath = nullptr);

// Packing with a KvxFileList (item list and base folder).
BOOL PackWithPluginIndex(const char* items, const char* baseFolder, int slot);
// Packs through the plug-in named by PackKvx; does nothing when it is missing or unusable.
BOOL PackWithPlugin(HWND owner, const char* items, const char* baseFolder);
BOOL PackFileList(HWND owner, const char* items, const char* baseFolder);

// Opens the configuration of the plug-in file (bare name or full path) in `mode`; shows the
// protocol warning when it speaks another protocol.
void ShowPluginConfig(HWND owner, const char* file, int mode);
void ShowPluginConfigByIndex(HWND owner, int mode, int slot);

// The plug-in's configuration caption (KVX_CAPTION_SIZE bytes) or an error caption;
// TRUE when its configuration entry is to be enabled.
BOOL GetPluginConfigName(char* caption, int mode, int codePage, int slot);

// TRUE for a file with extension .kvx that begins with "MZ".
BOOL IsPluginFile(const char* path);
