// The KVX plug-in interface: what a Drosvel extension DLL (file extension .kvx) exports.
// Every export is looked up by its plain name and called with the WINAPI convention.
// Strings are ANSI (the system code page). A BOOL result counts as true only when its
// low byte is 1.
//
// Needs only <windows.h>; plug-ins include this header on its own.
#pragma once
#include <windows.h>

// The only interface version a host accepts from KvxGetProtocolVersion.
constexpr int KVX_PROTOCOL_VERSION = 2000;

// Plug-in slots a host keeps (the first eight .kvx files of its folder).
constexpr int KVX_MAX_PLUGINS = 8;

// Modes of KvxConfigDialog.
constexpr int KVX_CONFIG_ABOUT = 0;      // version information (a .kvx file given as input)
constexpr int KVX_CONFIG_SETTINGS = 1;   // the plug-in's settings (extended dialog)
constexpr int KVX_CONFIG_PACK = 2;       // the packing settings (packing launcher without arguments)
constexpr int KVX_CONFIG_ELEVATED = 60;  // settings in a process that already runs elevated

// Mode of KvxConfigName: the host asks for a caption.
constexpr int KVX_NAME_CAPTION = 1;

// Size of the caption buffer passed to KvxConfigName.
constexpr int KVX_CAPTION_SIZE = 260;

// Export names, as looked up with GetProcAddress.
constexpr const char KVX_EXPORT_GET_VERSION[] = "KvxGetVersion";
constexpr const char KVX_EXPORT_GET_PROTOCOL_VERSION[] = "KvxGetProtocolVersion";
constexpr const char KVX_EXPORT_CHECK_ARCHIVE[] = "KvxCheckArchive";
constexpr const char KVX_EXPORT_CHECK_ARCHIVE_IN_SINGLE_DIR[] = "KvxCheckArchiveInSingleDir";
constexpr const char KVX_EXPORT_UNPACK_ARCHIVE[] = "KvxUnpackArchive";
constexpr const char KVX_EXPORT_PACK_ARCHIVE[] = "KvxPackArchive";
constexpr const char KVX_EXPORT_CONFIG_DIALOG[] = "KvxConfigDialog";
constexpr const char KVX_EXPORT_CONFIG_NAME[] = "KvxConfigName";

// The plug-in's version v, shown as "Ver.%d.%02d.%d" of v/1000, (v%1000)/10, v%10.
// 0: no usable plug-in. Required for checking, unpacking and packing.
typedef int(WINAPI* KvxGetVersionProc)(void);

// The interface version; must be KVX_PROTOCOL_VERSION. Always required.
typedef int(WINAPI* KvxGetProtocolVersionProc)(void);

// 1: the plug-in can unpack the file at `path`.
typedef BOOL(WINAPI* KvxCheckArchiveProc)(const char* path);

// Optional. 1: every entry of the archive lies under one top folder; its name is written
// into `topFolder` (at most size-1 characters) when a buffer is given (`size` 0 otherwise).
typedef BOOL(WINAPI* KvxCheckArchiveInSingleDirProc)(const char* path, char* topFolder, int size);

// Unpacks `archive` into `destination` (which ends with a backslash). 1: unpacked.
typedef BOOL(WINAPI* KvxUnpackArchiveProc)(const char* archive, const char* destination);

// Packs the items of a KvxFileList. The result is not used by the host.
//
// KvxFileList, the two strings:
//   items:      per item its name relative to the base folder in double quotes followed by
//               one blank; a folder is written as its name followed by "\*" inside the quotes,
//               e.g.  "a.txt" "docs\*"
//   baseFolder: the folder of the first item with a trailing backslash, in double quotes;
//               a blank may follow the closing quote.
typedef BOOL(WINAPI* KvxPackArchiveProc)(const char* items, const char* baseFolder);

// Shows the plug-in's window for `mode` (KVX_CONFIG_*). `owner` may be null; `reserved`
// is always null. The result is not used by the host.
typedef BOOL(WINAPI* KvxConfigDialogProc)(HWND owner, char* reserved, int mode);

// Writes the plug-in's configuration caption into `caption` (KVX_CAPTION_SIZE bytes) for
// `mode` (KVX_NAME_CAPTION); `codePage` 932 asks for Japanese, anything else for English.
// 1: the plug-in's configuration entry is to be enabled.
typedef BOOL(WINAPI* KvxConfigNameProc)(char* caption, int mode, int codePage);
