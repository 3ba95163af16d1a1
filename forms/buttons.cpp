/*
 * Gives the four kinds of button their behaviour on top of TControl. A click reaches a button as
 * BN_CLICKED through its parent's WM_COMMAND, and CommandNotify then calls Click. The parent form
 * holds the default and cancel roles, not the button. Radio and speed button groups are worked out
 * from the parent's child list at each use, so they follow any change of parent or tab order.
 * Speed buttons are windows of the layer's own class and draw themselves.
 */
#include "buttons.h"

#include <algorithm>

namespace forms {

// ---- TButton

TButton::TButton(TControl* parent) : TControl(parent) { SetWindowClass("BUTTON", BS_PUSHBUTTON | WS_TABSTOP); }

// SetDefault can run before the window exists, so the default look is applied when the window is
// made.
void TButton::HandleCreated() {
    if (Default()) SendMessageA(hwnd_, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

void TButton::SetDefault(bool isDefault) {
    TForm* form = ParentForm();
    if (!form) return;
    // Turning the role off clears the form's default only when it is this button, so this button
    // never takes the role from another.
    if (isDefault) form->SetDefaultButton(this);
    else if (form->DefaultButton() == this) form->SetDefaultButton(nullptr);
}

bool TButton::Default() const {
    const TForm* form = ParentForm();
    return form && form->DefaultButton() == this;
}

void TButton::SetCancel(bool isCancel) {
    TForm* form = ParentForm();
    if (!form) return;
    if (isCancel) form->SetCancelButton(this);
    else if (form->CancelButton() == this) form->SetCancelButton(nullptr);
}

bool TButton::Cancel() const {
    const TForm* form = ParentForm();
    return form && form->CancelButton() == this;
}

// The form's result is set first, so the form closes with it whatever the handler does.
void TButton::Click() {
    if (TForm* form = ParentForm()) form->SetModalResult(modalResult_);
    Fire(OnClick);
}

void TButton::CommandNotify(WORD code) {
    if (code == BN_CLICKED) Click();
}

// ---- TCheckBox

TCheckBox::TCheckBox(TControl* parent) : TControl(parent) { SetWindowClass("BUTTON", BS_CHECKBOX | WS_TABSTOP); }

// A mark set before the window existed is put on the window here.
void TCheckBox::HandleCreated() {
    if (checked_) SendMessageA(hwnd_, BM_SETCHECK, BST_CHECKED, 0);
}

void TCheckBox::SetChecked(bool checked) {
    // An unchanged value returns without OnClick, so each real change fires OnClick exactly once.
    if (checked == checked_) return;
    checked_ = checked;
    if (hwnd_) SendMessageA(hwnd_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    Fire(OnClick);
}

// The style is BS_CHECKBOX, which does not flip its own mark. The toggle comes from here, through
// SetChecked.
void TCheckBox::Click() { SetChecked(!checked_); }

void TCheckBox::CommandNotify(WORD code) {
    if (code == BN_CLICKED) Click();
}

// ---- TRadioButton

TRadioButton::TRadioButton(TControl* parent) : TControl(parent) { SetWindowClass("BUTTON", BS_RADIOBUTTON); }

void TRadioButton::HandleCreated() {
    if (checked_) SendMessageA(hwnd_, BM_SETCHECK, BST_CHECKED, 0);
}

void TRadioButton::SetChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    if (hwnd_) SendMessageA(hwnd_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    SetTabStop(checked);
    // Turning a button off fires nothing, so clearing the siblings below runs none of their
    // OnClick handlers and goes no deeper.
    if (!checked) return;
    if (TControl* parent = Parent()) {
        const std::vector<TControl*> siblings = parent->Controls();
        for (TControl* sibling : siblings) {
            if (auto* radio = dynamic_cast<TRadioButton*>(sibling); radio && radio != this)
                radio->SetChecked(false);
        }
    }
    Fire(OnClick);
}

void TRadioButton::Click() { SetChecked(true); }

void TRadioButton::CommandNotify(WORD code) {
    if (code == BN_CLICKED) Click();
}

TRadioButton* TRadioButton::NextInGroup(bool forward) const {
    if (!Parent()) return nullptr;
    const std::vector<TControl*>& group = Parent()->Controls();
    const size_t count = group.size();
    const size_t here = static_cast<size_t>(std::find(group.begin(), group.end(), this) - group.begin());
    for (size_t step = 1; step < count; ++step) {
        // The walk goes round the parent's children from here and skips other controls, disabled
        // buttons and hidden buttons. With [A, edit, B, C] and A here, forward gives B and
        // backward gives C.
        const size_t i = forward ? (here + step) % count : (here + count - step) % count;
        if (auto* radio = dynamic_cast<TRadioButton*>(group[i]); radio && radio->Enabled() && radio->Visible())
            return radio;
    }
    return nullptr;
}

// The arrow keys are the button's own (the dialog manager would only move the focus, and
// into the group's panels too); the focus goes first, as with a click.
LRESULT TRadioButton::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // DLGC_WANTARROWS keeps IsDialogMessage from acting on the arrow keys, so they arrive here as
    // WM_KEYDOWN.
    if (msg == WM_GETDLGCODE) return TControl::WndProc(msg, wParam, lParam) | DLGC_WANTARROWS;
    if (msg == WM_KEYDOWN && (wParam == VK_LEFT || wParam == VK_UP || wParam == VK_RIGHT || wParam == VK_DOWN)) {
        if (TRadioButton* next = NextInGroup(wParam == VK_RIGHT || wParam == VK_DOWN)) {
            next->SetFocus();
            next->Click();
        }
        // The arrow key is swallowed even when no other button is found.
        return 0;
    }
    return TControl::WndProc(msg, wParam, lParam);
}

// ---- TSpeedButton

TSpeedButton::TSpeedButton(TControl* parent) : TControl(parent) {
    // The window has no WS_TABSTOP and no class style. The class is registered once with the
    // default procedure, and all drawing is done in Paint.
    SetOwnWindowClass("QvSpeedButton", 0, 0);
}

std::vector<TSpeedButton*> TSpeedButton::GroupMates() const {
    std::vector<TSpeedButton*> mates;
    // Index 0 means no group, so the button has no mates.
    if (groupIndex_ == 0 || !Parent()) return mates;
    for (TControl* sibling : Parent()->Controls()) {
        auto* b = dynamic_cast<TSpeedButton*>(sibling);
        if (b && b != this && b->groupIndex_ == groupIndex_) mates.push_back(b);
    }
    return mates;
}

void TSpeedButton::SetAllowAllUp(bool allow) {
    // The value is copied to the current mates only; a button given the index later keeps its own
    // value.
    allowAllUp_ = allow;
    for (TSpeedButton* mate : GroupMates()) mate->allowAllUp_ = allow;
}

void TSpeedButton::SetDown(bool down) {
    // Outside a group, a speed button can never be down.
    if (groupIndex_ == 0) down = false;
    if (down == down_) return;
    if (down_ && !allowAllUp_) return;  // one button of such a group stays down
    // For example, take A and B in group 1 with A down. Pressing B puts B down and releases A.
    // Pressing A again leaves it down unless AllowAllUp is set.
    down_ = down;
    if (down) {
        for (TSpeedButton* mate : GroupMates()) {
            if (mate->down_) {
                mate->down_ = false;
                mate->Invalidate();
            }
        }
    }
    Invalidate();
}

void TSpeedButton::Click() {
    // OnClick runs even when the down state did not change.
    if (groupIndex_ != 0) SetDown(!down_);
    Fire(OnClick);
}

void TSpeedButton::CommandNotify(WORD code) {
    // A BN_CLICKED sent to a disabled or hidden button is ignored.
    if (code == BN_CLICKED && Enabled() && Visible()) Click();
}

void TSpeedButton::Paint(HDC dc) {
    RECT r{};
    GetClientRect(hwnd_, &r);
    // While the mouse holds it down, the button is sunken with the normal face; when it is latched
    // down, it is sunken with a lighter face.
    const bool sunken = down_ || pressing_;
    HBRUSH face = CreateSolidBrush(down_ && !pressing_ ? RGB(236, 236, 236) : ColorToRGB(clBtnFace));
    FillRect(dc, &r, face);
    DeleteObject(face);
    RECT edge = r;
    DrawEdge(dc, &edge, sunken ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    RECT text = r;
    if (sunken) OffsetRect(&text, 1, 1);
    HGDIOBJ oldFont = SelectObject(dc, DrawingFont());
    SetBkMode(dc, TRANSPARENT);
    const std::string caption = Caption();
    const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    if (Enabled()) {
        SetTextColor(dc, ColorToRGB(FontColor()));
        DrawTextA(dc, caption.c_str(), -1, &text, format);
    } else {
        // Embossed like other disabled controls.
        OffsetRect(&text, 1, 1);
        SetTextColor(dc, GetSysColor(COLOR_3DHILIGHT));
        DrawTextA(dc, caption.c_str(), -1, &text, format);
        OffsetRect(&text, -1, -1);
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        DrawTextA(dc, caption.c_str(), -1, &text, format);
    }
    SelectObject(dc, oldFont);
}

LRESULT TSpeedButton::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd_, &ps);
        Paint(dc);
        EndPaint(hwnd_, &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        Paint(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_ERASEBKGND:
        // Paint fills the whole client area, so erasing is skipped.
        return 1;
    case BM_GETCHECK:
        return down_ ? BST_CHECKED : BST_UNCHECKED;
    case WM_LBUTTONDOWN:
        pressing_ = true;
        // Capture makes the release arrive here even when it happens outside the button. The
        // message then goes on to TControl for tool tips and OnMouseDown.
        SetCapture(hwnd_);
        InvalidateRect(hwnd_, nullptr, FALSE);
        break;
    case WM_LBUTTONUP:
        if (pressing_) {
            pressing_ = false;
            ReleaseCapture();
            RECT r{};
            GetClientRect(hwnd_, &r);
            // The coordinates are signed, because under capture a release left of or above the
            // button gives negative values. Only a release inside the button clicks.
            const POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            InvalidateRect(hwnd_, nullptr, FALSE);
            if (PtInRect(&r, pt)) Click();
        }
        break;
    case WM_CAPTURECHANGED:
        // Losing the capture cancels the press without a click.
        if (pressing_) {
            pressing_ = false;
            InvalidateRect(hwnd_, nullptr, FALSE);
        }
        break;
    case WM_ENABLE:
    case WM_SETTEXT: {
        // Default handling runs first, so the repaint shows the new state or text.
        const LRESULT result = TControl::WndProc(msg, wParam, lParam);
        InvalidateRect(hwnd_, nullptr, TRUE);
        return result;
    }
    default:
        break;
    }
    return TControl::WndProc(msg, wParam, lParam);
}

}  // namespace forms
