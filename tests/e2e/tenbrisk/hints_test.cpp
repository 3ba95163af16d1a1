// Every control's hint (the text its tool tip shows) read from the running windows against the
// table of the design; a mismatch names the control.
#include <vector>
#include "brisk_env.h"
#include "hint_table.h"

using namespace brisktest;

namespace {

struct HintRow {
    const char* name;      // the control's name in the form
    // The window class the located control must have; for a following row it is checked only on
    // the control after the captioned one, not on the captioned control itself.
    const char* cls;
    const char* caption;   // nullptr: the first control of its class
    bool follows;          // the control right after the captioned one (a version label after its name)
    const char* hint;      // "": none
};

// The label and its version label share each of these hints, so the two rows of a pair cannot
// drift apart.
const char kLzh[] = ".lzh 形式の圧縮に使います。";
const char kZip[] = ".zip 形式の圧縮に使います。";
const char kZip32[] = "ZIP32J.DLLの動作に必要です。";
const char kCab[] = ".cab 形式の圧縮に使います。";
const char kTar[] = ".tgz 形式の圧縮に使います。";
const char kBz2[] = ".tbz 形式の圧縮に使います。";
const char kBga[] = ".gza 形式の圧縮に使います。";
const char kJack[] = ".jak 形式の分割に使います。";

// A following row names the same caption as the label row before it, so labUNLHAVER is found as
// the control right after Label3's text.
const HintRow kSettingsHints[] = {
    {"Label1", "Static", "出力先：", false, ""},
    {"DrvCB", "ComboBox", nullptr, false, "アーカイブの出力先ドライブを指定できます。"},
    {"DirLB", "ListBox", nullptr, false, "アーカイブの出力先フォルダを指定できます。"},
    {"btnDesktopDir", "Button", "&D", false, "出力先を「デスクトップ」に設定"},
    {"btnProgramDir", "Button", "&P", false, "出力先を「Program Files」に設定"},
    {"btnTempDir", "Button", "&T", false, "出力先を「TEMP」に設定"},
    {"btnMyDocDir", "Button", "&M", false, "出力先を「My Documents」に設定"},
    {"GroupBox1", "Button", "DLL情報", false,
     "あなたのPCに導入されている「ファイル圧縮に必要なDLL」のバージョン一覧です。"},
    {"Label3", "Static", "UNLHA32.DLL ................", false, kLzh},
    {"labUNLHAVER", "Static", "UNLHA32.DLL ................", true, kLzh},
    {"Label2", "Static", "ZIP32J.DLL ........................", false, kZip},
    {"labZIP32JVER", "Static", "ZIP32J.DLL ........................", true, kZip},
    {"Label5", "Static", "ZIP32.DLL .......................", false, kZip32},
    {"labZIP32VER", "Static", "ZIP32.DLL .......................", true, kZip32},
    {"Label7", "Static", "CAB32.DLL .........................", false, kCab},
    {"labCAB32VER", "Static", "CAB32.DLL .........................", true, kCab},
    {"Label8", "Static", "TAR32.DLL .........................", false, kTar},
    {"labTAR32VER", "Static", "TAR32.DLL .........................", true, kTar},
    {"labBZ2LIB_FN", "Static", "BZ2LIB.DLL .......................", false, kBz2},
    {"labBZ2LIBVER", "Static", "BZ2LIB.DLL .......................", true, kBz2},
    {"Label6", "Static", "BGA32.DLL .............................", false, kBga},
    {"labBGA32VER", "Static", "BGA32.DLL .............................", true, kBga},
    {"Label10", "Static", "JACK32.DLL ............................", false, kJack},
    {"labJACK32VER", "Static", "JACK32.DLL ............................", true, kJack},
    {"btnOK", "Button", "OK", false, "このダイアログボックスを閉じ、設定内容を保存します。"},
    {"btnCancel", "Button", "キャンセル", false, "変更内容を保存せずに、このダイアログボックスを閉じます。"},
    {"cbOpenArcFolder", "Button", "圧縮先を開く", false, ""},
    {"cbPackSameDir", "Button", "対象と同じ場所に圧縮", false, ""},
    {"cbDosName", "Button", "DOSの名前で圧縮( .lzh/.zip/.cab )", false, ""},
    {"cbPasswd", "Button", "パスワード設定(. .zip )", false, ""},
    {"cbMakeSFX", "Button", "自己展開形式を作成( .lzh/.cab )", false, ""},
    {"cbMltVol", "Button", "マルチボリューム(. .cab )", false, ""},
    {"lbMltVol", "Static", "←最大ファイルサイズ(KB)：", false, ""},
    {"meMltVol", "Edit", nullptr, false, ""},
    {"Label4", "Static", "圧縮レベル：", false, ""},
    {"tbExpLevel", "msctls_trackbar32", nullptr, false,
     "速度重視← 左右にスライドさせることで詳細な圧縮率を設定できます。→圧縮率重視"},
    {"PackExpName", "QvPanel", nullptr, false, ""},
    {"Label9", "Static", "圧縮形式：", false, ""},
    {"sbLzh", "QvSpeedButton", ".lzh", false, ".lzh形式で圧縮します。"},
    {"sbZip", "QvSpeedButton", ".zip", false, ".zip形式で圧縮します。"},
    {"sbCab", "QvSpeedButton", ".cab", false, ".cab形式で圧縮します。"},
    {"sbTar", "QvSpeedButton", ".tgz", false, ".tar.gz形式で圧縮します。"},
    {"sbBz2", "QvSpeedButton", ".tbz", false, ".tar.bz2形式で圧縮します。"},
    {"sbGza", "QvSpeedButton", ".gza", false, ".gza形式で圧縮します。"},
    {"sbBza", "QvSpeedButton", ".bza", false, ".bza形式で圧縮します。"},
    {"sbJak", "QvSpeedButton", ".jak", false, ".jak形式でファイルを分割します。"},
    {"btnJakSet", "Button", "+", false, ""},
    {"btnHelp", "Button", "?", false, "オンラインマニュアル TENBRISK.TXT(HLP) を開きます。 "},
};

// Every hint here is empty, so the check expects no tool tip anywhere in this window; edFolderName
// and edFileName are reached through the labels that precede them.
const HintRow kArchiveNameHints[] = {
    {"Label3", "Static", "圧縮するファイル名を決めて下さい(拡張子不要)。", false, ""},
    {"Label1", "Static", "出力先フォルダ：", false, ""},
    {"edFolderName", "Edit", "出力先フォルダ：", true, ""},
    {"Label2", "Static", "出力先ファイル：", false, ""},
    {"edFileName", "Edit", "出力先ファイル：", true, ""},
    {"labFreezeExpName", "Static", "( .lzh )", false, ""},
    {"btnOk", "Button", "OK", false, ""},
    {"btnCancel", "Button", "Cancel", false, ""},
};

// The position of the row's control among `controls`, or -1.
int Locate(const std::vector<robot::Control>& controls, const HintRow& row) {
    // The scan stops at the first control that matches, so when two controls share a caption, only
    // the earlier one is ever tried.
    for (size_t i = 0; i < controls.size(); ++i) {
        const robot::Control& c = controls[i];
        // A following row matches on text alone, whatever the class; any other row needs the
        // class, and also the text when a caption is given.
        if (row.follows ? c.text != row.caption
                        : c.className != row.cls || (row.caption && c.text != row.caption))
            continue;
        // For Label1 at i, edFolderName's row yields i + 1; for a row that is not following, at is
        // i and the class check below repeats the one above.
        const size_t at = row.follows ? i + 1 : i;
        // A following row whose next control has another class gives -1 at once, without looking
        // for a later control with the same text.
        return at < controls.size() && controls[at].className == row.cls ? static_cast<int>(at) : -1;
    }
    return -1;
}

// Every row's hint, and no hint on a control that the table does not name.
template <size_t N>
void ExpectHints(HWND window, const HintRow (&table)[N]) {
    // The controls are read once, so every row is located in the same list, and the indexes Locate
    // returns refer to that list.
    const std::vector<robot::Control> controls = robot::Controls(window);
    // The lambda lets the shared checker find each row's control without knowing how captions and
    // following controls are matched.
    qvtest::ExpectHints(controls, table, [&](const HintRow& row) { return Locate(controls, row); });
}

// The fixture adds nothing to BriskTest, so each test sets up its own libraries and arguments.
class Hints : public BriskTest {};

TEST_F(Hints, EveryControlOfTheSettingsWindow) {
    AddStandins({"JACK32.DLL"});   // one library keeps the no-library warning away
    // Started with no items, the program opens its settings window.
    Start();
    HWND window = WaitWindow(kSettingsCaption);
    ASSERT_NE(window, nullptr);
    ExpectHints(window, kSettingsHints);
    // Cancel closes the window; an exit code of 0 shows the program ended normally after it.
    ASSERT_TRUE(robot::ClickText(window, "キャンセル"));
    EXPECT_EQ(Finish(), std::optional<DWORD>(0));
}

TEST_F(Hints, NoneInTheArchiveNameWindow) {
    // Started with one source item, the program asks for the archive name before it packs.
    Start({Source("a.txt")});
    HWND window = WaitWindow(kNameWindowCaption);
    ASSERT_NE(window, nullptr);
    ExpectHints(window, kArchiveNameHints);
    // Cancel in the name window ends the run without packing, and the exit code is still 0.
    ASSERT_TRUE(robot::ClickText(window, "Cancel"));
    EXPECT_EQ(Finish(), std::optional<DWORD>(0));
}

}  // namespace
