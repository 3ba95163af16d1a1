// The version dialog run inside the test for the host version texts Drosvel.exe never sends:
// none, null, and longer than the library keeps. A second thread reads and closes it.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "QuildornInterface.h"
#include "quildorn_module.h"
#include "robot.h"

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

Seen ShowDialog(HMODULE module, const char* hostVersion)
{
    auto set = reinterpret_cast<QdnSetDrosvelVerProc>(
        reinterpret_cast<void*>(GetProcAddress(module, QDN_EXPORT_SET_DROSVEL_VER)));
    auto put = reinterpret_cast<QdnPutVersionDialogProc>(
        reinterpret_cast<void*>(GetProcAddress(module, QDN_EXPORT_PUT_VERSION_DIALOG)));
    if (set == nullptr || put == nullptr) return {};
    set(hostVersion);

    Seen seen;
    std::thread driver([&seen] {
        HWND dialog = robot::WaitTopWindow({"Drosvel Family バージョン情報", "#32770", GetCurrentProcessId()}, 15000);
        if (dialog == nullptr) return;
        // The compression list is filled last.
        if (!Eventually([&] { return robot::Describe(robot::FindControl(dialog, 1002)).items.size() == 9; })) return;
        seen.found = true;
        seen.family = robot::Describe(robot::FindControl(dialog, 1003)).text;
        std::vector<std::string> rows = robot::Describe(robot::FindControl(dialog, 1001)).items;
        if (!rows.empty()) seen.hostRow = rows[0];
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
        robot::ClickId(dialog, 11);
        seen.copied = robot::ClipboardText();
        robot::ClickId(dialog, IDOK);
        robot::WaitWindowGone(dialog, 10000);
    });
    put(nullptr);
    driver.join();
    return seen;
}

class InProcessDialog : public QuildornModule {};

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
