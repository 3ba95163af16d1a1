/*
 * Runs the program's single application object. It has a hidden owner window made on first use,
 * the forms that register with it (the first one becomes the main form), and the message loop. Run
 * shows the main form and pulls each message through HandleMessage into ProcessMessage.
 * ProcessMessage gives the target's root form the keys first, then the dialog manager, then
 * ordinary dispatch. Terminate and WM_QUIT both set the flag that ends the loop. Escaped
 * exceptions go to a message box through HandleException, and the command line is split into
 * parameters.
 */
#include "application.h"

#include <commctrl.h>
#include <algorithm>
#include "form.h"
#include "strings.h"

namespace forms {

TApplication Application;

namespace {

const char kAppClass[] = "QvApplication";

// Closing the owner window, for example from its taskbar button, closes the main form instead of
// the window itself. Focus that the owner window gets is passed on to the visible main form.
LRESULT CALLBACK AppWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    TForm* main = Application.MainForm();
    switch (msg) {
    case WM_CLOSE:
        if (main) main->Close();
        return 0;
    case WM_SETFOCUS:
        if (main && main->Visible()) SetFocus(main->Handle());
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

void TApplication::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    // The title defaults to the program's file name without its extension.
    const std::string path = ExeName();
    // For example, C:\Tools\qv.exe gives qv.exe here and qv once the extension is cut. The cut
    // works on the name alone, so a dot in a folder name is never taken.
    size_t nameStart = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        if (IsDbcsLead(static_cast<unsigned char>(path[i]))) ++i;  // its second byte may be 0x5C
        else if (path[i] == '\\' || path[i] == '/') nameStart = i + 1;
    }
    title_ = path.substr(nameStart);
    if (const size_t dot = title_.rfind('.'); dot != std::string::npos) title_.resize(dot);
}

// The window is made at the middle of the screen with no size and no owner. Later calls return the
// stored handle.
HWND TApplication::Handle() {
    if (handle_) return handle_;
    Initialize();
    WNDCLASSA wc{};
    wc.lpfnWndProc = AppWndProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kAppClass;
    RegisterClassA(&wc);
    handle_ = CreateWindowExA(0, kAppClass, title_.c_str(),
                              WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS,
                              GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0,
                              nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    return handle_;
}

HWND ApplicationWindow() { return Application.Handle(); }

// The common controls library comes with the first form that is made, not with the program:
// loading it sets up the visual styles and the display, which a run without forms does not need.
void TApplication::LoadCommonControls() {
    // Once a load succeeds, later calls do nothing; a failed load is tried again on the next call.
    if (commonControls_) return;
    commonControls_ = LoadLibraryA("comctl32.dll");
    using InitFn = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    if (auto init = reinterpret_cast<InitFn>(
            reinterpret_cast<void*>(GetProcAddress(commonControls_, "InitCommonControlsEx")))) {
        const INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
        init(&icc);
    }
}

void TApplication::SetTitle(const std::string& title) {
    Initialize();   // so that the default title, set there, never replaces this one later
    title_ = title;
    if (handle_) SetWindowTextA(handle_, title.c_str());
}

// The owner window carries the taskbar button once a form is on screen; it has no size.
void TApplication::FormShown() {
    // Handle() makes the window if needed. It is shown without activation, so the form just shown
    // keeps the activation.
    if (!IsWindowVisible(Handle())) ShowWindow(handle_, SW_SHOWNOACTIVATE);
}

void TApplication::RegisterForm(TForm* form) {
    forms_.push_back(form);
    if (!mainForm_) mainForm_ = form;
}

void TApplication::UnregisterForm(TForm* form) {
    forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
    // Removing the main form leaves the application with no main form; no other registered form
    // takes its place.
    if (mainForm_ == form) mainForm_ = nullptr;
}

void TApplication::Run() {
    if (!mainForm_ || terminated_) return;
    mainForm_->Show();
    while (!terminated_ && HandleMessage()) {
    }
}

void TApplication::Terminate() {
    if (terminated_) return;
    terminated_ = true;
    // WM_QUIT makes a waiting GetMessage return 0, so the loop ends even while idle.
    PostQuitMessage(0);
}

bool TApplication::ProcessMessage(MSG& msg) {
    if (msg.message == WM_QUIT) {
        terminated_ = true;
        return false;
    }
    // Keys go to the form that holds the target window: first its HandleKey, then the dialog
    // manager for Tab, the arrows, Enter and Esc. Messages for windows outside the layer's forms
    // are dispatched directly.
    HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    if (auto* form = dynamic_cast<TForm*>(TControl::FromHandle(root))) {
        try {
            if (form->HandleKey(msg)) return true;
        } catch (...) {
            HandleException();
            return true;
        }
        if (IsDialogMessageA(form->Handle(), &msg)) return true;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    return true;
}

bool TApplication::HandleMessage() {
    MSG msg{};
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0 || got == -1) {
        terminated_ = true;
        return false;
    }
    return ProcessMessage(msg);
}

void TApplication::ProcessMessages() {
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // Peeking has already taken the WM_QUIT out of the queue, and ProcessMessage has set the
        // terminated flag. The rest of the queue stays for later.
        if (!ProcessMessage(msg)) {
            PostQuitMessage(static_cast<int>(msg.wParam));  // leave it for the loop that ends
            return;
        }
    }
}

int TApplication::MessageBox(const std::string& text, const std::string& caption, UINT flags) {
    HWND owner = GetActiveWindow();
    // The owner is the active window; failing that, the visible main form; failing that, the
    // application window, which may be made here.
    if (!owner) owner = (mainForm_ && mainForm_->Visible()) ? mainForm_->Handle() : Handle();
    return ::MessageBoxA(owner, text.c_str(), caption.empty() ? Title().c_str() : caption.c_str(), flags);
}

void TApplication::ShowException(const Exception& e) {
    std::string text = e.Message();
    // For example, Disk full becomes Disk full. Text ending in . or in the full-width 。 is kept as
    // it is, and an empty message stays empty.
    if (!text.empty() && !EndsWith(text, ".") && !EndsWith(text, "。")) text += '.';
    MessageBox(text, Title(), MB_OK | MB_ICONSTOP);
}

// This must run inside a catch block. It rethrows the current exception to sort it, and with no
// exception in flight the bare throw calls std::terminate. Types other than the two exception
// classes get a fixed message.
void TApplication::HandleException() {
    try {
        throw;
    } catch (const Exception& e) {
        ShowException(e);
    } catch (const std::exception& e) {
        ShowException(Exception(e.what()));
    } catch (...) {
        ShowException(Exception("予期しないエラーが発生しました"));
    }
}

std::string TApplication::ExeName() const {
    // The extra zeroed character keeps the text terminated when a path of MAX_PATH characters or
    // more is cut short.
    char path[MAX_PATH + 1] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

void ShowMessage(const std::string& text) { Application.MessageBox(text, "", MB_OK); }

// For example, qv.exe "C:\My Files\a.txt" -x gives qv.exe, C:\My Files\a.txt and -x. A quote may
// start in the middle of an item, so a"b c"d gives ab cd, and a lone "" gives an empty item.
std::vector<std::string> SplitCommandLine(const std::string& commandLine) {
    std::vector<std::string> items;
    size_t i = 0;
    const size_t n = commandLine.size();
    for (;;) {
        while (i < n && static_cast<unsigned char>(commandLine[i]) <= ' ') ++i;
        if (i >= n) break;
        std::string item;
        bool quoted = false;
        for (; i < n; ++i) {
            const unsigned char c = static_cast<unsigned char>(commandLine[i]);
            if (c == '"') {
                quoted = !quoted;
            } else if (c <= ' ' && !quoted) {
                break;
            } else {
                item += static_cast<char>(c);
            }
        }
        items.push_back(item);
    }
    return items;
}

int ParamCount() {
    const auto items = SplitCommandLine(GetCommandLineA());
    return items.empty() ? 0 : static_cast<int>(items.size()) - 1;
}

std::string ParamStr(int index) {
    // Index 0 is the full path of the module, not the first item as written on the command line.
    if (index == 0) return Application.ExeName();
    const auto items = SplitCommandLine(GetCommandLineA());
    if (index < 0 || static_cast<size_t>(index) >= items.size()) return std::string();
    return items[static_cast<size_t>(index)];
}

}  // namespace forms
