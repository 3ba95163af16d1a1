// Reading controls of other processes: texts, states, list items.
#include "robot.h"

#include <commctrl.h>

#include "detail.h"
#include "remote_memory.h"

namespace robot {

namespace {

// Time a sent message may take before the target counts as not answering; every Ask and AskWide
// waits at most this long.
constexpr UINT kSendTimeoutMs = 5000;
// Bytes reserved in the target for one list-view cell text; a cell is read back as at most one
// byte less than this.
constexpr int kItemTextMax = 1024;

// Wide counterpart of Ask with a fixed fallback of -1, which the item reader treats as zero
// length.
LRESULT AskWide(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kSendTimeoutMs, &result)) return -1;
    return static_cast<LRESULT>(result);
}

// Converts UTF-16 to the ANSI code page in two passes: the first call only measures the byte
// count, the second fills a string of that size. A failed measure gives an empty string.
std::string Narrow(const std::wstring& wide) {
    if (wide.empty()) return {};
    int n = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr, nullptr);
    return out;
}

bool SameNoCase(const std::string& a, const char* b) { return lstrcmpiA(a.c_str(), b) == 0; }

// The class that decides how a control is read: its own, or the standard class it was
// made from.
std::string BaseClass(HWND window) {
    char buf[256];
    // RealGetWindowClass reports the standard class a superclassed control is built on; when it
    // returns zero, the control's own class name is used.
    UINT n = RealGetWindowClassA(window, buf, sizeof buf);
    return n ? std::string(buf, n) : ClassName(window);
}

// Reads items through a text message the system marshals (LB_GETTEXT, CB_GETLBTEXT). The
// wide form is asked for: the narrow one can come back unconverted from another process.
void ReadStringItems(HWND list, UINT countMsg, UINT lenMsg, UINT textMsg, UINT selMsg, Control& c) {
    // A list that does not answer gives the fallback -1, so the loop reads no items.
    LRESULT count = Ask(list, countMsg, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        LRESULT len = AskWide(list, lenMsg, i, 0);
        if (len < 0) len = 0;
        // The extra character leaves room for the terminating null the control writes after the
        // text.
        std::wstring wide(static_cast<size_t>(len) + 1, L'\0');
        LRESULT got = AskWide(list, textMsg, i, reinterpret_cast<LPARAM>(wide.data()));
        // The reply counts the characters copied, so the buffer is cut to them; an error reply of
        // -1 leaves an empty item.
        wide.resize(got > 0 ? static_cast<size_t>(got) : 0);
        c.items.push_back(Narrow(wide));
    }
    // -1 when nothing is selected or the list did not answer.
    c.selected = static_cast<int>(Ask(list, selMsg, 0, 0));
}

// List-view texts cross no process boundary by themselves: the item record and the text
// buffer are placed in the target.
void ReadListViewItems(HWND view, Control& c) {
    LRESULT count = Ask(view, LVM_GETITEMCOUNT, 0, 0, 0);
    HWND header = reinterpret_cast<HWND>(Ask(view, LVM_GETHEADER, 0, 0, 0));
    // The column count comes from the header; a view without a header or columns is read as one
    // column, the item text itself.
    LRESULT columns = header ? Ask(header, HDM_GETITEMCOUNT, 0, 0, 0) : 0;
    if (columns < 1) columns = 1;
    // One block holds the LVITEMA record followed by the text buffer that the record points to, so
    // both addresses are valid inside the target.
    RemoteMemory remote(view, sizeof(LVITEMA) + kItemTextMax);
    if (!remote.ok()) return;
    char* remoteText = static_cast<char*>(remote.address()) + sizeof(LVITEMA);
    for (LRESULT i = 0; i < count; ++i) {
        std::string row;
        for (LRESULT col = 0; col < columns; ++col) {
            LVITEMA item{};
            item.iSubItem = static_cast<int>(col);
            item.pszText = remoteText;
            item.cchTextMax = kItemTextMax;
            // The text is zeroed and read one byte short, so it stays null-terminated even when
            // the cell fills the remote buffer; a failed read leaves an empty cell.
            char text[kItemTextMax] = {};
            if (remote.Write(0, &item, sizeof item) &&
                Ask(view, LVM_GETITEMTEXTA, i, reinterpret_cast<LPARAM>(remote.address()), 0) > 0)
                remote.Read(sizeof(LVITEMA), text, sizeof text - 1);
            // Cells are joined by tabs: cells "a.txt" and "12" make the row "a.txt\t12".
            if (col) row += '\t';
            row += text;
        }
        c.items.push_back(row);
    }
    // Starting from -1 asks for the first selected item; -1 comes back when none is selected or
    // the view does not answer.
    c.selected = static_cast<int>(Ask(view, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// EnumChildWindows callback: describes each descendant into the vector passed as param and always
// continues.
BOOL CALLBACK Collect(HWND child, LPARAM param) {
    reinterpret_cast<std::vector<Control>*>(param)->push_back(Describe(child));
    return TRUE;
}

// Drops each single '&' and keeps one of each "&&" pair: "&Yes" becomes "Yes", "A&&B" becomes
// "A&B".
std::string WithoutMnemonics(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&') ++i;   // "&&" stands for one '&'
            else continue;
        }
        out += text[i];
    }
    return out;
}

struct TextSearch {
    const std::string* text;
    HWND found;
};

// Stops the enumeration at the first child whose text matches as given or with mnemonics removed;
// otherwise found stays null.
BOOL CALLBACK MatchText(HWND child, LPARAM param) {
    auto* search = reinterpret_cast<TextSearch*>(param);
    std::string text = Text(child);
    if (text == *search->text || WithoutMnemonics(text) == *search->text) {
        search->found = child;
        return FALSE;
    }
    return TRUE;
}

struct IdSearch {
    int id;
    HWND found;
};

BOOL CALLBACK MatchId(HWND child, LPARAM param) {
    auto* search = reinterpret_cast<IdSearch*>(param);
    if (GetDlgCtrlID(child) != search->id) return TRUE;
    search->found = child;
    return FALSE;
}

}  // namespace

// SMTO_ABORTIFHUNG returns at once for a hung target instead of waiting out the time-out; both
// cases give the fallback.
LRESULT Ask(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT fallback) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kSendTimeoutMs, &result))
        return fallback;
    return static_cast<LRESULT>(result);
}

bool IsCheckOrRadio(HWND control) {
    // The base class is compared, so a superclass of Button still counts; the type bits of the
    // style then decide.
    if (lstrcmpiA(BaseClass(control).c_str(), "Button") != 0) return false;
    switch (GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK) {
    case BS_CHECKBOX: case BS_AUTOCHECKBOX: case BS_3STATE: case BS_AUTO3STATE:
    case BS_RADIOBUTTON: case BS_AUTORADIOBUTTON:
        return true;
    default:
        return false;
    }
}

bool IsToggleButton(HWND control) { return SameNoCase(ClassName(control), "QvSpeedButton"); }

bool IsTrackBar(HWND control) { return SameNoCase(BaseClass(control), TRACKBAR_CLASSA); }

bool IsEdit(HWND control) { return SameNoCase(BaseClass(control), "Edit"); }

std::string Text(HWND window) {
    LRESULT len = Ask(window, WM_GETTEXTLENGTH, 0, 0, 0);
    if (len <= 0) return {};
    // The length may be counted in another form than the bytes that come back: leave room.
    std::string text(static_cast<size_t>(len) * 2 + 1, '\0');
    // The whole buffer size is offered, and the string is cut to the count copied. For a length of
    // 5, the buffer holds 11 bytes.
    LRESULT got = Ask(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), 0);
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return text;
}

std::string ClassName(HWND window) {
    char buf[256];
    int n = GetClassNameA(window, buf, sizeof buf);
    // A failed lookup yields an empty name.
    return std::string(buf, n > 0 ? n : 0);
}

Control Describe(HWND control) {
    Control c;
    c.hwnd = control;
    c.parent = GetParent(control);
    c.className = ClassName(control);
    c.id = GetDlgCtrlID(control);
    c.text = Text(control);
    c.enabled = IsWindowEnabled(control) != FALSE;
    c.visible = IsWindowVisible(control) != FALSE;
    std::string base = BaseClass(control);
    // The base class chooses how the control is read; a push button keeps checked at None.
    if (SameNoCase(base, "Button")) {
        if (IsCheckOrRadio(control)) c.checked = static_cast<Check>(Ask(control, BM_GETCHECK, 0, 0, 0));
    } else if (IsToggleButton(control)) {
        c.checked = static_cast<Check>(Ask(control, BM_GETCHECK, 0, 0, 0));
    } else if (IsTrackBar(control)) {
        c.isTrackBar = true;
        c.position = static_cast<int>(Ask(control, TBM_GETPOS, 0, 0, 0));
        c.rangeMin = static_cast<int>(Ask(control, TBM_GETRANGEMIN, 0, 0, 0));
        c.rangeMax = static_cast<int>(Ask(control, TBM_GETRANGEMAX, 0, 0, 0));
    } else if (SameNoCase(base, "ListBox") || SameNoCase(base, "ComboLBox")) {
        ReadStringItems(control, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT, LB_GETCURSEL, c);
    } else if (SameNoCase(base, "ComboBox")) {
        ReadStringItems(control, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT, CB_GETCURSEL, c);
    } else if (SameNoCase(base, WC_LISTVIEWA)) {
        ReadListViewItems(control, c);
    }
    return c;
}

Control Item(HWND window, int id) { return Describe(FindControl(window, id)); }

std::vector<Control> Controls(HWND window) {
    std::vector<Control> controls;
    if (!window) return controls;   // null would walk every top-level window instead
    EnumChildWindows(window, Collect, reinterpret_cast<LPARAM>(&controls));
    return controls;
}

HWND FindControl(HWND window, int id) {
    IdSearch search{id, nullptr};
    if (!window) return nullptr;
    // EnumChildWindows walks all descendants, not only direct children, and the first one with the
    // id wins.
    EnumChildWindows(window, MatchId, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindControl(HWND window, const std::string& text) {
    TextSearch search{&text, nullptr};
    if (!window) return nullptr;
    EnumChildWindows(window, MatchText, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string MessageBoxText(HWND box) {
    for (const Control& c : Controls(box))
        if (SameNoCase(c.className, "Static") && !c.text.empty()) return c.text;
    return {};
}

bool MessageBoxShowsIcon(HWND box) {
    for (const Control& c : Controls(box)) {
        // Only statics of the SS_ICON type are considered, and one counts only when it reports a
        // non-null icon handle.
        if (!SameNoCase(c.className, "Static") || (GetWindowLongA(c.hwnd, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) continue;
        if (Ask(c.hwnd, STM_GETICON, 0, 0, 0) != 0) return true;
    }
    return false;
}

}  // namespace robot
