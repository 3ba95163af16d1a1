// robot.exe: the robot's functions for scripts.
//
//   robot <command> [--caption TEXT] [--class NAME] [--pid N] [--hwnd 0xHEX]
//                   [--timeout MS] [--hidden] [arguments]
//
//   wait                  print the window's handle once it exists
//   gone                  wait until the window has disappeared
//   read                  print the window's caption and every control, one per line
//   click #ID|TEXT        click a button
//   answer yes|no|ok|cancel|abort|retry|ignore|#ID|TEXT   answer a message box
//   settext #ID|TEXT NEW  replace an edit's text
//   dblclick #ID INDEX    double-click an item of a list box
//   choose #ID INDEX      choose an item of a drop-down combo box
//   track #ID POS         move a track bar's slider
//   close                 post WM_CLOSE
//   drop PATH...          drop files onto the window
//   shot FILE.bmp         save a picture of the window (no window options: the screen)
//
// Exit code 0 on success, 1 when the window or control is not found or the action fails,
// 2 on a usage error.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "robot.h"

namespace {

constexpr DWORD kDefaultTimeoutMs = 10000;

struct Options {
    std::string command;
    robot::WindowQuery query;
    HWND hwnd = nullptr;
    DWORD timeoutMs = kDefaultTimeoutMs;
    bool windowGiven = false;
    std::vector<std::string> args;
};

int Usage() {
    std::fputs("usage: robot wait|gone|read|click|answer|settext|dblclick|choose|track|close|drop|shot "
               "[--caption T] [--class C] [--pid N] [--hwnd 0xH] [--timeout MS] [--hidden] [args]\n",
               stderr);
    return 2;
}

bool Parse(int argc, char** argv, Options& o) {
    if (argc < 2) return false;
    o.command = argv[1];
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--caption") { if (!value(o.query.caption)) return false; o.windowGiven = true; }
        else if (a == "--class") { if (!value(o.query.className)) return false; o.windowGiven = true; }
        else if (a == "--pid") { if (!value(v)) return false; o.query.processId = std::strtoul(v.c_str(), nullptr, 0); o.windowGiven = true; }
        else if (a == "--hwnd") { if (!value(v)) return false; o.hwnd = reinterpret_cast<HWND>(std::strtoull(v.c_str(), nullptr, 0)); o.windowGiven = true; }
        else if (a == "--timeout") { if (!value(v)) return false; o.timeoutMs = std::strtoul(v.c_str(), nullptr, 0); }
        else if (a == "--hidden") o.query.visibleOnly = false;
        else o.args.push_back(a);
    }
    return true;
}

HWND Window(const Options& o) {
    if (o.hwnd) return IsWindow(o.hwnd) ? o.hwnd : nullptr;
    return robot::WaitTopWindow(o.query, o.timeoutMs);
}

// "#12" names a control by id, anything else by its text.
HWND Control(HWND window, const std::string& target) {
    if (target.size() > 1 && target[0] == '#') return robot::FindControl(window, std::atoi(target.c_str() + 1));
    return robot::FindControl(window, target);
}

int AnswerId(const std::string& name) {
    static const struct { const char* name; int id; } kAnswers[] = {
        {"yes", IDYES}, {"no", IDNO}, {"ok", IDOK}, {"cancel", IDCANCEL},
        {"abort", IDABORT}, {"retry", IDRETRY}, {"ignore", IDIGNORE},
    };
    for (const auto& a : kAnswers)
        if (lstrcmpiA(name.c_str(), a.name) == 0) return a.id;
    return 0;
}

void Print(const robot::Control& c) {
    std::printf("%p\t%s\t%d\t\"%s\"\t%s\t%s", static_cast<void*>(c.hwnd), c.className.c_str(), c.id,
                c.text.c_str(), c.enabled ? "enabled" : "disabled", c.visible ? "visible" : "hidden");
    if (c.checked != robot::Check::None) std::printf("\tchecked=%d", static_cast<int>(c.checked));
    if (c.isTrackBar) std::printf("\tposition=%d\trange=%d..%d", c.position, c.rangeMin, c.rangeMax);
    if (!c.items.empty() || c.selected >= 0) {
        std::printf("\tselected=%d", c.selected);
        for (const std::string& item : c.items) std::printf("\t[%s]", item.c_str());
    }
    std::printf("\n");
}

int Result(bool ok) { return ok ? 0 : 1; }

int Run(const Options& o) {
    if (o.command == "shot" && !o.windowGiven) return o.args.size() == 1 ? Result(robot::SaveScreenshot(nullptr, o.args[0])) : Usage();
    HWND window = Window(o);
    if (o.command == "gone") return Result(!window || robot::WaitWindowGone(window, o.timeoutMs));
    if (!window) {
        std::fputs("robot: window not found\n", stderr);
        return 1;
    }
    if (o.command == "wait") {
        std::printf("%p\n", static_cast<void*>(window));
        return 0;
    }
    if (o.command == "read") {
        std::printf("%p\t%s\t\"%s\"\n", static_cast<void*>(window), robot::ClassName(window).c_str(),
                    robot::Text(window).c_str());
        for (const robot::Control& c : robot::Controls(window)) Print(c);
        return 0;
    }
    if (o.command == "click" && o.args.size() == 1) return Result(robot::Click(Control(window, o.args[0])));
    if (o.command == "answer" && o.args.size() == 1) {
        int id = AnswerId(o.args[0]);
        return Result(id ? robot::AnswerMessageBox(window, id) : robot::Click(Control(window, o.args[0])));
    }
    if (o.command == "settext" && o.args.size() == 2) return Result(robot::SetEditText(Control(window, o.args[0]), o.args[1]));
    if (o.args.size() == 2) {
        const int number = std::atoi(o.args[1].c_str());
        if (o.command == "dblclick") return Result(robot::DoubleClickItem(Control(window, o.args[0]), number));
        if (o.command == "choose") return Result(robot::ChooseItem(Control(window, o.args[0]), number));
        if (o.command == "track") return Result(robot::MoveTrackBar(Control(window, o.args[0]), number));
    }
    if (o.command == "close" && o.args.empty()) return Result(robot::Close(window));
    if (o.command == "drop" && !o.args.empty()) return Result(robot::DropFiles(window, o.args));
    if (o.command == "shot" && o.args.size() == 1) return Result(robot::SaveScreenshot(window, o.args[0]));
    return Usage();
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) return Usage();
    return Run(o);
}
