// The test robot: finds the windows of other processes, reads their controls, clicks,
// answers message boxes, types into edits, presses keys, drops files and takes pictures of
// windows.
// All texts are ANSI bytes (code page 932 under the Japanese locale), like the system's own.
// Clicks and drops are posted, so a modal loop that they start in the target cannot block
// the robot; what must be sent (texts) is sent with a time-out.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

namespace robot {

// Which top-level window to look for. Empty texts and a zero process id match anything.
struct WindowQuery {
    std::string caption;      // exact window text
    std::string className;    // exact class name, e.g. "#32770" for dialogs and message boxes
    DWORD processId = 0;      // only windows of this process
    bool visibleOnly = true;  // skip windows that are not (yet) shown
};

// The first matching top-level window, or null.
HWND FindTopWindow(const WindowQuery& query);
// Every matching top-level window, in z order.
std::vector<HWND> FindTopWindows(const WindowQuery& query);
// Polls until a matching window exists; null when `timeoutMs` passes first.
HWND WaitTopWindow(const WindowQuery& query, DWORD timeoutMs);
// Polls until `window` no longer exists; false when `timeoutMs` passes first.
bool WaitWindowGone(HWND window, DWORD timeoutMs);
// Polls every 100 ms until `done()` holds; false when `timeoutMs` passes first (a last
// look is taken then).
template <typename Done>
bool Eventually(Done done, DWORD timeoutMs = 10000)
{
    for (DWORD waited = 0; waited < timeoutMs; waited += 100) {
        if (done()) return true;
        Sleep(100);
    }
    return done();
}

// Checked state of a button, or none for a control that is no check box or radio button.
// A toggle (speed) button of the form layer reports its down state as checked.
enum class Check { None = -1, Unchecked = BST_UNCHECKED, Checked = BST_CHECKED, Indeterminate = BST_INDETERMINATE };

// One child control as the robot sees it.
struct Control {
    HWND hwnd = nullptr;
    HWND parent = nullptr;
    std::string className;
    int id = 0;
    std::string text;
    bool enabled = false;
    bool visible = false;
    Check checked = Check::None;
    int selected = -1;                 // list box, combo box, list view: selected index or -1
    std::vector<std::string> items;    // their items; a list-view row is its column texts joined by '\t'
    bool isTrackBar = false;           // a track bar: its position and range follow
    int position = 0;
    int rangeMin = 0;
    int rangeMax = 0;
};

// All descendants of `window`, depth first in child order (none for a null window).
std::vector<Control> Controls(HWND window);
// What the robot sees of one control.
Control Describe(HWND control);
// The same for the descendant of `window` with dialog id `id` (an empty Control when none).
Control Item(HWND window, int id);

// The hint that a form's tool tip shows for `control`; empty when it has none.
std::string Hint(HWND control);

// The window text (WM_GETTEXT, which is marshalled across processes).
std::string Text(HWND window);
std::string ClassName(HWND window);

// A descendant control by dialog id or by text; the text matches exactly or with the
// '&' mnemonic markers left out ("はい(&Y)" matches "はい(Y)"). Null when there is none or
// `window` is null (a wait that timed out finds and clicks nothing).
HWND FindControl(HWND window, int id);
HWND FindControl(HWND window, const std::string& text);

// Clicks a button: a push button or a toggle button by a WM_COMMAND BN_CLICKED to its
// parent, a check box or radio button by BM_CLICK (so it changes its own mark). False when
// not found.
bool Click(HWND control);
bool ClickId(HWND window, int id);
bool ClickText(HWND window, const std::string& text);

// Returns once the thread of `window` has handled every message posted to it before the call
// (the robot's clicks and drops among them): each has then done its work, unless its handler
// let the queue run on meanwhile (a modal window does). A click that undoes another cannot
// fool it. It posts a fresh text limit to an edit of that thread, which the programs set only
// when they make the control, waits until the edit reports it, and puts the old limit back:
// nothing the program shows or stores changes. False when the thread has no edit, or when the
// limit is not seen within `timeoutMs` (wide: on a busy machine a handler can take long).
bool Settle(HWND window, DWORD timeoutMs = 30000);

// Double-clicks an item of a list box: selects it and posts LBN_DBLCLK to the list's
// parent, as the list does for a double click (a folder list then opens that folder).
bool DoubleClickItem(HWND list, int index);
// Chooses an item of a drop-down combo box: selects it and posts CBN_SELCHANGE to the
// box's parent, as a choice in the dropped-down list does (a drive box then changes drive).
bool ChooseItem(HWND combo, int index);
// Moves a track bar's slider to `position` as a mouse drag ending there does: the bar is
// set and its parent gets the scroll notifications of the end of a drag.
bool MoveTrackBar(HWND bar, int position);

// The message text of a message box (its static text control).
std::string MessageBoxText(HWND box);
// Whether a message box shows an icon (its static icon control holds one).
bool MessageBoxShowsIcon(HWND box);
// Answers a message box with a button id (IDYES, IDNO, IDOK, IDCANCEL, ...).
bool AnswerMessageBox(HWND box, int buttonId);

// Replaces an edit's text (WM_SETTEXT, which is marshalled across processes; sent with a
// time-out). False when the target did not take it.
bool SetEditText(HWND edit, const std::string& text);

// Posts WM_CLOSE.
bool Close(HWND window);

// Delivers a drop of `paths` onto `target` (a window of any process): the DROPFILES block
// is written into the target process and WM_DROPFILES is posted with it, so the target's
// DragQueryFileA reads the paths. `point` is the drop point in client coordinates.
// The block stays in the target (it cannot be freed safely from outside).
bool DropFiles(HWND target, const std::vector<std::string>& paths, POINT point = {0, 0});

// Key presses, as a user makes them: real input through the system (SendInput) to the
// foreground window, which `window`'s top-level window is made first; its thread handles them
// as it reads them from its queue, after whatever is posted to it, so a test waits for their
// effect (a focus that moves, a text typed). False when the window does not become the
// foreground window or the system does not take the keys.
constexpr unsigned kShift = 1;
constexpr unsigned kControl = 2;
constexpr unsigned kAlt = 4;
// Presses and releases one key (a virtual-key code: VK_TAB, 'F') with the modifiers held.
bool PressKey(HWND window, WORD virtualKey, unsigned modifiers = 0);
// Types `text` key by key, each character with the key and Shift that give it on the keyboard
// layout in use. False for a character no key gives.
bool TypeText(HWND window, const std::string& text);
// The control that has the keyboard focus in the thread of `window`; null when none has it.
HWND FocusedControl(HWND window);

// The clipboard, shared by every process of the desktop (take the clipboard lock); another
// process may hold it for a moment, so both wait up to 10 s for it.
bool ClearClipboard();
std::string ClipboardText();   // the CF_TEXT there; "" when there is none

// Saves what the screen shows of `window` (null: the whole screen) as a 24-bit .bmp file.
bool SaveScreenshot(HWND window, const std::string& bmpPath);

}  // namespace robot
