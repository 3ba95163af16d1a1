#include <gtest/gtest.h>
#include "dialog_env.h"

namespace qvdialog {

const std::vector<std::string>& AllLibraries()
{
    static const std::vector<std::string> all = {
        "UNLHA32.DLL", "UNZIP32.DLL", "ZIP32J.DLL", "ZIP32.DLL", "IZIP32J.DLL", "ZCRYPT32.DLL",
        "UNARJ32J.DLL", "CAB32.DLL", "TAR32.DLL", "BZ2LIB.DLL", "BGA32.DLL", "UNRAR32.DLL",
        "UNRAR.DLL", "YZ1.DLL", "JACK32.DLL", "ISH32.DLL", "AISH32.DLL", "UNKANJ.DLL", "FTP32.DLL"};
    return all;
}

std::vector<std::string> AssociationKeys()
{
    std::vector<std::string> keys = {".lzh", ".lha", ".lzs", ".zip", ".jar", ".arj", ".rar", ".yz1", ".gza",
                                     ".bza", ".jak", ".ish", ".cab", ".tar", ".tgz", ".taz", ".bz2", ".tbz",
                                     ".gz",  ".z",   "CompressedFolder", "LzhCompressedFolder",
                                     "CLSID\\{E88DCCE0-B7B3-11d1-A9F0-00AA0060FA31}",
                                     "CLSID\\{0B95D640-10C3-4FB1-867E-22A640C5C7AA}",
                                     "CLSID\\{0CD7A5C0-9F37-11CE-AE65-08002B2E1262}"};
    for (const char* t : {"", ".2", ".3", ".4", ".Lzh", ".Zip", ".Arj", ".Cab", ".Tar", ".Rar", ".Yz1", ".Bga",
                          ".Jak", ".Ish"})
        keys.push_back(std::string("QuorvanArchive") + t);
    return keys;
}

int RegNumber(const std::string& subKey, const std::string& name, int fallback)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, subKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return fallback;
    DWORD type = 0, value = 0, size = sizeof value;
    const LONG rc = RegQueryValueExA(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS && type == REG_DWORD ? static_cast<int>(value) : fallback;
}

bool SetRegNumber(const std::string& subKey, const std::string& name, int value)
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, subKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    const DWORD data = static_cast<DWORD>(value);
    const LONG rc = RegSetValueExA(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

bool Eventually(const std::function<bool()>& done)
{
    for (int i = 0; i < 200; ++i) {
        if (done()) return true;
        Sleep(50);
    }
    return done();
}

std::vector<std::string> RunLogLines(const qvtest::Scratch& s)
{
    std::vector<std::string> lines;
    const std::string text = s.Read("QUORVLOG.TXT");
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        if (!line.empty() && line[0] == '[') {
            const size_t close = line.find("] ");
            if (close != std::string::npos) lines.push_back(line.substr(close + 2));
        }
        start = end + 2;
    }
    return lines;
}

void Prepare(const qvtest::Scratch& s, const std::vector<std::string>& libraries, const std::string& sub)
{
    const std::string dir = sub.empty() ? s.path() : s / sub;
    if (!sub.empty()) {
        ASSERT_TRUE(s.MakeDir(sub));
    }
    const auto copy = [&](const std::string& from) {
        const std::string name = from.substr(from.rfind('\\') + 1);
        return CopyFileA(from.c_str(), (dir + "\\" + name).c_str(), FALSE) != FALSE;
    };
    ASSERT_TRUE(copy(qvtest::BinDir() + "\\QUORVAN.EXE"));
    for (const std::string& lib : libraries) ASSERT_TRUE(copy(qvtest::StandinDir() + "\\" + lib)) << lib;
    for (const char* recorder : {"explorer.exe", "notepad.exe", "winhlp32.exe"})
        ASSERT_TRUE(copy(qvtest::StandinDir() + "\\" + recorder));
}

HWND AssociationButton(const Dialog& d, const std::string& caption)
{
    for (int i = 0;; ++i) {
        HWND button = d.FindClass("QvSpeedButton", i);
        if (!button || robot::Text(button) == caption) return button;
    }
}

bool ToggleAssociation(const Dialog& d, const std::string& caption)
{
    HWND button = AssociationButton(d, caption);
    if (!button) return false;
    const robot::Check was = robot::Describe(button).checked;
    return robot::Click(button) && Eventually([&] { return robot::Describe(button).checked != was; });
}

Dialog::Dialog(const qvtest::Scratch& s, const std::string& sub)
    : process_("\"" + (sub.empty() ? s.path() : s / sub) + "\\QUORVAN.EXE\"", sub.empty() ? s.path() : s / sub)
{
    if (process_.started()) window_ = robot::WaitTopWindow({kCaption, "", process_.pid()}, 20000);
    // The window exists before the start-up has shown and activated it; a click that lands while
    // it is being activated loses the mouse capture and does nothing. Input starts when it is
    // the visible foreground window, or when a box it owns (the start-up's warning, shown right
    // after the dialog) has come in front of it.
    if (window_ && !robot::Eventually([&] {
            HWND front = GetForegroundWindow();
            return IsWindowVisible(window_) && front && (front == window_ || GetWindow(front, GW_OWNER) == window_);
        }))
        window_ = nullptr;
}

Dialog::~Dialog()
{
    if (process_.started() && !process_.Wait(0)) {
        process_.Kill();
        process_.Wait(5000);
    }
}

HWND Dialog::Find(const std::string& text) const { return robot::FindControl(window_, text); }

HWND Dialog::FindClass(const std::string& className, int nth) const
{
    for (const robot::Control& c : robot::Controls(window_))
        if (c.className == className && nth-- == 0) return c.hwnd;
    return nullptr;
}

HWND Dialog::WaitBox() const { return robot::WaitTopWindow({"", "#32770", process_.pid()}, 10000); }

bool Dialog::Exited() const { return process_.Wait(15000); }

bool Dialog::Key(WPARAM virtualKey) const
{
    return PostMessageA(window_, WM_KEYDOWN, virtualKey, 1) && PostMessageA(window_, WM_KEYUP, virtualKey, 0xC0000001);
}

std::string Dialog::Title() const
{
    HWND owner = GetWindow(window_, GW_OWNER);
    return owner ? robot::Text(owner) : std::string();
}

}  // namespace qvdialog
