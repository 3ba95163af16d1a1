// Waiting until a window's thread has handled everything posted to it before.
#include "detail.h"
#include "robot.h"

namespace robot {

namespace {

constexpr DWORD kPollMs = 10;

struct EditSearch {
    DWORD thread;
    HWND found;
};

BOOL CALLBACK MatchEdit(HWND child, LPARAM param) {
    auto* search = reinterpret_cast<EditSearch*>(param);
    if (GetWindowThreadProcessId(child, nullptr) != search->thread || !IsEdit(child)) return TRUE;
    search->found = child;
    return FALSE;
}

BOOL CALLBACK SearchTopWindow(HWND top, LPARAM param) {
    EnumChildWindows(top, MatchEdit, param);
    return reinterpret_cast<EditSearch*>(param)->found == nullptr;
}

// An edit of any window of `thread`: all of them share the thread's one queue.
HWND EditOf(DWORD thread) {
    EditSearch search{thread, nullptr};
    EnumThreadWindows(thread, SearchTopWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The time left of `timeoutMs` since `start`; 0 once it has passed.
DWORD Left(DWORD start, DWORD timeoutMs) {
    const DWORD passed = GetTickCount() - start;
    return passed < timeoutMs ? timeoutMs - passed : 0;
}

// Sends to the edit and waits for the answer as long as `waitMs`: a program busy with a long
// handler answers late, not never. False when the time ran out or the edit is gone.
bool AskEdit(HWND edit, UINT message, WPARAM wParam, DWORD waitMs, DWORD_PTR& answer) {
    return waitMs > 0 && SendMessageTimeoutA(edit, message, wParam, 0, SMTO_NORMAL, waitMs, &answer) != 0;
}

// A limit no program gives an edit, new for every call: a mark that a timed-out call left in
// the queue cannot pass for a later one.
WPARAM FreshMark(DWORD_PTR old) {
    static LONG calls = 0;
    for (;;) {
        const WPARAM mark = 0x51000000u + (static_cast<DWORD>(InterlockedIncrement(&calls)) & 0xFFFFFFu);
        if (mark != old) return mark;
    }
}

// Polls until the edit reports `mark`; false when it does not before the time is up.
bool MarkSeen(HWND edit, WPARAM mark, DWORD start, DWORD timeoutMs) {
    for (;;) {
        DWORD_PTR now = 0;
        if (!AskEdit(edit, EM_GETLIMITTEXT, 0, Left(start, timeoutMs), now)) return false;
        if (now == mark) return true;
        Sleep(kPollMs);
    }
}

}  // namespace

// Posted messages of one thread are handled in the order they were posted, and a sent one is
// answered before any posted one: so the mark is posted and only read back by sending.
bool Settle(HWND window, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    const DWORD thread = window ? GetWindowThreadProcessId(window, nullptr) : 0;
    HWND edit = thread ? EditOf(thread) : nullptr;
    DWORD_PTR old = 0;
    if (!edit || !AskEdit(edit, EM_GETLIMITTEXT, 0, Left(start, timeoutMs), old)) return false;
    const WPARAM mark = FreshMark(old);
    if (!PostMessageA(edit, EM_SETLIMITTEXT, mark, 0) || !MarkSeen(edit, mark, start, timeoutMs)) return false;
    DWORD_PTR ignored = 0;
    return AskEdit(edit, EM_SETLIMITTEXT, old, timeoutMs, ignored);
}

}  // namespace robot
