// The registry option store under HKEY_CURRENT_USER\Software\Velkor\Quorvan: the start-up
// reads every option into the binding context and the controls (writing defaults and
// repairs), OK writes them back.
//
// Check marks are set through the controls, so their click handlers run as for a click by
// the user; the handlers' effects are part of loading. At the start every key is opened with
// create and the open is checked: a key that does not open is read as empty and written to
// not at all. A value that the load will read, stored with another type than that read
// expects, is taken out before the load, so one bad value never stops the load half-way; a
// value the load does not read is left as it is. At OK every write goes to the registry,
// whose error for a refused one ends the saving.
#include <initializer_list>
#include "archiver_dlls.h"
#include "destination.h"
#include "folder_probe.h"
#include "main_form.h"
#include "options_rules.h"
#include "password_store.h"

using namespace forms;

namespace {

const char kTreeKey[] = "\\Software\\Velkor\\Quorvan";
const char kOutputKey[] = "\\Software\\Velkor\\Quorvan\\Output";
const char kFilePackKey[] = "\\Software\\Velkor\\Quorvan\\FilePack";
const char kTextConvKey[] = "\\Software\\Velkor\\Quorvan\\TextConv";
const char kInstallRootKey[] = "\\Software\\Velkor\\Quorvan\\InstallRoot";
const char kShellFoldersKey[] = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// One key of the registry object, opened (with create) for the steps of the load that use it.
class OptionKey {
public:
    enum Access { kCreate, kReadOnly };
    OptionKey(TRegistry& registry, const char* path, Access access = kCreate)
        : registry_(registry), open_(access == kCreate ? registry.OpenKey(path, true) : registry.OpenKeyReadOnly(path)) {}

    bool Has(const char* name) const { return open_ && registry_.ValueExists(name); }
    bool Bool(const char* name) const { return registry_.ReadBool(name); }
    int Integer(const char* name) const { return registry_.ReadInteger(name); }
    std::string Text(const char* name) const { return registry_.ReadString(name); }
    std::string Password(const char* name) const { return ReadStoredPassword(registry_, name); }

    void WriteBool(const char* name, bool value) {
        if (open_) registry_.WriteBool(name, value);
    }
    void WriteInteger(const char* name, int value) {
        if (open_) registry_.WriteInteger(name, value);
    }
    void WriteText(const char* name, const std::string& value) {
        if (open_) registry_.WriteString(name, value);
    }
    void WritePassword(const char* name, const std::string& value) {
        if (open_) WriteStoredPassword(registry_, name, value);
    }
    void Delete(const char* name) {
        if (open_) registry_.DeleteValue(name);
    }

private:
    TRegistry& registry_;
    bool open_;
};

// A key that OK writes: opened for writing (made when missing) or, where the registry refuses
// that, for reading, so that the presence of a value still tells what is due. A write that
// the key refuses, or that has no key to go to, raises the registry's error naming the value.
void OpenForSaving(TRegistry& registry, const char* path)
{
    if (!registry.OpenKey(path, true))
        registry.OpenKeyReadOnly(path);
}

// Reads a bool that is written with its default when missing.
bool BoolOrDefault(OptionKey& key, const char* name, bool byDefault)
{
    if (key.Has(name))
        return key.Bool(name);
    key.WriteBool(name, byDefault);
    return byDefault;
}

// Moves the folder list; its change handler then takes the list's folder as DestDir. A
// folder the list cannot show (an unreadable drive root, a path that is no drive path)
// leaves the list where it is, and DestDir keeps the folder all the same.
void MoveFolderList(TDirectoryListBox& list, std::string& destDir, const std::string& folder)
{
    destDir = folder;
    try {
        list.SetDirectory(folder);
    } catch (const EInOutError&) {
    }
}

TRadioButton& RadioOf(TfrmQuorvanMain& form, PackRadio radio)
{
    TRadioButton* radios[] = {&form.rbLh5,      &form.rbLh6,      &form.rbLh7,      &form.rbZipSpeed, &form.rbZipNormal,
                              &form.rbZipPack,  &form.rbCabMSZIP, &form.rbCabLZX21, &form.rbTarTGZ,   &form.rbTarBZ2,
                              &form.rbGza,      &form.rbBza,      &form.rbTenbrisk};
    return *radios[static_cast<int>(radio)];
}

// The stored position is read only while WindowPosition is present, and only as a pair.
bool StoredPositionIsRead(const TRegistry& tree)
{
    return tree.ValueExists("WindowPosition") && tree.ValueExists("PositionX") && tree.ValueExists("PositionY");
}

// How LoadOptions reads a value: bools and numbers are REG_DWORD, texts REG_SZ or
// REG_EXPAND_SZ; the password is protected binary data or the plain text of earlier versions.
enum class ReadAs { Number, Text, Password };

// When LoadOptions reads a value that is present.
enum class ReadWhen { Always, WithStoredPosition, WithZipLibraries };

struct TypedValue {
    const char* key;
    const char* name;
    ReadAs read;
    ReadWhen when = ReadWhen::Always;
};

// Every value of the tree that the start reads with a type. Flag values and the shortcut
// folders are only tested for their presence (the folders are read when their button is used).
const TypedValue kTypedValues[] = {
    {kOutputKey, "Password", ReadAs::Password},
    {kOutputKey, "SamePlace", ReadAs::Number},
    {kOutputKey, "MakeDir", ReadAs::Number},
    {kOutputKey, "FileNumCut", ReadAs::Number},
    {kOutputKey, "OpenFolder", ReadAs::Number},
    {kOutputKey, "DestDir", ReadAs::Text},
    {kTreeKey, "OpenFolderProg", ReadAs::Text},
    {kTreeKey, "TextEditorProg", ReadAs::Text},
    {kTreeKey, "PositionX", ReadAs::Number, ReadWhen::WithStoredPosition},
    {kTreeKey, "PositionY", ReadAs::Number, ReadWhen::WithStoredPosition},
    {kFilePackKey, "PackSameDir", ReadAs::Number},
    {kFilePackKey, "FolderDrop", ReadAs::Number},
    {kFilePackKey, "DestArcDir", ReadAs::Text},
    {kFilePackKey, "MultiVolume", ReadAs::Number},
    {kFilePackKey, "OpenArcFolder", ReadAs::Number},
    {kFilePackKey, "PackFileExp", ReadAs::Number},
    {kFilePackKey, "ZipPw", ReadAs::Number, ReadWhen::WithZipLibraries},
    {kFilePackKey, "DosName", ReadAs::Number},
    {kTextConvKey, "RunNotepad", ReadAs::Number},
    {kTextConvKey, "CharCode", ReadAs::Number},
    {kTextConvKey, "EnterCode", ReadAs::Number},
};

// The present value of the open key is read by LoadOptions.
bool IsReadByTheStart(const TRegistry& key, const TypedValue& value)
{
    switch (value.when) {
    case ReadWhen::Always:
        return true;
    case ReadWhen::WithStoredPosition:
        return StoredPositionIsRead(key);
    case ReadWhen::WithZipLibraries:
        return ZipPasswordDllsPresent();
    }
    return true;
}

// Reads the value of the open key as LoadOptions will; the class library's error when its
// type does not fit that read.
void ReadAsLoaded(const TRegistry& registry, const TypedValue& value)
{
    switch (value.read) {
    case ReadAs::Number:
        registry.ReadInteger(value.name);
        break;
    case ReadAs::Text:
        registry.ReadString(value.name);
        break;
    case ReadAs::Password:
        if (registry.GetDataType(value.name) != TRegDataType::rdBinary)
            registry.ReadString(value.name);
        break;
    }
}

}  // namespace

bool TfrmQuorvanMain::ReplaceWronglyTypedValues(TRegistry& registry)
{
    bool replaced = false;
    for (const TypedValue& value : kTypedValues) {
        if (!registry.OpenKey(value.key, true) || !registry.ValueExists(value.name))
            continue;
        try {
            ReadAsLoaded(registry, value);
        } catch (const ERegistryException& e) {
            // The libraries are asked only for a value that does not fit.
            if (!IsReadByTheStart(registry, value))
                continue;
            Application.ShowException(e);
            registry.DeleteValue(value.name);
            replaced = true;
        }
    }
    registry.CloseKey();
    return replaced;
}

// The steps in their order: each one's check marks run their handlers, whose effects the
// later steps build on.
void TfrmQuorvanMain::LoadOptions(TRegistry& registry)
{
    LoadExtraction(registry);
    LoadUserValues(registry);
    LoadUserFolders(registry);
    LoadDestination(registry);
    LoadPacking(registry);
    LoadTextConversion(registry);
}

// Extraction: the Output key.
void TfrmQuorvanMain::LoadExtraction(TRegistry& registry)
{
    JobOptions& options = QuorUnitContext.Options;
    JobState& state = QuorUnitContext.State;

    OptionKey output(registry, kOutputKey);
    std::string password;
    if (output.Has("Password"))
        password = output.Password("Password");
    else
        output.WritePassword("Password", std::string());
    medPasswd.SetText(password);   // its change handler puts it in force

    options.SamePlace = BoolOrDefault(output, "SamePlace", false);
    cbArchSameDir.SetChecked(options.SamePlace);
    state.MakeDir = BoolOrDefault(output, "MakeDir", true);
    cbMakeFolder.SetChecked(state.MakeDir);
    state.FileNumCut = BoolOrDefault(output, "FileNumCut", false);
    cbFileNumCut.SetChecked(state.FileNumCut);
    if (!state.MakeDir) {
        output.WriteBool("FileNumCut", false);
        cbFileNumCut.SetChecked(false);
        cbFileNumCut.Hide();
        state.FileNumCut = false;
    }
    state.OpenFolder = BoolOrDefault(output, "OpenFolder", true);
    cbOpenFolder.SetChecked(state.OpenFolder);
}

// The tree's own values, which only the user adds: programs, the log, the position.
void TfrmQuorvanMain::LoadUserValues(TRegistry& registry)
{
    JobOptions& options = QuorUnitContext.Options;

    OptionKey tree(registry, kTreeKey);
    if (tree.Has("OpenFolderProg"))
        options.OpenFolderProg = tree.Text("OpenFolderProg");
    if (tree.Has("TextEditorProg"))
        options.TextEditorProg = tree.Text("TextEditorProg");
    if (tree.Has("NotShowErrLog"))
        options.ShowErrLog = false;
    if (tree.Has("WindowPosition")) {
        int left = 0, top = 0;
        if (StoredPositionIsRead(registry)) {
            left = ClampStoredPosition(tree.Integer("PositionX"), GetSystemMetrics(SM_CXSCREEN));
            top = ClampStoredPosition(tree.Integer("PositionY"), GetSystemMetrics(SM_CYSCREEN));
        } else {
            tree.WriteInteger("PositionX", 0);
            tree.WriteInteger("PositionY", 0);
        }
        SetPosition(TPosition::poDesigned);
        SetLeft(left);
        SetTop(top);
    }
}

// The user's folders: My Documents decides a button, the Desktop is the first destination.
void TfrmQuorvanMain::LoadUserFolders(TRegistry& registry)
{
    JobState& state = QuorUnitContext.State;

    OptionKey shellFolders(registry, kShellFoldersKey, OptionKey::kReadOnly);
    if (!shellFolders.Has("Personal"))
        btnMyDocDir.Hide();
    MoveFolderList(DirLB, state.DestDir, DesktopFolder());
}

// The stored destination, and the shortcut buttons that have a folder.
void TfrmQuorvanMain::LoadDestination(TRegistry& registry)
{
    JobState& state = QuorUnitContext.State;

    OptionKey output(registry, kOutputKey);
    const bool present = output.Has("DestDir");
    const std::string stored = present ? output.Text("DestDir") : std::string();
    switch (ChooseStoredDestDir(present, stored, present && FolderCanBeListed(stored))) {
    case StoredFolderUse::WriteCurrent:
        output.WriteText("DestDir", state.DestDir);
        break;
    case StoredFolderUse::Use:
        MoveFolderList(DirLB, state.DestDir, stored);
        break;
    case StoredFolderUse::ProgramFolder:
        MoveFolderList(DirLB, state.DestDir, ProgramFolder());
        output.WriteText("DestDir", state.DestDir);
        break;
    }
    btnUserDestDir1.SetEnabled(output.Has("UserDestDir1"));
    btnUserDestDir2.SetEnabled(output.Has("UserDestDir2"));
    btnUserDestDir3.SetEnabled(output.Has("UserDestDir3"));
}

// Packing: the FilePack key, and the pack choice moved off missing libraries.
void TfrmQuorvanMain::LoadPacking(TRegistry& registry)
{
    JobOptions& options = QuorUnitContext.Options;
    JobState& state = QuorUnitContext.State;
    const auto radio = [this](PackRadio r) -> TRadioButton& { return RadioOf(*this, r); };

    OptionKey pack(registry, kFilePackKey);
    if (pack.Has("PackSameDir")) {
        options.PackSameDir = pack.Bool("PackSameDir");
        cbPackSameDir.SetChecked(options.PackSameDir);
        cbPackSameDir.SetEnabled(options.PackSameDir);
    } else {
        options.PackSameDir = false;
        cbPackSameDir.SetEnabled(false);
        cbPackSameDir.SetChecked(false);
    }

    const bool folderDropStored = pack.Has("FolderDrop");
    options.FolderDrop = folderDropStored && pack.Bool("FolderDrop");
    if (!folderDropStored)
        pack.WriteBool("FolderDrop", false);
    if (folderDropStored)
        cbFolderDrop.SetChecked(options.FolderDrop);
    cbOpenArcFolder.SetVisible(options.FolderDrop);
    cbOpenArcFolder.SetEnabled(options.FolderDrop);
    if (!options.FolderDrop) {
        options.PackSameDir = false;
        cbPackSameDir.Hide();
        cbPackSameDir.SetEnabled(false);
        cbPackSameDir.SetChecked(false);
    }

    DestArcDirSet = false;
    state.DestArcDir = state.DestDir;
    if (pack.Has("DestArcDir")) {
        const std::string stored = pack.Text("DestArcDir");
        if (FolderCanBeListed(stored)) {
            state.DestArcDir = stored;
            DestArcDirSet = true;
        } else {
            pack.Delete("DestArcDir");
        }
    }

    if (pack.Has("MultiVolume")) {
        options.MultiVolume = pack.Integer("MultiVolume");
        if (options.MultiVolume != 0)
            rbTenbrisk.SetChecked(true);
    } else {
        pack.WriteInteger("MultiVolume", 0);
    }

    if (!rbLh5.Enabled() && !rbZipSpeed.Enabled() && !rbCabMSZIP.Enabled() && !rbTarTGZ.Enabled()) {
        pack.WriteBool("FolderDrop", false);
        options.FolderDrop = false;
        cbFolderDrop.SetChecked(false);
        cbFolderDrop.SetEnabled(false);
        for (TControl* c : std::initializer_list<TControl*>{&cbOpenArcFolder, &cbPackSameDir}) {
            c->Hide();
            c->SetEnabled(false);
        }
    }

    options.OpenArcFolder = BoolOrDefault(pack, "OpenArcFolder", false);
    cbOpenArcFolder.SetChecked(options.OpenArcFolder);

    if (pack.Has("PackFileExp")) {
        options.PackFileExp = pack.Integer("PackFileExp");
        const StoredPackChoice choice = StoredPackRadio(options.PackFileExp);
        if (choice.reset) {
            pack.WriteInteger("PackFileExp", 5);
            options.PackFileExp = 5;
        }
        radio(choice.radio).SetChecked(true);
    } else {
        pack.WriteInteger("PackFileExp", 5);
    }
    if (options.MultiVolume != 0)
        rbTenbrisk.SetChecked(true);

    const auto enabled = [&radio](PackRadio r) { return radio(r).Enabled(); };
    const auto fallBack = [&](PackFallBack which) {
        const PackAlternative alternative = ChooseFallBack(which, enabled);
        radio(alternative.radio).SetChecked(true);
        options.PackFileExp = alternative.code;
    };

    const bool zipPwRead = pack.Has("ZipPw") && ZipPasswordDllsPresent();
    if (zipPwRead) {
        options.ZipPw = pack.Bool("ZipPw");
        cbPasswd.SetChecked(options.ZipPw);
    } else {
        pack.WriteBool("ZipPw", false);
        options.ZipPw = false;
        cbPasswd.SetChecked(false);
        if ((!Izip32jDllPresent() || !ZipDllPresent()) &&
            (rbZipSpeed.Checked() || rbZipNormal.Checked() || rbZipPack.Checked()))
            fallBack(PackFallBack::Zip);
    }

    options.DosName = BoolOrDefault(pack, "DosName", false);
    cbDosName.SetChecked(options.DosName);

    if (!CabDllPresent() && (rbCabMSZIP.Checked() || rbCabLZX21.Checked()))
        fallBack(PackFallBack::Cab);
    if (!rbTarBZ2.Enabled() && rbTarBZ2.Checked())
        fallBack(PackFallBack::Bzip2);
    if (!rbTarTGZ.Enabled() && rbTarTGZ.Checked())
        fallBack(PackFallBack::Gzip);
}

// Text conversion: the TextConv key.
void TfrmQuorvanMain::LoadTextConversion(TRegistry& registry)
{
    JobState& state = QuorUnitContext.State;
    OptionKey text(registry, kTextConvKey);
    if (text.Has("RunNotepad")) {
        state.RunNotepad = text.Bool("RunNotepad");
    } else {
        state.RunNotepad = cbOpenFolder.Checked();
        text.WriteInteger("RunNotepad", state.RunNotepad ? 1 : 0);
    }
    cbNotepad.SetChecked(state.RunNotepad);

    const auto loadCode = [&text](const char* name, int32_t& field, TRadioButton* (&radios)[3]) {
        if (!text.Has(name)) {
            text.WriteInteger(name, 0);
            return;
        }
        field = text.Integer(name);
        if (field == 1 || field == 2) {
            radios[field]->SetChecked(true);
            return;
        }
        field = 0;
        radios[0]->SetChecked(true);
        text.WriteInteger(name, 0);
    };
    TRadioButton* charCodes[3] = {&rbSJIS, &rbJIS, &rbEUC};
    TRadioButton* enterCodes[3] = {&rbCRLF, &rbCR, &rbLF};
    loadCode("CharCode", state.CharCode, charCodes);
    loadCode("EnterCode", state.EnterCode, enterCodes);
}

std::string TfrmQuorvanMain::SaveOptions()
{
    const JobOptions& options = QuorUnitContext.Options;
    const JobState& state = QuorUnitContext.State;
    TRegistry registry;
    OpenForSaving(registry, kOutputKey);
    registry.WriteString("DestDir", ShownDestinations(QuorUnitContext).DestDir);
    registry.WriteBool("SamePlace", cbArchSameDir.Checked());
    registry.WriteBool("MakeDir", cbMakeFolder.Checked());
    registry.WriteBool("OpenFolder", cbOpenFolder.Checked());
    registry.WriteBool("FileNumCut", cbFileNumCut.Checked());
    WriteStoredPassword(registry, "Password", medPasswd.Text());

    OpenForSaving(registry, kInstallRootKey);
    registry.WriteString("", ProgramFolder());

    if (AssocChanged) {
        const std::string refused = WriteAssociations();
        if (!refused.empty())
            return refused;
    }

    OpenForSaving(registry, kFilePackKey);
    registry.WriteBool("FolderDrop", cbFolderDrop.Checked());
    registry.WriteInteger("PackFileExp", options.PackFileExp);
    registry.WriteBool("DosName", cbDosName.Checked());
    registry.WriteBool("ZipPw", cbPasswd.Checked());
    registry.WriteBool("OpenArcFolder", cbOpenArcFolder.Checked());
    // A hidden box shows no choice: the value, shared with TENBRISK.EXE, stays as stored.
    if (cbPackSameDir.Visible())
        registry.WriteBool("PackSameDir", cbPackSameDir.Checked());
    registry.WriteInteger("MultiVolume", options.MultiVolume);

    OpenForSaving(registry, kTextConvKey);
    registry.WriteInteger("CharCode", state.CharCode);
    registry.WriteInteger("EnterCode", state.EnterCode);
    registry.WriteInteger("RunNotepad", cbNotepad.Checked() ? 1 : 0);

    OpenForSaving(registry, kTreeKey);
    if (registry.ValueExists("WindowPosition")) {
        registry.WriteInteger("PositionX", Left());
        registry.WriteInteger("PositionY", Top());
    }
    return std::string();
}
