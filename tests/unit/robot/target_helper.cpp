// A window with one control of each kind the robot reads. Its command line names a file
// that receives what DragQueryFileA gives for each drop: the point, then one name a line.
// A click on the push button puts "clicked" into the edit; one on "待たせる" keeps the window
// busy for a moment, so that what is posted meanwhile waits in its queue, one on "長く待たせる"
// for longer than Windows waits before it calls a window hung (5 s). The keyboard works as in
// a dialog: the edit has the focus at the start, Tab moves between the push button and the
// edit, and Alt with an underlined letter clicks its button.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <string>

namespace {

enum ControlId {
    kPush = 101, kCheck = 102, kRadio = 103, kCombo = 104, kList = 105, kView = 106, kEdit = 107, kDisabled = 108,
    kBusy = 109, kLongBusy = 110
};

std::string g_dropFile;

HWND Child(HWND parent, const char* cls, const char* text, DWORD style, int id, int y) {
    return CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, 10, y, 300, 24, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
}

void Build(HWND w) {
    Child(w, "BUTTON", "押す(&P)", BS_PUSHBUTTON | WS_TABSTOP, kPush, 10);
    HWND check = Child(w, "BUTTON", "表示する", BS_AUTOCHECKBOX, kCheck, 40);
    SendMessageA(check, BM_SETCHECK, BST_CHECKED, 0);
    Child(w, "BUTTON", "ソート", BS_AUTORADIOBUTTON, kRadio, 70);
    HWND combo = Child(w, "COMBOBOX", "", CBS_DROPDOWNLIST, kCombo, 100);
    for (const char* s : {"LZH", "表.zip", "CAB"}) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    SendMessageA(combo, CB_SETCURSEL, 1, 0);
    HWND list = Child(w, "LISTBOX", "", WS_BORDER, kList, 130);
    for (const char* s : {"一", "能力"}) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    HWND view = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 10, 160, 300, 80, w,
                                reinterpret_cast<HMENU>(kView), GetModuleHandleA(nullptr), nullptr);
    const char* columns[] = {"名前", "版"};
    for (int c = 0; c < 2; ++c) {
        LVCOLUMNA col{};
        col.mask = LVCF_TEXT | LVCF_WIDTH;
        col.cx = 120;
        col.pszText = const_cast<char*>(columns[c]);
        SendMessageA(view, LVM_INSERTCOLUMNA, c, reinterpret_cast<LPARAM>(&col));
    }
    const char* rows[][2] = {{"UNLHA32.DLL", "2.67"}, {"表.kvx", "Ver.2.26.1"}};
    for (int r = 0; r < 2; ++r) {
        LVITEMA item{};
        item.mask = LVIF_TEXT;
        item.iItem = r;
        item.pszText = const_cast<char*>(rows[r][0]);
        SendMessageA(view, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        item.iSubItem = 1;
        item.pszText = const_cast<char*>(rows[r][1]);
        SendMessageA(view, LVM_SETITEMTEXTA, r, reinterpret_cast<LPARAM>(&item));
    }
    LVITEMA sel{};
    sel.stateMask = LVIS_SELECTED;
    sel.state = LVIS_SELECTED;
    SendMessageA(view, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&sel));
    HWND edit = Child(w, "EDIT", "", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, kEdit, 250);
    HWND disabled = Child(w, "BUTTON", "無効", BS_PUSHBUTTON, kDisabled, 280);
    EnableWindow(disabled, FALSE);
    Child(w, "BUTTON", "待たせる", BS_PUSHBUTTON, kBusy, 310);
    Child(w, "BUTTON", "長く待たせる", BS_PUSHBUTTON, kLongBusy, 340);
    DragAcceptFiles(w, TRUE);
    SetFocus(edit);
}

void Record(HDROP drop) {
    POINT pt{};
    DragQueryPoint(drop, &pt);
    std::string text = "pt=" + std::to_string(pt.x) + "," + std::to_string(pt.y) + "\r\n";
    UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        char name[MAX_PATH * 2] = {};
        UINT n = DragQueryFileA(drop, i, name, sizeof name);
        text.append(name, n);
        text += "\r\n";
    }
    DragFinish(drop);
    HANDLE f = CreateFileA(g_dropFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return;
    DWORD done = 0;
    WriteFile(f, text.data(), static_cast<DWORD>(text.size()), &done, nullptr);
    CloseHandle(f);
}

LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_CREATE: Build(w); return 0;
    case WM_COMMAND:
        if (LOWORD(wp) == kPush && HIWORD(wp) == BN_CLICKED) SetDlgItemTextA(w, kEdit, "clicked");
        if (LOWORD(wp) == kDisabled) SetDlgItemTextA(w, kEdit, "disabled button clicked");
        if (LOWORD(wp) == kBusy) Sleep(300);
        if (LOWORD(wp) == kLongBusy) Sleep(6000);
        return 0;
    case WM_DROPFILES: Record(reinterpret_cast<HDROP>(wp)); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcA(w, msg, wp, lp);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    g_dropFile = commandLine;
    if (g_dropFile.size() >= 2 && g_dropFile.front() == '"' && g_dropFile.back() == '"')
        g_dropFile = g_dropFile.substr(1, g_dropFile.size() - 2);
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&icc);
    WNDCLASSA wc{};
    wc.lpfnWndProc = Proc;
    wc.hInstance = instance;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "RobotTarget";
    RegisterClassA(&wc);
    HWND window = CreateWindowExA(0, "RobotTarget", "ロボットの的 表", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20,
                                  340, 420, nullptr, nullptr, instance, nullptr);
    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0) > 0) {
        if (IsDialogMessageA(window, &m)) continue;
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    return 0;
}
