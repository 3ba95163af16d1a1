// Finding top-level windows and waiting for them.
#include "robot.h"

namespace robot {

namespace {

constexpr DWORD kPollMs = 50;

// A window matches when it passes every criterion the query sets; an empty caption or class and a
// zero process id impose none.
bool Matches(HWND window, const WindowQuery& query) {
    if (query.visibleOnly && !IsWindowVisible(window)) return false;
    if (query.processId) {
        DWORD pid = 0;
        GetWindowThreadProcessId(window, &pid);
        if (pid != query.processId) return false;
    }
    if (!query.className.empty() && ClassName(window) != query.className) return false;
    if (!query.caption.empty()) {
        // A top-level caption is read without a message, so a busy target cannot stall this.
        char buf[1024];
        int n = GetWindowTextA(window, buf, sizeof buf);
        // GetWindowTextA fills at most 1023 characters, so a longer caption is cut short and
        // cannot equal a longer query caption.
        if (query.caption != std::string(buf, n > 0 ? n : 0)) return false;
    }
    return true;
}

struct Search {
    const WindowQuery* query;
    std::vector<HWND> found;
    bool firstOnly;
};

// Returning FALSE ends EnumWindows at the first match when only one window is wanted.
BOOL CALLBACK Visit(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    if (!Matches(window, *search->query)) return TRUE;
    search->found.push_back(window);
    return search->firstOnly ? FALSE : TRUE;
}

std::vector<HWND> Find(const WindowQuery& query, bool firstOnly) {
    Search search{&query, {}, firstOnly};
    EnumWindows(Visit, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

HWND FindTopWindow(const WindowQuery& query) {
    std::vector<HWND> found = Find(query, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<HWND> FindTopWindows(const WindowQuery& query) { return Find(query, false); }

// Looks at least once even with a zero timeout, then every 50 ms; unsigned tick subtraction keeps
// the elapsed time right across a GetTickCount wraparound.
HWND WaitTopWindow(const WindowQuery& query, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    for (;;) {
        if (HWND window = FindTopWindow(query)) return window;
        if (GetTickCount() - start >= timeoutMs) return nullptr;
        Sleep(kPollMs);
    }
}

// True as soon as the handle no longer names a window, false when it still does once `timeoutMs`
// has passed.
bool WaitWindowGone(HWND window, DWORD timeoutMs) {
    DWORD start = GetTickCount();
    while (IsWindow(window)) {
        if (GetTickCount() - start >= timeoutMs) return false;
        Sleep(kPollMs);
    }
    return true;
}

}  // namespace robot
