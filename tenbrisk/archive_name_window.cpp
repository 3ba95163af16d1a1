/*
 * Asks for the name of one archive to be made from the files on the command line. The constructor
 * lays out the controls and hooks FormCreate. FormCreate loads the options from the registry into
 * the unit's shared context, writing defaults for absent values, and proposes the first argument's
 * base name in the chosen folder. With extension code 80 and files given, it packs at once without
 * asking. Otherwise OK checks the typed name and hands the context to PackAllIntoOne, while each
 * edit of the name box keeps ArcBaseName in step.
 */
#include "archive_name_window.h"
#include "archive_name.h"
#include "archiver_dlls.h"
#include "err_file.h"
#include "format_table.h"
#include "packers.h"
#include "packing_run.h"
#include "path_names.h"
#include "shared_options.h"

using namespace forms;

TfrmArchFileName* frmArchFileName = nullptr;

const char kArchFileNameCaption[] = "出力ファイル名の指定 - Quorvan Brisk";

namespace {

// Holds the options and state this window fills and PackAllIntoOne reads; ArchFileNameContext
// hands out this same object.
BindingContext unitContext(false);

const char kNoticeCaption[] = "ファイルを圧縮するときの注意 - Quorvan Brisk";
// Shown once, the first time the program starts with files. It warns that Explorer may refuse many
// files that are sent or dropped on a shortcut, and suggests dropping them on the settings window
// instead.
const char kNoticeText[] =
    "QuorvanBriskによる以下の圧縮操作は、ファイル数が多いとExplorerに処理を拒絶されることがあります。\n\n"
    "　　・送るメニューにファイルを複数送ったとき\n"
    "　　・デスクトップ等にあるQuorvanBriskのショートカットに複数ファイルをドロップしたとき\n"
    "　　・Quorvanの実行ファイルそのものに複数ファイルをドロップしたとき\n\n"
    "処理するファイル数７～12前後を目安に、これより処理対象ファイルが多い場合はQuorvanBriskの設定ダイアログに\n"
    "直接ファイルをドロップして下さい(この操作ですと問題なく圧縮が可能です)。\n\n"
    "なお、このメッセージは初めてファイルを「送る」「ファイルをショートカット/実行ファイルにドロップした時」のみに表示します。";

// The paths of the command line made full before anything splits them: 'C:a.txt' or
// 'sub\..\a.txt' would otherwise name another file once folder and name are apart.
std::vector<std::string> Arguments() {
    std::vector<std::string> items;
    for (int i = 1; i <= ParamCount(); ++i) {
        const std::string argument = ParamStr(i);
        // A path whose full form cannot be found is kept as given.
        items.push_back(FullPathOf(argument).value_or(argument));
    }
    return items;
}

// A bool of the open key: read when present, else written false.
bool ReadOrWriteFalse(TRegistry& registry, StoredValues& stored, const char* name) {
    if (const std::optional<bool> value = stored.Bool(name)) return *value;
    // When no value is stored, false is written back, so the key exists at the next start.
    registry.WriteBool(name, false);
    return false;
}

}  // namespace

BindingContext& ArchFileNameContext() { return unitContext; }

TfrmArchFileName::TfrmArchFileName() {
    SetCaption(kArchFileNameCaption);
    SetBorderStyle(TFormBorderStyle::bsDialog);
    SetFormStyle(TFormStyle::fsStayOnTop);
    SetPosition(TPosition::poScreenCenter);
    SetClientSize(359, 101);
    SetFont("ＭＳ Ｐゴシック", 12);

    Label3.SetBounds(8, 8, 260, 12);
    Label3.SetCaption("圧縮するファイル名を決めて下さい(拡張子不要)。");
    Label1.SetBounds(8, 30, 84, 12);
    Label1.SetCaption("出力先フォルダ：");
    edFolderName.SetBounds(96, 26, 255, 20);
    edFolderName.SetReadOnly(true);
    edFolderName.SetEnabled(false);
    edFolderName.SetColor(clMenu);
    Label2.SetBounds(8, 54, 84, 12);
    Label2.SetCaption("出力先ファイル：");
    edFileName.SetBounds(96, 50, 196, 20);
    edFileName.OnChange = Bind(this, &TfrmArchFileName::edFileNameChange);
    labFreezeExpName.SetBounds(298, 54, 50, 12);
    labFreezeExpName.SetCaption("( .??? )");
    btnOk.SetBounds(184, 74, 80, 22);
    btnOk.SetCaption("OK");
    btnOk.SetDefault(true);
    btnOk.SetModalResult(mrOk);
    btnOk.OnClick = Bind(this, &TfrmArchFileName::btnOkClick);
    btnCancel.SetBounds(271, 74, 80, 22);
    btnCancel.SetCaption("Cancel");
    btnCancel.SetCancel(true);
    btnCancel.SetModalResult(mrCancel);
    btnCancel.OnClick = Bind(this, &TfrmArchFileName::btnCancelClick);
    SetActiveControl(&edFileName);

    OnCreate = Bind(this, &TfrmArchFileName::FormCreate);
    DoCreate();
}

// The stored edges are read only as a pair.
void TfrmArchFileName::ReadPlacement(TRegistry& registry, StoredValues& stored) {
    // Leaves the screen-centred position set in the constructor so the edges set below take
    // effect.
    SetPosition(TPosition::poDesigned);
    std::optional<int> left, top;
    // Both values must exist and read as integers. If either fails, both fall back to 16, 16 and
    // are written back.
    if (registry.ValueExists(opt::kPositionX2) && registry.ValueExists(opt::kPositionY2)) {
        left = stored.Integer(opt::kPositionX2);
        top = stored.Integer(opt::kPositionY2);
    }
    if (!left || !top) {
        SetLeft(16);
        SetTop(16);
        registry.WriteInteger(opt::kPositionX2, Left());
        registry.WriteInteger(opt::kPositionY2, Top());
        return;
    }
    SetLeft(ClampStoredPosition(*left, GetSystemMetrics(SM_CXSCREEN), 16));
    SetTop(ClampStoredPosition(*top, GetSystemMetrics(SM_CYSCREEN), 16));
}

void TfrmArchFileName::FormCreate(TObject*) {
    JobOptions& options = unitContext.Options;
    JobState& state = unitContext.State;
    // The paths are made full once here; the first one drives the proposed folder and name.
    const std::vector<std::string> arguments = Arguments();
    const std::string firstArgument = arguments.empty() ? std::string() : arguments.front();

    // Cleared whatever the registry holds.
    options.PerItemMode = false;
    TRegistry registry;
    StoredValues stored(registry);
    registry.OpenKey(opt::kOutput, true);
    // The desktop stays the destination unless a stored archive folder replaces it.
    state.DestArcDir = state.DestDir = DesktopFolder();

    registry.OpenKey(opt::kFilePack, true);
    options.OpenArcFolder = ReadOrWriteFalse(registry, stored, opt::kOpenArcFolder);
    // The notice appears only when files were passed and the flag has never been stored; writing
    // it true keeps it from appearing again.
    if (!registry.ValueExists(opt::kChkSendToWarning) && !arguments.empty()) {
        Application.MessageBox(kNoticeText, kNoticeCaption, MB_OK | MB_ICONINFORMATION);
        registry.WriteBool(opt::kChkSendToWarning, true);
    }

    registry.OpenKey(opt::kRoot, true);
    if (const auto program = stored.Text(opt::kOpenFolderProg)) options.OpenFolderProg = *program;
    // The saved position is used only when the WindowPosition value exists in the root key.
    if (registry.ValueExists(opt::kWindowPosition)) ReadPlacement(registry, stored);

    registry.OpenKey(opt::kFilePack, true);
    // A folder that TakeStoredArchiveFolder returns replaces both the destination and the archive
    // folder.
    if (const auto folder = TakeStoredArchiveFolder(registry, stored.Text(opt::kDestArcDir), state.DestDir,
                                                    ProgramFolder(), state.DirProbe))
        state.DestArcDir = state.DestDir = *folder;

    if (const auto packSameDir = stored.Integer(opt::kPackSameDir)) {
        options.PackSameDir = *packSameDir != 0;
        // Only the archive folder moves, to the folder of the first argument.
        if (options.PackSameDir) state.DestArcDir = DirOf(firstArgument);
    } else {
        // A missing value is written as 0 so the key exists next time.
        registry.WriteInteger(opt::kPackSameDir, 0);
    }
    // When the code is absent, 5 is written to the registry and options.PackFileExp is left as it
    // was for this run.
    if (const auto code = stored.Integer(opt::kPackFileExp))
        options.PackFileExp = *code;
    else
        registry.WriteInteger(opt::kPackFileExp, 5);

    // ZipPw is read only while the ZIP password can be used.
    const std::optional<bool> zipPw =
        registry.ValueExists(opt::kZipPw) && ZipPasswordDllsPresent() ? stored.Bool(opt::kZipPw) : std::nullopt;
    // The value is used only when it exists, the password libraries are present, and it reads as a
    // bool. In every other case false is both used and written.
    if (zipPw) {
        options.ZipPw = *zipPw;
    } else {
        registry.WriteBool(opt::kZipPw, false);
        options.ZipPw = false;
    }
    options.DosName = ReadOrWriteFalse(registry, stored, opt::kDosName);
    options.MakeSFX = ReadOrWriteFalse(registry, stored, opt::kMakeSFX);
    if (options.MakeSFX) options.MultiVolume = 0;
    // PackSameDir is read again, as a bool. This later value is the one the options keep, while
    // the archive folder above followed the integer read.
    options.PackSameDir = ReadOrWriteFalse(registry, stored, opt::kPackSameDir);
    // Read after the self-extractor on purpose: the settings window never stores both.
    if (const auto volume = stored.Integer(opt::kMultiVolume)) {
        options.MultiVolume = *volume;
    } else {
        registry.WriteInteger(opt::kMultiVolume, 0);
        options.MultiVolume = 0;
    }

    if (!arguments.empty()) {
        options.NameMode = NameModeNormal;
        // The proposal passes the current label caption; the lines below may replace that caption.
        options.ArcBaseName = BaseNameOf(unitContext, firstArgument);
        ShowProposal(state.DestArcDir, options.ArcBaseName, labFreezeExpName.Caption());
    }
    // The label follows the extension code when it has a label; a self-extractor overrides it.
    if (const auto label = ExtensionLabelOfCode(options.PackFileExp)) labFreezeExpName.SetCaption(*label);
    if (options.MakeSFX) labFreezeExpName.SetCaption(kSelfExtractorLabel);

    // After a bad stored value the window asks first, even where the run would not.
    if (options.PackFileExp == 80 && !arguments.empty() && !stored.MetWrongType()) {
        // Packs without showing the window, offers the error log, then ends the application.
        PackAllIntoOne(unitContext, arguments);
        state.ErrorLog.AskShow(ParamCount(), ApplicationWindow);
        Application.Terminate();
    }
}

void TfrmArchFileName::ShowProposal(const std::string& folder, const std::string& name,
                                    const std::string& extensionLabel) {
    edFolderName.SetText(folder);
    edFileName.SetText(name);
    // The change handler is called directly, so OK's enabled state and ArcBaseName follow the
    // proposed name at once.
    edFileNameChange(&edFileName);
    labFreezeExpName.SetCaption(extensionLabel);
}

void TfrmArchFileName::btnOkClick(TObject*) {
    if (!CheckArchiveName(edFileName.Text())) {
        // A refused name keeps the window open for another try.
        Application.MessageBox(kBadNameText, kBadNameCaption, MB_OK | MB_ICONSTOP);
        return;
    }
    // With files on the command line, the window hides, packs them all into one archive, offers
    // the error log and ends, so the position is not saved.
    if (ParamCount() > 0) {
        SetEnabled(false);
        Hide();
        // The arguments are read and made full again rather than kept from FormCreate.
        PackAllIntoOne(unitContext, Arguments());
        unitContext.State.ErrorLog.AskShow(ParamCount(), ApplicationWindow);
        Application.Terminate();
        return;
    }
    // Without files nothing is packed. Only the window position is stored, and only when
    // WindowPosition exists.
    TRegistry registry;
    registry.OpenKey(opt::kRoot, true);
    if (registry.ValueExists(opt::kWindowPosition)) {
        registry.WriteInteger(opt::kPositionX2, Left());
        registry.WriteInteger(opt::kPositionY2, Top());
    }
}

void TfrmArchFileName::btnCancelClick(TObject*) { Close(); }

void TfrmArchFileName::edFileNameChange(TObject*) {
    // OK stays disabled while the box is empty. The name option follows every edit, so packing
    // uses the text as it stands when OK is pressed.
    btnOk.SetEnabled(!edFileName.Text().empty());
    unitContext.Options.ArcBaseName = edFileName.Text();
}
