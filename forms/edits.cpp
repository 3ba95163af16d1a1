#include "edits.h"

namespace forms {

// ---- TEdit

TEdit::TEdit(TControl* parent) : TControl(parent) {
    CreateHandle("EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE);
    SetColor(clWindow);
}

// The change event runs once per change, whether typed or set here.
void TEdit::SetText(const std::string& text) {
    if (text == Text()) return;
    settingText_ = true;
    SetWindowTextA(hwnd_, text.c_str());
    settingText_ = false;
    Fire(OnChange);
}

void TEdit::SetReadOnly(bool readOnly) { SendMessageA(hwnd_, EM_SETREADONLY, readOnly ? TRUE : FALSE, 0); }

bool TEdit::ReadOnly() const { return (GetWindowLongA(hwnd_, GWL_STYLE) & ES_READONLY) != 0; }

void TEdit::SetMaxLength(int length) { SendMessageA(hwnd_, EM_LIMITTEXT, static_cast<WPARAM>(length), 0); }

void TEdit::CommandNotify(WORD code) {
    if (code == EN_CHANGE && !settingText_) Fire(OnChange);
}

// ---- TMaskEdit

TMaskEdit::TMaskEdit(TControl* parent) : TEdit(parent) {}

void TMaskEdit::SetEditMask(const std::string& mask) {
    mask_ = mask;
    const std::string positions = mask.substr(0, mask.find(';'));
    digitsOnly_ = !positions.empty() && positions.find_first_not_of("09") == std::string::npos;
    SetMaxLength(digitsOnly_ ? static_cast<int>(positions.size()) : 0);
}

void TMaskEdit::SetPasswordChar(char c) {
    SendMessageA(hwnd_, EM_SETPASSWORDCHAR, static_cast<unsigned char>(c), 0);
    InvalidateRect(hwnd_, nullptr, TRUE);
}

namespace {

bool MaskChar(unsigned char c) { return (c >= '0' && c <= '9') || c == ' '; }

std::string ClipboardText(HWND owner) {
    std::string text;
    if (!OpenClipboard(owner)) return text;
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const char* p = static_cast<const char*>(GlobalLock(data))) {
            text = p;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

}  // namespace

LRESULT TMaskEdit::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (digitsOnly_) {
        if (msg == WM_CHAR && wParam >= ' ' && !MaskChar(static_cast<unsigned char>(wParam))) {
            MessageBeep(MB_OK);
            return 0;
        }
        if (msg == WM_PASTE) {
            std::string kept;
            for (unsigned char c : ClipboardText(hwnd_))
                if (MaskChar(c)) kept += static_cast<char>(c);
            SendMessageA(hwnd_, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(kept.c_str()));
            return 0;
        }
    }
    return TEdit::WndProc(msg, wParam, lParam);
}

}  // namespace forms
