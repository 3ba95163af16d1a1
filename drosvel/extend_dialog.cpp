// The extended-configuration dialog: one radio button per archiver library and plug-in
// slot, enabled for what is installed; Config opens the chosen one's settings.
#include <windows.h>
#include <cstdio>

#include "dialog_ids.h"
#include "dialogs.h"
#include "engines.h"
#include "paths.h"
#include "plugins.h"
#include "settings.h"

namespace {

constexpr int PLUGIN_SELECTION_BASE = 100;   // selection of plug-in slot n: 100 + n
constexpr int CAPTION_SHOWN = 20;            // bytes of a plug-in caption shown
constexpr int ENGINE_BUTTONS = IDC_ENGINE_JACK - IDC_ENGINE_FIRST + 1;
constexpr int RADIO_BUTTONS = ENGINE_BUTTONS + KVX_MAX_PLUGINS;

// Last chosen library row or 100 + plug-in slot; kept between openings.
int g_selection = ENGINE_NONE;

// The buttons 10001 to 10007 select rows 1 to 7, 10008 selects JACK32.DLL.
int EngineRowOfButton(int n) { return n == 8 ? ENGINE_JACK32 : n; }

// Cuts a caption to at most CAPTION_SHOWN bytes without splitting a double-byte character.
void CutCaption(char* caption)
{
    int kept = 0;
    for (int i = 0; caption[i] != '\0';) {
        int step = IsDBCSLeadByte(static_cast<BYTE>(caption[i])) && caption[i + 1] != '\0' ? 2 : 1;
        if (i + step > CAPTION_SHOWN) break;
        i += step;
        kept = i;
    }
    caption[kept] = '\0';
}

// The radio buttons in the order the group runs: the libraries', then the plug-in slots'.
int RadioId(int index)
{
    return index < ENGINE_BUTTONS ? IDC_ENGINE_FIRST + index : IDC_PLUGIN_BASE + 1 + index - ENGINE_BUTTONS;
}

void SetTabStop(HWND control, bool on)
{
    const LONG_PTR style = GetWindowLongPtrA(control, GWL_STYLE);
    SetWindowLongPtrA(control, GWL_STYLE, on ? style | WS_TABSTOP : style & ~WS_TABSTOP);
}

// The group's one tab stop goes to its first enabled button, so that Tab reaches the group
// whichever libraries and plug-ins are there; with none enabled it stays on the first.
void PlaceGroupTabStop(HWND dialog)
{
    int first = 0;
    while (first < RADIO_BUTTONS && !IsWindowEnabled(GetDlgItem(dialog, RadioId(first)))) ++first;
    if (first == RADIO_BUTTONS) return;
    for (int index = 0; index < RADIO_BUTTONS; ++index) SetTabStop(GetDlgItem(dialog, RadioId(index)), index == first);
}

void InitDialog(HWND dialog)
{
    SetDialogIcon(dialog);
    CentreInWorkArea(dialog);
    RetryAbsentEngines();   // a library installed since the last opening gets its button
    for (int n = 1; n <= KVX_MAX_PLUGINS; ++n) {
        if (GetEngineVersion(EngineRowOfButton(n)) != 0) EnableDlgItem(dialog, IDC_ENGINE_FIRST - 1 + n, TRUE);

        char caption[KVX_CAPTION_SIZE];
        ZeroFill(caption, sizeof caption);
        if ((GetPluginConfigName(caption, KVX_NAME_CAPTION, GetUiCodePage(), n) & 0xFF) == 1)
            EnableDlgItem(dialog, IDC_PLUGIN_BASE + n, TRUE);
        caption[sizeof caption - 1] = '\0';
        if (caption[0] != '\0') {
            CutCaption(caption);
            char text[KVX_CAPTION_SIZE + 16];
            std::snprintf(text, sizeof text, "%s (&%d/8)", caption, n);
            SetDlgItemTextA(dialog, IDC_PLUGIN_BASE + n, text);
        }
    }
    PlaceGroupTabStop(dialog);
}

void Configure(HWND dialog)
{
    if (!IsWindowEnabled(GetDlgItem(dialog, IDOK))) return;   // nothing chosen yet
    if (g_selection < PLUGIN_SELECTION_BASE)
        ShowEngineConfig(dialog, g_selection);
    else
        ShowPluginConfigByIndex(dialog, KVX_CONFIG_SETTINGS, g_selection - PLUGIN_SELECTION_BASE);
    EndDialog(dialog, IDOK);
}

void OnCommand(HWND dialog, int id)
{
    if (id >= IDC_ENGINE_FIRST && id <= IDC_ENGINE_JACK) {
        g_selection = EngineRowOfButton(id - IDC_ENGINE_FIRST + 1);
        EnableDlgItem(dialog, IDOK, TRUE);
    } else if (id > IDC_PLUGIN_BASE && id <= IDC_PLUGIN_BASE + KVX_MAX_PLUGINS) {
        g_selection = PLUGIN_SELECTION_BASE + id - IDC_PLUGIN_BASE;
        EnableDlgItem(dialog, IDOK, TRUE);
    } else if (id == IDOK) {
        Configure(dialog);
    } else if (id == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
    }
}

INT_PTR CALLBACK ExtendDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        InitDialog(dialog);
        return TRUE;
    case WM_COMMAND:
        OnCommand(dialog, LOWORD(wParam));
        return TRUE;
    case WM_CLOSE:
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

void ShowExtendDialog(HWND owner)
{
    RunLocalisedDialog(GetModuleHandleA(nullptr), IDD_DLG_EXTEND, IDD_DLG_EXTEND_JPN, owner, ExtendDlgProc);
}
