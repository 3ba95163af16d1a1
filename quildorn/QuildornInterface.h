// The exports of QUILDORN.DLL, the family's version-information dialog, as a host binds
// them: every export is looked up by its plain name and called with the WINAPI convention.
//
// Needs only <windows.h>; a host includes this header on its own.
#pragma once
#include <windows.h>

// The library's own version (QdnGetVersion).
constexpr int QDN_LIBRARY_VERSION = 2261;
// What QdnGetProtocolVer answers when the dialog may be shown; a host that receives any
// other value shows its own version box and never calls QdnPutVersionDialog.
constexpr int QDN_PROTOCOL_VERSION = 2203;

constexpr const char QDN_EXPORT_GET_VERSION[] = "QdnGetVersion";
constexpr const char QDN_EXPORT_GET_PROTOCOL_VER[] = "QdnGetProtocolVer";
constexpr const char QDN_EXPORT_PUT_VERSION_DIALOG[] = "QdnPutVersionDialog";
constexpr const char QDN_EXPORT_SET_DROSVEL_VER[] = "QdnSetDrosvelVer";

// The library's version.
typedef int(WINAPI* QdnGetVersionProc)(void);
// QDN_PROTOCOL_VERSION on a Japanese system (code page 932) whose desktop work area reaches
// at least 800 pixels to the right, else 0.
typedef int(WINAPI* QdnGetProtocolVerProc)(void);
// Runs the modal version dialog owned by `owner`; returns when it is closed.
typedef void(WINAPI* QdnPutVersionDialogProc)(HWND owner);
// The host's version text (at most 4095 bytes are kept; null counts as empty). Shown for the
// family and for the host's row; while it is empty "Ver.2.2.x" is shown instead.
typedef void(WINAPI* QdnSetDrosvelVerProc)(const char* version);
