// The creation step of the settings window: the library detection, the stored format and
// options, the archive folder and the window's place.
#include "archiver_dlls.h"
#include "library_label.h"
#include "settings_window.h"
#include "shared_options.h"
#include "upcheck.h"

using namespace forms;

namespace {

// Caption of the warning that FormCreate shows when DetectPackLibraries counts no library.
const char kNoLibraryCaption[] = "必要なDLLがありません - Quorvan Brisk";
// Where the archiver libraries can be had.
const char kLibraryPage[] = "https://archivers.example.org/dll/";

// The association probe: the default value of an extension key of HKEY_CLASSES_ROOT is
// exactly `fileType`. The key is only read, never created.
bool ClassIs(const char* extension, const char* fileType) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, extension, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    // The buffer is zeroed and the size passed is one short of it, so a string read without its
    // terminating null still ends in one. A longer value fails the read, and the probe then
    // answers false.
    char value[256] = {};
    DWORD size = sizeof value - 1;
    DWORD type = 0;
    const bool read = RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &size) ==
                      ERROR_SUCCESS;
    RegCloseKey(key);
    return read && type == REG_SZ && std::string(value) == fileType;
}

}  // namespace

// Returns how many of the six library groups (LHA, ZIP, CAB, BGA, JACK, TAR) were found. Each
// found group gets its version label written and its buttons enabled; the buttons of a missing
// group are disabled and released. An extension registered to the matching file type also presses
// the LZH, CAB or tar button. This must run before DecodeStoredFormat, which reads the enabled
// states.
int TfrmTenbriskMain::DetectPackLibraries() {
    int counted = 0;
    if (LhaDllPresent()) {
        ++counted;
        labUNLHAVER.SetCaption(LibraryVersionLabel(LhaDllVersion()));
        sbLzh.SetEnabled(true);
        if (ClassIs(".lzh", "QuorvanArchive")) sbLzh.SetDown(true);
    }
    const bool zipCore = ZipDllPresent();
    // ZIP counts only when its core library and at least one of the two helpers are present. A
    // core alone gets the disabled caption and loses the ZIP button and the password box.
    const bool zipUsable = zipCore && (Izip32jDllPresent() || Zip32DllPresent());
    if (zipUsable) {
        ++counted;
        labZIP32JVER.SetCaption(LibraryVersionLabel(ZipDllVersion()));
    } else {
        if (zipCore) labZIP32JVER.SetCaption(" DLL無効");
        DisableFormatButton(sbZip);
        cbPasswd.SetEnabled(false);
    }
    if (Zip32DllPresent()) labZIP32VER.SetCaption(" 導入済");
    if (CabDllPresent()) {
        ++counted;
        labCAB32VER.SetCaption(LibraryVersionLabel(CabDllVersion()));
        sbCab.SetEnabled(true);
        if (ClassIs(".cab", "QuorvanArchive.2")) sbCab.SetDown(true);
    } else {
        DisableFormatButton(sbCab);
    }
    if (BgaDllPresent()) {
        ++counted;
        labBGA32VER.SetCaption(LibraryVersionLabel(BgaDllVersion()));
        sbGza.SetEnabled(true);
        sbBza.SetEnabled(true);
    } else {
        DisableFormatButton(sbGza);
        DisableFormatButton(sbBza);
    }
    if (JackDllPresent()) {
        ++counted;
        labJACK32VER.SetCaption(LibraryVersionLabel(JackDllVersion()));
        sbJak.SetEnabled(true);
    } else {
        DisableFormatButton(sbJak);
        btnJakSet.SetEnabled(false);
    }
    const bool bz2 = Bz2DllPresent();
    unsigned tarVersion = 0;
    if (TarDllPresent()) {
        ++counted;
        tarVersion = TarDllVersion();
        labTAR32VER.SetCaption(LibraryVersionLabel(tarVersion));
        sbTar.SetEnabled(true);
        if (ClassIs(".tar", "QuorvanArchive.3")) sbTar.SetDown(true);
        if (bz2) labBZ2LIBVER.SetCaption(LibraryVersionLabel(Bz2DllVersion()));
    } else {
        if (bz2) labBZ2LIBVER.SetCaption(" 要TAR32");
        DisableFormatButton(sbTar);
        DisableFormatButton(sbBz2);
    }
    // bzip2 needs either BZ2LIB or a TAR32 whose version number is above 49. For example, version
    // 50 without BZ2LIB keeps sbBz2 enabled and grays the BZ2LIB row. With TAR32 missing,
    // tarVersion stays 0, so the row is not grayed and sbBz2 is already disabled.
    if (!bz2 && tarVersion <= 49) DisableFormatButton(sbBz2);
    if (tarVersion > 49) {
        // This TAR32.DLL writes bzip2 on its own.
        labBZ2LIB_FN.SetFontColor(clGray);
        labBZ2LIBVER.SetFontColor(clGray);
    }
    return counted;
}

void TfrmTenbriskMain::DecodeStoredFormat() {
    // usable[i] comes from FormatButtons()[i], whose order matches FormatButton, so the view's
    // button indexes back into the same array.
    std::array<bool, kFormatButtonCount> usable{};
    const auto buttons = FormatButtons();
    for (int i = 0; i < kFormatButtonCount; ++i) usable[i] = buttons[i]->Enabled();
    const StoredFormatView view = ViewOfStoredCode(TenbriskMainContext().Options.PackFileExp, usable);
    buttons[static_cast<int>(view.button)]->SetDown(true);
    if (view.button == FormatButton::Jak) btnJakSet.SetEnabled(true);
    // The max goes before the position, so that a position above the constructor's max of 4, such
    // as ZIP's 6, is not cut down to the old range.
    tbExpLevel.SetMax(view.max);
    tbExpLevel.SetPosition(view.position);
    PackExpName.SetCaption(view.label);
}

// Runs after DecodeStoredFormat, because each option is checked against the pressed format button.
// A value missing from the FilePack key is written back as false or 0. An option the pressed
// format cannot use is cleared, unticked and disabled, so each field and its box agree.
void TfrmTenbriskMain::LoadPackOptions(TRegistry& registry, StoredValues& stored) {
    JobOptions& options = TenbriskMainContext().Options;
    registry.OpenKey(opt::kFilePack, true);

    // ZipPw is read only while the ZIP password can be used.
    const std::optional<bool> zipPw =
        registry.ValueExists(opt::kZipPw) && ZipPasswordDllsPresent() ? stored.Bool(opt::kZipPw) : std::nullopt;
    // Otherwise false is written back, even over an existing value when the password libraries are
    // missing.
    if (zipPw) {
        options.ZipPw = *zipPw;
        cbPasswd.SetChecked(options.ZipPw);
    } else {
        registry.WriteBool(opt::kZipPw, false);
        options.ZipPw = false;
        cbPasswd.SetChecked(false);
    }
    if (!sbZip.Down()) {
        options.ZipPw = false;
        cbPasswd.SetChecked(false);
        cbPasswd.SetEnabled(false);
    }

    if (const auto dosName = stored.Bool(opt::kDosName)) {
        options.DosName = *dosName;
        cbDosName.SetChecked(options.DosName);
    } else {
        registry.WriteBool(opt::kDosName, false);
        options.DosName = false;
        cbDosName.SetChecked(false);
    }
    // DOS names apply to LZH, ZIP and CAB only.
    if (!sbLzh.Down() && !sbZip.Down() && !sbCab.Down()) {
        options.DosName = false;
        cbDosName.SetChecked(false);
        cbDosName.SetEnabled(false);
    }

    if (const auto makeSfx = stored.Bool(opt::kMakeSFX)) {
        options.MakeSFX = *makeSfx;
        cbMakeSFX.SetChecked(options.MakeSFX);
        // A stored self-extractor flag is kept only for LZH and CAB.
        if (!sbLzh.Down() && !sbCab.Down()) {
            options.MakeSFX = false;
            cbMakeSFX.SetChecked(false);
            cbMakeSFX.SetEnabled(false);
        }
    } else {
        registry.WriteBool(opt::kMakeSFX, false);
        options.MakeSFX = false;
        cbMakeSFX.SetChecked(false);
    }

    // The volume size is read only for a CAB without self-extractor.
    const std::optional<int> volume =
        !options.MakeSFX && sbCab.Down() ? stored.Integer(opt::kMultiVolume) : std::nullopt;
    // For any other format, or when no value is read, 0 is written back over the stored size.
    if (volume) {
        options.MultiVolume = *volume;
        meMltVol.SetText(std::to_string(options.MultiVolume));
        // A nonzero size ticks the multi-volume box and shows its edit and label; 0 leaves them
        // hidden, as the constructor made them.
        if (options.MultiVolume != 0) {
            const int size = options.MultiVolume;
            cbMltVol.SetChecked(true);
            lbMltVol.Show();
            meMltVol.SetEnabled(true);
            meMltVol.Show();
            options.MultiVolume = size;
            meMltVol.SetText(std::to_string(size));
        }
    } else {
        registry.WriteInteger(opt::kMultiVolume, 0);
        options.MultiVolume = 0;
        if (!sbCab.Down()) cbMltVol.SetEnabled(false);
    }
}

// Order matters here. The registry object has one current key, and StoredValues reads from
// whichever key was opened last, so each group of reads follows the OpenKey of its own key.
// Library detection and the stored format come before the options, which depend on the pressed
// button. The window is shown before the no-library warning.
void TfrmTenbriskMain::FormCreate(TObject*) {
    JobOptions& options = TenbriskMainContext().Options;
    JobState& state = TenbriskMainContext().State;
    // Kept for the drop handler, which hands the foreground back to this window.
    foregroundAtCreate_ = GetForegroundWindow();
    UpcheckRegister(kUpcheckBrisk, ApplicationWindow);
    options.PerItemMode = false;
    const int counted = ParamCount() == 0 ? DetectPackLibraries() : 0;

    TRegistry registry;
    StoredValues stored(registry);
    registry.OpenKey(opt::kFilePack, true);
    if (const auto code = stored.Integer(opt::kPackFileExp)) {
        options.PackFileExp = *code;
        DecodeStoredFormat();
    } else {
        // Only the registry gets the default here. Code 5 is LZH -lh5-, which the constructor's
        // pressed LZH button, scale and label already show.
        registry.WriteInteger(opt::kPackFileExp, 5);
    }

    registry.OpenKey(opt::kOutput, true);
    // The desktop stays the folder in force unless a stored archive folder is taken further down.
    TakeFolder(DesktopFolder());

    registry.OpenKey(opt::kFilePack, true);
    if (const auto openArcFolder = stored.Bool(opt::kOpenArcFolder)) {
        options.OpenArcFolder = *openArcFolder;
        cbOpenArcFolder.SetChecked(options.OpenArcFolder);
    } else {
        registry.WriteBool(opt::kOpenArcFolder, false);
        options.OpenArcFolder = false;
        cbOpenArcFolder.SetChecked(false);
    }
    if (const auto packSameDir = stored.Bool(opt::kPackSameDir)) {
        options.PackSameDir = *packSameDir;
        cbPackSameDir.SetChecked(options.PackSameDir);
        // Packing beside the items disables the folder boxes, as cbSettingsClick does.
        if (options.PackSameDir) SetArchiveFolderBoxes(false);
    } else {
        registry.WriteBool(opt::kPackSameDir, false);
        options.PackSameDir = false;
        cbPackSameDir.SetChecked(false);
    }

    registry.OpenKey(opt::kRoot, true);
    if (const auto program = stored.Text(opt::kOpenFolderProg)) options.OpenFolderProg = *program;
    if (const auto editor = stored.Text(opt::kTextEditorProg)) options.TextEditorProg = *editor;
    // The position is restored only when the WindowPosition value exists; without it, the
    // constructor's screen-centred placement stays.
    if (registry.ValueExists(opt::kWindowPosition)) {
        SetPosition(TPosition::poDesigned);
        // The stored edges are read only as a pair.
        std::optional<int> left, top;
        if (registry.ValueExists(opt::kPositionX) && registry.ValueExists(opt::kPositionY)) {
            left = stored.Integer(opt::kPositionX);
            top = stored.Integer(opt::kPositionY);
        }
        if (left && top) {
            SetLeft(ClampStoredPosition(*left, GetSystemMetrics(SM_CXSCREEN), 0));
            SetTop(ClampStoredPosition(*top, GetSystemMetrics(SM_CYSCREEN), 0));
        } else {
            // If either edge is missing, the window goes to 0, 0 and that pair is stored.
            SetLeft(0);
            SetTop(0);
            registry.WriteInteger(opt::kPositionX, 0);
            registry.WriteInteger(opt::kPositionY, 0);
        }
    }

    registry.OpenKey(opt::kShellFolders, true);
    // The My Documents button stays only while the shell folders key names the Personal folder,
    // which btnMyDocDirClick reads.
    if (!registry.ValueExists(opt::kPersonal)) btnMyDocDir.Hide();

    registry.OpenKey(opt::kFilePack, true);
    // When no folder comes back, the desktop taken earlier stays the archive folder.
    if (const auto folder = TakeStoredArchiveFolder(registry, stored.Text(opt::kDestArcDir), state.DestDir,
                                                    ProgramFolder(), state.DirProbe))
        TakeFolder(*folder);

    LoadPackOptions(registry, stored);
    Show();

    // With no library found, the remaining format and option controls are disabled and the level
    // label is grayed before the warning.
    if (counted == 0) {
        sbLzh.SetEnabled(false);
        tbExpLevel.SetEnabled(false);
        PackExpName.SetFontColor(clGray);
        cbOpenArcFolder.SetEnabled(false);
        cbDosName.SetEnabled(false);
        cbMakeSFX.SetEnabled(false);
        Application.MessageBox(std::string("Quorvan Brisk が必要とするDLLファイルはひとつも見つかりませんでした。\n"
                                           "以下のURLから各種DLLを入手してください。\n\n  ") +
                                   kLibraryPage + "\n",
                               kNoLibraryCaption, MB_OK | MB_ICONWARNING);
    }
}
