/*
 * Helpers for the window tests. Pump runs the application's message processing three times over.
 * BoxWatcher starts a background thread as soon as it is constructed. That thread polls for a
 * visible dialog window of this process, records its caption and message text under mutex_, and
 * clicks its first button. The destructor sets stop_ and joins the thread. Seen returns a copy
 * taken under the same lock, so a test can read it while the thread is still running.
 */
#include "gui_support.h"

#include "forms.h"

namespace formstest {

void Pump() {
    // Three passes, so messages posted while earlier ones were being handled are handled too.
    for (int i = 0; i < 3; ++i) forms::Application.ProcessMessages();
}

BoxWatcher::BoxWatcher() : thread_([this] { Loop(); }) {}

BoxWatcher::~BoxWatcher() {
    // stop_ is atomic because Loop reads it on the other thread. The join can wait one sleep pass,
    // or up to about 1 s while a box is closing.
    stop_ = true;
    thread_.join();
}

std::vector<SeenBox> BoxWatcher::Seen() {
    std::lock_guard<std::mutex> lock(mutex_);
    return seen_;
}

namespace {

struct Search {
    DWORD pid;
    HWND found;
};

BOOL CALLBACK FindBox(HWND hwnd, LPARAM param) {
    auto* s = reinterpret_cast<Search*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    char cls[32] = {};
    GetClassNameA(hwnd, cls, sizeof cls);
    // "#32770" is the dialog class message boxes use; the process id check limits the match to
    // this process's boxes.
    if (pid == s->pid && lstrcmpA(cls, "#32770") == 0 && IsWindowVisible(hwnd)) {
        s->found = hwnd;
        // Returning FALSE stops the enumeration at the first match.
        return FALSE;
    }
    return TRUE;
}

}  // namespace

void BoxWatcher::Loop() {
    while (!stop_) {
        Search s{GetCurrentProcessId(), nullptr};
        EnumWindows(FindBox, reinterpret_cast<LPARAM>(&s));
        if (s.found) {
            SeenBox box;
            char buf[2048] = {};
            GetWindowTextA(s.found, buf, sizeof buf);
            box.caption = buf;
            GetDlgItemTextA(s.found, 0xFFFF, buf, sizeof buf);  // the message text
            box.text = buf;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                seen_.push_back(box);
            }
            // The first button: OK, or Yes of a question.
            HWND button = FindWindowExA(s.found, nullptr, "Button", nullptr);
            // Posted rather than sent, so this thread does not block on the UI thread that owns
            // the box.
            PostMessageA(s.found, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                         reinterpret_cast<LPARAM>(button));
            // Waits up to 1 s for the box to go away, so the same box is not recorded twice.
            for (int i = 0; i < 100 && IsWindow(s.found) && IsWindowVisible(s.found); ++i) Sleep(10);
        }
        Sleep(20);
    }
}

}  // namespace formstest
