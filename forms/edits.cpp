/*
 * Implements the one-line edit on the system EDIT class and a masked edit built on it. Settings
 * made before the window exists are kept in fields and handed to the window in HandleCreated.
 * OnChange is fired by SetText or by the edit's EN_CHANGE notification, and settingText_ keeps the
 * two from both firing for one change. For a digit mask, TMaskEdit filters typed characters and
 * pasted text, then passes every message on to TEdit.
 */
#include "edits.h"

namespace forms {

// ---- TEdit

TEdit::TEdit(TControl* parent) : TControl(parent) {
    SetWindowClass("EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE);
    SetColor(clWindow);
}

void TEdit::HandleCreated() {
    // A zero length or a zero password character means the property was never set, so the window
    // keeps its own default.
    if (maxLength_) SendMessageA(hwnd_, EM_LIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
    if (passwordChar_) SendMessageA(hwnd_, EM_SETPASSWORDCHAR, static_cast<unsigned char>(passwordChar_), 0);
}

// The change event runs once per change, whether typed or set here.
void TEdit::SetText(const std::string& text) {
    // Setting the same text again fires no OnChange.
    if (text == Text()) return;
    // While this flag is set, CommandNotify ignores EN_CHANGE, so a change made here fires
    // OnChange only once, from the call below.
    settingText_ = true;
    TControl::SetCaption(text);
    settingText_ = false;
    Fire(OnChange);
}

// The style bit is what the edit itself reads; it takes it from this message only.
void TEdit::SetReadOnly(bool readOnly) {
    if (hwnd_) SendMessageA(hwnd_, EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
    else SetStyle(readOnly ? (Style() | ES_READONLY) : (Style() & ~ES_READONLY));
}

bool TEdit::ReadOnly() const { return (Style() & ES_READONLY) != 0; }

void TEdit::SetMaxLength(int length) {
    maxLength_ = length;
    if (hwnd_) SendMessageA(hwnd_, EM_LIMITTEXT, static_cast<WPARAM>(length), 0);
}

void TEdit::CommandNotify(WORD code) {
    if (code == EN_CHANGE && !settingText_) Fire(OnChange);
}

// ---- TMaskEdit

TMaskEdit::TMaskEdit(TControl* parent) : TEdit(parent) {}

void TMaskEdit::SetEditMask(const std::string& mask) {
    mask_ = mask;
    const std::string positions = mask.substr(0, mask.find(';'));
    // For "09999;1; " the positions are "09999", every one a 0 or 9, so the edit takes digits only
    // and at most 5 characters. An empty mask, or one such as "A9", gives no digit limit and
    // length 0. A mask with no ';' uses the whole text as positions.
    digitsOnly_ = !positions.empty() && positions.find_first_not_of("09") == std::string::npos;
    SetMaxLength(digitsOnly_ ? static_cast<int>(positions.size()) : 0);
}

void TEdit::SetPasswordChar(char c) {
    passwordChar_ = c;
    if (!hwnd_) return;
    SendMessageA(hwnd_, EM_SETPASSWORDCHAR, static_cast<unsigned char>(c), 0);
    Invalidate();
}

namespace {

// Blank is allowed along with digits because the supported masks use it as their blank character.
bool MaskChar(unsigned char c) { return (c >= '0' && c <= '9') || c == ' '; }

// Returns an empty string when the clipboard cannot be opened or holds no text.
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
        // Characters below space are control keys such as Backspace or Ctrl+V, so they pass
        // through even in digit mode.
        if (msg == WM_CHAR && wParam >= ' ' && !MaskChar(static_cast<unsigned char>(wParam))) {
            MessageBeep(MB_OK);
            return 0;
        }
        // Pasted text is stripped to digits and blanks, then inserted as an undoable replacement
        // of the selection instead of the default paste.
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
