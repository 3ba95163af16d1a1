// The desktop's clipboard as a test reads and clears it.
#include "robot.h"

namespace robot {

// The clipboard is open to one process at a time: each access is tried until it succeeds.

bool ClearClipboard()
{
    return Eventually([] {
        if (!OpenClipboard(nullptr)) return false;
        EmptyClipboard();
        CloseClipboard();
        return true;
    });
}

std::string ClipboardText()
{
    std::string text;
    Eventually([&] {
        if (!IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(nullptr)) return false;
        HANDLE data = GetClipboardData(CF_TEXT);
        const char* locked = data ? static_cast<const char*>(GlobalLock(data)) : nullptr;
        if (locked) {
            text = locked;
            GlobalUnlock(data);
        }
        CloseClipboard();
        return locked != nullptr;
    });
    return text;
}

}  // namespace robot
