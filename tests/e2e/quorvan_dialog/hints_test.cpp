// Every control's hint (the text its tool tip shows) read from the running dialogs against
// the table of the design; a mismatch names the control.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "dialog_env.h"
#include "hint_table.h"

using namespace qvdialog;

namespace {

// One expected hint per control. A control is found by its parent's caption plus either its class
// and caption or, when follows is set, the caption of the control just before it. This lets
// controls with no fixed caption, such as the version labels, still be named.
struct HintRow {
    const char* name;      // the control's name in the form
    const char* parent;    // caption of its parent control, kForm for the form itself
    // Window class the located control must have. For a follows row it is checked on the next
    // control, not on the captioned one.
    const char* cls;
    const char* caption;   // nullptr: the first control of its class in that parent
    bool follows;          // the control right after the captioned one (a version label after its name)
    const char* hint;      // "": none
};

// Parent captions used in the tables. kForm is empty because Look records an empty parent text for
// controls whose parent is the form itself.
const char kForm[] = "";
const char kLibs[] = "DLL情報";
const char kPack[] = "圧縮形式の指定";
// Caption of the outer .tar panel, which is the parent of a second .tar panel. The inner panel is
// told apart from the outer one only by this parent caption.
const char kTarPanel[] = ".tar";
const char kText[] = "テキストファイルの変換";
// Group nested inside the text conversion group. A control's parent is compared only with its
// immediate parent's caption, so rbSJIS uses this and not kText.
const char kCharCodes[] = "文字コード";
const char kLineEnds[] = "改行コード";
const char kShortcuts[] = "ショートカット設定";

// Settings dialog table. Each follows=true row pairs a library name label with the unnamed version
// label placed after it, and those rows expect no hint. labPasswd and medPasswd expect the same
// hint text.
const HintRow kSettingsHints[] = {
    {"Label1", kForm, "Static", "出力先：", false, ""},
    {"btnFolderConfig", kForm, "Button", "出力先短縮設定", false, "[1][2][3]の短縮ボタンにフォルダを設定します"},
    {"DrvCB", kForm, "ComboBox", nullptr, false, "アーカイブの出力先ドライブを指定できます。"},
    {"DirLB", kForm, "ListBox", nullptr, false, "アーカイブの出力先フォルダを指定できます。"},
    {"btnDesktopDir", kForm, "Button", "&D", false, "出力先を「デスクトップ」に設定"},
    {"btnProgramDir", kForm, "Button", "&P", false, "出力先を「Program Files」に設定"},
    {"btnTempDir", kForm, "Button", "&T", false, "出力先を「TEMP」に設定"},
    {"btnMyDocDir", kForm, "Button", "&M", false, "出力先を「My Documents」に設定"},
    {"btnUserDestDir1", kForm, "Button", "&1", false, "出力先を「ユーザーフォルダ１」に設定"},
    {"btnUserDestDir2", kForm, "Button", "&2", false, "出力先を「ユーザーフォルダ２」に設定"},
    {"btnUserDestDir3", kForm, "Button", "&3", false, "出力先を「ユーザーフォルダ３」に設定"},
    {"cbArchSameDir", kForm, "Button", "書庫と同じ場所に解凍", false, "書庫のあるフォルダ/ドライブにそのまま解凍します。"},
    {"cbMakeFolder", kForm, "Button", "フォルダ自動生成", false, "解凍するとき、フォルダを作成して、フォルダの中に書庫を解凍します。"},
    {"cbOpenFolder", kForm, "Button", "解凍先を開く", false, "解凍終了後に解凍先のフォルダを開きます。"},
    {"cbFileNumCut", kForm, "Button", "フォルダ名の数字を省く", false, "***123.lzh　のようなファイルがあれば末尾の数字を省いてフォルダ作成します。"},
    {"cbPackSameDir", kForm, "Button", "対象と同じ場所に圧縮", false, "圧縮対象フォルダと同じ場所に書庫を作成します。"},
    {"cbOpenArcFolder", kForm, "Button", "圧縮先を開く", false, "圧縮終了後に書庫ができているフォルダを開きます。"},
    {"labPasswd", kForm, "Static", "解凍パスワード：", false, "パスワード付きZIP/RAR/YZ1の解凍の時に入力して下さい(パスワード付きYZ1の場合は入力必須です)。"},
    {"medPasswd", kForm, "Edit", nullptr, false, "パスワード付きZIP/RAR/YZ1の解凍の時に入力して下さい(パスワード付きYZ1の場合は入力必須です)。"},
    {"btnOK", kForm, "Button", "OK", false, "このダイアログボックスを閉じ、設定内容を保存します。"},
    {"btnCancel", kForm, "Button", "キャンセル", false, "変更内容を保存せずに、このダイアログボックスを閉じます。"},
    {"btnForget", kForm, "Button", "設定全消去", false, "Quorvanの設定を全部消去して終了します。"},
    {"GroupBox1", kForm, "Button", "DLL情報", false,
     "あなたのPCに導入されている「統合アーカイバプロジェクト」のDLLバージョン一覧です。"},
    {"Label3", kLibs, "Static", "UNLHA32.DLL ........", false, ".lzh(.lzs)形式の解凍/圧縮に使います。"},
    {"labUNLHAVER", kLibs, "Static", "UNLHA32.DLL ........", true, ""},
    {"Label4", kLibs, "Static", "UNZIP32.DLL .............", false, ".zip(.jar)形式の解凍に使います。"},
    {"labUNZIPVER", kLibs, "Static", "UNZIP32.DLL .............", true, ""},
    {"Label5", kLibs, "Static", "ZIP32J.DLL ...............", false, ".zip形式の圧縮に使います(同時にZIP32.DLLの導入も必要です)。"},
    {"labZIP32JVER", kLibs, "Static", "ZIP32J.DLL ...............", true, ""},
    {"Label6", kLibs, "Static", "UNARJ32J.DLL ....", false, ".arj形式の解凍に使います。"},
    {"labUNARJ32VER", kLibs, "Static", "UNARJ32J.DLL ....", true, ""},
    {"Label7", kLibs, "Static", "CAB32.DLL ...............", false, ".cab形式の解凍/圧縮に使います。"},
    {"labCAB32VER", kLibs, "Static", "CAB32.DLL ...............", true, ""},
    {"Label8", kLibs, "Static", "TAR32.DLL ................", false, ".tgz等のTAR形式の解凍/圧縮に使います。"},
    {"labTAR32VER", kLibs, "Static", "TAR32.DLL ................", true, ""},
    {"labBZ2LIB_FN", kLibs, "Static", "BZ2LIB.DLL ................", false,
     ".tbz(bz2)形式の解凍/圧縮に使います。(TAR32.DLL Ver.0.50以降があれば不要です)"},
    {"labBZ2LIBVER", kLibs, "Static", "BZ2LIB.DLL ................", true, ""},
    {"Label11", kLibs, "Static", "BGA32.DLL ...................", false, ".gza/.bza形式の解凍/圧縮に使います。"},
    {"labBGA32VER", kLibs, "Static", "BGA32.DLL ...................", true, ""},
    {"Label9", kLibs, "Static", "UNRAR32.DLL .......", false, ".rar形式の解凍に使います(同時にUNRAR.DLLの導入も必要です)。"},
    {"labUNRAR32VER", kLibs, "Static", "UNRAR32.DLL .......", true, ""},
    {"labYZ1LIB_FN", kLibs, "Static", "YZ1.DLL ...........................", false,
     ".yz1形式の解凍/圧縮に使います。 (QuorvanはDLLによる圧縮には未対応です)"},
    {"labYZ1VER", kLibs, "Static", "YZ1.DLL ...........................", true, ""},
    {"Label14", kLibs, "Static", "JACK32.DLL ...................", false, ".jak形式の分割/結合に使います。"},
    {"labJACK32VER", kLibs, "Static", "JACK32.DLL ...................", true, ""},
    {"Label10", kLibs, "Static", "ISH32.DLL ..................", false, ".ish形式の復元に使います。"},
    {"labISH32VER", kLibs, "Static", "ISH32.DLL ..................", true, ""},
    {"Label15", kLibs, "Static", "AISH32.DLL ..................", false,
     "ISH32.DLLの上位互換DLLで、.ish, uu-encodeを復元します(が、まだ未対応です)"},
    {"labAISH32VER", kLibs, "Static", "AISH32.DLL ..................", true, ""},
    {"Label2", kLibs, "Static", "UNKANJ.DLL ..........", false, ".txt/.htm/.html形式の文字コード変換に使います。"},
    {"labUNKANJVER", kLibs, "Static", "UNKANJ.DLL ..........", true, ""},
    {"Label12", kLibs, "Static", "FTP32.DLL .................", false, "FTPに対応しているらしいですが、Quorvanでは使用されません。"},
    {"labFTP32VER", kLibs, "Static", "FTP32.DLL .................", true, ""},
    {"cbFolderDrop", kForm, "Button", "フォルダのドロップで圧縮する", false, "フォルダを圧縮するかどうかを決める設定です。"},
    {"gbPack", kForm, "Button", "圧縮形式の指定", false, ""},
    {"Panel3", kPack, "QvPanel", ".lzh", false, "UNLHA32.DLLが導入してあれば.lzh圧縮できます。"},
    {"rbLh5", kPack, "Button", "-lh5-", false, ".lzhのスタンダードな圧縮形式です。"},
    {"rbLh6", kPack, "Button", "-lh6-", false, ".lzhのlh5をより改善した圧縮形式です。"},
    {"rbLh7", kPack, "Button", "-lh7-", false, ".lzhのlh6をより改善した圧縮形式です。"},
    {"Panel1", kPack, "QvPanel", ".zip", false, "ZIP32J.DLLとIZIP32J.DLLが導入してあれば.zip圧縮できます。(パスワードは要ZCRYPT.DLL)"},
    {"rbZipSpeed", kPack, "Button", "速度重視", false, ".zipの速度重視(圧縮Lv1)な圧縮形式です。"},
    {"rbZipNormal", kPack, "Button", "通常圧縮", false, ".zipのスタンダードな圧縮形式です。"},
    {"rbZipPack", kPack, "Button", "圧縮重視", false, ".zipの圧縮率重視(圧縮Lv9)な圧縮形式です。"},
    {"cbPasswd", kPack, "Button", "パスワード", false, "ZIP圧縮の際にパスワードをかけることができます。"},
    {"Panel2", kPack, "QvPanel", ".cab", false, "CAB32.DLLが導入してあれば.cab圧縮できます。"},
    {"rbCabMSZIP", kPack, "Button", "MSZIP", false, ".cabのスタンダードな圧縮形式です。"},
    {"rbCabLZX21", kPack, "Button", "LZX/21", false, ".cabの圧縮率重視の圧縮形式です。"},
    {"Panel4", kPack, "QvPanel", ".tar", false, "TAR32.DLLがあれば.tgz(.tbz)圧縮できます。"},
    {"Panel6", kTarPanel, "QvPanel", ".tar", false, "TAR32.DLLがあれば.tgz(.tbz)圧縮できます。"},
    {"rbTarTGZ", kPack, "Button", "tgz形式", false, ".tgz (.tar.gz) のスタンダードな圧縮形式です。"},
    {"rbTarBZ2", kPack, "Button", "tbz形式", false, ".tbz (.tar.bz2) のスタンダードな圧縮形式です。"},
    {"Panel7", kPack, "QvPanel", ".bga", false, "BGA32.DLLがあれば.gza/.bza圧縮できます。"},
    {"rbGza", kPack, "Button", "gza形式", false, "Gzipアルゴリズムを使った国産圧縮形式です。"},
    {"rbBza", kPack, "Button", "bza形式", false, "Bzip2アルゴリズムを使った国産圧縮形式です。"},
    {"Panel5", kPack, "QvPanel", "etc.", false, "姉妹ソフト Quorvan Brisk で圧縮設定するとチェックが入ることがあります。"},
    {"rbTenbrisk", kPack, "Button", "拡張された圧縮設定", false, ""},
    {"cbDosName", kPack, "Button", "DOSの名前で圧縮( .lzh/.zip/.cab )", false, "MS-DOSの8.3形式のファイル名で書庫に圧縮します。"},
    {"gbTextConv", kForm, "Button", "テキストファイルの変換", false, ""},
    {"GroupBox4", kText, "Button", "文字コード", false, ""},
    {"rbSJIS", kCharCodes, "Button", "ShiftJIS", false, "MS-DOS, Windows, MacOS で主流の文字コードです。"},
    {"rbJIS", kCharCodes, "Button", "JIS", false, "インターネット上で主流の文字コードです。"},
    {"rbEUC", kCharCodes, "Button", "EUC", false, "UNIX上で主流の文字コードです。"},
    {"GroupBox5", kText, "Button", "改行コード", false, ""},
    {"rbCRLF", kLineEnds, "Button", "CRLF", false, ""},
    {"rbCR", kLineEnds, "Button", "CR (Mac)", false, ""},
    {"rbLF", kLineEnds, "Button", "LF (UNIX)", false, ""},
    {"cbNotepad", kText, "Button", "変換後にメモ帳で開く", false, ""},
    {"Label13", kForm, "Static", "関連付け：", false, "右のボタンをへこませて関連付け設定できます。"},
    {"sbLzh", kForm, "QvSpeedButton", ".lzh", false, ".lzh .lzs .lha に拡張子関連付けされます。"},
    {"sbZip", kForm, "QvSpeedButton", ".zip", false, ".zip (.jar) に拡張子関連付けされます。"},
    {"sbArj", kForm, "QvSpeedButton", ".arj", false, ".arj に拡張子関連付けされます。"},
    {"sbCab", kForm, "QvSpeedButton", ".cab", false, ".cab に拡張子関連付けされます。"},
    {"sbTar", kForm, "QvSpeedButton", ".tar", false, ".tar .taz .tgz .tbz .Z .gz .bz2 に拡張子関連付けされます。"},
    {"sbBga", kForm, "QvSpeedButton", ".bga", false, ".gza .bza に拡張子関連付けされます。"},
    {"sbRar", kForm, "QvSpeedButton", ".rar", false, ".rar に拡張子関連付けされます。"},
    {"sbYz1", kForm, "QvSpeedButton", ".yz1", false, ".yz1 に拡張子関連付けされます。"},
    {"sbJak", kForm, "QvSpeedButton", ".jak", false, ".jak に拡張子関連付けされます。"},
    {"sbIsh", kForm, "QvSpeedButton", ".ish", false, ".ish に拡張子関連付けされます。"},
    {"btnHelp", kForm, "Button", "?", false, "オンラインマニュアル QUORVAN.TXT(HLP) を開きます。 "},
};

// Shortcut dialog table. Every hint here is "", so every control of that window is expected to
// have none.
const HintRow kFolderConfigHints[] = {
    {"Label1", kForm, "Static", "出力先：", false, ""},
    {"edFolderName", kForm, "Edit", nullptr, false, ""},
    {"GroupBox1", kForm, "Button", "ショートカット設定", false, ""},
    {"rbButton1", kShortcuts, "Button", "ボタン[&1] に設定", false, ""},
    {"rbButton2", kShortcuts, "Button", "ボタン[&2] に設定", false, ""},
    {"rbButton3", kShortcuts, "Button", "ボタン[&3] に設定", false, ""},
    {"btnOk", kForm, "Button", "OK", false, ""},
    {"btnCancel", kForm, "Button", "Cancel", false, ""},
};

// The controls of a form with the caption of each one's parent ("" for the form itself).
struct Seen {
    // Every control of the form in the order robot::Controls gives. Locate returns indexes into
    // this vector.
    std::vector<robot::Control> controls;
    // Parallel to controls: parents[i] is the caption of controls[i]'s parent, or empty when that
    // parent is the form.
    std::vector<std::string> parents;
};

// Reads the controls once and resolves each parent's caption up front. Locate can then compare
// strings for every row without asking the windows again.
Seen Look(HWND form)
{
    // parents starts empty and is filled in the same order as controls, which keeps the two
    // vectors index for index.
    Seen seen{robot::Controls(form), {}};
    for (const robot::Control& c : seen.controls)
        seen.parents.push_back(c.parent == form ? "" : robot::Text(c.parent));
    return seen;
}

// The position of the row's control among the controls seen, or -1.
int Locate(const Seen& seen, const HintRow& row)
{
    // Scans in control order and stops at the first control that satisfies the row. Later
    // candidates are not tried, even when the first one leads to -1.
    const std::vector<robot::Control>& controls = seen.controls;
    for (size_t i = 0; i < controls.size(); ++i) {
        const robot::Control& c = controls[i];
        // Rows under kForm match only controls whose parent is the form, since Look stored "" for
        // exactly those.
        if (seen.parents[i] != row.parent) continue;
        // A follows row takes the control whose text equals the caption, of any class. A plain row
        // needs the class and, if a caption is given, the text too. A null caption therefore takes
        // the first control of that class under the parent; DrvCB is the first ComboBox on the
        // form.
        if (row.follows ? c.text != row.caption
                        : c.className != row.cls || (row.caption && c.text != row.caption))
            continue;
        // Worked example: labUNLHAVER follows "UNLHA32.DLL ........". If the first control under
        // DLL情報 with that text sits at index i, the control at i+1 is returned when it is a
        // Static, otherwise -1. Label3, with the same caption and no follows, resolves to i
        // itself.
        const size_t at = row.follows ? i + 1 : i;
        // The bound check covers a captioned control that is the last one seen. For plain rows the
        // class test repeats the one above and so holds.
        return at < controls.size() && controls[at].className == row.cls ? static_cast<int>(at) : -1;
    }
    // No control under that parent fits the row.
    return -1;
}

// Every row's hint, and no hint on a control that the table does not name.
template <size_t N>
void ExpectHints(HWND form, const HintRow (&table)[N])
{
    // One snapshot per form, so every row of the table is located against the same list of
    // controls.
    const Seen seen = Look(form);
    // Locate is handed to the shared checker as the way to turn a row into an index into
    // seen.controls, with -1 for a row that finds no control.
    qvtest::ExpectHints(seen.controls, table, [&](const HintRow& row) { return Locate(seen, row); });
}

// No extra setup; each test below builds its own scratch folder and dialog.
class Hints : public DialogTest {};

// The settings dialog is opened with every library prepared, its hints are checked against the
// full table, and it is closed with Cancel.
TEST_F(Hints, EveryControlOfTheSettingsDialog)
{
    qvtest::Scratch s("qvhints");
    Prepare(s, AllLibraries());
    Dialog d(s);
    // ASSERT ends the test here if the dialog did not start, since every later step needs its
    // window.
    ASSERT_TRUE(d.ok());
    // The template takes N from the table's size, so adding a row needs no other change.
    ExpectHints(d.window(), kSettingsHints);
    EXPECT_TRUE(d.Cancel());
}

TEST_F(Hints, NoneInTheShortcutDialog)
{
    qvtest::Scratch s("qvhints");
    Prepare(s, AllLibraries());
    Dialog d(s);
    ASSERT_TRUE(d.ok());
    // The button captioned 出力先短縮設定 opens the shortcut window as a separate top-level window. It is
    // found by its title and the dialog's pid, with a limit of 10000 on the wait.
    ASSERT_TRUE(d.Click("出力先短縮設定"));
    HWND config = robot::WaitTopWindow({"出力先の詳細設定", "", d.pid()}, 10000);
    // Without that window there is nothing to read, so the test stops here.
    ASSERT_NE(config, nullptr);
    ExpectHints(config, kFolderConfigHints);
    // The shortcut window is closed with its own Cancel. The test waits until it is hidden before
    // cancelling the settings dialog, keeping the two closes in that order.
    ASSERT_TRUE(robot::ClickText(config, "Cancel"));
    ASSERT_TRUE(Eventually([&] { return !IsWindowVisible(config); }));
    EXPECT_TRUE(d.Cancel());
}

}  // namespace
