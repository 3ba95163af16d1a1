// The version dialog run inside the test for the host version texts Drosvel.exe never sends:
// none, null, and longer than the library keeps. A second thread reads and closes it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>

#include "QuildornInterface.h"
#include "quildorn_module.h"
#include "robot.h"
#include "version_text.h"

using robot::Eventually;

namespace {

constexpr char FAMILY_HEAD[] = "Drosvel Family Pelrune Core Pack ";

// What the driver saw of the dialog.
struct Seen {
    bool found = false;
    std::string family;
    std::string hostRow;
    std::string copied;
};

// Runs the dialog with the host version text; `drive` gets the dialog, on a second thread,
// once its lists are filled, and closes nothing itself. FALSE when the dialog did not show.
template <typename Drive>
bool RunDialog(HMODULE module, const char* hostVersion, Drive drive)
{
    auto set = reinterpret_cast<QdnSetDrosvelVerProc>(
        reinterpret_cast<void*>(GetProcAddress(module, QDN_EXPORT_SET_DROSVEL_VER)));
    auto put = reinterpret_cast<QdnPutVersionDialogProc>(
        reinterpret_cast<void*>(GetProcAddress(module, QDN_EXPORT_PUT_VERSION_DIALOG)));
    if (set == nullptr || put == nullptr) return false;
    set(hostVersion);

    bool found = false;
    std::thread driver([&] {
        HWND dialog = robot::WaitTopWindow({"Drosvel Family バージョン情報", "#32770", GetCurrentProcessId()}, 15000);
        if (dialog == nullptr) return;
        // The compression list is filled last.
        found = Eventually([&] { return robot::Describe(robot::FindControl(dialog, 1002)).items.size() == 9; });
        if (found) drive(dialog);
        robot::ClickId(dialog, IDOK);
        robot::WaitWindowGone(dialog, 10000);
    });
    put(nullptr);
    driver.join();
    return found;
}

Seen ShowDialog(HMODULE module, const char* hostVersion)
{
    Seen seen;
    seen.found = RunDialog(module, hostVersion, [&seen](HWND dialog) {
        seen.family = robot::Describe(robot::FindControl(dialog, 1003)).text;
        std::vector<std::string> rows = robot::Describe(robot::FindControl(dialog, 1001)).items;
        if (!rows.empty()) seen.hostRow = rows[0];
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
        robot::ClickId(dialog, 11);
        seen.copied = robot::ClipboardText();
    });
    return seen;
}

class InProcessDialog : public QuildornModule {};

// The system text with its memory line (or, where the dialog left it out, in its place
// before the user line) showing the given figures.
std::string WithMemoryLine(const std::string& system, const std::string& memory)
{
    const size_t at = system.find("空きメモリ :\t");
    if (at != std::string::npos) return system.substr(0, at) + memory + system.substr(system.find("\r\n", at) + 2);
    const size_t user = system.find("ユーザー名 :\t");
    return user == std::string::npos ? system + memory : system.substr(0, user) + memory + system.substr(user);
}

// The height and width `text` takes when the static control draws it with its font
// (word-wrapped, tabs expanded) into its client area's width.
SIZE DrawnSize(HWND control, const std::string& text)
{
    RECT client{};
    GetClientRect(control, &client);
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
    RECT needed{0, 0, client.right, 0};
    DrawTextA(dc, text.c_str(), -1, &needed, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return {needed.right, needed.bottom};
}

// Every line of the system text shows, also with the largest memory figures the dialog can
// report (the whole range of a 64-bit memory size); the picture is saved for a look.
TEST_F(InProcessDialog, SystemTextShowsEveryLineAtAnyMemorySize)
{
    const std::string largest = MemoryLine(UINT64_MAX, UINT64_MAX);
    ASSERT_FALSE(largest.empty());
    std::string shown, system;
    RECT client{}, own{}, below{};
    SIZE needed{};
    ASSERT_TRUE(RunDialog(module_, "Ver.2.2.6.1", [&](HWND dialog) {
        HWND control = robot::FindControl(dialog, 1004);
        system = robot::Describe(control).text;
        shown = WithMemoryLine(system, largest);
        SetWindowTextA(control, shown.c_str());
        RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        GetClientRect(control, &client);
        needed = DrawnSize(control, shown);
        GetWindowRect(control, &own);
        GetWindowRect(robot::FindControl(dialog, std::string("圧縮ソフトと圧縮エンジン :")), &below);
        std::string dir = qvtest::TestDir() + "\\screenshots";
        CreateDirectoryA(dir.c_str(), nullptr);
        robot::SaveScreenshot(dialog, dir + "\\quildorn-system-text.bmp");
    }));
    ASSERT_NE(system.find("ユーザー名 :\t"), std::string::npos) << system;
    EXPECT_NE(shown.find(largest), std::string::npos) << shown;
    EXPECT_LE(needed.cy, client.bottom) << shown;
    EXPECT_LE(needed.cx, client.right) << shown;
    EXPECT_LE(own.bottom, below.top);   // the list's heading below stays clear
}


TEST_F(InProcessDialog, WithoutAHostVersionTheFamilyAndTheHostRowShowTheUnknownVersion)
{
    for (const char* version : {"", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(version ? "empty" : "null");
        Seen seen = ShowDialog(module_, version);
        ASSERT_TRUE(seen.found);
        EXPECT_EQ(seen.family.rfind(std::string(FAMILY_HEAD) + "Ver.2.2.x\r\n", 0), 0u) << seen.family;
        EXPECT_EQ(seen.hostRow, "解凍本体\tDROSVEL.EXE\tVer.2.2.x");
        EXPECT_EQ(seen.copied.rfind(seen.family + "\r\n\r\n[システム情報]\r\nシステム :\tWindows ", 0), 0u);
        EXPECT_NE(seen.copied.find("\r\n[解凍エンジンのバージョン情報]\r\n？|解凍本体\tDROSVEL.EXE  \tVer.2.2.x\r\n"),
                  std::string::npos)
            << seen.copied;
    }
}

TEST_F(InProcessDialog, LongHostVersionIsCutToWholeCharactersOf4095Bytes)
{
    struct Case {
        std::string version;
        std::string kept;
    };
    std::string kanji;
    for (int i = 0; i < 2500; ++i) kanji += "表";   // its second byte is 0x5C
    const Case cases[] = {
        {std::string(5000, 'v'), std::string(4095, 'v')},
        {std::string(4095, 'w'), std::string(4095, 'w')},
        {kanji, kanji.substr(0, 4094)},
    };
    for (const Case& c : cases) {
        Seen seen = ShowDialog(module_, c.version.c_str());
        ASSERT_TRUE(seen.found);
        EXPECT_EQ(seen.family.rfind(FAMILY_HEAD + c.kept + "\r\n", 0), 0u) << seen.family.size();
        EXPECT_NE(seen.copied.find("◎|解凍本体\tDROSVEL.EXE  \t" + c.kept + "\r\n"), std::string::npos);
    }
}

}  // namespace
