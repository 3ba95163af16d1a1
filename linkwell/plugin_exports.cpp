// LINKWELL.KVX's module entry and its seven exports (KvxPluginInterface).
#include <windows.h>

#include <cstdio>

#include "KvxPluginInterface.h"
#include "admin_check.h"
#include "association_dialog.h"
#include "launcher_start.h"
#include "os_version.h"

namespace {

constexpr int PLUGIN_VERSION = 2261;   // 2.26.1
constexpr DWORD SECTION_SIZE = 1024;
constexpr char SECTION_NAME[] = "LINKWELLKvx";

HMODULE g_instance = nullptr;
HANDLE g_section = nullptr;

// Uses the Japanese text when the ANSI code page is 932 and the English text otherwise. Each
// version number is split into three fields, so 2261 gives 2261/1000 = 2, 2261%1000/10 = 26 and
// 2261%10 = 1.
void ShowVersionBox(HWND owner)
{
    const char* format =
        GetACP() == 932
            ? "LINKWELL.KVX Ver.%d.%02d.%d (KVX Protocol v%d.%02d.%d)\n\n この KVX ファイルは関連付けを担当します。\n\n"
              "Windows NT/2000/XP/2003 をご利用の方は、関連付けを行うために、管理者権限が必要です。\n"
              "(ただし、LINKWELL.KVX はドメイン ユーザーの管理者権限による関連付けには対応していません。)\n\n"
              "Windows Vista / Windows 7 / Windows Server 2008 またはそれ以降のバージョンの\n"
              "Windows をご利用の方は、Linkwell.exe 経由で管理者権限の昇格が必要です。"
            : "LINKWELL.KVX Ver.%d.%02d.%d (KVX Protocol v%d.%02d.%d)\n\n This KVX file associate to Drosvel when you "
              "want to associate settings.";
    char text[1024];
    std::snprintf(text, sizeof text, format, PLUGIN_VERSION / 1000, PLUGIN_VERSION % 1000 / 10, PLUGIN_VERSION % 10,
                  KVX_PROTOCOL_VERSION / 1000, KVX_PROTOCOL_VERSION % 1000 / 10, KVX_PROTOCOL_VERSION % 10);
    MessageBoxA(owner, text, "LINKWELL.KVX Version information.", MB_OK | MB_ICONINFORMATION);
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH) {
        g_instance = instance;
        // The named section is created, or opened if it already exists, at attach and kept until
        // detach. A failed call leaves the handle null, which detach checks before it calls
        // CloseHandle.
        g_section = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, SECTION_SIZE, SECTION_NAME);
    } else if (reason == DLL_PROCESS_DETACH && g_section != nullptr) {
        CloseHandle(g_section);
        g_section = nullptr;
    }
    // Returns TRUE for every reason, so the plug-in loads even when the section could not be made.
    return TRUE;
}

extern "C" {

int WINAPI KvxGetVersion() { return PLUGIN_VERSION; }

int WINAPI KvxGetProtocolVersion() { return KVX_PROTOCOL_VERSION; }

BOOL WINAPI KvxCheckArchive(const char*) { return FALSE; }

// Exported as KvxUnpackArchive and KvxPackArchive: the plug-in neither unpacks nor packs.
BOOL WINAPI KvxUnpackArchive(const char*, const char*) { return FALSE; }

BOOL WINAPI KvxConfigDialog(HWND owner, char*, int mode)
{
    // Every mode answers FALSE. KVX_CONFIG_ELEVATED opens the association dialog in this process
    // without checking the version.
    switch (mode) {
    case KVX_CONFIG_ABOUT:
        ShowVersionBox(owner);
        break;
    case KVX_CONFIG_SETTINGS:
        // From major version 6 on, the dialog is left to the launcher, which is started elevated;
        // earlier versions show the dialog here.
        if (GetOsMajorVersion() >= 6)
            StartElevatedLauncher(owner, g_instance);
        else
            ShowAssociationDialog(g_instance, owner);
        break;
    case KVX_CONFIG_ELEVATED:
        ShowAssociationDialog(g_instance, owner);
        break;
    default:   // KVX_CONFIG_PACK and anything else
        break;
    }
    return FALSE;
}

BOOL WINAPI KvxConfigName(char* caption, int mode, int codePage)
{
    // Every mode other than KVX_NAME_CAPTION only answers whether the user is an administrator,
    // and it is TRUE solely for ADMIN_YES. The caption mode writes text chosen by that outcome, by
    // the Shift key and by the code page.
    const AdminCheckResult outcome = IsUserAdministrator();
    if (mode != KVX_NAME_CAPTION) return outcome == ADMIN_YES ? TRUE : FALSE;
    // The high bit of GetAsyncKeyState is set while the key is down at the moment of the call.
    const bool shiftDown = (GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0;
    return WriteAdminCaption(outcome, shiftDown, codePage, caption);
}

}  // extern "C"
