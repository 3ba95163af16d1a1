/*
 * Base class of every control of the layer. Until a window exists, a control keeps its class,
 * style, bounds, caption and states in fields; afterwards most getters and setters go to the
 * window. Windows are made for a whole tree at once, parents before children in child-list order.
 * Each window is subclassed to SubclassProc, which finds the control through a process-wide handle
 * table and calls its virtual WndProc. A parent's WndProc passes command, scroll, draw and colour
 * notifications to the child's hooks. Tool tips live on the form; each control adds itself and
 * relays mouse messages to them.
 */
#include "control.h"

#include <commctrl.h>
#include <algorithm>
#include <unordered_map>
#include "application.h"
#include "form.h"
#include "strings.h"

namespace forms {

namespace {

// Each child window made takes the next id, and ids are not reused.
int nextControlId = 1000;  // clear of IDOK and IDCANCEL

// The control of each window of the layer. Kept here rather than as a window property:
// the table is asked for every message and answering from the process is cheaper.
std::unordered_map<HWND, TControl*>& WindowControls() {
    static std::unordered_map<HWND, TControl*> controls;
    return controls;
}

}  // namespace

// With the clSystemColor flag, the low byte is a system colour index for GetSysColor. Otherwise
// the low 24 bits are the COLORREF itself.
COLORREF ColorToRGB(TColor color) {
    if (color & clSystemColor) return GetSysColor(static_cast<int>(color & 0xFF));
    return static_cast<COLORREF>(color & 0xFFFFFF);
}

TControl::TControl(TControl* parent) : parent_(parent) {
    // Construction order is therefore the default tab order and window order.
    if (parent_) parent_->children_.push_back(this);
}

TControl::~TControl() {
    // A form is its own ParentForm, hence the owner != this tests.
    TForm* owner = ParentForm();
    if (owner && owner != this) owner->Forget(this);
    if (hwnd_) {
        if (TForm* form = owner; form && form != this && form->toolTip_) {
            TOOLINFOA ti{};
            ti.cbSize = sizeof ti;
            ti.hwnd = form->hwnd_;
            ti.uId = reinterpret_cast<UINT_PTR>(hwnd_);
            SendMessageA(form->toolTip_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
        }
        // DestroyWindow also destroys the child windows. WM_NCDESTROY, through SubclassProc,
        // clears each table entry and each hwnd_.
        DestroyWindow(hwnd_);
    }
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    // Children are not deleted, only cut loose; they go on existing with no parent.
    for (TControl* child : children_) child->parent_ = nullptr;
    if (brush_) DeleteObject(brush_);
}

TForm* TControl::ParentForm() const {
    const TControl* c = this;
    while (c->parent_) c = c->parent_;
    // The result is null when the root of the tree is not a form.
    return dynamic_cast<TForm*>(const_cast<TControl*>(c));
}

TControl* TControl::FromHandle(HWND hwnd) {
    const auto it = WindowControls().find(hwnd);
    return it == WindowControls().end() ? nullptr : it->second;
}

namespace {

void RegisterClassOnce(const char* name, UINT classStyle) {
    WNDCLASSA wc{};
    // The class is registered only if the module has no class of that name. DefWindowProcA serves
    // until SubclassProc replaces it after creation.
    if (!GetClassInfoA(GetModuleHandleA(nullptr), name, &wc)) {
        wc.style = classStyle;
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = name;
        RegisterClassA(&wc);
    }
}

}  // namespace

void TControl::SetOwnWindowClass(const char* className, UINT classStyle, DWORD style, DWORD exStyle) {
    // Any class style, 0 included, marks the class as one the layer registers itself.
    ownClassStyle_ = classStyle;
    SetWindowClass(className, style, exStyle);
}

void TControl::SetWindowClass(const char* className, DWORD style, DWORD exStyle) {
    className_ = className;
    style_ = style;
    exStyle_ = exStyle;
    // When the parent already has a window, the windows of this control and its children are made
    // at once.
    if (parent_ && parent_->hwnd_) CreateWindowTree();
}

HWND TControl::Handle() const {
    if (!hwnd_) {
        TControl* root = const_cast<TControl*>(this);
        while (root->parent_) root = root->parent_;
        // Windows are made from the root down, so a parent's window always exists before a
        // child's.
        root->CreateWindowTree();
    }
    return hwnd_;
}

RECT TControl::PlannedBounds() const { return bounds_; }

void TControl::CreateWindowTree() {
    if (!hwnd_ && className_) {
        if (ownClassStyle_) RegisterClassOnce(className_, *ownClassStyle_);
        DWORD style = style_;
        HMENU id = nullptr;
        if (parent_) {
            // Visibility comes from visible_ and disabling from enabled_, not from style_, which
            // SetStyle keeps free of them.
            style |= WS_CHILD | WS_CLIPSIBLINGS | (visible_ ? WS_VISIBLE : 0);
            id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextControlId++));
        }
        if (!enabled_) style |= WS_DISABLED;
        const RECT r = PlannedBounds();
        hwnd_ = CreateWindowExA(exStyle_, className_, caption_.c_str(), style, r.left, r.top, r.right - r.left,
                                r.bottom - r.top, parent_ ? parent_->hwnd_ : Application.Handle(), id,
                                GetModuleHandleA(nullptr), nullptr);
        // Messages sent during CreateWindowExA reach only the class procedure; the control sees
        // messages only after the subclassing below.
        WindowControls()[hwnd_] = this;
        original_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TControl::SubclassProc)));
        if (TForm* form = ParentForm()) form->ApplyFont(*this);
        HandleCreated();
        UpdateToolTip();
    }
    // Children are visited even when this window already existed, so children added later get
    // their windows.
    for (TControl* child : children_) child->CreateWindowTree();
}

void TControl::Invalidate() const {
    if (hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
}

DWORD TControl::Style() const { return hwnd_ ? static_cast<DWORD>(GetWindowLongA(hwnd_, GWL_STYLE)) : style_; }

void TControl::SetStyle(DWORD style) {
    // The stored copy drops WS_VISIBLE, WS_DISABLED and WS_CHILD, which CreateWindowTree derives
    // itself, while the window gets the full value. So SetTabStop, which passes back the live
    // style, keeps a window visible.
    style_ = style & ~(WS_VISIBLE | WS_DISABLED | WS_CHILD);
    if (hwnd_) SetWindowLongA(hwnd_, GWL_STYLE, static_cast<LONG>(style));
}

LRESULT CALLBACK TControl::SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    TControl* control = FromHandle(hwnd);
    if (!control) return DefWindowProcA(hwnd, msg, wParam, lParam);
    // This is the last message a window gets. The original procedure is restored, the table entry
    // removed and hwnd_ cleared, so a later Handle() makes a new window.
    if (msg == WM_NCDESTROY) {
        const WNDPROC original = control->original_;
        WindowControls().erase(hwnd);
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        control->hwnd_ = nullptr;
        return CallWindowProcA(original, hwnd, msg, wParam, lParam);
    }
    // No exception may cross the window manager: the application shows it instead.
    try {
        return control->WndProc(msg, wParam, lParam);
    } catch (...) {
        Application.HandleException();
        return 0;
    }
}

LRESULT TControl::DefaultHandler(UINT msg, WPARAM wParam, LPARAM lParam) {
    // This is the procedure the window had before subclassing, such as the system class's.
    return CallWindowProcA(original_, hwnd_, msg, wParam, lParam);
}

LRESULT TControl::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    // Notifications from a child arrive at its parent and are handed to the child's hooks by the
    // handle they carry. Windows not of the layer fall through to the default.
    case WM_COMMAND:
        if (TControl* child = FromHandle(reinterpret_cast<HWND>(lParam))) {
            child->CommandNotify(HIWORD(wParam));
            return 0;
        }
        break;
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (TControl* child = FromHandle(reinterpret_cast<HWND>(lParam))) {
            child->ScrollNotify(LOWORD(wParam));
            return 0;
        }
        break;
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // TRUE tells the system the item has been drawn.
        if (TControl* child = FromHandle(item->hwndItem); child && child->DrawItem(*item)) return TRUE;
        break;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
        if (TControl* child = FromHandle(reinterpret_cast<HWND>(lParam))) {
            // A null brush leaves the colours to the default handling.
            if (HBRUSH brush = child->CtlColor(reinterpret_cast<HDC>(wParam)))
                return reinterpret_cast<LRESULT>(brush);
        }
        break;
    case WM_SETFOCUS:
        if (TForm* form = ParentForm(); form && form != this) form->activeControl_ = this;
        break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        RelayToToolTip(msg, wParam, lParam);
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: {
        RelayToToolTip(msg, wParam, lParam);
        // The default runs first, so the control's own handling of the press is done before
        // OnMouseDown; its result is what is returned.
        const LRESULT result = DefaultHandler(msg, wParam, lParam);
        const bool left = msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK;
        const bool dbl = msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK;
        FireMouseDown(left ? TMouseButton::mbLeft : TMouseButton::mbRight, wParam, dbl, lParam);
        return result;
    }
    default:
        break;
    }
    return DefaultHandler(msg, wParam, lParam);
}

void TControl::FireMouseDown(TMouseButton button, WPARAM keys, bool dbl, LPARAM pos) {
    if (!OnMouseDown) return;
    TShiftState shift;
    if (keys & MK_SHIFT) shift.bits |= ssShift;
    if (keys & MK_CONTROL) shift.bits |= ssCtrl;
    if (keys & MK_LBUTTON) shift.bits |= ssLeft;
    if (keys & MK_RBUTTON) shift.bits |= ssRight;
    if (keys & MK_MBUTTON) shift.bits |= ssMiddle;
    // The MK_ flags carry no Alt, so Alt is read from the keyboard state. The coordinates are
    // signed, because a captured mouse can be left of or above the window.
    if (GetKeyState(VK_MENU) < 0) shift.bits |= ssAlt;
    if (dbl) shift.bits |= ssDouble;
    OnMouseDown(this, button, shift, static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos)));
}

void TControl::Fire(const TNotifyEvent& event) {
    if (event) event(this);
}

void TControl::Click() { Fire(OnClick); }

HBRUSH TControl::BackgroundBrush() {
    const COLORREF rgb = ColorToRGB(color_);
    // The brush is remade only when the colour resolves to another RGB, so a changed system colour
    // is picked up on the next call.
    if (!brush_ || brushColor_ != rgb) {
        if (brush_) DeleteObject(brush_);
        brush_ = CreateSolidBrush(rgb);
        brushColor_ = rgb;
    }
    return brush_;
}

HGDIOBJ TControl::DrawingFont() const {
    const TForm* form = ParentForm();
    // This is the form's font, or the stock GUI font for a control outside a form.
    return form ? static_cast<HGDIOBJ>(form->Font()) : GetStockObject(DEFAULT_GUI_FONT);
}

HBRUSH TControl::CtlColor(HDC dc) {
    SetTextColor(dc, ColorToRGB(fontColor_));
    SetBkColor(dc, ColorToRGB(color_));
    return BackgroundBrush();
}

void TControl::SetBounds(int left, int top, int width, int height) {
    // Width and height become right and bottom: SetBounds(10, 20, 80, 24) stores {10, 20, 90, 44}.
    bounds_ = RECT{left, top, left + width, top + height};
    if (hwnd_) MoveWindow(hwnd_, left, top, width, height, TRUE);
}

namespace {

// The window's rectangle in its parent's client coordinates (screen coordinates for forms).
RECT PlaceOf(HWND hwnd, bool child) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    // The RECT is mapped as its two corner points.
    if (child) MapWindowPoints(HWND_DESKTOP, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

}  // namespace

RECT TControl::CurrentBounds() const { return hwnd_ ? PlaceOf(hwnd_, parent_ != nullptr) : PlannedBounds(); }

int TControl::Left() const { return CurrentBounds().left; }
int TControl::Top() const { return CurrentBounds().top; }
int TControl::Width() const {
    const RECT r = CurrentBounds();
    return r.right - r.left;
}
int TControl::Height() const {
    const RECT r = CurrentBounds();
    return r.bottom - r.top;
}
void TControl::SetLeft(int left) { MoveTo(left, Top()); }
void TControl::SetTop(int top) { MoveTo(Left(), top); }

// Before the window exists only the place changes, so a size still to be worked out (a
// form's, from its client size) stays so.
void TControl::MoveTo(int left, int top) {
    if (hwnd_) {
        SetBounds(left, top, Width(), Height());
    } else {
        // For example, bounds of {0, 0, 100, 50} moved to (10, 5) become {10, 5, 110, 55}.
        OffsetRect(&bounds_, left - bounds_.left, top - bounds_.top);
    }
}

std::string TControl::Caption() const {
    if (!hwnd_) return caption_;
    // The buffer is one longer than the text, for the terminator; it is then cut to what was
    // copied.
    std::string text(static_cast<size_t>(GetWindowTextLengthA(hwnd_)) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowTextA(hwnd_, &text[0], static_cast<int>(text.size()))));
    return text;
}

void TControl::SetCaption(const std::string& text) {
    caption_ = text;
    if (!hwnd_) return;
    SetWindowTextA(hwnd_, text.c_str());
    Invalidate();
}

char TControl::Accelerator() const {
    const std::string text = Caption();
    // For example, &File gives F, e&xit gives X and Save && Quit gives 0. A trailing & gives none,
    // and so does an & before a double-byte character.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (IsDbcsLead(c)) {
            ++i;
        } else if (c == '&') {
            const unsigned char next = static_cast<unsigned char>(text[i + 1]);
            if (next == '&') {
                ++i;  // "&&" is a plain ampersand
            } else if (!IsDbcsLead(next)) {
                return static_cast<char>(next >= 'a' && next <= 'z' ? next - 'a' + 'A' : next);
            }
        }
    }
    return 0;
}

bool TControl::Enabled() const { return hwnd_ ? IsWindowEnabled(hwnd_) != FALSE : enabled_; }

void TControl::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (!hwnd_) return;
    EnableWindow(hwnd_, enabled ? TRUE : FALSE);
    Invalidate();
}

bool TControl::Visible() const { return hwnd_ ? (GetWindowLongA(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0 : visible_; }

void TControl::SetVisible(bool visible) {
    visible_ = visible;
    // SW_SHOWNA shows the window without activating it.
    if (hwnd_) ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE);
}

void TControl::SetHint(const std::string& hint) {
    hint_ = hint;
    UpdateToolTip();
}

bool TControl::ShowHint() const {
    // The control's own setting, once made, wins over the form's ShowHintAll.
    if (showHint_) return *showHint_;
    const TForm* form = ParentForm();
    return form && form->ShowHintAll();
}

void TControl::SetShowHint(bool show) {
    showHint_ = show;
    UpdateToolTip();
}

void TControl::SetColor(TColor color) {
    color_ = color;
    Invalidate();
}

void TControl::SetFontColor(TColor color) {
    fontColor_ = color;
    Invalidate();
}

bool TControl::TabStop() const { return (Style() & WS_TABSTOP) != 0; }

void TControl::SetTabStop(bool stop) {
    const DWORD style = Style();
    SetStyle(stop ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP));
}

int TControl::TabOrder() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    // This is the index in the parent's child list; a control with no parent gives 0.
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void TControl::SetTabOrder(int order) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // For example, with three other siblings, an order of 10 becomes 3, the last place.
    order = std::clamp(order, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + order, this);
    parent_->ReorderSiblings();
}

// The window order of the children is their tab order (the dialog manager walks it).
void TControl::ReorderSiblings() {
    if (!hwnd_) return;  // windows are made in tab order
    HWND after = HWND_TOP;
    // Each child is put right after the one before, and the first goes to the top.
    for (TControl* child : children_) {
        SetWindowPos(child->hwnd_, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        after = child->hwnd_;
    }
}

void TControl::SetFocus() {
    if (hwnd_) ::SetFocus(hwnd_);
}

bool TControl::Focused() const { return hwnd_ && GetFocus() == hwnd_; }

void TControl::UpdateToolTip() {
    TForm* form = ParentForm();
    if (!hwnd_ || !form || form == this || !form->toolTip_) return;
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_IDISHWND;
    ti.hwnd = form->hwnd_;
    ti.uId = reinterpret_cast<UINT_PTR>(hwnd_);
    // The old tool is always removed first. A new hint then replaces it, while an empty hint or a
    // false ShowHint leaves it removed. TTF_IDISHWND makes the whole control the tool.
    SendMessageA(form->toolTip_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
    if (hint_.empty() || !ShowHint()) return;
    ti.lpszText = const_cast<char*>(hint_.c_str());
    SendMessageA(form->toolTip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
}

// Mouse messages reach the tool tip through here, so that every control shows its hint:
// a disabled control gets no mouse input, so its parent passes the message on for it.
void TControl::RelayToToolTip(UINT msg, WPARAM wParam, LPARAM lParam) {
    TForm* form = ParentForm();
    if (!form || !form->toolTip_) return;
    HWND target = hwnd_;
    POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    for (;;) {
        // The loop descends from this window to the deepest window of the layer under the point,
        // mapping the point into each child's coordinates. It stops at a window the layer did not
        // make.
        HWND child = ChildWindowFromPointEx(target, pt, CWP_SKIPINVISIBLE);
        if (!child || child == target || !FromHandle(child)) break;
        MapWindowPoints(target, child, &pt, 1);
        target = child;
    }
    MSG relayed{target, msg, wParam, MAKELPARAM(pt.x, pt.y), static_cast<DWORD>(GetMessageTime()), {}};
    // The message's pt field holds the cursor's screen position.
    GetCursorPos(&relayed.pt);
    SendMessageA(form->toolTip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

}  // namespace forms
