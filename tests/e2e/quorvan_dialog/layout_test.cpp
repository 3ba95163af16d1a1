// The settings dialog as the robot sees it: every control's caption, place (relative to its
// parent), enabled and visible state against the table of the design; a picture for the
// README.
#include <gtest/gtest.h>
#include <sstream>
#include "dialog_env.h"

using namespace qvdialog;

namespace {

// One designed control. It is matched by parent caption, class, exact place and size, and text
// when given. The enabled and visible flags are then checked on the match rather than used to find
// it.
struct Row {
    const char* parent;    // caption of the parent control, "" for the form
    const char* cls;
    const char* text;      // nullptr: not compared (version labels show what the libraries say)
    // Place relative to the parent's client area as PlaceIn computes it. Width and height are the
    // rectangle's sizes in pixels.
    int left, top, width, height;
    // Expected state with all libraries and an empty settings tree. For example, the [1][2][3]
    // buttons are disabled and the two packing checkboxes are hidden.
    bool enabled, visible;
};

// Parent captions. kForm is empty to match the empty text the test uses for controls whose parent
// is the dialog.
const char kForm[] = "";
const char kLibs[] = "DLL情報";
const char kPack[] = "圧縮形式の指定";
const char kText[] = "テキストファイルの変換";

// All libraries installed, an empty settings tree.
const Row kLayout[] = {
    {kForm, "Static", "出力先：", 8, 8, 42, 12, true, true},
    {kForm, "Button", "出力先短縮設定", 92, 5, 99, 17, true, true},
    {kForm, "ComboBox", nullptr, 8, 24, 185, 18, true, true},
    {kForm, "ListBox", "", 8, 48, 185, 153, true, true},
    {kForm, "Button", "&D", 8, 208, 20, 20, true, true},
    {kForm, "Button", "&P", 33, 208, 20, 20, true, true},
    {kForm, "Button", "&T", 57, 208, 20, 20, true, true},
    {kForm, "Button", "&M", 81, 208, 20, 20, true, true},
    {kForm, "Button", "&1", 105, 208, 20, 20, false, true},
    {kForm, "Button", "&2", 129, 208, 20, 20, false, true},
    {kForm, "Button", "&3", 153, 208, 20, 20, false, true},
    {kForm, "Button", "書庫と同じ場所に解凍", 8, 232, 137, 17, true, true},
    {kForm, "Button", "フォルダ自動生成", 8, 248, 113, 17, true, true},
    {kForm, "Button", "解凍先を開く", 8, 264, 89, 17, true, true},
    {kForm, "Button", "フォルダ名の数字を省く", 8, 280, 137, 17, true, true},
    {kForm, "Button", "対象と同じ場所に圧縮", 8, 296, 131, 17, false, false},
    {kForm, "Button", "圧縮先を開く", 8, 312, 89, 17, false, false},
    {kForm, "Static", "解凍パスワード：", 207, 6, 84, 12, true, true},
    {kForm, "Edit", "", 296, 4, 65, 20, true, true},
    {kForm, "Button", "OK", 192, 288, 81, 20, true, true},
    {kForm, "Button", "キャンセル", 280, 288, 81, 20, true, true},
    {kForm, "Button", "設定全消去", 288, 320, 73, 20, true, true},
    {kForm, "Button", "DLL情報", 200, 24, 161, 257, true, true},
    {kLibs, "Static", "UNLHA32.DLL ........", 8, 16, 92, 12, true, true},
    {kLibs, "Static", nullptr, 100, 16, 56, 12, true, true},
    {kLibs, "Static", "UNZIP32.DLL .............", 8, 32, 97, 12, true, true},
    {kLibs, "Static", nullptr, 100, 32, 56, 12, true, true},
    {kLibs, "Static", "ZIP32J.DLL ...............", 8, 48, 92, 12, true, true},
    {kLibs, "Static", nullptr, 100, 48, 56, 12, true, true},
    {kLibs, "Static", "UNARJ32J.DLL ....", 8, 64, 92, 12, true, true},
    {kLibs, "Static", nullptr, 100, 64, 56, 12, true, true},
    {kLibs, "Static", "CAB32.DLL ...............", 8, 80, 92, 12, true, true},
    {kLibs, "Static", nullptr, 100, 80, 56, 12, true, true},
    {kLibs, "Static", "TAR32.DLL ................", 8, 96, 93, 12, true, true},
    {kLibs, "Static", nullptr, 100, 96, 56, 12, true, true},
    {kLibs, "Static", "BZ2LIB.DLL ................", 8, 112, 96, 12, true, true},
    {kLibs, "Static", nullptr, 100, 112, 56, 12, true, true},
    {kLibs, "Static", "BGA32.DLL ...................", 8, 128, 100, 12, true, true},
    {kLibs, "Static", nullptr, 100, 128, 56, 12, true, true},
    {kLibs, "Static", "UNRAR32.DLL .......", 8, 144, 92, 12, true, true},
    {kLibs, "Static", nullptr, 100, 144, 56, 12, true, true},
    {kLibs, "Static", "YZ1.DLL ...........................", 8, 160, 100, 12, true, true},
    {kLibs, "Static", nullptr, 100, 160, 56, 12, true, true},
    {kLibs, "Static", "JACK32.DLL ...................", 8, 176, 106, 12, true, true},
    {kLibs, "Static", nullptr, 100, 176, 56, 12, true, true},
    {kLibs, "Static", "ISH32.DLL ..................", 8, 192, 92, 12, true, true},
    {kLibs, "Static", nullptr, 100, 192, 56, 12, true, true},
    {kLibs, "Static", "AISH32.DLL ..................", 8, 208, 100, 12, true, true},
    {kLibs, "Static", nullptr, 100, 208, 56, 12, true, true},
    {kLibs, "Static", "UNKANJ.DLL ..........", 8, 224, 92, 12, true, true},
    {kLibs, "Static", nullptr, 100, 224, 56, 12, true, true},
    {kLibs, "Static", "FTP32.DLL .................", 8, 240, 93, 12, true, true},
    {kLibs, "Static", nullptr, 100, 240, 56, 12, true, true},
    {kForm, "Button", "フォルダのドロップで圧縮する", 376, 5, 169, 17, true, true},
    {kForm, "Button", "圧縮形式の指定", 376, 24, 209, 193, true, true},
    {kPack, "QvPanel", ".lzh", 8, 16, 33, 17, true, true},
    {kPack, "Button", "-lh5-", 48, 16, 49, 17, true, true},
    {kPack, "Button", "-lh6-", 96, 16, 49, 17, true, true},
    {kPack, "Button", "-lh7-", 144, 16, 49, 17, true, true},
    {kPack, "QvPanel", ".zip", 8, 40, 33, 17, true, true},
    {kPack, "Button", "速度重視", 48, 40, 73, 17, true, true},
    {kPack, "Button", "通常圧縮", 128, 40, 73, 17, true, true},
    {kPack, "Button", "圧縮重視", 48, 56, 73, 17, true, true},
    {kPack, "Button", "パスワード", 128, 56, 73, 17, false, true},
    {kPack, "QvPanel", ".cab", 8, 72, 33, 17, true, true},
    {kPack, "Button", "MSZIP", 48, 72, 73, 17, true, true},
    {kPack, "Button", "LZX/21", 128, 72, 73, 17, true, true},
    {kPack, "QvPanel", ".tar", 8, 96, 33, 17, true, true},
    {".tar", "QvPanel", ".tar", 0, 0, 33, 17, true, true},
    {kPack, "Button", "tgz形式", 48, 96, 73, 17, true, true},
    {kPack, "Button", "tbz形式", 128, 96, 73, 17, true, true},
    {kPack, "QvPanel", ".bga", 8, 120, 33, 17, true, true},
    {kPack, "Button", "gza形式", 48, 120, 73, 17, true, true},
    {kPack, "Button", "bza形式", 128, 120, 73, 17, true, true},
    {kPack, "QvPanel", "etc.", 8, 144, 33, 17, true, true},
    {kPack, "Button", "拡張された圧縮設定", 48, 144, 153, 17, false, true},
    {kPack, "Button", "DOSの名前で圧縮( .lzh/.zip/.cab )", 8, 168, 193, 17, true, true},
    {kForm, "Button", "テキストファイルの変換", 376, 224, 209, 113, true, true},
    {kText, "Button", "文字コード", 16, 16, 89, 70, true, true},
    {"文字コード", "Button", "ShiftJIS", 8, 16, 73, 16, true, true},
    {"文字コード", "Button", "JIS", 8, 32, 73, 16, true, true},
    {"文字コード", "Button", "EUC", 8, 48, 73, 16, true, true},
    {kText, "Button", "改行コード", 112, 16, 89, 70, true, true},
    {"改行コード", "Button", "CRLF", 8, 16, 73, 16, true, true},
    {"改行コード", "Button", "CR (Mac)", 8, 32, 73, 16, true, true},
    {"改行コード", "Button", "LF (UNIX)", 8, 48, 73, 16, true, true},
    {kText, "Button", "変換後にメモ帳で開く", 16, 88, 137, 17, true, true},
    {kForm, "Static", "関連付け：", 8, 349, 53, 12, true, true},
    {kForm, "QvSpeedButton", ".lzh", 62, 347, 38, 19, true, true},
    {kForm, "QvSpeedButton", ".zip", 104, 347, 38, 19, true, true},
    {kForm, "QvSpeedButton", ".arj", 146, 347, 38, 19, true, true},
    {kForm, "QvSpeedButton", ".cab", 188, 347, 38, 19, true, true},
    {kForm, "QvSpeedButton", ".tar", 230, 347, 38, 19, true, true},
    {kForm, "QvSpeedButton", ".bga", 272, 347, 38, 19, true, true},
    {kForm, "QvSpeedButton", ".rar", 314, 347, 38, 19, true, true},
    {kForm, "QvSpeedButton", ".yz1", 356, 347, 38, 19, true, true},
    {kForm, "QvSpeedButton", ".jak", 398, 347, 38, 19, true, true},
    {kForm, "QvSpeedButton", ".ish", 440, 347, 38, 19, true, true},
    {kForm, "Button", "?", 568, 347, 19, 20, true, true},
};

// Converts a control's screen rectangle into its parent's client coordinates. MapWindowPoints with
// a null source treats the RECT as two POINTs, top-left and bottom-right, given in screen
// coordinates.
RECT PlaceIn(HWND control, HWND parent)
{
    // Zeroed so that a failed GetWindowRect leaves a rectangle of size zero, and no row's size is
    // zero.
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Text for failure messages, where a null text prints as *. For example, a version label row
// reads: Static "*" in "DLL情報" at 100,16 56x12.
std::string Describe(const Row& row)
{
    std::ostringstream out;
    out << row.cls << " \"" << (row.text ? row.text : "*") << "\" in \"" << row.parent << "\" at " << row.left << ","
        << row.top << " " << row.width << "x" << row.height;
    return out.str();
}

class Layout : public DialogTest {};

// Checks the dialog frame, then matches each kLayout row to a control, and finally fails on any
// control that no row claimed.
TEST_F(Layout, EveryControlAsDesignedAndNothingElse)
{
    qvtest::Scratch s("qvlayout");
    Prepare(s, AllLibraries());
    Dialog d(s);
    ASSERT_TRUE(d.ok());
    RECT client{};
    GetClientRect(d.window(), &client);
    // GetClientRect puts left and top at 0, so right and bottom are the client width 592 and
    // height 368.
    EXPECT_EQ(client.right, 592);
    EXPECT_EQ(client.bottom, 368);
    // A fixed-size dialog: it has a system menu, no sizing border and no maximize box.
    const LONG style = GetWindowLongA(d.window(), GWL_STYLE);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    // Centred on the screen.
    RECT outer{};
    GetWindowRect(d.window(), &outer);
    // The integer midpoints of window and screen can differ by one pixel through rounding, hence
    // the tolerance of 1.
    EXPECT_NEAR((outer.left + outer.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
    EXPECT_NEAR((outer.top + outer.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);

    const std::vector<robot::Control> controls = robot::Controls(d.window());
    // matched[i] is set when some row finds controls[i]. A control already matched can be found
    // again by a later row, so each row must differ from the others in parent, class, place or
    // text.
    std::vector<bool> matched(controls.size(), false);
    for (const Row& row : kLayout) {
        int found = -1;
        for (size_t i = 0; i < controls.size(); ++i) {
            const robot::Control& c = controls[i];
            // Controls placed directly on the dialog get an empty parent text, equal to kForm.
            const std::string parentText = c.parent == d.window() ? "" : robot::Text(c.parent);
            if (c.className != row.cls || parentText != row.parent) continue;
            // Place is compared in the parent's coordinates, so moving a group box leaves the rows
            // of its children unchanged.
            const RECT r = PlaceIn(c.hwnd, c.parent);
            // All four numbers must be exact. Text is compared only for rows with a non-null text,
            // so the version labels are found by place alone: left 100 and each label's own top.
            if (r.left == row.left && r.top == row.top && r.right - r.left == row.width &&
                r.bottom - r.top == row.height && (!row.text || c.text == row.text)) {
                found = static_cast<int>(i);
                break;
            }
        }
        // A missing row is reported and the loop goes on, so one run lists every absent control.
        if (found < 0) {
            ADD_FAILURE() << "no control " << Describe(row);
            continue;
        }
        const robot::Control& c = controls[static_cast<size_t>(found)];
        matched[static_cast<size_t>(found)] = true;
        // State is compared only after a match. A control in the right place with the wrong state
        // therefore fails here with its row named, instead of showing up as missing.
        EXPECT_EQ(c.enabled, row.enabled) << Describe(row);
        EXPECT_EQ(c.visible, row.visible) << Describe(row);
    }
    // Any control left unmatched is outside the design and is reported by its class and text.
    for (size_t i = 0; i < controls.size(); ++i)
        EXPECT_TRUE(matched[i]) << "a control not in the design: " << controls[i].className << " \"" << controls[i].text
                                << "\"";
    // Closes the dialog through Cancel after all checks.
    EXPECT_TRUE(d.Cancel());
}

// Reads the starting check marks and the password mask, then saves a picture of the dialog.
TEST_F(Layout, DesignedMarksAndThePasswordMask)
{
    qvtest::Scratch s("qvmarks");
    Prepare(s, AllLibraries());
    SetCursorPos(0, 0);   // no hint in the picture
    Dialog d(s);
    ASSERT_TRUE(d.ok());
    struct Mark { const char* text; robot::Check check; };
    // Expected starting marks: フォルダ自動生成 and 解凍先を開く on, 書庫と同じ場所に解凍 off, and -lh5-, ShiftJIS, CRLF
    // and the notepad box on.
    for (const Mark& m : {Mark{"フォルダ自動生成", robot::Check::Checked}, Mark{"解凍先を開く", robot::Check::Checked},
                          Mark{"書庫と同じ場所に解凍", robot::Check::Unchecked}, Mark{"-lh5-", robot::Check::Checked},
                          Mark{"ShiftJIS", robot::Check::Checked}, Mark{"CRLF", robot::Check::Checked},
                          Mark{"変換後にメモ帳で開く", robot::Check::Checked}})
        EXPECT_EQ(d.Read(m.text).checked, m.check) << m.text;
    // There are ten QvSpeedButton controls, the ten association buttons of kLayout, taken by index
    // 0 to 9; each must start unchecked.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(robot::Describe(d.FindClass("QvSpeedButton", i)).checked, robot::Check::Unchecked) << i;
    // The first Edit of the dialog; kLayout has exactly one, the password box at 296,4.
    HWND password = d.FindClass("Edit");
    // EM_GETPASSWORDCHAR returns the character that masks typed text, which must be '*'.
    EXPECT_EQ(SendMessageA(password, EM_GETPASSWORDCHAR, 0, 0), '*');
    // The picture is written into the test directory as quorvan-settings.bmp.
    EXPECT_TRUE(robot::SaveScreenshot(d.window(), qvtest::TestDir() + "\\quorvan-settings.bmp"));
    EXPECT_TRUE(d.Cancel());
}

}  // namespace
