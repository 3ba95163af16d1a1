// Hints: the text a form's tool tip holds for a control. The tool record and the text buffer
// are placed in the target, since the tool-tip messages carry pointers. The text is asked for
// in UTF-16 and turned into ANSI here: the ANSI message hands back at most 80 bytes of it.
#include <windows.h>
#include <commctrl.h>
#include <vector>
#include "detail.h"
#include "remote_memory.h"
#include "robot.h"

namespace robot {
namespace {

constexpr size_t kHintMax = 1024;   // characters, the most a tool tip keeps

BOOL CALLBACK CollectToolTips(HWND window, LPARAM param) {
    if (ClassName(window) == TOOLTIPS_CLASSA) reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
    return TRUE;
}

std::string AskToolTip(HWND toolTip, HWND form, HWND control) {
    constexpr size_t kTextBytes = (kHintMax + 1) * sizeof(wchar_t);
    RemoteMemory remote(toolTip, sizeof(TOOLINFOW) + kTextBytes);
    if (!remote.ok()) return {};
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND;
    tool.hwnd = form;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = reinterpret_cast<wchar_t*>(static_cast<char*>(remote.address()) + sizeof(TOOLINFOW));
    const wchar_t empty = 0;
    wchar_t text[kHintMax + 1] = {};
    if (!remote.Write(sizeof(TOOLINFOW), &empty, sizeof empty) || !remote.Write(0, &tool, sizeof tool)) return {};
    Ask(toolTip, TTM_GETTEXTW, kHintMax + 1, reinterpret_cast<LPARAM>(remote.address()), 0);
    if (!remote.Read(sizeof(TOOLINFOW), text, kHintMax * sizeof(wchar_t))) return {};
    const int size = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string ansi(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, -1, &ansi[0], size, nullptr, nullptr);
    ansi.resize(static_cast<size_t>(size) - 1);
    return ansi;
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
