#include "control.h"

#include <commctrl.h>
#include <algorithm>
#include "application.h"
#include "form.h"
#include "strings.h"

namespace forms {

namespace {

const char kControlProp[] = "QvFormsControl";
int nextControlId = 1000;  // clear of IDOK and IDCANCEL

}  // namespace

COLORREF ColorToRGB(TColor color) {
    if (color & clSystemColor) return GetSysColor(static_cast<int>(color & 0xFF));
    return static_cast<COLORREF>(color & 0xFFFFFF);
}

TControl::TControl(TControl* parent) : parent_(parent) {
    if (parent_) parent_->children_.push_back(this);
}

TControl::~TControl() {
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
        DestroyWindow(hwnd_);
    }
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    for (TControl* child : children_) child->parent_ = nullptr;
    if (brush_) DeleteObject(brush_);
}

TForm* TControl::ParentForm() const {
    const TControl* c = this;
    while (c->parent_) c = c->parent_;
    return dynamic_cast<TForm*>(const_cast<TControl*>(c));
}

TControl* TControl::FromHandle(HWND hwnd) {
    return hwnd ? static_cast<TControl*>(GetPropA(hwnd, kControlProp)) : nullptr;
}

const char* TControl::RegisterClassOnce(const char* name, UINT classStyle, HCURSOR cursor) {
    WNDCLASSA wc{};
    if (!GetClassInfoA(GetModuleHandleA(nullptr), name, &wc)) {
        wc.style = classStyle;
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = cursor;
        wc.lpszClassName = name;
        RegisterClassA(&wc);
    }
    return name;
}

void TControl::CreateHandle(const char* className, DWORD style, DWORD exStyle) {
    Application.Initialize();
    HWND parentWnd = parent_ ? parent_->hwnd_ : Application.Handle();
    HMENU id = nullptr;
    if (parent_) {
        style |= WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
        id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextControlId++));
    }
    hwnd_ = CreateWindowExA(exStyle, className, "", style, 0, 0, 0, 0, parentWnd, id,
                            GetModuleHandleA(nullptr), nullptr);
    SetPropA(hwnd_, kControlProp, this);
    original_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TControl::SubclassProc)));
    if (parent_) {
        if (TForm* form = ParentForm()) form->ApplyFont(*this);
    }
}

LRESULT CALLBACK TControl::SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    TControl* control = FromHandle(hwnd);
    if (!control) return DefWindowProcA(hwnd, msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        const WNDPROC original = control->original_;
        RemovePropA(hwnd, kControlProp);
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
    return CallWindowProcA(original_, hwnd_, msg, wParam, lParam);
}

LRESULT TControl::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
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
        if (TControl* child = FromHandle(item->hwndItem); child && child->DrawItem(*item)) return TRUE;
        break;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX:
        if (TControl* child = FromHandle(reinterpret_cast<HWND>(lParam))) {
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
    if (!brush_ || brushColor_ != rgb) {
        if (brush_) DeleteObject(brush_);
        brush_ = CreateSolidBrush(rgb);
        brushColor_ = rgb;
    }
    return brush_;
}

HGDIOBJ TControl::DrawingFont() const {
    const TForm* form = ParentForm();
    return form ? static_cast<HGDIOBJ>(form->Font()) : GetStockObject(DEFAULT_GUI_FONT);
}

HBRUSH TControl::CtlColor(HDC dc) {
    SetTextColor(dc, ColorToRGB(fontColor_));
    SetBkColor(dc, ColorToRGB(color_));
    return BackgroundBrush();
}

void TControl::SetBounds(int left, int top, int width, int height) {
    MoveWindow(hwnd_, left, top, width, height, TRUE);
}

namespace {

// The window's rectangle in its parent's client coordinates (screen coordinates for forms).
RECT PlaceOf(HWND hwnd, bool child) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    if (child) MapWindowPoints(HWND_DESKTOP, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

}  // namespace

int TControl::Left() const { return PlaceOf(hwnd_, parent_ != nullptr).left; }
int TControl::Top() const { return PlaceOf(hwnd_, parent_ != nullptr).top; }
int TControl::Width() const {
    const RECT r = PlaceOf(hwnd_, false);
    return r.right - r.left;
}
int TControl::Height() const {
    const RECT r = PlaceOf(hwnd_, false);
    return r.bottom - r.top;
}
void TControl::SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
void TControl::SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }

std::string TControl::Caption() const {
    std::string text(static_cast<size_t>(GetWindowTextLengthA(hwnd_)) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowTextA(hwnd_, &text[0], static_cast<int>(text.size()))));
    return text;
}

void TControl::SetCaption(const std::string& text) {
    SetWindowTextA(hwnd_, text.c_str());
    InvalidateRect(hwnd_, nullptr, TRUE);
}

char TControl::Accelerator() const {
    const std::string text = Caption();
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

bool TControl::Enabled() const { return IsWindowEnabled(hwnd_) != FALSE; }

void TControl::SetEnabled(bool enabled) {
    EnableWindow(hwnd_, enabled ? TRUE : FALSE);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

bool TControl::Visible() const { return (GetWindowLongA(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0; }

void TControl::SetVisible(bool visible) { ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE); }

void TControl::SetHint(const std::string& hint) {
    hint_ = hint;
    UpdateToolTip();
}

bool TControl::ShowHint() const {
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
    InvalidateRect(hwnd_, nullptr, TRUE);
}

void TControl::SetFontColor(TColor color) {
    fontColor_ = color;
    InvalidateRect(hwnd_, nullptr, TRUE);
}

bool TControl::TabStop() const { return (GetWindowLongA(hwnd_, GWL_STYLE) & WS_TABSTOP) != 0; }

void TControl::SetTabStop(bool stop) {
    LONG style = GetWindowLongA(hwnd_, GWL_STYLE);
    style = stop ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP);
    SetWindowLongA(hwnd_, GWL_STYLE, style);
}

int TControl::TabOrder() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void TControl::SetTabOrder(int order) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    order = std::clamp(order, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + order, this);
    parent_->ReorderSiblings();
}

// The window order of the children is their tab order (the dialog manager walks it).
void TControl::ReorderSiblings() {
    HWND after = HWND_TOP;
    for (TControl* child : children_) {
        SetWindowPos(child->hwnd_, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        after = child->hwnd_;
    }
}

void TControl::SetFocus() { ::SetFocus(hwnd_); }

bool TControl::Focused() const { return GetFocus() == hwnd_; }

void TControl::UpdateToolTip() {
    TForm* form = ParentForm();
    if (!form || form == this || !form->toolTip_) return;
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_IDISHWND;
    ti.hwnd = form->hwnd_;
    ti.uId = reinterpret_cast<UINT_PTR>(hwnd_);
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
        HWND child = ChildWindowFromPointEx(target, pt, CWP_SKIPINVISIBLE);
        if (!child || child == target || !FromHandle(child)) break;
        MapWindowPoints(target, child, &pt, 1);
        target = child;
    }
    MSG relayed{target, msg, wParam, MAKELPARAM(pt.x, pt.y), static_cast<DWORD>(GetMessageTime()), {}};
    GetCursorPos(&relayed.pt);
    SendMessageA(form->toolTip_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

}  // namespace forms
