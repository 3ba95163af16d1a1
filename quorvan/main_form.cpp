// The main form: its controls as designed, and the start-up that decides between the
// settings dialog and the command-line run.
#include "main_form.h"
#include <initializer_list>
#include "archiver_dlls.h"
#include "arguments.h"
#include "upcheck.h"

using namespace forms;

// Shared job context: FormCreate sets its Options and reads State.DestDir and State.ErrorLog from
// it.
BindingContext QuorUnitContext{true};
// WinMain assigns this before creating the folder dialog; TfrmFolderConfig::btnOkClick
// dereferences it to reach the shortcut buttons.
TfrmQuorvanMain* frmQuorvanMain = nullptr;

namespace {

// Every version label starts with this caption and keeps it until library detection sets another.
const char kVersionUnknown[] = " 未導入　　";

// A null caption or hint leaves that text as it is; DrvCB and DirLB rely on this to get only
// bounds and a hint.
void Place(TControl& control, int left, int top, int width, int height, const char* caption = nullptr,
           const char* hint = nullptr)
{
    control.SetBounds(left, top, width, height);
    if (caption)
        control.SetCaption(caption);
    if (hint)
        control.SetHint(hint);
}

// One library row: name label at left 8, version label at left 100, both 12 pixels high.
void PlaceRow(TLabel& name, TLabel& version, int top, const char* caption, int width, const char* hint,
              bool grey = false)
{
    // Turning AutoSize off keeps the given width and height, so labels do not resize to their
    // captions.
    for (TLabel* label : {&name, &version})
        label->SetAutoSize(false);
    Place(name, 8, top, width, 12, caption, hint);
    Place(version, 100, top, 56, 12, kVersionUnknown);
    // Only the AISH and FTP32 rows pass grey here; BZ2LIB and YZ1 can be greyed later by the
    // library report.
    if (grey) {
        name.SetFontColor(clGray);
        version.SetFontColor(clGray);
    }
}

void PlaceLabel(TLabel& label, int left, int top, int width, int height, const char* caption,
                const char* hint = nullptr)
{
    // AutoSize is turned off before sizing, so the bounds passed in hold rather than the caption's
    // natural size.
    label.SetAutoSize(false);
    Place(label, left, top, width, height, caption, hint);
}

}  // namespace

TfrmQuorvanMain::TfrmQuorvanMain()
{
    // DoCreate comes last, so FormCreate sees every control placed and every handler attached;
    // OnCreate must be assigned before DoCreate to be called.
    Layout();
    AttachHandlers();
    OnCreate = Bind(this, &TfrmQuorvanMain::FormCreate);
    DoCreate();
}

void TfrmQuorvanMain::Layout()
{
    SetCaption("Quorvan Ver.0.7.0");
    SetClientSize(592, 368);
    SetBorderStyle(TFormBorderStyle::bsDialog);
    SetBorderIcons(true, false, false);
    SetPosition(TPosition::poScreenCenter);
    SetColor(clBtnFace);
    SetFont("ＭＳ Ｐゴシック", 12);
    SetShowHintAll(true);

    // Destination, extraction options, password and dialog buttons.
    PlaceLabel(Label1, 8, 8, 42, 12, "出力先：");
    Place(btnFolderConfig, 92, 5, 99, 17, "出力先短縮設定", "[1][2][3]の短縮ボタンにフォルダを設定します");
    Place(DrvCB, 8, 24, 185, 18, nullptr, "アーカイブの出力先ドライブを指定できます。");
    Place(DirLB, 8, 48, 185, 153, nullptr, "アーカイブの出力先フォルダを指定できます。");
    DirLB.SetItemHeight(16);
    // Linking DrvCB to DirLB makes a drive change show that drive's folders in the list.
    DrvCB.SetDirList(&DirLB);
    Place(btnDesktopDir, 8, 208, 20, 20, "&D", "出力先を「デスクトップ」に設定");
    Place(btnProgramDir, 33, 208, 20, 20, "&P", "出力先を「Program Files」に設定");
    Place(btnTempDir, 57, 208, 20, 20, "&T", "出力先を「TEMP」に設定");
    Place(btnMyDocDir, 81, 208, 20, 20, "&M", "出力先を「My Documents」に設定");
    Place(btnUserDestDir1, 105, 208, 20, 20, "&1", "出力先を「ユーザーフォルダ１」に設定");
    Place(btnUserDestDir2, 129, 208, 20, 20, "&2", "出力先を「ユーザーフォルダ２」に設定");
    Place(btnUserDestDir3, 153, 208, 20, 20, "&3", "出力先を「ユーザーフォルダ３」に設定");
    // The three user shortcut buttons start disabled; the folder dialog's OK enables the one whose
    // slot it stores.
    for (TButton* b : {&btnUserDestDir1, &btnUserDestDir2, &btnUserDestDir3})
        b->SetEnabled(false);
    Place(cbArchSameDir, 8, 232, 137, 17, "書庫と同じ場所に解凍", "書庫のあるフォルダ/ドライブにそのまま解凍します。");
    Place(cbMakeFolder, 8, 248, 113, 17, "フォルダ自動生成",
          "解凍するとき、フォルダを作成して、フォルダの中に書庫を解凍します。");
    cbMakeFolder.SetChecked(true);
    Place(cbOpenFolder, 8, 264, 89, 17, "解凍先を開く", "解凍終了後に解凍先のフォルダを開きます。");
    cbOpenFolder.SetChecked(true);
    Place(cbFileNumCut, 8, 280, 137, 17, "フォルダ名の数字を省く",
          "***123.lzh　のようなファイルがあれば末尾の数字を省いてフォルダ作成します。");
    Place(cbPackSameDir, 8, 296, 131, 17, "対象と同じ場所に圧縮", "圧縮対象フォルダと同じ場所に書庫を作成します。");
    Place(cbOpenArcFolder, 8, 312, 89, 17, "圧縮先を開く", "圧縮終了後に書庫ができているフォルダを開きます。");
    const char* passwordHint =
        "パスワード付きZIP/RAR/YZ1の解凍の時に入力して下さい(パスワード付きYZ1の場合は入力必須です)。";
    PlaceLabel(labPasswd, 207, 6, 84, 12, "解凍パスワード：", passwordHint);
    Place(medPasswd, 296, 4, 65, 20, nullptr, passwordHint);
    medPasswd.SetPasswordChar('*');
    Place(btnOK, 192, 288, 81, 20, "OK", "このダイアログボックスを閉じ、設定内容を保存します。");
    btnOK.SetDefault(true);
    Place(btnCancel, 280, 288, 81, 20, "キャンセル", "変更内容を保存せずに、このダイアログボックスを閉じます。");
    btnCancel.SetCancel(true);
    Place(btnForget, 288, 320, 73, 20, "設定全消去", "Quorvanの設定を全部消去して終了します。");

    // Library rows.
    Place(GroupBox1, 200, 24, 161, 257, "DLL情報",
          "あなたのPCに導入されている「統合アーカイバプロジェクト」のDLLバージョン一覧です。");
    PlaceRow(Label3, labUNLHAVER, 16, "UNLHA32.DLL ........", 92, ".lzh(.lzs)形式の解凍/圧縮に使います。");
    PlaceRow(Label4, labUNZIPVER, 32, "UNZIP32.DLL .............", 97, ".zip(.jar)形式の解凍に使います。");
    PlaceRow(Label5, labZIP32JVER, 48, "ZIP32J.DLL ...............", 92,
             ".zip形式の圧縮に使います(同時にZIP32.DLLの導入も必要です)。");
    PlaceRow(Label6, labUNARJ32VER, 64, "UNARJ32J.DLL ....", 92, ".arj形式の解凍に使います。");
    PlaceRow(Label7, labCAB32VER, 80, "CAB32.DLL ...............", 92, ".cab形式の解凍/圧縮に使います。");
    PlaceRow(Label8, labTAR32VER, 96, "TAR32.DLL ................", 93, ".tgz等のTAR形式の解凍/圧縮に使います。");
    PlaceRow(labBZ2LIB_FN, labBZ2LIBVER, 112, "BZ2LIB.DLL ................", 96,
             ".tbz(bz2)形式の解凍/圧縮に使います。(TAR32.DLL Ver.0.50以降があれば不要です)");
    PlaceRow(Label11, labBGA32VER, 128, "BGA32.DLL ...................", 100, ".gza/.bza形式の解凍/圧縮に使います。");
    PlaceRow(Label9, labUNRAR32VER, 144, "UNRAR32.DLL .......", 92,
             ".rar形式の解凍に使います(同時にUNRAR.DLLの導入も必要です)。");
    PlaceRow(labYZ1LIB_FN, labYZ1VER, 160, "YZ1.DLL ...........................", 100,
             ".yz1形式の解凍/圧縮に使います。 (QuorvanはDLLによる圧縮には未対応です)");
    PlaceRow(Label14, labJACK32VER, 176, "JACK32.DLL ...................", 106, ".jak形式の分割/結合に使います。");
    PlaceRow(Label10, labISH32VER, 192, "ISH32.DLL ..................", 92, ".ish形式の復元に使います。");
    PlaceRow(Label15, labAISH32VER, 208, "AISH32.DLL ..................", 100,
             "ISH32.DLLの上位互換DLLで、.ish, uu-encodeを復元します(が、まだ未対応です)", true);
    PlaceRow(Label2, labUNKANJVER, 224, "UNKANJ.DLL ..........", 92,
             ".txt/.htm/.html形式の文字コード変換に使います。");
    PlaceRow(Label12, labFTP32VER, 240, "FTP32.DLL .................", 93,
             "FTPに対応しているらしいですが、Quorvanでは使用されません。", true);

    // Packing.
    Place(cbFolderDrop, 376, 5, 169, 17, "フォルダのドロップで圧縮する", "フォルダを圧縮するかどうかを決める設定です。");
    Place(gbPack, 376, 24, 209, 193, "圧縮形式の指定");
    Place(Panel3, 8, 16, 33, 17, ".lzh", "UNLHA32.DLLが導入してあれば.lzh圧縮できます。");
    Place(rbLh5, 48, 16, 49, 17, "-lh5-", ".lzhのスタンダードな圧縮形式です。");
    rbLh5.SetChecked(true);
    Place(rbLh6, 96, 16, 49, 17, "-lh6-", ".lzhのlh5をより改善した圧縮形式です。");
    Place(rbLh7, 144, 16, 49, 17, "-lh7-", ".lzhのlh6をより改善した圧縮形式です。");
    Place(Panel1, 8, 40, 33, 17, ".zip",
          "ZIP32J.DLLとIZIP32J.DLLが導入してあれば.zip圧縮できます。(パスワードは要ZCRYPT.DLL)");
    Place(rbZipSpeed, 48, 40, 73, 17, "速度重視", ".zipの速度重視(圧縮Lv1)な圧縮形式です。");
    Place(rbZipNormal, 128, 40, 73, 17, "通常圧縮", ".zipのスタンダードな圧縮形式です。");
    Place(rbZipPack, 48, 56, 73, 17, "圧縮重視", ".zipの圧縮率重視(圧縮Lv9)な圧縮形式です。");
    Place(cbPasswd, 128, 56, 73, 17, "パスワード", "ZIP圧縮の際にパスワードをかけることができます。");
    // cbPasswd starts disabled; it is also on the list the report disables when ZIP32J is
    // unusable.
    cbPasswd.SetEnabled(false);
    Place(Panel2, 8, 72, 33, 17, ".cab", "CAB32.DLLが導入してあれば.cab圧縮できます。");
    Place(rbCabMSZIP, 48, 72, 73, 17, "MSZIP", ".cabのスタンダードな圧縮形式です。");
    Place(rbCabLZX21, 128, 72, 73, 17, "LZX/21", ".cabの圧縮率重視の圧縮形式です。");
    const char* tarHint = "TAR32.DLLがあれば.tgz(.tbz)圧縮できます。";
    Place(Panel4, 8, 96, 33, 17, ".tar", tarHint);
    Place(Panel6, 0, 0, 33, 17, ".tar", tarHint);
    Place(rbTarTGZ, 48, 96, 73, 17, "tgz形式", ".tgz (.tar.gz) のスタンダードな圧縮形式です。");
    Place(rbTarBZ2, 128, 96, 73, 17, "tbz形式", ".tbz (.tar.bz2) のスタンダードな圧縮形式です。");
    Place(Panel7, 8, 120, 33, 17, ".bga", "BGA32.DLLがあれば.gza/.bza圧縮できます。");
    Place(rbGza, 48, 120, 73, 17, "gza形式", "Gzipアルゴリズムを使った国産圧縮形式です。");
    Place(rbBza, 128, 120, 73, 17, "bza形式", "Bzip2アルゴリズムを使った国産圧縮形式です。");
    Place(Panel5, 8, 144, 33, 17, "etc.",
          "姉妹ソフト Quorvan Brisk で圧縮設定するとチェックが入ることがあります。");
    Place(rbTenbrisk, 48, 144, 153, 17, "拡張された圧縮設定");
    // rbTenbrisk starts disabled and nothing in this file enables it.
    rbTenbrisk.SetEnabled(false);
    Place(cbDosName, 8, 168, 193, 17, "DOSの名前で圧縮( .lzh/.zip/.cab )", "MS-DOSの8.3形式のファイル名で書庫に圧縮します。");

    // Text conversion.
    Place(gbTextConv, 376, 224, 209, 113, "テキストファイルの変換");
    Place(GroupBox4, 16, 16, 89, 70, "文字コード");
    Place(rbSJIS, 8, 16, 73, 16, "ShiftJIS", "MS-DOS, Windows, MacOS で主流の文字コードです。");
    rbSJIS.SetChecked(true);
    Place(rbJIS, 8, 32, 73, 16, "JIS", "インターネット上で主流の文字コードです。");
    Place(rbEUC, 8, 48, 73, 16, "EUC", "UNIX上で主流の文字コードです。");
    Place(GroupBox5, 112, 16, 89, 70, "改行コード");
    Place(rbCRLF, 8, 16, 73, 16, "CRLF");
    rbCRLF.SetChecked(true);
    Place(rbCR, 8, 32, 73, 16, "CR (Mac)");
    Place(rbLF, 8, 48, 73, 16, "LF (UNIX)");
    Place(cbNotepad, 16, 88, 137, 17, "変換後にメモ帳で開く");

    // Association row and help.
    PlaceLabel(Label13, 8, 349, 53, 12, "関連付け：", "右のボタンをへこませて関連付け設定できます。");
    struct ToggleRow {
        TSpeedButton* button;
        int left;
        const char* caption;
        const char* hint;
    };
    const ToggleRow toggles[] = {
        {&sbLzh, 62, ".lzh", ".lzh .lzs .lha に拡張子関連付けされます。"},
        {&sbZip, 104, ".zip", ".zip (.jar) に拡張子関連付けされます。"},
        {&sbArj, 146, ".arj", ".arj に拡張子関連付けされます。"},
        {&sbCab, 188, ".cab", ".cab に拡張子関連付けされます。"},
        {&sbTar, 230, ".tar", ".tar .taz .tgz .tbz .Z .gz .bz2 に拡張子関連付けされます。"},
        {&sbBga, 272, ".bga", ".gza .bza に拡張子関連付けされます。"},
        {&sbRar, 314, ".rar", ".rar に拡張子関連付けされます。"},
        {&sbYz1, 356, ".yz1", ".yz1 に拡張子関連付けされます。"},
        {&sbJak, 398, ".jak", ".jak に拡張子関連付けされます。"},
        {&sbIsh, 440, ".ish", ".ish に拡張子関連付けされます。"},
    };
    // Each button gets its own group, 1 for sbLzh up to 10 for sbIsh. With AllowAllUp, each one
    // toggles down and up independently instead of excluding the others.
    int groupIndex = 1;
    for (const ToggleRow& row : toggles) {
        Place(*row.button, row.left, 347, 38, 19, row.caption, row.hint);
        row.button->SetGroupIndex(groupIndex++);
        row.button->SetAllowAllUp(true);
        // All association toggles start disabled; the report's enabled list names the ones whose
        // libraries were found.
        row.button->SetEnabled(false);
    }
    Place(btnHelp, 568, 347, 19, 20, "?", "オンラインマニュアル QUORVAN.TXT(HLP) を開きます。 ");
}

void TfrmQuorvanMain::AttachHandlers()
{
    OnShow = Bind(this, &TfrmQuorvanMain::frmQuorvanMainShow);
    cbArchSameDir.OnClick = Bind(this, &TfrmQuorvanMain::cbArchSameDirClick);
    cbMakeFolder.OnClick = Bind(this, &TfrmQuorvanMain::cbMakeFolderClick);
    cbFileNumCut.OnClick = Bind(this, &TfrmQuorvanMain::cbFileNumCutClick);
    cbOpenFolder.OnClick = Bind(this, &TfrmQuorvanMain::cbOpenFolderClick);
    medPasswd.OnChange = Bind(this, &TfrmQuorvanMain::medPasswdChange);
    cbFolderDrop.OnClick = Bind(this, &TfrmQuorvanMain::cbFolderDropClick);
    cbOpenArcFolder.OnClick = Bind(this, &TfrmQuorvanMain::cbOpenArcFolderClick);
    cbPackSameDir.OnClick = Bind(this, &TfrmQuorvanMain::cbPackSameDirClick);
    // The list names its type explicitly because radio buttons and check boxes together cannot be
    // deduced from a braced list.
    for (TControl* c : std::initializer_list<TControl*>{&rbLh5, &rbLh6, &rbLh7, &rbZipSpeed, &rbZipNormal,
                                                       &rbZipPack, &cbPasswd, &rbCabMSZIP, &rbCabLZX21,
                                                       &rbTarTGZ, &rbTarBZ2, &rbGza, &rbBza, &rbTenbrisk,
                                                       &cbDosName})
        c->OnClick = Bind(this, &TfrmQuorvanMain::cbFileExpClick);
    for (TControl* c :
         std::initializer_list<TControl*>{&rbSJIS, &rbJIS, &rbEUC, &rbCRLF, &rbCR, &rbLF, &cbNotepad})
        c->OnClick = Bind(this, &TfrmQuorvanMain::cbTxtFileClick);
    for (TSpeedButton* b : {&sbLzh, &sbZip, &sbArj, &sbCab, &sbTar, &sbBga, &sbRar, &sbYz1, &sbJak, &sbIsh})
        b->OnClick = Bind(this, &TfrmQuorvanMain::sbExpbtnClick);
    // The form itself and the group boxes and labels share FormMouseDown, so a press on any
    // non-interactive area reaches the same handler.
    for (TControl* c : std::initializer_list<TControl*>{
             this, &Label1, &Label13, &labPasswd, &DirLB, &GroupBox1, &gbTextConv, &GroupBox4, &GroupBox5, &gbPack})
        c->OnMouseDown = Bind(this, &TfrmQuorvanMain::FormMouseDown);
    // Every control inside GroupBox1, meaning all the library row labels, gets the handler without
    // being listed; this runs after Layout, so the rows already exist.
    for (TControl* c : GroupBox1.Controls())
        c->OnMouseDown = Bind(this, &TfrmQuorvanMain::FormMouseDown);
    btnHelp.OnClick = Bind(this, &TfrmQuorvanMain::btnHelpClick);
    btnOK.OnClick = Bind(this, &TfrmQuorvanMain::btnOKClick);
    btnCancel.OnClick = Bind(this, &TfrmQuorvanMain::btnCancelClick);
    btnForget.OnClick = Bind(this, &TfrmQuorvanMain::btnForgetClick);
    DirLB.OnChange = Bind(this, &TfrmQuorvanMain::DirLBChange);
    btnDesktopDir.OnClick = Bind(this, &TfrmQuorvanMain::btnDesktopDirClick);
    btnProgramDir.OnClick = Bind(this, &TfrmQuorvanMain::btnProgramDirClick);
    btnTempDir.OnClick = Bind(this, &TfrmQuorvanMain::btnTempDirClick);
    btnMyDocDir.OnClick = Bind(this, &TfrmQuorvanMain::btnMyDocDirClick);
    btnUserDestDir1.OnClick = Bind(this, &TfrmQuorvanMain::btnUserDestDir1Click);
    btnUserDestDir2.OnClick = Bind(this, &TfrmQuorvanMain::btnUserDestDir2Click);
    btnUserDestDir3.OnClick = Bind(this, &TfrmQuorvanMain::btnUserDestDir3Click);
    btnFolderConfig.OnClick = Bind(this, &TfrmQuorvanMain::btnFolderConfigClick);
}

void TfrmQuorvanMain::FormCreate(TObject*)
{
    // Registration happens first, before any arguments are read or settings loaded.
    UpcheckRegister(kUpcheckQuorvan, ApplicationWindow);
    JobOptions& options = QuorUnitContext.Options;
    options.PerItemMode = true;
    const std::vector<std::string> arguments = ProgramArguments();

    TRegistry registry;
    // After a bad stored value the user sees the dialog with what is now in force, not a run.
    const bool interactive = ReplaceWronglyTypedValues(registry) || arguments.empty();
    // Root is HKEY_CLASSES_ROOT for detection, then HKEY_CURRENT_USER for LoadOptions; both steps
    // share one TRegistry, so this order matters.
    registry.SetRootKey(HKEY_CLASSES_ROOT);
    if (interactive)
        libraryCount_ = DetectArchiverDlls(registry);

    registry.SetRootKey(HKEY_CURRENT_USER);
    LoadOptions(registry);
    const std::string& destDir = QuorUnitContext.State.DestDir;
    // A three-character folder such as "C:\" already ends in a backslash; "C:\Temp" becomes
    // "Quorvan ->C:\Temp\".
    Application.SetTitle("Quorvan ->" + destDir + (destDir.size() == 3 ? "" : "\\"));

    if (!interactive)
        ProcessCommandLine(arguments);

    // These four radios are the first options of the LZH, ZIP, CAB and TAR packing rows. When none
    // is enabled, folder drop is forced off, unchecked and locked.
    if (!rbLh5.Enabled() && !rbZipSpeed.Enabled() && !rbCabMSZIP.Enabled() && !rbTarTGZ.Enabled()) {
        options.FolderDrop = false;
        cbFolderDrop.SetChecked(false);
        cbFolderDrop.SetEnabled(false);
    }
    // Without UNKANJ every text conversion control is disabled, whatever the loaded options say.
    if (!UnkanjDllPresent()) {
        for (TControl* c : std::initializer_list<TControl*>{&rbSJIS, &rbJIS, &rbEUC, &rbCRLF, &rbCR, &rbLF,
                                                           &cbNotepad})
            c->SetEnabled(false);
    }
    Show();
    // The error log is offered only after the form is shown, so it can use the application window
    // as owner.
    QuorUnitContext.State.ErrorLog.AskShow(0, ApplicationWindow);
    // A count of zero means no counted library was found.
    if (libraryCount_ == 0)
        WarnNoLibraries();
}

void TfrmQuorvanMain::Dispatch(TMessage& message)
{
    // Dropped files go to WMDropFiles and are not passed on; every other message goes to
    // TForm::Dispatch.
    if (message.Msg == WM_DROPFILES) {
        WMDropFiles(message);
        return;
    }
    TForm::Dispatch(message);
}
