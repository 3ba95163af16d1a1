// The properties dialog: extraction settings, drops, folder browsing, position memory and
// snapping to the work-area edges.
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>
#include <cstdio>
#include <cstring>
#include <memory>

#include "dialog_ids.h"
#include "dialogs.h"
#include "engines.h"
#include "extract.h"
#include "folder_program.h"
#include "inputs.h"
#include "module_proc.h"
#include "paths.h"
#include "placement.h"
#include "settings.h"

namespace {

using SHAutoCompleteProc = HRESULT(WINAPI*)(HWND edit, DWORD flags);
constexpr DWORD AUTOCOMPLETE_FILESYSTEM = 1;

// The right Shift key was down when the dialog opened: the stored position is used as it is
// and the window does not snap.
bool g_rightShift = false;

bool IsChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

void EnableDestination(HWND dialog, BOOL enable)
{
    EnableDlgItem(dialog, IDC_DEST_LABEL, enable);
    EnableDlgItem(dialog, IDC_DEST_EDIT, enable);
    EnableDlgItem(dialog, IDC_BROWSE, enable);
    EnableDlgItem(dialog, IDC_OPEN, enable);
}

// The stored position, centred when there is none and kept inside the work area.
void PlaceDialog(HWND dialog)
{
    MoveIntoWorkArea(dialog, GetDialogX(), GetDialogY(), g_rightShift);
    ShowWindow(dialog, SW_SHOW);
}

// After the user moved the window: edges near the work area's edges meet them.
void SnapDialog(HWND dialog)
{
    if (g_rightShift) return;
    RECT window;
    RECT work;
    POINT at;
    GetWindowRect(dialog, &window);
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    if (SnapToWorkArea(window, work, &at)) SetWindowPos(dialog, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

// File-system completion in the destination edit box, when SHLWAPI.DLL offers it.
void StartAutoComplete(HWND dialog, HMODULE shlwapi)
{
    if (shlwapi == nullptr) return;
    auto autoComplete = LookupProc<SHAutoCompleteProc>(shlwapi, "SHAutoComplete");
    if (autoComplete != nullptr) autoComplete(GetDlgItem(dialog, IDC_DEST_EDIT), AUTOCOMPLETE_FILESYSTEM);
    FreeLibrary(shlwapi);
}

void InitDialog(HWND dialog)
{
    HMODULE shlwapi = nullptr;
    if (GetAutoCmpl()) {
        CoInitialize(nullptr);
        shlwapi = LoadLibraryA("SHLWAPI.DLL");
    }
    g_rightShift = (GetAsyncKeyState(VK_RSHIFT) & 0x8000) != 0;
    SetDialogIcon(dialog);
    PlaceDialog(dialog);

    char destination[DROSVEL_PATH_SIZE];
    SetDlgItemTextA(dialog, IDC_DEST_EDIT, GetDestDir(destination, sizeof destination));
    CheckDlgButton(dialog, IDC_OPEN_DIR, GetOpenDir() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_SAME_DIR, GetSameDir() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_OPTIMIZE_DIR, GetOptmDirSingle() ? BST_CHECKED : BST_UNCHECKED);
    EnableDestination(dialog, !GetSameDir());
    if (GetNoMkDir()) EnableDlgItem(dialog, IDC_OPTIMIZE_DIR, FALSE);

    if (GetReadOnly()) {
        EnableDlgItem(dialog, IDOK, FALSE);
        EnableDlgItem(dialog, IDC_APPLY, FALSE);
        char caption[DROSVEL_PATH_SIZE];
        int length = GetDlgItemTextA(dialog, IDC_SETTINGS_GROUP, caption, sizeof caption);
        std::snprintf(caption + length, sizeof caption - length, " (ReadOnly)");
        SetDlgItemTextA(dialog, IDC_SETTINGS_GROUP, caption);
    }
    DragAcceptFiles(dialog, TRUE);
    StartAutoComplete(dialog, shlwapi);
}

void BrowseDestination(HWND dialog)
{
    char path[DROSVEL_PATH_SIZE];
    char title[UI_STRING_SIZE];
    GetDestDir(path, sizeof path);
    LoadUiString(title, IDS_BROWSE_TITLE);
    int chosen = BrowseForFolder(dialog, path, title);
    SetDestDir(path);
    if (chosen) SetDlgItemTextA(dialog, IDC_DEST_EDIT, path);
}

void OpenDestination(HWND dialog)
{
    char destination[DROSVEL_PATH_SIZE];
    GetDestDir(destination, sizeof destination);
    if (IsExistingFolder(destination)) StartFolderProgram(dialog, destination);
}

// Dropped archives are extracted up to the first folder or non-archive; when nothing was
// extracted, everything dropped is packed together instead. Libraries missing at an earlier
// drop are looked for again: one may have been installed since. Each drop has its own list:
// a library or plug-in may run the dialog's messages meanwhile, and another drop arrives.
void HandleDrop(HWND dialog, HDROP drop)
{
    RetryAbsentEngines();
    const std::unique_ptr<FileListText> list = NewFileList();
    UINT count = list ? DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0) : 0;   // no memory: nothing is done
    int last = INPUT_MISSING;
    bool extracted = false;
    for (UINT i = 0; i < count; ++i) {
        char item[MAX_PATH * 10];
        if (DragQueryFileA(drop, i, nullptr, 0) >= sizeof item) {
            list->overflow = true;
            continue;
        }
        DragQueryFileA(drop, i, item, sizeof item);
        if (i == 0) AppendFileListBase(*list, item);
        AppendFileListEntry(*list, GetFileNamePart(item), IsExistingFolder(item));
        if (last != INPUT_PACK) {
            last = ProcessInputs(dialog, item, nullptr);
            if (last == INPUT_EXTRACTED) extracted = true;
        }
    }
    if (last == INPUT_PACK && !extracted && !list->overflow) ProcessInputs(dialog, nullptr, list->text);
    DragFinish(drop);
}

void OnCommand(HWND dialog, int id)
{
    switch (id) {
    case IDOK:
        if (GetReadOnly()) return;   // Enter still reaches the disabled button
        SaveSettings(dialog);
        EndDialog(dialog, IDOK);
        break;
    case IDCANCEL:
        EndDialog(dialog, IDCANCEL);
        break;
    case IDC_APPLY:
        if (!GetReadOnly()) SaveSettings(dialog);
        break;
    case IDC_EXTEND:
        ShowExtendDialog(dialog);
        break;
    case IDC_INFO:
        ShowVersionInfo(dialog);
        break;
    case IDC_DEST_EDIT: {
        char text[DROSVEL_PATH_SIZE];
        GetDlgItemTextA(dialog, IDC_DEST_EDIT, text, sizeof text);
        SetDestDir(text);
        break;
    }
    case IDC_OPEN_DIR:
        SetOpenDir(IsChecked(dialog, IDC_OPEN_DIR));
        break;
    case IDC_SAME_DIR:
        SetSameDir(IsChecked(dialog, IDC_SAME_DIR));
        EnableDestination(dialog, !IsChecked(dialog, IDC_SAME_DIR));
        break;
    case IDC_OPTIMIZE_DIR:
        SetOptmDirSingle(IsChecked(dialog, IDC_OPTIMIZE_DIR));
        SetOptmDirStrip(IsChecked(dialog, IDC_OPTIMIZE_DIR));
        break;
    case IDC_BROWSE:
        BrowseDestination(dialog);
        break;
    case IDC_OPEN:
        OpenDestination(dialog);
        break;
    }
}

INT_PTR CALLBACK PropertiesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        InitDialog(dialog);
        return TRUE;
    case WM_COMMAND:
        OnCommand(dialog, LOWORD(wParam));
        return TRUE;
    case WM_EXITSIZEMOVE:
        SnapDialog(dialog);
        return TRUE;
    case WM_DROPFILES:
        HandleDrop(dialog, reinterpret_cast<HDROP>(wParam));
        return TRUE;
    case WM_CLOSE:
        EndDialog(dialog, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

void ShowPropertiesDialog(HINSTANCE instance)
{
    RunLocalisedDialog(instance, IDD_DLG_UNPACKCFG, IDD_DLG_UNPACKCFG_JPN, nullptr, PropertiesDlgProc);
}
