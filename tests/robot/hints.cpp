// Hints: the text a form's tool tip holds for a control. The tool record and the text buffer
// are placed in the target, since the tool-tip messages carry pointers.
#include <windows.h>
#include <commctrl.h>
#include <vector>
#include "detail.h"
#include "remote_memory.h"
#include "robot.h"

namespace robot {
namespace {

constexpr size_t kHintMax = 1024;

BOOL CALLBACK CollectToolTips(HWND window, LPARAM param) {
    if (ClassName(window) == TOOLTIPS_CLASSA) reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
    return TRUE;
}

std::string AskToolTip(HWND toolTip, HWND form, HWND control) {
    RemoteMemory remote(toolTip, sizeof(TOOLINFOA) + kHintMax);
    if (!remote.ok()) return {};
    TOOLINFOA tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND;
    tool.hwnd = form;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = static_cast<char*>(remote.address()) + sizeof(TOOLINFOA);
    const char empty = 0;
    char text[kHintMax + 1] = {};
    if (!remote.Write(sizeof(TOOLINFOA), &empty, 1) || !remote.Write(0, &tool, sizeof tool)) return {};
    Ask(toolTip, TTM_GETTEXTA, kHintMax, reinterpret_cast<LPARAM>(remote.address()), 0);
    remote.Read(sizeof(TOOLINFOA), text, kHintMax);
    return text;
}

}  // namespace

std::string Hint(HWND control) {
    if (!control) return {};
    HWND form = GetAncestor(control, GA_ROOT);
    std::vector<HWND> toolTips;
    EnumThreadWindows(GetWindowThreadProcessId(control, nullptr), CollectToolTips, reinterpret_cast<LPARAM>(&toolTips));
    for (HWND toolTip : toolTips) {
        std::string text = AskToolTip(toolTip, form, control);
        if (!text.empty()) return text;
    }
    return {};
}

}  // namespace robot
