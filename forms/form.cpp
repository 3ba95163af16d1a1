/*
 * Implements the top-level form: its window class, frame style, client size, font, tool tip,
 * showing, modal loop and keyboard handling. Until the window exists, setters only store their
 * values (style_, clientSize_, logFont_, stayOnTop_), and HandleCreated and the Apply methods push
 * them to the window later. HandleKey turns Enter, Escape and Alt+letter into clicks on the form's
 * buttons. Incoming messages go through WndProc to Dispatch, and file drops pass through a
 * TDropQueue first so they are handled one at a time.
 */
#include "form.h"

#include <commctrl.h>
#include "application.h"
#include "buttons.h"

namespace forms {

namespace {

const char kFormClass[] = "QvForm";
const char kToolTipProc[] = "QvFormsToolTipProc";

// The tool tip asks which window lies under the mouse; answering with the deepest control,
// disabled ones included, lets disabled controls show their hints too.
LRESULT CALLBACK ToolTipProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The tool tip's original window procedure, stored as a window property when the tool tip was
    // subclassed in HandleCreated.
    const auto original = reinterpret_cast<WNDPROC>(GetPropA(hwnd, kToolTipProc));
    if (msg == TTM_WINDOWFROMPOINT) {
        const POINT screen = *reinterpret_cast<const POINT*>(lParam);
        HWND target = WindowFromPoint(screen);
        // Descends from the top window under the point to the deepest child, but only through
        // windows that belong to the layer's controls. The flags do not skip disabled children.
        for (;;) {
            POINT pt = screen;
            ScreenToClient(target, &pt);
            HWND child = ChildWindowFromPointEx(target, pt, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
            if (!child || child == target || !TControl::FromHandle(child)) break;
            target = child;
        }
        return reinterpret_cast<LRESULT>(target);
    }
    // Restores the original procedure and drops the property before the window is gone, so no
    // message arrives at a stale procedure.
    if (msg == WM_NCDESTROY) {
        RemovePropA(hwnd, kToolTipProc);
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    }
    return CallWindowProcA(original, hwnd, msg, wParam, lParam);
}

// Walks up from the focused window, for example from the edit part of a combo box, and stops at
// the first COMBOBOX it finds. It returns that combo only if its list is open.
HWND FocusedComboWithOpenList() {
    HWND focus = GetFocus();
    for (HWND w = focus; w; w = GetParent(w)) {
        char cls[16] = {};
        GetClassNameA(w, cls, sizeof cls);
        if (lstrcmpiA(cls, "COMBOBOX") == 0)
            return SendMessageA(w, CB_GETDROPPEDSTATE, 0, 0) ? w : nullptr;
    }
    return nullptr;
}

// Null, hidden and disabled controls are never clicked or focused by keyboard handling.
bool Usable(const TControl* c) { return c && c->Visible() && c->Enabled(); }

}  // namespace

// A form starts hidden, unlike other controls. The font set here is only stored, because no window
// exists yet.
TForm::TForm() : TControl(nullptr) {
    visible_ = false;
    SetOwnWindowClass(kFormClass, CS_DBLCLKS, 0);
    ApplyStyle();
    SetFont("ＭＳ Ｐゴシック", 12);
    Application.RegisterForm(this);
}

// The tool tip is owned by the application window, not the form, so it must be destroyed here. The
// font is deleted only after the windows that used it are gone.
TForm::~TForm() {
    Application.UnregisterForm(this);
    if (toolTip_) DestroyWindow(toolTip_);
    if (hwnd_) DestroyWindow(hwnd_);
    hwnd_ = nullptr;
    if (font_) DeleteObject(font_);
}

// The form's window comes first, then its tool tip; the controls' windows follow.
void TForm::HandleCreated() {
    Application.LoadCommonControls();
    toolTip_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Application.Handle(), nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    // A maximum width lets long hints wrap at 480 pixels.
    SendMessageA(toolTip_, TTM_SETMAXTIPWIDTH, 0, 480);
    // SetWindowLongPtrA returns the previous procedure, which is saved as a property for
    // ToolTipProc to call.
    SetPropA(toolTip_, kToolTipProc,
             reinterpret_cast<HANDLE>(SetWindowLongPtrA(toolTip_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ToolTipProc))));
    if (stayOnTop_) ApplyTopMost();
}

HWND TForm::ToolTip() const {
    // Makes the form's windows first, so that the tool tip exists.
    Handle();
    return toolTip_;
}

void TForm::DoCreate() {
    try {
        if (OnCreate) OnCreate(this);
    } catch (...) {
        Application.HandleException();
    }
}

// Without a window, only the planned styles are stored. With one, WS_VISIBLE is kept, the frame is
// recalculated through SWP_FRAMECHANGED, and the client size read beforehand is restored, so a
// frame change resizes the outer window, not the client area.
void TForm::ApplyStyle() {
    DWORD style = WS_CAPTION | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    DWORD exStyle = WS_EX_CONTROLPARENT | (stayOnTop_ ? WS_EX_TOPMOST : 0);
    if (systemMenu_) style |= WS_SYSMENU;
    if (borderStyle_ == TFormBorderStyle::bsDialog) {
        style |= WS_DLGFRAME;
        exStyle |= WS_EX_DLGMODALFRAME;
    } else {
        style |= WS_THICKFRAME;
        if (minimize_) style |= WS_MINIMIZEBOX;
        if (maximize_) style |= WS_MAXIMIZEBOX;
    }
    if (!hwnd_) {
        style_ = style;
        exStyle_ = exStyle;
        return;
    }
    const int cw = ClientWidth(), ch = ClientHeight();
    SetStyle(style | (GetWindowLongA(hwnd_, GWL_STYLE) & WS_VISIBLE));
    exStyle_ = exStyle;
    SetWindowLongA(hwnd_, GWL_EXSTYLE, static_cast<LONG>(exStyle));
    SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    if (cw > 0 || ch > 0) SetClientSize(cw, ch);
}

// The outer size for a client size, by the frame of the form's style.
RECT TForm::FrameFor(int width, int height) const {
    // AdjustWindowRectEx grows the rectangle by the frame. For 0×0 it yields just the frame's
    // thickness, with negative left and top values.
    RECT r{0, 0, width, height};
    AdjustWindowRectEx(&r, style_, FALSE, exStyle_);
    return r;
}

void TForm::SetClientSize(int width, int height) {
    clientSize_ = SIZE{width, height};
    if (!hwnd_) return;
    const RECT r = FrameFor(width, height);
    SetWindowPos(hwnd_, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::SetBounds(int left, int top, int width, int height) {
    // Explicit outer bounds win over an earlier client size.
    clientSize_.reset();
    TControl::SetBounds(left, top, width, height);
}

// Before the window exists, a form given a client size is placed with the frame around it.
RECT TForm::PlannedBounds() const {
    // For example, a client size of 300×200 and a frame 8 pixels wide on each side give an outer
    // width of 316, measured from the planned left edge.
    RECT r = TControl::PlannedBounds();
    if (clientSize_) {
        const RECT frame = FrameFor(clientSize_->cx, clientSize_->cy);
        r.right = r.left + frame.right - frame.left;
        r.bottom = r.top + frame.bottom - frame.top;
    }
    return r;
}

int TForm::ClientWidth() const {
    // Before the window exists, the value is the stored client size, or else the outer width minus
    // the frame's width.
    if (!hwnd_) {
        if (clientSize_) return clientSize_->cx;
        const RECT frame = FrameFor(0, 0);
        return Width() - (frame.right - frame.left);
    }
    RECT r{};
    GetClientRect(hwnd_, &r);
    return r.right;
}

int TForm::ClientHeight() const {
    if (!hwnd_) {
        if (clientSize_) return clientSize_->cy;
        const RECT frame = FrameFor(0, 0);
        return Height() - (frame.bottom - frame.top);
    }
    RECT r{};
    GetClientRect(hwnd_, &r);
    return r.bottom;
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
    borderStyle_ = style;
    ApplyStyle();
}

void TForm::SetBorderIcons(bool systemMenu, bool minimize, bool maximize) {
    systemMenu_ = systemMenu;
    minimize_ = minimize;
    maximize_ = maximize;
    ApplyStyle();
}

// Only the first showing uses the position.
void TForm::SetPosition(TPosition position) { position_ = position; }

void TForm::SetFormStyle(TFormStyle style) {
    stayOnTop_ = style == TFormStyle::fsStayOnTop;
    // Without a window this does nothing, and HandleCreated applies the flag once the window is
    // made.
    ApplyTopMost();
}

void TForm::ApplyTopMost() {
    if (!hwnd_) return;
    SetWindowPos(hwnd_, stayOnTop_ ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

TWindowState TForm::WindowState() const {
    if (!hwnd_) return TWindowState::wsNormal;
    if (IsIconic(hwnd_)) return TWindowState::wsMinimized;
    if (IsZoomed(hwnd_)) return TWindowState::wsMaximized;
    return TWindowState::wsNormal;
}

void TForm::SetFont(const std::string& face, int height) {
    LOGFONTA lf{};
    lf.lfHeight = -height;  // negative: character height without internal leading
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    lstrcpynA(lf.lfFaceName, face.c_str(), LF_FACESIZE);
    logFont_ = lf;
    if (!font_) return;  // made with the windows, or when first asked for
    // The new font is applied to every window before the old one is deleted, so no window is left
    // holding a deleted font.
    HFONT old = font_;
    font_ = CreateFontIndirectA(&logFont_);
    ApplyFontToAll(*this);
    DeleteObject(old);
}

HFONT TForm::Font() const {
    if (!font_) font_ = CreateFontIndirectA(&logFont_);
    return font_;
}

void TForm::ApplyFont(TControl& control) {
    if (!control.hwnd_) return;
    SendMessageA(control.hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), TRUE);
}

// Walks the control tree recursively, so every nested control gets the font.
void TForm::ApplyFontToAll(TControl& control) {
    ApplyFont(control);
    for (TControl* child : control.children_) ApplyFontToAll(*child);
}

void TForm::SetShowHintAll(bool show) {
    showHints_ = show;
    // Visits every descendant through an explicit stack, not in tab order, so each one refreshes
    // its tool tip against the new form setting.
    std::vector<TControl*> pending(children_.begin(), children_.end());
    while (!pending.empty()) {
        TControl* c = pending.back();
        pending.pop_back();
        c->UpdateToolTip();
        pending.insert(pending.end(), c->children_.begin(), c->children_.end());
    }
}

void TForm::SetDefaultButton(TButton* button) {
    // The previous default button, if it has a window, goes back to the plain push style before
    // the new one gets the default style.
    if (defaultButton_ && defaultButton_ != button && defaultButton_->HandleAllocated())
        SendMessageA(defaultButton_->Handle(), BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    defaultButton_ = button;
    if (button && button->HandleAllocated()) SendMessageA(button->Handle(), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

void TForm::SetCancelButton(TButton* button) { cancelButton_ = button; }

void TForm::SetVisible(bool visible) {
    if (visible == Visible()) return;
    visible_ = visible;
    if (!visible) {
        if (hwnd_) ShowWindow(hwnd_, SW_HIDE);
        return;
    }
    Handle();
    // Centering happens on the first showing only, so later showings keep wherever the user moved
    // the form.
    if (!shownOnce_ && position_ == TPosition::poScreenCenter) {
        SetWindowPos(hwnd_, nullptr, (GetSystemMetrics(SM_CXSCREEN) - Width()) / 2,
                     (GetSystemMetrics(SM_CYSCREEN) - Height()) / 2, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    shownOnce_ = true;
    // OnShow runs before the window appears on screen.
    Fire(OnShow);
    Application.FormShown();
    ShowWindow(hwnd_, SW_SHOW);
    if (stayOnTop_) ApplyTopMost();  // the system keeps it only for shown windows
    FocusActiveControl();
}

void TForm::SetActiveControl(TControl* control) {
    activeControl_ = control;
    // A hidden form only records the control, and FocusActiveControl focuses it when the form is
    // shown.
    if (Visible() && control) control->SetFocus();
}

// The active control, else the first control in tab order, takes the focus.
void TForm::FocusActiveControl() {
    if (activeControl_ && activeControl_->Visible() && activeControl_->Enabled()) {
        activeControl_->SetFocus();
    } else if (HWND first = GetNextDlgTabItem(hwnd_, nullptr, FALSE)) {
        ::SetFocus(first);
    }
}

// Clears any reference to a control that is going away, so key handling and focusing never reach
// it.
void TForm::Forget(TControl* control) {
    if (activeControl_ == control) activeControl_ = nullptr;
    if (defaultButton_ == control) defaultButton_ = nullptr;
    if (cancelButton_ == control) cancelButton_ = nullptr;
}

TModalResult TForm::ShowModal() {
    std::vector<HWND> disabled;
    // Disables every other visible, enabled form that has a window, and remembers them so that
    // exactly those are re-enabled afterwards.
    for (TForm* form : Application.forms_) {
        if (form != this && form->hwnd_ && IsWindowEnabled(form->hwnd_) && form->Visible()) {
            EnableWindow(form->hwnd_, FALSE);
            disabled.push_back(form->hwnd_);
        }
    }
    modal_ = true;
    modalResult_ = mrNone;
    SetVisible(true);
    // The loop ends when something sets modalResult_, such as Close or a button, or when the
    // message loop reports that the program is ending.
    while (modalResult_ == mrNone) {
        if (!Application.HandleMessage()) {
            modalResult_ = mrCancel;  // the program is ending
        }
    }
    for (HWND w : disabled) EnableWindow(w, TRUE);
    ShowWindow(hwnd_, SW_HIDE);
    visible_ = false;
    modal_ = false;
    // The first form that was disabled gets activated again.
    if (!disabled.empty()) SetForegroundWindow(disabled.front());
    return modalResult_;
}

void TForm::Close() {
    // Inside ShowModal, closing only ends the loop, and ShowModal then hides the form. Closing the
    // main form outside a modal loop ends the program.
    if (modal_) {
        modalResult_ = mrCancel;
        return;
    }
    SetVisible(false);
    if (Application.MainForm() == this) Application.Terminate();
}

void TForm::BringToFront() {
    if (!hwnd_) return;
    SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(hwnd_);
}

TControl* TForm::FindAccelerator(TControl& within, char letter) {
    // Depth-first in tab order, and the first match wins. A hidden or disabled container is
    // skipped together with all of its children.
    for (TControl* c : within.children_) {
        if (!Usable(c)) continue;
        const bool clickable = dynamic_cast<TButton*>(c) || dynamic_cast<TCheckBox*>(c) ||
                               dynamic_cast<TRadioButton*>(c) || dynamic_cast<TSpeedButton*>(c);
        if (clickable && c->Accelerator() == letter) return c;
        if (TControl* inner = FindAccelerator(*c, letter)) return inner;
    }
    return nullptr;
}

bool TForm::HandleKey(const MSG& msg) {
    if (msg.message == WM_KEYDOWN && (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE)) {
        // An open combo list keeps Enter and Escape for itself, so false lets the message go on.
        if (FocusedComboWithOpenList()) return false;
        if (msg.wParam == VK_RETURN) {
            if (auto* focused = dynamic_cast<TButton*>(FromHandle(GetFocus())); Usable(focused)) {
                focused->Click();
                return true;
            }
            if (Usable(defaultButton_)) {
                defaultButton_->Click();
                return true;
            }
        } else if (Usable(cancelButton_)) {
            cancelButton_->Click();
            return true;
        }
        return false;
    }
    // Bit 29 of lParam is set when Alt is held. Letter and digit virtual-key codes equal their
    // upper-case ASCII codes.
    const bool altKey = msg.message == WM_SYSKEYDOWN && (msg.lParam & (1 << 29)) &&
                        ((msg.wParam >= 'A' && msg.wParam <= 'Z') || (msg.wParam >= '0' && msg.wParam <= '9'));
    const bool altChar = msg.message == WM_SYSCHAR && msg.wParam < 0x80;
    if (altKey || altChar) {
        char letter = static_cast<char>(msg.wParam);
        // Accelerator() is upper-case, so a lower-case WM_SYSCHAR letter is converted to match.
        if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
        if (TControl* target = FindAccelerator(*this, letter)) {
            // Check and radio boxes take the focus; push buttons are clicked where they are.
            if (target->CanFocus() && !dynamic_cast<TButton*>(target)) target->SetFocus();
            target->Click();
            return true;
        }
    }
    return false;
}

void TForm::Dispatch(TMessage& m) {
    switch (m.Msg) {
    case WM_CLOSE:
        // The system close button goes through Close, so the form is hidden, a modal loop is
        // ended, or the program is ended, and the window itself is not destroyed.
        Close();
        m.Result = 0;
        return;
    case WM_SETFOCUS:
        FocusActiveControl();
        m.Result = 0;
        return;
    case WM_ERASEBKGND: {
        RECT r{};
        GetClientRect(hwnd_, &r);
        FillRect(reinterpret_cast<HDC>(m.WParam), &r, BackgroundBrush());
        // A result of 1 tells the system the background is already erased.
        m.Result = 1;
        return;
    }
    default:
        m.Result = TControl::WndProc(m.Msg, m.WParam, m.LParam);
        return;
    }
}

LRESULT TForm::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_DROPFILES) {
        // A drop that arrives while an earlier one is still being handled waits in the queue. Each
        // drop is then dispatched as its own WM_DROPFILES message with its own handle.
        drops_.Deliver(reinterpret_cast<HDROP>(wParam), [this](HDROP drop) {
            TMessage m{WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0, 0};
            Dispatch(m);
        });
        return 0;
    }
    TMessage m{msg, wParam, lParam, 0};
    Dispatch(m);
    return m.Result;
}

}  // namespace forms
