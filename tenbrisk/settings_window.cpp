/*
 * Builds the settings window and handles its folder buttons, check boxes, OK, help, dragging and
 * file drops. The constructor places every control and binds each handler, then ends by running
 * FormCreate, so the stored settings are loaded by the time construction returns. All handlers
 * share the unit's BindingContext: the boxes and the scale write its Options as they change.
 * btnOKClick writes those Options to the FilePack registry key. Dropped files reach WMDropFiles
 * through Dispatch once OnShow has turned drops on.
 */
#include "settings_window.h"
#include <shellapi.h>
#include "archiver_dlls.h"
#include "destination.h"
#include "folder_probe.h"
#include "path_names.h"
#include "shared_options.h"

using namespace forms;

// Set by WinMain only when the program starts without paths.
TfrmTenbriskMain* frmTenbriskMain = nullptr;

const char kTenbriskMainCaption[] = "Quorvan Brisk  Ver.0.7.0";

namespace {

// The one context behind TenbriskMainContext; the handlers here read and write its Options and
// State.
BindingContext unitContext(false);

// The version caption of each library row until DetectPackLibraries finds the library.
const char kNotInstalled[] = " 未導入　　";

// An empty hint leaves the control's hint as it was.
void Place(TControl& control, int left, int top, int width, int height, const std::string& caption,
           const std::string& hint = "") {
    control.SetBounds(left, top, width, height);
    control.SetCaption(caption);
    if (!hint.empty()) control.SetHint(hint);
}

// A file that opens for reading.
bool FileOpens(const std::string& path) {
    // Shared read and write let a file that another program has open still count as present.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

std::string ShellFolder(const char* name) {
    TRegistry registry;
    registry.OpenKey(opt::kShellFolders, true);
    return registry.ReadString(name);
}

}  // namespace

BindingContext& TenbriskMainContext() { return unitContext; }

TfrmTenbriskMain::TfrmTenbriskMain() {
    SetCaption(kTenbriskMainCaption);
    SetBorderStyle(TFormBorderStyle::bsDialog);
    SetPosition(TPosition::poScreenCenter);
    SetClientSize(376, 338);
    SetFont("ＭＳ Ｐゴシック", 12);
    SetShowHintAll(true);

    Place(Label1, 8, 8, 48, 12, "出力先：");
    Place(DrvCB, 8, 22, 164, 18, "", "アーカイブの出力先ドライブを指定できます。");
    Place(DirLB, 8, 46, 164, 104, "", "アーカイブの出力先フォルダを指定できます。");
    // Linking the drive box to the folder list lets a drive change move the list, and the list's
    // change reaches DirLBChange.
    DrvCB.SetDirList(&DirLB);
    DirLB.OnChange = Bind(this, &TfrmTenbriskMain::DirLBChange);
    Place(btnDesktopDir, 8, 156, 24, 20, "&D", "出力先を「デスクトップ」に設定");
    Place(btnProgramDir, 36, 156, 24, 20, "&P", "出力先を「Program Files」に設定");
    Place(btnTempDir, 64, 156, 24, 20, "&T", "出力先を「TEMP」に設定");
    Place(btnMyDocDir, 92, 156, 24, 20, "&M", "出力先を「My Documents」に設定");
    btnDesktopDir.OnClick = Bind(this, &TfrmTenbriskMain::btnDesktopDirClick);
    btnProgramDir.OnClick = Bind(this, &TfrmTenbriskMain::btnProgramDirClick);
    btnTempDir.OnClick = Bind(this, &TfrmTenbriskMain::btnTempDirClick);
    btnMyDocDir.OnClick = Bind(this, &TfrmTenbriskMain::btnMyDocDirClick);

    Place(GroupBox1, 180, 4, 188, 158, "DLL情報",
          "あなたのPCに導入されている「ファイル圧縮に必要なDLL」のバージョン一覧です。");
    struct Row {
        TLabel* name;
        TLabel* version;
        const char* caption;
        const char* hint;
    };
    const Row rows[] = {
        {&Label3, &labUNLHAVER, "UNLHA32.DLL ................", ".lzh 形式の圧縮に使います。"},
        {&Label2, &labZIP32JVER, "ZIP32J.DLL ........................", ".zip 形式の圧縮に使います。"},
        {&Label5, &labZIP32VER, "ZIP32.DLL .......................", "ZIP32J.DLLの動作に必要です。"},
        {&Label7, &labCAB32VER, "CAB32.DLL .........................", ".cab 形式の圧縮に使います。"},
        {&Label8, &labTAR32VER, "TAR32.DLL .........................", ".tgz 形式の圧縮に使います。"},
        {&labBZ2LIB_FN, &labBZ2LIBVER, "BZ2LIB.DLL .......................", ".tbz 形式の圧縮に使います。"},
        {&Label6, &labBGA32VER, "BGA32.DLL .............................", ".gza 形式の圧縮に使います。"},
        {&Label10, &labJACK32VER, "JACK32.DLL ............................", ".jak 形式の分割に使います。"},
    };
    // The dots of a name lead to its version, which stands in a column of its own.
    int top = 16;
    // Rows are 17 pixels apart starting at 16, so the eighth row sits at 16 + 7 × 17 = 135, inside
    // the 158-high group box.
    for (const Row& row : rows) {
        row.name->SetAutoSize(false);
        Place(*row.name, 8, top, 120, 12, row.caption, row.hint);
        row.version->SetAutoSize(false);
        Place(*row.version, 128, top, 54, 12, kNotInstalled, row.hint);
        top += 17;
    }
    Place(btnOK, 180, 168, 90, 22, "OK", "このダイアログボックスを閉じ、設定内容を保存します。");
    btnOK.SetDefault(true);
    btnOK.OnClick = Bind(this, &TfrmTenbriskMain::btnOKClick);
    Place(btnCancel, 278, 168, 90, 22, "キャンセル", "変更内容を保存せずに、このダイアログボックスを閉じます。");
    btnCancel.SetCancel(true);
    btnCancel.OnClick = Bind(this, &TfrmTenbriskMain::btnCancelClick);

    Place(cbOpenArcFolder, 8, 198, 160, 17, "圧縮先を開く");
    // FormCreate replaces this tick with the stored value.
    cbOpenArcFolder.SetChecked(true);
    Place(cbPackSameDir, 180, 198, 188, 17, "対象と同じ場所に圧縮");
    Place(cbDosName, 8, 216, 208, 17, "DOSの名前で圧縮( .lzh/.zip/.cab )");
    Place(cbPasswd, 222, 216, 148, 17, "パスワード設定(. .zip )");
    Place(cbMakeSFX, 8, 234, 200, 17, "自己展開形式を作成( .lzh/.cab )");
    Place(cbMltVol, 8, 252, 150, 17, "マルチボリューム(. .cab )");
    // One handler serves these four boxes and rereads all of them on any click.
    for (TCheckBox* box : {&cbOpenArcFolder, &cbPackSameDir, &cbDosName, &cbPasswd})
        box->OnClick = Bind(this, &TfrmTenbriskMain::cbSettingsClick);
    cbMakeSFX.OnClick = Bind(this, &TfrmTenbriskMain::cbMakeSFXClick);
    cbMltVol.OnClick = Bind(this, &TfrmTenbriskMain::cbMltVolClick);
    Place(lbMltVol, 208, 256, 160, 12, "←最大ファイルサイズ(KB)：");
    lbMltVol.Hide();
    meMltVol.SetBounds(160, 251, 44, 20);
    meMltVol.SetEditMask("09999;1; ");
    meMltVol.SetMaxLength(5);
    // Same text as the format unit's default volume, so the box starts at the default size.
    meMltVol.SetText("1423 ");
    meMltVol.SetEnabled(false);
    meMltVol.Hide();
    meMltVol.OnChange = Bind(this, &TfrmTenbriskMain::meMltVolChange);

    Place(Label4, 8, 286, 64, 12, "圧縮レベル：");
    tbExpLevel.SetBounds(72, 278, 180, 28);
    // The starting scale is LZH's: max 4 and position 2, which ChoiceAt gives as "LZH -lh5-".
    tbExpLevel.SetMin(1);
    tbExpLevel.SetMax(4);
    tbExpLevel.SetPosition(2);
    tbExpLevel.SetFrequency(1);
    tbExpLevel.SetHint("速度重視← 左右にスライドさせることで詳細な圧縮率を設定できます。→圧縮率重視");
    tbExpLevel.OnChange = Bind(this, &TfrmTenbriskMain::tbExpLevelChange);
    PackExpName.SetBounds(258, 282, 110, 18);
    PackExpName.SetBevelOuter(TPanelBevel::bvLowered);
    PackExpName.SetCaption("LZH -lh5-");

    Place(Label9, 8, 320, 54, 12, "圧縮形式：");
    struct Format {
        TSpeedButton* button;
        const char* caption;
        const char* hint;
    };
    const Format formats[] = {
        {&sbLzh, ".lzh", ".lzh形式で圧縮します。"},          {&sbZip, ".zip", ".zip形式で圧縮します。"},
        {&sbCab, ".cab", ".cab形式で圧縮します。"},          {&sbTar, ".tgz", ".tar.gz形式で圧縮します。"},
        {&sbBz2, ".tbz", ".tar.bz2形式で圧縮します。"},      {&sbGza, ".gza", ".gza形式で圧縮します。"},
        {&sbBza, ".bza", ".bza形式で圧縮します。"},          {&sbJak, ".jak", ".jak形式でファイルを分割します。"},
    };
    int left = 62;
    // Buttons are 34 pixels apart starting at 62, so the eighth, JACK, ends at 62 + 8 × 34 = 334,
    // where btnJakSet starts.
    for (const Format& format : formats) {
        Place(*format.button, left, 316, 34, 20, format.caption, format.hint);
        // One group index serves all eight buttons, and FirstPressed looks for the pressed one
        // among them.
        format.button->SetGroupIndex(1);
        format.button->SetShowHint(true);
        format.button->OnClick = Bind(this, &TfrmTenbriskMain::sbExpClick);
        left += 34;
    }
    sbLzh.SetAllowAllUp(true);
    sbLzh.SetDown(true);
    Place(btnJakSet, 334, 316, 16, 20, "+");
    btnJakSet.SetEnabled(false);
    btnJakSet.OnClick = Bind(this, &TfrmTenbriskMain::btnJakSetClick);
    Place(btnHelp, 352, 316, 18, 20, "?", "オンラインマニュアル TENBRISK.TXT(HLP) を開きます。 ");
    btnHelp.OnClick = Bind(this, &TfrmTenbriskMain::btnHelpClick);

    // The window can be dragged by its body, its labels, the group box and the level panel.
    OnMouseDown = Bind(this, &TfrmTenbriskMain::FormMouseDown);
    for (TControl* control : std::initializer_list<TControl*>{
             &Label1, &GroupBox1, &Label3, &labUNLHAVER, &Label2, &labZIP32JVER, &Label5, &labZIP32VER, &Label7,
             &labCAB32VER, &Label8, &labTAR32VER, &labBZ2LIB_FN, &labBZ2LIBVER, &Label6, &labBGA32VER, &Label10,
             &labJACK32VER, &Label4, &Label9, &PackExpName})
        control->OnMouseDown = Bind(this, &TfrmTenbriskMain::FormMouseDown);
    // Drops are accepted only once the window has been shown.
    OnShow = Bind(this, &TfrmTenbriskMain::DragAndDrop);

    // FormCreate runs here, at the end of construction, after every control it reads has been
    // placed and bound.
    OnCreate = Bind(this, &TfrmTenbriskMain::FormCreate);
    DoCreate();
}

// Same order as FormatButton, so index i is the button of value i.
std::array<TSpeedButton*, kFormatButtonCount> TfrmTenbriskMain::FormatButtons() {
    return {&sbLzh, &sbZip, &sbCab, &sbTar, &sbBz2, &sbGza, &sbBza, &sbJak};
}

// Leaves `button` as it was when no button is down; callers start it at LZH.
bool TfrmTenbriskMain::FirstPressed(FormatButton& button) {
    const auto buttons = FormatButtons();
    for (int i = 0; i < kFormatButtonCount; ++i) {
        if (buttons[i]->Down()) {
            button = static_cast<FormatButton>(i);
            return true;
        }
    }
    return false;
}

// The button is released as well, so a disabled format never stays the pressed one.
void TfrmTenbriskMain::DisableFormatButton(TSpeedButton& button) {
    button.SetEnabled(false);
    button.SetDown(false);
}

void TfrmTenbriskMain::SetArchiveFolderBoxes(bool enabled) {
    DrvCB.SetEnabled(enabled);
    DirLB.SetEnabled(enabled);
    DrvCB.SetColor(enabled ? clWindow : clBtnFace);
    DirLB.SetColor(enabled ? clWindow : clBtnFace);
}

// Reads all four boxes on every click, whichever one changed, so Options follows what they show.
void TfrmTenbriskMain::cbSettingsClick(TObject*) {
    JobOptions& options = unitContext.Options;
    options.DosName = cbDosName.Checked();
    options.ZipPw = cbPasswd.Checked();
    options.PackSameDir = cbPackSameDir.Checked();
    SetArchiveFolderBoxes(!cbPackSameDir.Checked());
    options.OpenArcFolder = cbOpenArcFolder.Checked();
    // Keeps the self-extractor box off for formats other than LZH and CAB.
    if (!sbCab.Down() && !sbLzh.Down()) cbMakeSFX.SetEnabled(false);
}

void TfrmTenbriskMain::DirLBChange(TObject*) { ChooseDestination(unitContext, DirLB.Directory(), true); }

// Points the folder list at a folder that was taken; a drive that cannot be shown (a drive
// root kept as stored) still becomes the archive folder.
void TfrmTenbriskMain::TakeFolder(const std::string& folder) {
    // The folder becomes both the folder in force and the archive folder.
    unitContext.State.DestDir = unitContext.State.DestArcDir = folder;
    try {
        DirLB.SetDirectory(folder);
    } catch (const EInOutError&) {
    }
}

// The folder is probed first, and a folder that does not open leaves the destination as it was.
// Either way, the pressed button is disabled and the other three are enabled.
void TfrmTenbriskMain::UseFolderButton(TButton& pressed, const std::string& folder, const std::string& name) {
    if (FolderOpens(folder, unitContext.State.DirProbe)) {
        ChooseDestination(unitContext, folder, false);
        try {
            DirLB.SetDirectory(folder);
        } catch (const EInOutError&) {
        }
    } else {
        ShowMessage("「" + name + "」のフォルダ(" + folder + ")が開けませんでした。");
    }
    for (TButton* button : {&btnDesktopDir, &btnProgramDir, &btnTempDir, &btnMyDocDir})
        button->SetEnabled(button != &pressed);
}

void TfrmTenbriskMain::btnDesktopDirClick(TObject*) {
    UseFolderButton(btnDesktopDir, DesktopFolder(), "デスクトップ");
}

void TfrmTenbriskMain::btnProgramDirClick(TObject*) {
    UseFolderButton(btnProgramDir, ProgramFilesFolder(), "Program Files");
}

void TfrmTenbriskMain::btnTempDirClick(TObject*) { UseFolderButton(btnTempDir, TempFolder(), "TEMP"); }

void TfrmTenbriskMain::btnMyDocDirClick(TObject*) {
    UseFolderButton(btnMyDocDir, ShellFolder(opt::kPersonal), "My Documents");
}

void TfrmTenbriskMain::btnOKClick(TObject*) {
    const JobOptions& options = unitContext.Options;
    TRegistry registry;
    registry.OpenKey(opt::kFilePack, true);
    registry.WriteInteger(opt::kPackFileExp, options.PackFileExp);
    registry.WriteBool(opt::kZipPw, options.ZipPw);
    registry.WriteBool(opt::kDosName, options.DosName);
    registry.WriteBool(opt::kMakeSFX, options.MakeSFX);
    registry.WriteBool(opt::kPackSameDir, options.PackSameDir);
    // A size is stored only with no self-extractor, a nonzero size and the box ticked; otherwise 0
    // is stored.
    const bool volumes = !options.MakeSFX && options.MultiVolume != 0 && cbMltVol.Checked();
    registry.WriteInteger(opt::kMultiVolume, volumes ? options.MultiVolume : 0);
    registry.WriteString(opt::kDestArcDir, ShownDestinations(unitContext).DestArcDir);
    registry.WriteBool(opt::kOpenArcFolder, options.OpenArcFolder);
    // A root key that grants only reading still tells whether the position is due; its refused
    // write then raises the registry's error, as a refused FilePack value does.
    if (!registry.OpenKey(opt::kRoot, true)) registry.OpenKeyReadOnly(opt::kRoot);
    // The position is rewritten only when it is already due, which is the same value FormCreate
    // checks before restoring.
    if (registry.ValueExists(opt::kWindowPosition)) {
        registry.WriteInteger(opt::kPositionX, Left());
        registry.WriteInteger(opt::kPositionY, Top());
    }
    Close();
}

void TfrmTenbriskMain::btnCancelClick(TObject*) { Close(); }

// Tries the help file in the program's folder first, then ReadMe.txt one folder up in the
// configured text editor. If neither opens, the button is disabled for the rest of the run.
void TfrmTenbriskMain::btnHelpClick(TObject*) {
    const std::string folder = ProgramFolder();
    const std::string help = folder + "\\TENBRISK.HLP";
    if (FileOpens(help)) {
        // Quoted keeps a path with spaces as one argument.
        WinExec(("winhlp32 " + Quoted(help)).c_str(), SW_SHOWNORMAL);
        return;
    }
    const std::string readMe = folder + "\\..\\ReadMe.txt";
    if (FileOpens(readMe)) {
        WinExec((unitContext.Options.TextEditorProg + " " + Quoted(readMe)).c_str(), SW_SHOWNORMAL);
        return;
    }
    btnHelp.SetEnabled(false);
    Application.MessageBox(
        "Velkor のオンラインマニュアル ReadMe.txt がQuorvan Briskの導入されているフォルダの中に見つかりませんでした。\n"
        "このヘルプボタンは一時的に無効化されます。",
        "Quorvanのオンラインマニュアルが見つかりません", MB_OK | MB_ICONINFORMATION);
}

void TfrmTenbriskMain::btnJakSetClick(TObject*) { JackConfig(nullptr, nullptr, 0); }

void TfrmTenbriskMain::FormMouseDown(TObject*, TMouseButton Button, TShiftState Shift, int, int) {
    // Only a single left press on a window that is neither maximized nor minimized goes on to move
    // the window.
    if (Button != TMouseButton::mbLeft || Shift.Contains(ssDouble)) return;
    if (WindowState() != TWindowState::wsNormal) return;
    ReleaseCapture();
    SendMessageA(Handle(), WM_SYSCOMMAND, 0xF012, 0);
}

void TfrmTenbriskMain::DragAndDrop(TObject*) { DragAcceptFiles(Handle(), TRUE); }

void TfrmTenbriskMain::Dispatch(TMessage& message) {
    if (message.Msg == WM_DROPFILES) {
        // The WParam of WM_DROPFILES carries the drop handle. Returning 0 marks the message as
        // processed, and the base dispatcher never sees it.
        WMDropFiles(reinterpret_cast<HDROP>(message.WParam));
        message.Result = 0;
        return;
    }
    TForm::Dispatch(message);
}
