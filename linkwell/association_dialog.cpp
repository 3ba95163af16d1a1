/*
 * Runs the modal dialog that turns archive file associations on and off, one check box per
 * AssociationTable entry. WM_INITDIALOG positions the dialog, enables each box only when an engine
 * for its type is installed, and checks it when its first extension already names our identifier.
 * The "al&l" button flips every box at once. OK writes the checked types and releases the
 * unchecked ones under HKEY_CLASSES_ROOT, then shows one warning for each kind of failure before
 * closing. Cancel closes without writing.
 */
#include "association_dialog.h"

#include "association_registry.h"
#include "association_table.h"
#include "engine_probe.h"
#include "paths.h"

namespace {

// The dialog ends with 2 whichever way it closes; nobody reads it.
constexpr INT_PTR DIALOG_RESULT = 2;

// Code page 932 selects the Japanese dialog resource and warning texts.
bool Japanese() { return GetACP() == 932; }

void CentreInWorkArea(HWND dialog)
{
    RECT work{};
    RECT window{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(dialog, &window);
    // Uses the work area's right and bottom edges as its extent: with right 1920 and a window 400
    // wide, x is (1920 - 400) / 2 = 760.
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
    // The first pass enables or disables the boxes; the second sets their checks. A disabled box
    // can still be checked when its type is ours, and Apply reads its state like any other.
    for (const AssociationToggle& toggle : AssociationTable)
        EnableDlgItem(dialog, toggle.id, IsEngineAvailable(toggle.availability));
    for (const AssociationToggle& toggle : AssociationTable) {
        const AssociatedExtension& first = toggle.extensions[0];
        // Only the first extension is tested, so a toggle shows as on even when its later
        // extensions are not ours.
        SetToggle(dialog, toggle.id, IsAssociatedToUs(HKEY_CLASSES_ROOT, first.extension, first.word));
    }
}

// Any toggle on: all off. None on: the available ones on.
void ToggleAll(HWND dialog)
{
    bool anyOn = false;
    // With one box checked, every box is cleared. With none checked, only the boxes whose engine
    // is installed are checked.
    for (const AssociationToggle& toggle : AssociationTable) anyOn = anyOn || IsToggleOn(dialog, toggle.id);
    for (const AssociationToggle& toggle : AssociationTable)
        SetToggle(dialog, toggle.id, !anyOn && IsEngineAvailable(toggle.availability));
}

// Registers what is on and releases what is off; the AssociationFailure flags of every write.
unsigned Apply(HWND dialog)
{
    unsigned failures = 0;
    // Every toggle is processed even after an earlier write failed; the flags of all writes are
    // ORed together.
    for (const AssociationToggle& toggle : AssociationTable) {
        if (IsToggleOn(dialog, toggle.id)) {
            for (int i = 0; i < toggle.extensionCount; ++i)
                failures |= RegisterAssociation(HKEY_CLASSES_ROOT, toggle.extensions[i].extension,
                                                toggle.extensions[i].word, toggle.iconIndex, toggle.kind);
        } else {
            // An unchecked toggle releases its removals list, which can be longer than what it
            // registers.
            for (int i = 0; i < toggle.removalCount; ++i)
                failures |= UnregisterAssociation(HKEY_CLASSES_ROOT, toggle.removals[i].extension,
                                                  toggle.removals[i].word);
        }
    }
    return failures;
}

void Warn(HWND dialog, const char* japanese, const char* english)
{
    if (Japanese())
        MessageBoxA(dialog, japanese, "Drosvel 関連付け", MB_OK | MB_ICONWARNING);
    else
        MessageBoxA(dialog, english, "Associate to Drosvel", MB_OK | MB_ICONWARNING);
}

// One box for each cause.
void ReportFailures(HWND dialog, unsigned failures)
{
    if (failures & ASSOCIATION_WRITE_REFUSED)
        Warn(dialog, "関連付けを書き込めませんでした。管理者権限が必要です。",
             "The associations could not be written. Administrator rights are needed.");
    // Both flags can be set at once, which gives two boxes in a row.
    if (failures & ASSOCIATION_PATH_TOO_LONG)
        Warn(dialog,
             "関連付けのコマンドとアイコンを書き込めませんでした。プログラムのパスが長すぎます。",
             "The commands and icons of the associations could not be written. The program's path is too long.");
}

}  // namespace

INT_PTR CALLBACK AssociationDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        Initialise(dialog);
        return TRUE;
    }
    // Messages other than commands are left to the default dialog handling.
    if (message != WM_COMMAND) return FALSE;
    switch (LOWORD(wParam)) {
    case IDC_ALL_TOGGLES:
        ToggleAll(dialog);
        return TRUE;
    case IDOK:
        // The warnings are owned by the dialog while it is still open; EndDialog follows them.
        ReportFailures(dialog, Apply(dialog));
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
