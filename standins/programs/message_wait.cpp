#include "message_wait.h"

#include <windows.h>

#include <string>

#include "record.h"

namespace record {

namespace {

// The message calls of USER32.DLL, taken only when a wait asks for them: the stand-ins import
// nothing beyond the kernel and the C run time, so that a load costs the same in every test
// and in the bench, whatever the process has loaded already.
struct MessageCalls {
    BOOL(WINAPI* peek)(LPMSG, HWND, UINT, UINT, UINT) = nullptr;
    BOOL(WINAPI* translate)(const MSG*) = nullptr;
    LRESULT(WINAPI* dispatch)(const MSG*) = nullptr;
    void(WINAPI* postQuit)(int) = nullptr;
    DWORD(WINAPI* wait)(DWORD, const HANDLE*, BOOL, DWORD, DWORD) = nullptr;

    bool Load() {
        HMODULE user = LoadLibraryA("USER32.DLL");
        return user && Take(user, "PeekMessageA", peek) && Take(user, "TranslateMessage", translate) &&
               Take(user, "DispatchMessageA", dispatch) && Take(user, "PostQuitMessage", postQuit) &&
               Take(user, "MsgWaitForMultipleObjects", wait);
    }

private:
    template <typename F>
    static bool Take(HMODULE user, const char* name, F& f) {
        f = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(user, name)));
        return f != nullptr;
    }
};

}  // namespace

bool RunMessagesUntilReleased() {
    const std::string name = IniText("RunMessagesUntil", "");
    if (name.empty()) return false;
    static MessageCalls calls;
    static const bool loaded = calls.Load();
    if (!loaded) return false;
    const std::string release = OwnFolder() + "\\" + name;
    while (GetFileAttributesA(release.c_str()) == INVALID_FILE_ATTRIBUTES) {
        MSG message;
        while (calls.peek(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                calls.postQuit(static_cast<int>(message.wParam));
                return true;
            }
            calls.translate(&message);
            calls.dispatch(&message);
        }
        calls.wait(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    return true;
}

}  // namespace record
