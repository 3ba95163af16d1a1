/*
 * Labels, panels and group boxes are TControl subclasses that pick a window class in their
 * constructor and change how a few messages are handled in WndProc. A label is a system static
 * control. With AutoSize, its size is measured again from its caption and font after each caption,
 * bounds or font change. A panel has its own window class and paints its whole client area itself:
 * background, bevel and centred caption. For that reason it skips background erasing. A group box
 * is a system button with the group style, and it fills its background with the control's brush.
 */
#include "labels.h"

namespace forms {

// ---- TLabel

TLabel::TLabel(TControl* parent) : TControl(parent) { SetWindowClass("STATIC", SS_LEFT | SS_NOTIFY); }

HBRUSH TLabel::CtlColor(HDC dc) {
    HBRUSH brush = TControl::CtlColor(dc);
    // With a transparent text background, the brush returned here shows behind the glyphs instead
    // of an opaque text cell.
    SetBkMode(dc, TRANSPARENT);
    return brush;
}

// A label of a fixed size clips its text instead of wrapping it onto lines it cannot show.
void TLabel::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    // SS_LEFT wraps long text onto further lines, while SS_LEFTNOWORDWRAP keeps one line and cuts
    // off what does not fit.
    SetStyle((Style() & ~SS_TYPEMASK) | (autoSize ? SS_LEFT : SS_LEFTNOWORDWRAP));
    Invalidate();
    AdjustSize();
}

void TLabel::SetCaption(const std::string& text) {
    TControl::SetCaption(text);
    AdjustSize();
}

void TLabel::SetBounds(int left, int top, int width, int height) {
    TControl::SetBounds(left, top, width, height);
    // With AutoSize, the label keeps the given left and top, but the measured text size replaces
    // the width and height.
    AdjustSize();
}

// The size follows the text once there is a window to measure it in (the font it is given
// when it is made measures it first).
void TLabel::AdjustSize() {
    if (!autoSize_ || !hwnd_) return;
    HDC dc = GetDC(hwnd_);
    // The text is measured with the font the control holds, so the size matches what it draws.
    HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(hwnd_, WM_GETFONT, 0, 0)));
    const std::string text = Caption();
    RECT r{0, 0, 0, 0};
    // An empty caption still takes one line's height.
    DrawTextA(dc, text.empty() ? " " : text.c_str(), -1, &r, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(dc, oldFont);
    ReleaseDC(hwnd_, dc);
    // An empty caption gives width 0 and the height of one line measured with a space; any other
    // caption gives its single-line extent.
    SetWindowPos(hwnd_, nullptr, 0, 0, text.empty() ? 0 : r.right, r.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT TLabel::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Answering HTCLIENT keeps mouse presses on the label itself rather than passing them to the
    // window beneath.
    if (msg == WM_NCHITTEST) return HTCLIENT;
    if (msg == WM_SETFONT) {
        const LRESULT result = TControl::WndProc(msg, wParam, lParam);
        // A new font changes the text extent, so the size is measured again once the control has
        // taken the font.
        AdjustSize();
        return result;
    }
    return TControl::WndProc(msg, wParam, lParam);
}

// ---- TPanel

TPanel::TPanel(TControl* parent) : TControl(parent) {
    SetOwnWindowClass("QvPanel", CS_DBLCLKS, WS_CLIPCHILDREN, WS_EX_CONTROLPARENT);
}

void TPanel::SetBevelOuter(TPanelBevel bevel) {
    bevel_ = bevel;
    Invalidate();
}

void TPanel::SetCaption(const std::string& text) {
    TControl::SetCaption(text);
    Invalidate();
}

void TPanel::Paint(HDC dc) {
    RECT r{};
    GetClientRect(hwnd_, &r);
    // Paint covers the whole client area, so WM_ERASEBKGND below is answered without erasing
    // anything.
    FillRect(dc, &r, BackgroundBrush());
    // The edge is drawn on a copy, so the caption is centred in the full client rectangle.
    RECT edge = r;
    if (bevel_ == TPanelBevel::bvRaised) DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);
    else if (bevel_ == TPanelBevel::bvLowered) DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
    HGDIOBJ oldFont = SelectObject(dc, DrawingFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, Enabled() ? ColorToRGB(FontColor()) : GetSysColor(COLOR_GRAYTEXT));
    const std::string caption = Caption();
    DrawTextA(dc, caption.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, oldFont);
}

LRESULT TPanel::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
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
        // A nonzero result tells the system the background is done; Paint fills it, which avoids a
        // second fill.
        return 1;
    case WM_ENABLE: {
        const LRESULT result = TControl::WndProc(msg, wParam, lParam);
        // The panel is repainted so the caption switches between its font colour and the gray text
        // colour.
        InvalidateRect(hwnd_, nullptr, TRUE);
        return result;
    }
    default:
        return TControl::WndProc(msg, wParam, lParam);
    }
}

// ---- TGroupBox

TGroupBox::TGroupBox(TControl* parent) : TControl(parent) {
    SetWindowClass("BUTTON", BS_GROUPBOX | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT);
}

LRESULT TGroupBox::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_NCHITTEST:
        return HTCLIENT;  // the frame's inside takes mouse presses too
    case WM_ERASEBKGND: {
        RECT r{};
        GetClientRect(hwnd_, &r);
        // Filling with the control's own brush makes the group's inside match its colour.
        FillRect(reinterpret_cast<HDC>(wParam), &r, BackgroundBrush());
        return 1;
    }
    default:
        return TControl::WndProc(msg, wParam, lParam);
    }
}

}  // namespace forms
