// Typing through the system's input, as the keyboard does, and asking where the focus is.
#include "robot.h"

namespace robot {

namespace {

bool IsForeground(HWND window) { return GetForegroundWindow() == window; }

// Appends one key event. The scan code is derived from the virtual key, and Page Up/Down, End,
// Home, the arrows, Insert and Delete get the extended flag so they are not read as numeric-pad
// keys.
void AddKey(std::vector<INPUT>& input, WORD key, bool up) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = key;
    in.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
    const bool extended = (key >= VK_PRIOR && key <= VK_DOWN) || key == VK_INSERT || key == VK_DELETE;
    in.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
    input.push_back(in);
}

}  // namespace

bool PressKeys(HWND window, const std::vector<Keystroke>& keys) {
    if (!window || !IsWindowVisible(window) || !IsWindowEnabled(window)) return false;
    if (!IsForeground(window)) SetForegroundWindow(window);
    // SetForegroundWindow may be refused or take effect late, so the foreground is polled for up
    // to five seconds; keys sent before then would reach another window.
    if (!Eventually([&] { return IsForeground(window); }, 5000)) return false;
    std::vector<INPUT> input;
    // Each keystroke is wrapped: Shift then Alt go down before the key and come up in reverse
    // order after it, all in one SendInput batch.
    for (const Keystroke& k : keys) {
        if (k.shift) AddKey(input, VK_SHIFT, false);
        if (k.alt) AddKey(input, VK_MENU, false);
        AddKey(input, k.key, false);
        AddKey(input, k.key, true);
        if (k.alt) AddKey(input, VK_MENU, true);
        if (k.shift) AddKey(input, VK_SHIFT, true);
    }
    const UINT sent = SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT));
    return sent == input.size();
}

HWND Focus(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    const DWORD thread = window ? GetWindowThreadProcessId(window, nullptr) : 0;
    if (!thread || !GetGUIThreadInfo(thread, &info)) return nullptr;
    return info.hwndFocus;
}

}  // namespace robot
