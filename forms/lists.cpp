/*
 * Provides a folder list and a drive box, built on system list box and combo box windows that both
 * draw their own items. The folder list keeps its current folder as a normalised full path. It
 * lists that folder lazily and caches the result until the folder changes: first the chain of open
 * folders from the root, then the visible subfolders sorted without regard to case. SetDirList
 * links a drive box and a folder list, and each then holds a pointer to the other, which both
 * destructors clear. Changing the drive in the box moves the list, and the box then shows
 * whichever drive the list ended on. Calls to the file system run with critical-error prompts
 * turned off.
 */
#include "lists.h"

#include <algorithm>
#include "exception.h"
#include "strings.h"

namespace forms {

namespace {

// Compares under the user's locale, ignoring case, so "C:\Work" and "c:\work" count as the same
// folder.
bool SameText(const std::string& a, const std::string& b) {
    return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(), -1, b.c_str(), -1) == CSTR_EQUAL;
}

// Only ASCII upper-case letters change; drive letters are kept lower-case as map keys and for
// comparisons.
char LowerDrive(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Offsets of the real backslashes of a path: the second byte of a double-byte character
// may be 0x5C too.
std::vector<size_t> Separators(const std::string& path) {
    std::vector<size_t> at;
    for (size_t i = 0; i < path.size(); ++i) {
        // A lead byte skips its trail byte, so a 0x5C in second position is never taken as a
        // separator.
        if (IsDbcsLead(static_cast<unsigned char>(path[i]))) ++i;
        else if (path[i] == '\\') at.push_back(i);
    }
    return at;
}

// Full path without a trailing backslash, except for a drive root.
std::string Normalized(const std::string& folder) {
    char full[MAX_PATH * 2] = {};
    DWORD n = GetFullPathNameA(folder.c_str(), sizeof full, full, nullptr);
    // An empty result stands for failure, both when the call fails and when the full path does not
    // fit the buffer.
    if (n == 0 || n >= sizeof full) return std::string();
    std::string path(full, n);
    for (;;) {
        const std::vector<size_t> seps = Separators(path);
        // Trailing backslashes are stripped one at a time: "C:\Work\" becomes "C:\Work", while
        // "C:\" stays because its length is 3. A final 0x5C that is the second byte of a
        // double-byte character is kept.
        if (path.size() <= 3 || seps.empty() || seps.back() != path.size() - 1) break;
        path.pop_back();
    }
    return path;
}

bool IsDriveRootPath(const std::string& path) {
    // Only paths whose second and third characters are a colon and a backslash pass, so paths
    // without a drive are refused.
    return path.size() >= 3 && path[1] == ':' && path[2] == '\\';
}

// While alive, a drive without a medium fails quietly instead of asking the user.
class QuietDriveErrors {
public:
    // The previous mode is saved here and restored by the destructor, so the setting lasts only
    // for this object's scope.
    QuietDriveErrors() : old_(SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX)) {}
    ~QuietDriveErrors() { SetErrorMode(old_); }
    QuietDriveErrors(const QuietDriveErrors&) = delete;
    QuietDriveErrors& operator=(const QuietDriveErrors&) = delete;

private:
    UINT old_;
};

bool IsFolder(const std::string& path) {
    const QuietDriveErrors quiet;
    const DWORD attrs = GetFileAttributesA(path.c_str());
    // A missing path or a drive that cannot be read gives INVALID_FILE_ATTRIBUTES and so counts as
    // no folder.
    return attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<std::string> SubFolders(const std::string& folder) {
    std::vector<std::string> names;
    const std::vector<size_t> seps = Separators(folder);
    const bool endsWithSeparator = !seps.empty() && seps.back() == folder.size() - 1;
    // A drive root already ends with a backslash, so "C:\" gets "*" while "C:\Work" gets "\*".
    const std::string pattern = folder + (endsWithSeparator ? "*" : "\\*");
    const QuietDriveErrors quiet;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(pattern.c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = fd.cFileName;
            // Hidden and system folders are left out, as are the "." and ".." entries.
            if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                !(fd.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) && name != "." &&
                name != "..")
                names.push_back(name);
        } while (FindNextFileA(h, &fd));
        FindClose(h);
    }
    // Names are sorted with the same locale and the same case-insensitive comparison as SameText.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(), -1, b.c_str(), -1) == CSTR_LESS_THAN;
    });
    return names;
}

// A small folder picture, open (with its flap forward) or closed.
void DrawFolderIcon(HDC dc, int x, int y, bool open) {
    // Each GDI object made here is deselected before it is deleted.
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(128, 96, 0));
    HBRUSH back = CreateSolidBrush(RGB(224, 184, 64));
    HBRUSH front = CreateSolidBrush(RGB(255, 224, 120));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, back);
    const POINT tab[] = {{x, y + 2}, {x + 1, y + 1}, {x + 5, y + 1}, {x + 6, y + 2}, {x + 12, y + 2}, {x + 12, y + 11}, {x, y + 11}};
    // This draws the back of the folder with its tab; the front drawn next is a slanted flap for
    // an open folder or a plain rectangle for a closed one.
    Polygon(dc, tab, 7);
    SelectObject(dc, front);
    if (open) {
        const POINT flap[] = {{x + 2, y + 5}, {x + 15, y + 5}, {x + 12, y + 11}, {x, y + 11}};
        Polygon(dc, flap, 4);
    } else {
        Rectangle(dc, x, y + 4, x + 13, y + 12);
    }
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(front);
    DeleteObject(back);
    DeleteObject(pen);
}

void DrawDriveIcon(HDC dc, int x, int y) {
    HBRUSH body = CreateSolidBrush(RGB(192, 192, 192));
    HGDIOBJ oldBrush = SelectObject(dc, body);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    Rectangle(dc, x, y + 4, x + 14, y + 11);
    SetPixel(dc, x + 11, y + 7, RGB(0, 192, 0));
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(body);
}

}  // namespace

// ---- TDirectoryListBox

TDirectoryListBox::TDirectoryListBox(TControl* parent) : TControl(parent) {
    SetWindowClass("LISTBOX",
                   LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP,
                   WS_EX_CLIENTEDGE);
    SetColor(clWindow);
    char cwd[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof cwd, cwd);
    // The list starts at the process's current directory; if Normalized returns empty, Drive()
    // returns 0.
    directory_ = Normalized(cwd);
}

TDirectoryListBox::~TDirectoryListBox() {
    // Unlinks the drive box so that it never calls a destroyed list.
    if (driveBox_) driveBox_->dirList_ = nullptr;
}

void TDirectoryListBox::HandleCreated() {
    // The item height set before the window existed is applied now, and then the items are shown.
    SendMessageA(hwnd_, LB_SETITEMHEIGHT, 0, itemHeight_);
    ShowItems();
}

void TDirectoryListBox::SetItemHeight(int height) {
    itemHeight_ = height;
    if (hwnd_) SendMessageA(hwnd_, LB_SETITEMHEIGHT, 0, height);
}

char TDirectoryListBox::Drive() const { return directory_.empty() ? 0 : LowerDrive(directory_[0]); }

int TDirectoryListBox::ItemCount() const { return static_cast<int>(Items().paths.size()); }

std::string TDirectoryListBox::GetItemPath(int index) const {
    const std::vector<std::string>& paths = Items().paths;
    return index >= 0 && index < static_cast<int>(paths.size()) ? paths[static_cast<size_t>(index)] : std::string();
}

void TDirectoryListBox::SetDirectory(const std::string& folder) {
    const std::string path = Normalized(folder);
    // Asking for the folder already shown does nothing and fires no OnChange.
    if (!path.empty() && SameText(path, directory_)) return;
    // When this throws, the current folder, the cache and the remembered folders stay as they
    // were.
    if (path.empty() || !IsDriveRootPath(path) || !IsFolder(path))
        throw EInOutError("フォルダ '" + folder + "' を開けません");
    directory_ = path;
    // The folder is remembered per drive so that SetDrive can return to it.
    visited_[Drive()] = directory_;
    // Drops the cached items so the new folder is listed when next needed; without a window,
    // HandleCreated shows them later.
    items_.reset();
    if (hwnd_) ShowItems();
    // The linked box only selects the list's drive through ShowDrive, so its own OnChange does not
    // fire.
    if (driveBox_) driveBox_->ShowDrive(Drive());
    Fire(OnChange);
}

void TDirectoryListBox::SetDrive(char letter) {
    letter = LowerDrive(letter);
    if (letter == Drive()) return;
    // The drive's current folder: the one this list last showed there, else the one the
    // system keeps for the drive, else its root.
    const std::string drive{static_cast<char>(letter), ':'};
    const auto visited = visited_.find(letter);
    // Normalized of a bare "x:" yields the folder the system keeps as that drive's current one.
    std::string folder = visited != visited_.end() ? visited->second : Normalized(drive);
    // A remembered or current folder that has gone falls back to the drive's root; SetDirectory
    // still throws if the root cannot be read.
    if (folder.empty() || !IsFolder(folder)) folder = drive + "\\";
    SetDirectory(folder);
}

void TDirectoryListBox::OpenItem(int index) {
    const std::string path = GetItemPath(index);
    if (!path.empty()) SetDirectory(path);
}

// The folder is listed when its items are first needed: to show them, or when asked.
const TDirectoryListBox::FolderItems& TDirectoryListBox::Items() const {
    // The listing is cached until SetDirectory resets it, so repeated calls from DrawItem do not
    // read the disk again.
    if (items_) return *items_;
    FolderItems& items = items_.emplace();
    // The open path: the root, then each folder down to the current one.
    items.paths.push_back(directory_.substr(0, 3));
    for (size_t sep : Separators(directory_)) {
        if (sep > 2) items.paths.push_back(directory_.substr(0, sep));
    }
    if (directory_.size() > 3) items.paths.push_back(directory_);
    items.openCount = static_cast<int>(items.paths.size());
    for (int i = 0; i < items.openCount; ++i) items.levels.push_back(i);
    for (const std::string& name : SubFolders(directory_)) {
        // A root already ends with a backslash, so no second one is added.
        items.paths.push_back(directory_.size() == 3 ? directory_ + name : directory_ + "\\" + name);
        items.levels.push_back(items.openCount);
    }
    return items;
}

void TDirectoryListBox::ShowItems() {
    const FolderItems& items = Items();
    // Redraw is off while the items are replaced, so the list paints only once at the end.
    SendMessageA(hwnd_, WM_SETREDRAW, FALSE, 0);
    SendMessageA(hwnd_, LB_RESETCONTENT, 0, 0);
    for (size_t i = 0; i < items.paths.size(); ++i) {
        const std::string& p = items.paths[i];
        // The root shows its whole path; every other item shows only its last name.
        const std::string text = i == 0 ? p : p.substr(Separators(p).back() + 1);
        SendMessageA(hwnd_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    // This selects the current folder, which is the last of the open items.
    SendMessageA(hwnd_, LB_SETCURSEL, static_cast<WPARAM>(items.openCount - 1), 0);
    SendMessageA(hwnd_, WM_SETREDRAW, TRUE, 0);
    Invalidate();
}

void TDirectoryListBox::CommandNotify(WORD code) {
    // Only a double click opens a folder; a plain change of selection does nothing.
    if (code == LBN_DBLCLK) OpenItem(static_cast<int>(SendMessageA(hwnd_, LB_GETCURSEL, 0, 0)));
}

bool TDirectoryListBox::DrawItem(const DRAWITEMSTRUCT& item) {
    const FolderItems& items = Items();
    // An empty list reports an item ID of -1, and an ID beyond the cached items is not drawn
    // either.
    if (item.itemID == static_cast<UINT>(-1) || item.itemID >= items.paths.size()) return true;
    HDC dc = item.hDC;
    RECT r = item.rcItem;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    HBRUSH back = selected ? GetSysColorBrush(COLOR_HIGHLIGHT) : BackgroundBrush();
    FillRect(dc, &r, back);
    const int level = items.levels[item.itemID];
    // Each level indents by 8 pixels, so a level-2 item starts its icon 18 pixels from the left
    // edge.
    const int x = r.left + 2 + level * 8;
    const int y = r.top + (r.bottom - r.top - 12) / 2;
    // Items up to the current folder are drawn as open folders, and its subfolders as closed ones.
    DrawFolderIcon(dc, x, y, static_cast<int>(item.itemID) < items.openCount);
    char text[MAX_PATH] = {};
    SendMessageA(hwnd_, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(text));
    HGDIOBJ oldFont = SelectObject(dc, DrawingFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, !Enabled() ? GetSysColor(COLOR_GRAYTEXT)
                     : selected ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                : ColorToRGB(FontColor()));
    RECT tr = r;
    // The text starts 19 pixels after the icon's left edge, clear of the icon, which is at most 16
    // pixels wide.
    tr.left = x + 19;
    DrawTextA(dc, text, -1, &tr, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, oldFont);
    if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &r);
    return true;
}

// ---- TDriveComboBox

TDriveComboBox::TDriveComboBox(TControl* parent) : TControl(parent) {
    SetWindowClass("COMBOBOX", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP);
    SetColor(clWindow);
    letters_ = DriveLetters();
    char cwd[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof cwd, cwd);
    // ShowDrive only takes a letter found among the drives present, so a current directory without
    // a drive letter leaves drive_ unset.
    ShowDrive(LowerDrive(cwd[0]));
}

TDriveComboBox::~TDriveComboBox() {
    // Unlinks the list so that it never calls a destroyed box.
    if (dirList_) dirList_->driveBox_ = nullptr;
}

void TDriveComboBox::HandleCreated() {
    ApplyItemHeights();
    // Letters are read again when the window is made, and the drive picked earlier is then
    // selected in the filled list.
    Fill();
    ShowDrive(drive_);
}

void TDriveComboBox::SetBounds(int left, int top, int width, int height) {
    // The window's own height includes the dropped-down list.
    TControl::SetBounds(left, top, width, height + 8 * 16);
    closedHeight_ = height;
    if (hwnd_) ApplyItemHeights();
}

void TDriveComboBox::ApplyItemHeights() {
    if (!closedHeight_) return;
    // Index -1 sets the selection field to 6 pixels less than the closed height, at least 1, so 21
    // gives 15; items in the list are 16 pixels.
    SendMessageA(hwnd_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), std::max(1, closedHeight_ - 6));
    SendMessageA(hwnd_, CB_SETITEMHEIGHT, 0, 16);
}

void TDriveComboBox::SetDirList(TDirectoryListBox* list) {
    // Any list linked before is unlinked first, so only one list points back here.
    if (dirList_) dirList_->driveBox_ = nullptr;
    dirList_ = list;
    if (list) {
        list->driveBox_ = this;
        // The box takes the list's drive, not the other way round.
        ShowDrive(list->Drive());
    }
}

// The drives there are now, lower-case.
std::vector<char> TDriveComboBox::DriveLetters() {
    std::vector<char> letters;
    const DWORD mask = GetLogicalDrives();
    for (int i = 0; i < 26; ++i) {
        // Bit i of the mask stands for the drive letter 'a' + i.
        if (mask & (1u << i)) letters.push_back(static_cast<char>('a' + i));
    }
    return letters;
}

// The items, with the volume labels of the fixed drives, are read when the box is made.
void TDriveComboBox::Fill() {
    letters_ = DriveLetters();
    SendMessageA(hwnd_, CB_RESETCONTENT, 0, 0);
    const QuietDriveErrors quiet;
    for (char letter : letters_) {
        std::string text{letter, ':'};
        const std::string root{static_cast<char>(letter - 'a' + 'A'), ':', '\\'};
        char label[MAX_PATH] = {};
        // Only fixed drives are asked for a volume label, and an empty label adds nothing to the
        // item text.
        if (GetDriveTypeA(root.c_str()) == DRIVE_FIXED &&
            GetVolumeInformationA(root.c_str(), label, sizeof label, nullptr, nullptr, nullptr, nullptr, 0) &&
            label[0])
            text += std::string(" [") + label + "]";
        SendMessageA(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
}

void TDriveComboBox::ShowDrive(char letter) {
    const auto it = std::find(letters_.begin(), letters_.end(), LowerDrive(letter));
    // A letter that is not present leaves drive_ and the selection unchanged.
    if (it == letters_.end()) return;
    drive_ = *it;
    if (hwnd_) SendMessageA(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(it - letters_.begin()), 0);
}

void TDriveComboBox::SetDrive(char letter) {
    letter = LowerDrive(letter);
    if (letter == drive_) return;
    const char previous = drive_;
    if (dirList_) dirList_->SetDrive(letter);  // throws when the drive cannot be read
    // The list's change handler may have moved it on (or back): the box shows where it is.
    ShowDrive(dirList_ ? dirList_->Drive() : letter);
    // OnChange fires only when the shown drive differs from before, so a list that refused the
    // drive or came back to it stays silent.
    if (drive_ != previous) Fire(OnChange);
}

void TDriveComboBox::CommandNotify(WORD code) {
    if (code != CBN_SELCHANGE) return;
    const LRESULT sel = SendMessageA(hwnd_, CB_GETCURSEL, 0, 0);
    // A negative CB_ERR result, or an index past the letters, is ignored.
    if (sel < 0 || static_cast<size_t>(sel) >= letters_.size()) return;
    const char previous = drive_;
    try {
        SetDrive(letters_[static_cast<size_t>(sel)]);
    } catch (...) {
        // If the new drive fails, the previous selection is restored before the error passes on to
        // the caller.
        ShowDrive(previous);
        throw;
    }
}

bool TDriveComboBox::DrawItem(const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    RECT r = item.rcItem;
    const bool selected = (item.itemState & ODS_SELECTED) != 0 && !(item.itemState & ODS_DISABLED);
    FillRect(dc, &r, selected ? GetSysColorBrush(COLOR_HIGHLIGHT) : BackgroundBrush());
    // With no item, only the selection field's background is drawn, by the fill above.
    if (item.itemID == static_cast<UINT>(-1)) return true;
    DrawDriveIcon(dc, r.left + 2, r.top + (r.bottom - r.top - 14) / 2);
    char text[MAX_PATH] = {};
    SendMessageA(hwnd_, CB_GETLBTEXT, item.itemID, reinterpret_cast<LPARAM>(text));
    HGDIOBJ oldFont = SelectObject(dc, DrawingFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, (item.itemState & ODS_DISABLED) ? GetSysColor(COLOR_GRAYTEXT)
                     : selected                      ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                                     : ColorToRGB(FontColor()));
    RECT tr = r;
    tr.left += 20;
    DrawTextA(dc, text, -1, &tr, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, oldFont);
    // ODS_NOFOCUSRECT means the focus rectangle is to stay hidden, so none is drawn then.
    if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT)) DrawFocusRect(dc, &r);
    return true;
}

}  // namespace forms
