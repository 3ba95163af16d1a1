#include "association_dialog.h"

#include "association_registry.h"
#include "association_table.h"
#include "engine_probe.h"
#include "paths.h"

namespace {

// The dialog ends with 2 whichever way it closes; nobody reads it.
constexpr INT_PTR DIALOG_RESULT = 2;

bool Japanese() { return GetACP() == 932; }

void CentreInWorkArea(HWND dialog)
{
    RECT work{};
    RECT window{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(dialog, &window);
    int x = (work.right - (window.right - window.left)) / 2;
    int y = (work.bottom - (window.bottom - window.top)) / 2;
    SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(dialog, SW_SHOW);
}

void SetToggle(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }
bool IsToggleOn(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

void Initialise(HWND dialog)
{
    CentreInWorkArea(dialog);
    for (const AssociationToggle& toggle : AssociationTable)
        EnableDlgItem(dialog, toggle.id, IsEngineAvailable(toggle.availability));
    for (const AssociationToggle& toggle : AssociationTable) {
        const AssociatedExtension& first = toggle.extensions[0];
        SetToggle(dialog, toggle.id, IsAssociatedToUs(HKEY_CLASSES_ROOT, first.extension, first.word));
    }
}

// Any toggle on: all off. None on: the available ones on.
void ToggleAll(HWND dialog)
{
    bool anyOn = false;
    for (const AssociationToggle& toggle : AssociationTable) anyOn = anyOn || IsToggleOn(dialog, toggle.id);
    for (const AssociationToggle& toggle : AssociationTable)
        SetToggle(dialog, toggle.id, !anyOn && IsEngineAvailable(toggle.availability));
}

// Registers what is on and releases what is off; FALSE when a write was refused.
bool Apply(HWND dialog)
{
    bool ok = true;
    for (const AssociationToggle& toggle : AssociationTable) {
        if (IsToggleOn(dialog, toggle.id)) {
            for (int i = 0; i < toggle.extensionCount; ++i)
                ok = RegisterAssociation(HKEY_CLASSES_ROOT, toggle.extensions[i].extension, toggle.extensions[i].word,
                                         toggle.iconIndex, toggle.kind) && ok;
        } else {
            for (int i = 0; i < toggle.removalCount; ++i)
                ok = UnregisterAssociation(HKEY_CLASSES_ROOT, toggle.removals[i].extension, toggle.removals[i].word) && ok;
        }
    }
    return ok;
}

void ReportRefusedWrite(HWND dialog)
{
    if (Japanese())
        MessageBoxA(dialog, "関連付けを書き込めませんでした。管理者権限が必要です。", "Drosvel 関連付け",
                    MB_OK | MB_ICONWARNING);
    else
        MessageBoxA(dialog, "The associations could not be written. Administrator rights are needed.",
                    "Associate to Drosvel", MB_OK | MB_ICONWARNING);
}

}  // namespace

INT_PTR CALLBACK AssociationDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        Initialise(dialog);
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    switch (LOWORD(wParam)) {
    case IDC_ALL_TOGGLES:
        ToggleAll(dialog);
        return TRUE;
    case IDOK:
        if (!Apply(dialog)) ReportRefusedWrite(dialog);
        EndDialog(dialog, DIALOG_RESULT);
        return TRUE;
    case IDCANCEL:
        EndDialog(dialog, DIALOG_RESULT);
        return TRUE;
    default:
        return FALSE;
    }
}

void ShowAssociationDialog(HMODULE plugin, HWND owner)
{
    DialogBoxParamA(plugin, Japanese() ? "IDD_ASSDLG_JP" : "IDD_ASSDLG_US", owner, AssociationDlgProc, 0);
}
