// Both windows as designed: every control's class, caption, hint and state, in order.
#include "brisk_env.h"

using namespace brisktest;

namespace {

// One row of a designed layout: the control's class, caption, hint and its enabled and visible
// state. ExpectLayout compares rows with the window's controls by position, so the order of the
// rows is part of the design.
struct Expected {
    std::string className;
    std::string text;
    std::string hint;
    bool enabled;
    bool visible;
};

// Reads the window's controls once and checks them against the rows in order. Each control's
// class, hint and state are compared, and so is its caption except for combo and list boxes. Those
// rows carry an empty caption, since their text depends on the drives and folders of the machine.
void ExpectLayout(HWND window, const std::vector<Expected>& expected) {
    const std::vector<robot::Control> controls = robot::Controls(window);
    // The count is asserted first, so an extra or missing control stops the test before the loop
    // indexes past the shorter list.
    ASSERT_EQ(controls.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const Expected& e = expected[i];
        const robot::Control& c = controls[i];
        SCOPED_TRACE(std::to_string(i) + " " + e.text);
        EXPECT_EQ(c.className, e.className);
        if (c.className != "ComboBox" && c.className != "ListBox") {
            EXPECT_EQ(c.text, e.text);
        }
        // The hint is read through the control's handle on its own; it is not part of the Control
        // record.
        EXPECT_EQ(robot::Hint(c.hwnd), e.hint);
        EXPECT_EQ(c.enabled, e.enabled);
        EXPECT_EQ(c.visible, e.visible);
    }
}

// The status text shown beside a library that was not found. Every library name label except
// JACK32.DLL's is followed by it in the settings layout below.
const char kNot[] = " 未導入　　";

// Adds nothing to BriskTest; it only groups the layout tests.
class Layout : public BriskTest {};

TEST_F(Layout, SettingsWindowWithoutLibraries) {
    // One library keeps the no-library warning away; every other label stays as designed.
    AddStandins({"JACK32.DLL"});
    // The Version setting of 152 is expected below as " Ver.1.52": the last two digits give the
    // minor part.
    s_.SetStandin("JACK32.DLL", "Version", "152");
    Start();
    HWND window = WaitWindow(kSettingsCaption);
    ASSERT_NE(window, nullptr);
    // The caption carries two spaces before the version part.
    EXPECT_EQ(robot::Text(window), "Quorvan Brisk  Ver.0.7.0");
    // The client size is checked to the pixel, so any change to the dialog's design size fails
    // here.
    EXPECT_EQ(ClientSize(window).cx, 376);
    EXPECT_EQ(ClientSize(window).cy, 338);
    RECT r{};
    GetWindowRect(window, &r);
    // The window is centred horizontally with integer division. For example, a 1920-pixel screen
    // and a 382-pixel-wide window give a left edge of (1920 − 382) / 2 = 769.
    EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2);   // centred
    // Each library has a pair of Static controls, its name and then its status, and both carry the
    // same hint.
    const char lzh[] = ".lzh 形式の圧縮に使います。";
    // With only JACK32.DLL found, every format button except .lzh and .jak is disabled. The
    // password and volume options are disabled, and the volume-size label and its edit ("1423 ",
    // with a trailing space) are hidden.
    ExpectLayout(window, {
        {"Static", "出力先：", "", true, true},
        {"ComboBox", "", "アーカイブの出力先ドライブを指定できます。", true, true},
        {"ListBox", "", "アーカイブの出力先フォルダを指定できます。", true, true},
        {"Button", "&D", "出力先を「デスクトップ」に設定", true, true},
        {"Button", "&P", "出力先を「Program Files」に設定", true, true},
        {"Button", "&T", "出力先を「TEMP」に設定", true, true},
        {"Button", "&M", "出力先を「My Documents」に設定", true, true},
        {"Button", "DLL情報", "あなたのPCに導入されている「ファイル圧縮に必要なDLL」のバージョン一覧です。", true, true},
        {"Static", "UNLHA32.DLL ................", lzh, true, true},
        {"Static", kNot, lzh, true, true},
        {"Static", "ZIP32J.DLL ........................", ".zip 形式の圧縮に使います。", true, true},
        {"Static", kNot, ".zip 形式の圧縮に使います。", true, true},
        {"Static", "ZIP32.DLL .......................", "ZIP32J.DLLの動作に必要です。", true, true},
        {"Static", kNot, "ZIP32J.DLLの動作に必要です。", true, true},
        {"Static", "CAB32.DLL .........................", ".cab 形式の圧縮に使います。", true, true},
        {"Static", kNot, ".cab 形式の圧縮に使います。", true, true},
        {"Static", "TAR32.DLL .........................", ".tgz 形式の圧縮に使います。", true, true},
        {"Static", kNot, ".tgz 形式の圧縮に使います。", true, true},
        {"Static", "BZ2LIB.DLL .......................", ".tbz 形式の圧縮に使います。", true, true},
        {"Static", kNot, ".tbz 形式の圧縮に使います。", true, true},
        {"Static", "BGA32.DLL .............................", ".gza 形式の圧縮に使います。", true, true},
        {"Static", kNot, ".gza 形式の圧縮に使います。", true, true},
        {"Static", "JACK32.DLL ............................", ".jak 形式の分割に使います。", true, true},
        {"Static", " Ver.1.52", ".jak 形式の分割に使います。", true, true},
        {"Button", "OK", "このダイアログボックスを閉じ、設定内容を保存します。", true, true},
        {"Button", "キャンセル", "変更内容を保存せずに、このダイアログボックスを閉じます。", true, true},
        {"Button", "圧縮先を開く", "", true, true},
        {"Button", "対象と同じ場所に圧縮", "", true, true},
        {"Button", "DOSの名前で圧縮( .lzh/.zip/.cab )", "", true, true},
        {"Button", "パスワード設定(. .zip )", "", false, true},
        {"Button", "自己展開形式を作成( .lzh/.cab )", "", true, true},
        {"Button", "マルチボリューム(. .cab )", "", false, true},
        {"Static", "←最大ファイルサイズ(KB)：", "", true, false},
        {"Edit", "1423 ", "", false, false},
        {"Static", "圧縮レベル：", "", true, true},
        {"msctls_trackbar32", "", "速度重視← 左右にスライドさせることで詳細な圧縮率を設定できます。→圧縮率重視", true, true},
        {"QvPanel", "LZH -lh5-", "", true, true},
        {"Static", "圧縮形式：", "", true, true},
        {"QvSpeedButton", ".lzh", ".lzh形式で圧縮します。", true, true},
        {"QvSpeedButton", ".zip", ".zip形式で圧縮します。", false, true},
        {"QvSpeedButton", ".cab", ".cab形式で圧縮します。", false, true},
        {"QvSpeedButton", ".tgz", ".tar.gz形式で圧縮します。", false, true},
        {"QvSpeedButton", ".tbz", ".tar.bz2形式で圧縮します。", false, true},
        {"QvSpeedButton", ".gza", ".gza形式で圧縮します。", false, true},
        {"QvSpeedButton", ".bza", ".bza形式で圧縮します。", false, true},
        {"QvSpeedButton", ".jak", ".jak形式でファイルを分割します。", true, true},
        {"Button", "+", "", false, true},
        {"Button", "?", "オンラインマニュアル TENBRISK.TXT(HLP) を開きます。 ", true, true},
    });
    // at(0) throws if no trackbar exists. For the default LZH format the bar runs from 1 to 4 and
    // sits at 2.
    const robot::Control bar = ControlsOfClass(window, "msctls_trackbar32").at(0);
    EXPECT_EQ(bar.position, 2);
    EXPECT_EQ(bar.rangeMin, 1);
    EXPECT_EQ(bar.rangeMax, 4);
    // Cancel ends the program; Finish must report exit code 0.
    ASSERT_TRUE(robot::ClickText(window, "キャンセル"));
    EXPECT_EQ(Finish(), std::optional<DWORD>(0));
}

TEST_F(Layout, ArchiveNameWindow) {
    // The cursor is parked in the corner so no hint window overlaps the screenshot taken below.
    SetCursorPos(0, 0);   // no hint in the picture
    // Started with one item, the program shows the archive-name window instead of the settings
    // window.
    Start({Source("a.txt")});
    HWND window = WaitWindow(kNameWindowCaption);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(ClientSize(window).cx, 359);
    EXPECT_EQ(ClientSize(window).cy, 101);
    // The name window stays above other windows.
    EXPECT_TRUE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
    // The first edit shows the output folder, and the second shows the item's name without its
    // extension. The static after them names the format of the archive.
    ExpectLayout(window, {
        {"Static", "圧縮するファイル名を決めて下さい(拡張子不要)。", "", true, true},
        {"Static", "出力先フォルダ：", "", true, true},
        {"Edit", Out(), "", false, true},
        {"Static", "出力先ファイル：", "", true, true},
        {"Edit", "a", "", true, true},
        {"Static", "( .lzh )", "", true, true},
        {"Button", "OK", "", true, true},
        {"Button", "Cancel", "", true, true},
    });
    // The folder edit is the first Edit in window order, and it must be read-only so only the file
    // name can be typed.
    const auto edits = ControlsOfClass(window, "Edit");
    EXPECT_TRUE(GetWindowLongA(edits.at(0).hwnd, GWL_STYLE) & ES_READONLY);
    // EXPECT rather than ASSERT, so a failed screenshot still lets the window be cancelled and the
    // process end.
    EXPECT_TRUE(robot::SaveScreenshot(window, qvtest::ScreenshotPath("tenbrisk-archive-name")));
    // Cancelling the name window ends the program with exit code 0, and nothing is packed.
    ASSERT_TRUE(robot::ClickText(window, "Cancel"));
    EXPECT_EQ(Finish(), std::optional<DWORD>(0));
}

}  // namespace
