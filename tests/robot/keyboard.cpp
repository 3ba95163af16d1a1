// Key presses as a user makes them: through the system's input to the foreground window, whose
// thread reads them from its queue (the dialog manager then moves the focus on Tab, follows
// accelerators and lets edits type).
#include "robot.h"

#include <vector>

namespace robot {

namespace {

constexpr DWORD kForegroundWaitMs = 5000;

INPUT KeyEvent(WORD virtualKey, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC));
    // The arrows and the keys above them sit apart from the numeric pad's on the keyboard.
    const bool extended = (virtualKey >= VK_PRIOR && virtualKey <= VK_DOWN) || virtualKey == VK_INSERT ||
                          virtualKey == VK_DELETE;
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
    return input;
}

// The keys held for `modifiers`, in the order they are pressed.
std::vector<WORD> ModifierKeys(unsigned modifiers) {
    std::vector<WORD> keys;
    if (modifiers & kShift) keys.push_back(VK_SHIFT);
    if (modifiers & kControl) keys.push_back(VK_CONTROL);
    if (modifiers & kAlt) keys.push_back(VK_MENU);
    return keys;
}

// Keys go to the foreground window: the target's own top-level window is made that first.
bool MakeForeground(HWND window) {
    HWND top = window ? GetAncestor(window, GA_ROOT) : nullptr;
    if (!top || !IsWindowVisible(top)) return false;
    if (GetForegroundWindow() != top) SetForegroundWindow(top);
    return Eventually([top] { return GetForegroundWindow() == top; }, kForegroundWaitMs);
}

}  // namespace

bool PressKey(HWND window, WORD virtualKey, unsigned modifiers) {
    if (!MakeForeground(window)) return false;
    const std::vector<WORD> held = ModifierKeys(modifiers);
    std::vector<INPUT> events;
    for (WORD key : held) events.push_back(KeyEvent(key, false));
    events.push_back(KeyEvent(virtualKey, false));
    events.push_back(KeyEvent(virtualKey, true));
    for (auto key = held.rbegin(); key != held.rend(); ++key) events.push_back(KeyEvent(*key, true));
    const UINT count = static_cast<UINT>(events.size());
    return SendInput(count, events.data(), sizeof(INPUT)) == count;
}

bool TypeText(HWND window, const std::string& text) {
    for (char c : text) {
        const SHORT key = VkKeyScanA(c);
        if (key == -1) return false;
        // The shift state of VkKeyScan: 1 Shift, 2 Ctrl, 4 Alt.
        const unsigned state = HIBYTE(key);
        const unsigned modifiers = ((state & 1) ? kShift : 0) | ((state & 2) ? kControl : 0) | ((state & 4) ? kAlt : 0);
        if (!PressKey(window, LOBYTE(key), modifiers)) return false;
    }
    return true;
}

HWND FocusedControl(HWND window) {
    const DWORD thread = window ? GetWindowThreadProcessId(window, nullptr) : 0;
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!thread || !GetGUIThreadInfo(thread, &info)) return nullptr;
    return info.hwndFocus;
}

}  // namespace robot
