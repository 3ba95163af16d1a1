// Linkwell.exe end to end: it loads the plug-in beside it whatever its current folder, its
// three error boxes, and the real association dialog writing, restoring and removing
// associations in HKEY_CLASSES_ROOT.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <memory>

#include "dialog_program.h"
#include "linkwell_env.h"
#include "robot.h"

using namespace linkwelltest;
using qvtest::ReadDefaultValue;
using qvtest::Scratch;
using robot::Eventually;
using robot::Item;

namespace {

const int kToggleIds[] = {1000, 1001, 1012, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1013, 1011};

constexpr char kCabClass[] = "CLSID\\{0CD7A5C0-9F37-11CE-AE65-08002B2E1262}";

class Launcher : public drosveltest::DialogProgramTest<::testing::Test> {
protected:
    // Started as the plug-in starts it from inside a host whose current folder is the
    // system folder.
    bool Start(const Scratch& s)
    {
        process_ = std::make_unique<qvtest::Process>("\"" + s / "Linkwell.exe" + "\"", SystemFolder());
        return process_->started();
    }
    HWND Wait(const char* caption) { return WaitDialog(caption, 15000); }
    bool Ends(DWORD* exitCode)
    {
        return process_->Wait(10000, exitCode);
    }
};

TEST_F(Launcher, LoadsThePluginBesideItAndAsksForTheElevatedDialog)
{
    Scratch s("lwexe");
    ASSERT_TRUE(s.AddProgram("Linkwell.exe"));
    ASSERT_TRUE(s.CopyIn(qvtest::StandinDir() + "\\KvxGood.kvx", "LINKWELL.KVX"));
    ASSERT_TRUE(Start(s));
    DWORD exitCode = 1;
    ASSERT_TRUE(Ends(&exitCode));
    EXPECT_EQ(exitCode, 0u);
    std::vector<std::string> calls;
    for (const qvtest::JournalLine& line : s.Journal())
        if (line.call() != "KvxGetProtocolVersion")
            calls.push_back(line.call() + " " + line.arg(0) + " " + line.arg(1) + " " + line.arg(2));
    EXPECT_EQ(calls, std::vector<std::string>{"KvxConfigDialog (null) (null) 60"});
}

// The plug-in starts the launcher beside itself, in its own folder, whatever the host's
// current folder holds.
TEST(LauncherStart, FromThePluginFolderWhateverTheCurrentFolder)
{
    Scratch s("lwstart");
    Scratch planted("lwplant");
    ASSERT_TRUE(s.AddProgram("LINKWELL.KVX"));
    ASSERT_TRUE(s.CopyIn(qvtest::StandinDir() + "\\recorder.exe", "Linkwell.exe"));
    ASSERT_TRUE(planted.CopyIn(qvtest::StandinDir() + "\\recorder.exe", "Linkwell.exe"));
    HMODULE plugin = LoadLibraryA((s / "LINKWELL.KVX").c_str());
    ASSERT_NE(plugin, nullptr);
    auto config = reinterpret_cast<BOOL(WINAPI*)(HWND, char*, int)>(
        reinterpret_cast<void*>(GetProcAddress(plugin, "KvxConfigDialog")));
    ASSERT_NE(config, nullptr);

    char previous[MAX_PATH];
    GetCurrentDirectoryA(sizeof previous, previous);
    SetCurrentDirectoryA(planted.path().c_str());
    EXPECT_EQ(config(nullptr, nullptr, 1), FALSE);
    SetCurrentDirectoryA(previous);

    ASSERT_TRUE(Eventually([&] { return !s.Journal().empty(); }));
    std::vector<qvtest::JournalLine> runs = s.Journal();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].dll(), "Linkwell.exe");
    EXPECT_NE(runs[0].arg(0).find(s / "Linkwell.exe"), std::string::npos) << runs[0].arg(0);
    EXPECT_EQ(runs[0].cwd(), s.path());
    EXPECT_TRUE(planted.Journal().empty());
    FreeLibrary(plugin);
}

struct ErrorCase {
    const char* name;
    const char* plugin;   // copied as LINKWELL.KVX; null: none
    const char* text;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

const ErrorCase kErrors[] = {
    {"no_plugin", nullptr, "Linkwell.kvx not found..."},
    {"no_protocol_export", "KvxNoProtocol.kvx", "Linkwell.kvx KVX API not found..."},
    {"wrong_protocol", "KvxWrongProtocol.kvx", "Linkwell.kvx KVX API Version mismatch."},
};

class LauncherErrors : public Launcher, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(LauncherErrors, OneBoxAndExitZero)
{
    const ErrorCase& c = GetParam();
    Scratch s("lwexe");
    ASSERT_TRUE(s.AddProgram("Linkwell.exe"));
    if (c.plugin) {
        ASSERT_TRUE(s.CopyIn(qvtest::StandinDir() + "\\" + c.plugin, "LINKWELL.KVX"));
    }
    // A plug-in in the current folder is not the one beside the program.
    Scratch cwd("lwcwd");
    ASSERT_TRUE(cwd.CopyIn(qvtest::StandinDir() + "\\KvxGood.kvx", "LINKWELL.KVX"));
    process_ = std::make_unique<qvtest::Process>("\"" + s / "Linkwell.exe" + "\"", cwd.path());
    HWND box = Wait("Error");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(robot::MessageBoxText(box), c.text);
    EXPECT_EQ(robot::FindControl(box, IDCANCEL), nullptr);   // OK only
    EXPECT_FALSE(robot::MessageBoxShowsIcon(box));
    ASSERT_TRUE(robot::AnswerMessageBox(box, IDOK));
    DWORD exitCode = 1;
    ASSERT_TRUE(Ends(&exitCode));
    EXPECT_EQ(exitCode, 0u);
    for (const qvtest::JournalLine& line : s.Journal()) EXPECT_NE(line.call(), "KvxConfigDialog");
    EXPECT_TRUE(cwd.Journal().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, LauncherErrors, ::testing::ValuesIn(kErrors));

bool CopyStandin(const std::string& name, const std::string& to)
{
    return CopyFileA((qvtest::StandinDir() + "\\" + name).c_str(), to.c_str(), FALSE) != 0;
}

// Linkwell.exe in a folder whose path Windows cuts to its parent's does not know its folder:
// it tells that the plug-in is missing and loads none, neither its own nor the parent's.
TEST_F(Launcher, InADeepFolderThePluginIsMissing)
{
    Scratch s("lwdeep");
    const qvtest::DeepFolder deep = qvtest::MakeDeepFolder(s);
    ASSERT_FALSE(deep.folder.empty());
    const std::string program = deep.folder + "\\Linkwell.exe";
    ASSERT_TRUE(CopyFileA((qvtest::BinDir() + "\\Linkwell.exe").c_str(), program.c_str(), FALSE));
    ASSERT_TRUE(CopyStandin("KvxGood.kvx", deep.folder + "\\LINKWELL.KVX"));
    ASSERT_TRUE(CopyStandin("KvxGood.kvx", deep.parent + "\\LINKWELL.KVX"));
    process_ = std::make_unique<qvtest::Process>("\"" + program + "\"", deep.parent);
    HWND box = Wait("Error");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(robot::MessageBoxText(box), "Linkwell.kvx not found...");
    ASSERT_TRUE(robot::AnswerMessageBox(box, IDOK));
    DWORD exitCode = 1;
    ASSERT_TRUE(Ends(&exitCode));
    EXPECT_EQ(exitCode, 0u);
    EXPECT_TRUE(qvtest::ReadJournal(deep.folder).empty());
    EXPECT_TRUE(qvtest::ReadJournal(deep.parent).empty());
}

// LINKWELL.KVX in a folder whose path Windows cuts to its parent's does not know its folder
// either: the launcher beside it counts as missing, and the parent's is never started.
TEST_F(Launcher, PluginInADeepFolderStartsNoLauncher)
{
    Scratch s("lwdeepkvx");
    const qvtest::DeepFolder deep = qvtest::MakeDeepFolder(s);
    ASSERT_FALSE(deep.folder.empty());
    const std::string plugin = deep.folder + "\\LINKWELL.KVX";
    ASSERT_TRUE(CopyFileA((qvtest::BinDir() + "\\LINKWELL.KVX").c_str(), plugin.c_str(), FALSE));
    ASSERT_TRUE(CopyStandin("recorder.exe", deep.folder + "\\Linkwell.exe"));
    ASSERT_TRUE(CopyStandin("recorder.exe", deep.parent + "\\Linkwell.exe"));
    process_ = std::make_unique<qvtest::Process>(
        "\"" + qvtest::TestDir() + "\\linkwell_dialog_host.exe\" \"" + plugin + "\" 1", s.path());
    HWND box = Wait("LINKWELL.KVX 実行エラー");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(robot::MessageBoxText(box), "管理者権限の昇格に必要なファイルが実行できませんでした。\nエラーコード : 0x00000002");
    ASSERT_TRUE(robot::AnswerMessageBox(box, IDOK));
    DWORD exitCode = 1;
    ASSERT_TRUE(Ends(&exitCode));
    EXPECT_EQ(exitCode, 0u);
    EXPECT_TRUE(qvtest::ReadJournal(deep.folder).empty());
    EXPECT_TRUE(qvtest::ReadJournal(deep.parent).empty());
}

// The association dialog of the real plug-in, run by the real launcher.
class AssociationDialog : public Launcher {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(s_.AddProgram("Linkwell.exe"));
        ASSERT_TRUE(s_.AddProgram("LINKWELL.KVX"));
        for (const char* library : {"UNLHA32.DLL", "CAB32.DLL", "JACK32.DLL"}) ASSERT_TRUE(s_.AddStandin(library));
    }
    HWND Open()
    {
        if (!Start(s_)) return nullptr;
        return Wait("Drosvel 関連付け");
    }
    std::vector<int> Checked(HWND dialog)
    {
        std::vector<int> on;
        for (int id : kToggleIds)
            if (Item(dialog, id).checked == robot::Check::Checked) on.push_back(id);
        return on;
    }
    bool Toggle(HWND dialog, int id)
    {
        robot::Check before = Item(dialog, id).checked;
        return robot::ClickId(dialog, id) && Eventually([&] { return Item(dialog, id).checked != before; });
    }
    bool Press(HWND dialog, int id)
    {
        if (!robot::ClickId(dialog, id)) return false;
        DWORD exitCode = 1;
        return Ends(&exitCode) && exitCode == 0;
    }
    std::string Value(const std::string& key) { return ReadDefaultValue(HKEY_CLASSES_ROOT, key); }
    bool Exists(const std::string& key) { return qvtest::KeyExists(HKEY_CLASSES_ROOT, key); }

    qvtest::ClassesGuard guard_{AssociationKeys()};
    Scratch s_{"lwdlg"};
};

TEST_F(AssociationDialog, OffersWhatIsInstalledAndToggleAllTwice)
{
    HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    for (int id : kToggleIds) {
        robot::Control c = Item(dialog, id);
        EXPECT_EQ(c.enabled, id == 1000 || id == 1002 || id == 1010 || id == 1011) << id;
        EXPECT_EQ(c.checked, robot::Check::Unchecked) << id;
        EXPECT_NE(GetWindowLongA(c.hwnd, GWL_STYLE) & BS_PUSHLIKE, 0) << id;
    }
    EXPECT_EQ(Item(dialog, 1003).text, ".&tar");
    EXPECT_EQ(Item(dialog, 1013).text, "Etc");
    EXPECT_EQ(Item(dialog, IDCANCEL).text, "キャンセル");

    // Centred in the work area.
    RECT work{}, r{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(dialog, &r);
    EXPECT_EQ(r.left, (work.right - (r.right - r.left)) / 2);
    EXPECT_EQ(r.top, (work.bottom - (r.bottom - r.top)) / 2);

    ASSERT_TRUE(robot::ClickId(dialog, 2000));
    ASSERT_TRUE(Eventually([&] { return Checked(dialog) == std::vector<int>{1000, 1002, 1010, 1011}; }));
    EXPECT_TRUE(robot::SaveScreenshot(dialog, qvtest::ScreenshotPath("linkwell-associations")));
    ASSERT_TRUE(robot::ClickId(dialog, 2000));
    ASSERT_TRUE(Eventually([&] { return Checked(dialog).empty(); }));

    ASSERT_TRUE(Press(dialog, IDCANCEL));
    EXPECT_FALSE(Exists(".lzh"));
}

TEST_F(AssociationDialog, WritesRestoresAndRemovesTheAssociations)
{
    ASSERT_TRUE(qvtest::WriteDefaultValue(HKEY_CLASSES_ROOT, kLhaClass, "LZH Folder"));
    ASSERT_TRUE(qvtest::WriteDefaultValue(HKEY_CLASSES_ROOT, ".zip", "QuorvanArchive.Zip"));
    HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(Toggle(dialog, 1000));
    ASSERT_TRUE(Toggle(dialog, 1011));
    ASSERT_TRUE(Press(dialog, IDOK));

    const std::string folder = s_.path() + "\\";
    std::string drosvel = folder;
    CharLowerA(&drosvel[0]);
    drosvel += "DROSVEL.EXE";
    EXPECT_EQ(Value(".lzh"), "Hoblin.LHa");
    EXPECT_EQ(Value(".lha"), "Hoblin.LHa");
    EXPECT_EQ(Value("Hoblin.LHa"), "書庫 (LHa 形式) ファイル");
    EXPECT_EQ(Value("Hoblin.LHa\\Shell"), "Open");
    EXPECT_EQ(Value("Hoblin.LHa\\Shell\\Open"), "Drosvel で解凍する (&O)");
    EXPECT_EQ(Value("Hoblin.LHa\\Shell\\Open\\Command"), "\"" + drosvel + "\" \"%1\"");
    EXPECT_EQ(Value("Hoblin.LHa\\DefaultIcon"), folder + "LINKWELL.KVX,3");
    EXPECT_EQ(Value(".kvx"), "Hoblin.Kvx");
    EXPECT_EQ(Value("Hoblin.Kvx"), "Drosvel 拡張 DLL (KVX)");
    EXPECT_EQ(Value("Hoblin.Kvx\\DefaultIcon"), folder + "LINKWELL.KVX,2");
    EXPECT_EQ(Value(".zip"), "QuorvanArchive.Zip");   // off and not ours: untouched
    EXPECT_FALSE(Exists(".cab"));

    // A second run shows what is ours; turning LHa off gives .lzh back to Windows.
    dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Checked(dialog), (std::vector<int>{1000, 1011}));
    ASSERT_TRUE(Toggle(dialog, 1000));
    ASSERT_TRUE(Press(dialog, IDOK));
    EXPECT_EQ(Value(".lzh"), "LzhCompressedFolder");
    EXPECT_FALSE(Exists(".lzs"));
    EXPECT_FALSE(Exists(".lha"));
    EXPECT_FALSE(Exists("Hoblin.LHa"));
    EXPECT_EQ(Value(".kvx"), "Hoblin.Kvx");
}

TEST_F(AssociationDialog, CancelChangesNothing)
{
    HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(Toggle(dialog, 1002));
    ASSERT_TRUE(Press(dialog, IDCANCEL));
    EXPECT_FALSE(Exists(".cab"));
    EXPECT_FALSE(Exists("Hoblin.Cab"));
}

// The Explorer verb of .cab only where Windows' CAB folder class key grants full access: where
// it grants only reading, "al&l" and OK write the association without the verb and with no
// box, and removing it gives .cab back to the class all the same.
TEST_F(AssociationDialog, TheCabExplorerVerbOnlyWhereTheClassKeyGrantsFullAccess)
{
    for (bool readOnly : {false, true}) {
        const char* name = readOnly ? "read only" : "full access";
        RegDeleteTreeA(HKEY_CLASSES_ROOT, kCabClass);
        ASSERT_TRUE(qvtest::WriteDefaultValue(HKEY_CLASSES_ROOT, kCabClass, "Cabinet Folder")) << name;
        std::unique_ptr<qvtest::ReadOnlyKey> classKey;
        if (readOnly) {
            classKey = std::make_unique<qvtest::ReadOnlyKey>(HKEY_CLASSES_ROOT, kCabClass);
            ASSERT_TRUE(classKey->applied()) << name;
        }
        HWND dialog = Open();
        ASSERT_NE(dialog, nullptr) << name;
        ASSERT_TRUE(robot::ClickId(dialog, 2000)) << name;
        ASSERT_TRUE(Eventually([&] { return Checked(dialog) == std::vector<int>{1000, 1002, 1010, 1011}; })) << name;
        ASSERT_TRUE(Press(dialog, IDOK)) << name;   // no box
        EXPECT_EQ(Value(".cab"), "Hoblin.Cab") << name;
        EXPECT_TRUE(Exists("Hoblin.Cab\\Shell\\Open\\Command")) << name;
        EXPECT_EQ(Exists("Hoblin.Cab\\Shell\\Explorer"), !readOnly) << name;
        EXPECT_EQ(Exists("Hoblin.Cab\\Shell\\Explorer\\Command"), !readOnly) << name;

        // "al&l" again turns everything off, and OK removes it.
        dialog = Open();
        ASSERT_NE(dialog, nullptr) << name;
        ASSERT_TRUE(robot::ClickId(dialog, 2000)) << name;
        ASSERT_TRUE(Eventually([&] { return Checked(dialog).empty(); })) << name;
        ASSERT_TRUE(Press(dialog, IDOK)) << name;
        EXPECT_EQ(Value(".cab"), kCabClass) << name;
        EXPECT_FALSE(Exists("Hoblin.Cab")) << name;
    }
}

// A toggle whose library is missing keeps the state it found: an association that is ours
// is registered again at OK, for this folder's Drosvel.exe.
TEST_F(AssociationDialog, ADisabledToggleThatIsOursIsRegisteredAgain)
{
    ASSERT_TRUE(qvtest::WriteDefaultValue(HKEY_CLASSES_ROOT, ".rar", "Hoblin.Rar"));
    ASSERT_TRUE(qvtest::WriteDefaultValue(HKEY_CLASSES_ROOT, "Hoblin.Rar\\Shell\\Open\\Command",
                                          "\"c:\\old\\drosvel.exe\" \"%1\""));
    HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(Item(dialog, 1008).enabled);   // no PELLWORT.KVX
    EXPECT_EQ(Checked(dialog), std::vector<int>{1008});
    ASSERT_TRUE(Press(dialog, IDOK));

    std::string drosvel = s_.path() + "\\";
    CharLowerA(&drosvel[0]);
    EXPECT_EQ(Value(".rar"), "Hoblin.Rar");
    EXPECT_EQ(Value("Hoblin.Rar"), "書庫 (Rar 形式) ファイル");
    EXPECT_EQ(Value("Hoblin.Rar\\Shell\\Open\\Command"), "\"" + drosvel + "DROSVEL.EXE\" \"%1\"");
}

// "al&l" sees a disabled toggle that is on: everything goes off, and only the next press
// turns on what is installed.
TEST_F(AssociationDialog, AllCountsADisabledToggleThatIsOn)
{
    ASSERT_TRUE(qvtest::WriteDefaultValue(HKEY_CLASSES_ROOT, ".rar", "Hoblin.Rar"));
    HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(Checked(dialog), std::vector<int>{1008});
    ASSERT_TRUE(robot::ClickId(dialog, 2000));
    ASSERT_TRUE(Eventually([&] { return Checked(dialog).empty(); }));
    ASSERT_TRUE(robot::ClickId(dialog, 2000));
    ASSERT_TRUE(Eventually([&] { return Checked(dialog) == std::vector<int>{1000, 1002, 1010, 1011}; }));
    ASSERT_TRUE(Press(dialog, IDCANCEL));
    EXPECT_EQ(Value(".rar"), "Hoblin.Rar");
}

bool WriteBinaryDefault(const char* subKey, const std::string& data)
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CLASSES_ROOT, subKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    LONG result = RegSetValueExA(key, nullptr, 0, REG_BINARY, reinterpret_cast<const BYTE*>(data.data()),
                                 static_cast<DWORD>(data.size()));
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

// The default value's bytes when it is REG_BINARY, else "".
std::string BinaryDefault(const char* subKey)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return "";
    char data[64];
    DWORD type = REG_NONE;
    DWORD size = sizeof data;
    LONG result = RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
    RegCloseKey(key);
    return result == ERROR_SUCCESS && type == REG_BINARY ? std::string(data, size) : "";
}

// Removing clears only our value: what other programs keep in an extension's key stays, and
// data that is not text is not ours.
TEST_F(AssociationDialog, RemovingLeavesOtherProgramsValues)
{
    ASSERT_TRUE(qvtest::WriteDefaultValue(HKEY_CLASSES_ROOT, ".rar", "Hoblin.Rar"));
    ASSERT_TRUE(qvtest::SetRegString(HKEY_CLASSES_ROOT, ".rar", "Content Type", "application/x-rar-compressed"));
    ASSERT_TRUE(qvtest::SetRegString(HKEY_CLASSES_ROOT, ".rar", "PerceivedType", "compressed"));
    ASSERT_TRUE(qvtest::WriteDefaultValue(HKEY_CLASSES_ROOT, "Hoblin.Rar\\Shell\\Open\\Command", "x"));
    const std::string binary = "Hoblin.Cab";
    ASSERT_TRUE(WriteBinaryDefault(".cab", binary));

    HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(Checked(dialog), std::vector<int>{1008});
    ASSERT_TRUE(robot::ClickId(dialog, 2000));
    ASSERT_TRUE(Eventually([&] { return Checked(dialog).empty(); }));
    ASSERT_TRUE(Press(dialog, IDOK));

    ASSERT_TRUE(Exists(".rar"));
    EXPECT_EQ(Value(".rar"), "");
    EXPECT_EQ(qvtest::RegString(HKEY_CLASSES_ROOT, ".rar", "Content Type"), "application/x-rar-compressed");
    EXPECT_EQ(qvtest::RegString(HKEY_CLASSES_ROOT, ".rar", "PerceivedType"), "compressed");
    EXPECT_FALSE(Exists("Hoblin.Rar"));
    EXPECT_EQ(BinaryDefault(".cab"), binary);
}

std::string Repeat(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// Keys and values under HKEY_CLASSES_ROOT, byte for byte: a key maps to "", a value (as
// "key|name", the default value's name being empty) to its type and raw data.
using KeyTree = std::map<std::string, std::string>;

void ReadTree(HKEY key, const std::string& path, KeyTree& tree)
{
    tree[path] = "";
    char name[256];
    for (DWORD i = 0;; ++i) {
        DWORD nameLength = sizeof name;
        DWORD type = REG_NONE;
        BYTE data[1024];
        DWORD size = sizeof data;
        if (RegEnumValueA(key, i, name, &nameLength, nullptr, &type, data, &size) != ERROR_SUCCESS) break;
        tree[path + "|" + std::string(name, nameLength)] =
            std::to_string(type) + " " + std::string(reinterpret_cast<char*>(data), size);
    }
    for (DWORD i = 0;; ++i) {
        DWORD nameLength = sizeof name;
        if (RegEnumKeyExA(key, i, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        HKEY sub = nullptr;
        if (RegOpenKeyExA(key, name, 0, KEY_READ, &sub) != ERROR_SUCCESS) continue;
        ReadTree(sub, path + "\\" + std::string(name, nameLength), tree);
        RegCloseKey(sub);
    }
}

// The trees of the named keys of HKEY_CLASSES_ROOT; a missing key adds nothing.
KeyTree ReadTrees(const std::vector<std::string>& keys)
{
    KeyTree tree;
    for (const std::string& name : keys) {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CLASSES_ROOT, name.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) continue;
        ReadTree(key, name, tree);
        RegCloseKey(key);
    }
    return tree;
}

// A text value as KeyTree holds it: REG_SZ with its terminator.
std::string Text(const std::string& text) { return std::to_string(REG_SZ) + " " + text + std::string(1, '\0'); }

// What keeps OK from writing everything, each cause in its own box: refused writes (here a
// Hoblin.Kvx that takes no lasting subkey, a volatile one, or a Hoblin.Kvx\Shell\Open\Command
// that grants only reading), and a host program whose path passes 260 bytes (though not 260
// characters). Another program's association of .kvx is there before, and stays in every
// failing case: the extension is pointed at Hoblin.Kvx only when all of its keys were written.
// A refused write leaves the keys of Hoblin.Kvx that could be written; a path that cannot be
// used leaves everything as it was.
enum class Refusal { None, VolatileIdentifier, ReadOnlyCommand };
enum class After { Written, DescriptionOnly, AllButCommand, Unchanged };

struct FailureCase {
    const char* name;
    Refusal refusal;
    bool deepHost;
    std::vector<std::string> boxes;
    After after;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

const char kRefused[] = "関連付けを書き込めませんでした。管理者権限が必要です。";
const char kPathTooLong[] =
    "関連付けのコマンドとアイコンを書き込めませんでした。プログラムのパスが長すぎます。";

const FailureCase kFailures[] = {
    {"written", Refusal::None, false, {}, After::Written},
    {"refused", Refusal::VolatileIdentifier, false, {kRefused}, After::DescriptionOnly},
    {"command_read_only", Refusal::ReadOnlyCommand, false, {kRefused}, After::AllButCommand},
    {"host_path_too_long", Refusal::None, true, {kPathTooLong}, After::Unchanged},
    // Nothing is tried without a usable path, so nothing is refused either.
    {"both", Refusal::VolatileIdentifier, true, {kPathTooLong}, After::Unchanged},
};

constexpr char kKvxCommand[] = "Hoblin.Kvx\\Shell\\Open\\Command";

class WriteFailures : public AssociationDialog, public ::testing::WithParamInterface<FailureCase> {
protected:
    qvtest::ClassesGuard other_{{"Other.Kvx"}};
    // Goes before the guards, so that they can delete the key.
    std::unique_ptr<qvtest::ReadOnlyKey> readOnly_;
};

TEST_P(WriteFailures, EachBoxSaysWhatFailed)
{
    const FailureCase& c = GetParam();
    ASSERT_TRUE(qvtest::WriteDefaultValue(HKEY_CLASSES_ROOT, ".kvx", "Other.Kvx"));
    ASSERT_TRUE(qvtest::WriteDefaultValue(HKEY_CLASSES_ROOT, "Other.Kvx\\Shell\\Open\\Command",
                                          "\"c:\\other\\viewer.exe\" \"%1\""));
    if (c.refusal == Refusal::VolatileIdentifier) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, "Hoblin.Kvx", 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }
    if (c.refusal == Refusal::ReadOnlyCommand) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, kKvxCommand, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                  nullptr),
                  ERROR_SUCCESS);
        RegCloseKey(key);
        readOnly_ = std::make_unique<qvtest::ReadOnlyKey>(HKEY_CLASSES_ROOT, kKvxCommand);
        ASSERT_TRUE(readOnly_->applied());
    }
    // あ is two bytes in code page 932: three folders of 40 make 240 bytes.
    std::string folder = "host";
    if (c.deepHost)
        for (int i = 0; i < 3; ++i) folder += "\\" + Repeat("あ", 40);
    ASSERT_TRUE(s_.MakeDir(folder));
    const std::string host = s_ / folder + "\\host.exe";
    ASSERT_TRUE(qvtest::WriteFileBytes(host, qvtest::ReadFileBytes(qvtest::TestDir() + "\\linkwell_dialog_host.exe")));
    ASSERT_EQ(host.size() >= 260, c.deepHost) << host.size();   // and far below 260 characters
    const std::vector<std::string> keys{".kvx", "Hoblin.Kvx", "Other.Kvx"};
    const KeyTree before = ReadTrees(keys);
    ASSERT_EQ(before.at(".kvx|"), Text("Other.Kvx"));
    if (c.refusal == Refusal::ReadOnlyCommand) {
        ASSERT_EQ(before.count(kKvxCommand), 1u);   // there, without a value
        ASSERT_EQ(before.count(std::string(kKvxCommand) + "|"), 0u);
    }

    process_ = std::make_unique<qvtest::Process>("\"" + host + "\" \"" + s_ / "LINKWELL.KVX" + "\"", s_.path());
    HWND dialog = Wait("Drosvel 関連付け");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(Toggle(dialog, 1011));
    ASSERT_TRUE(robot::ClickId(dialog, IDOK));
    for (const std::string& text : c.boxes) {
        HWND box = nullptr;
        ASSERT_TRUE(Eventually([&] {
            for (HWND w : robot::FindTopWindows({"Drosvel 関連付け", "#32770", process_->pid()}))
                if (w != dialog) box = w;
            return box != nullptr;
        })) << "no box: " << text;
        EXPECT_EQ(robot::MessageBoxText(box), text);
        EXPECT_TRUE(robot::MessageBoxShowsIcon(box));
        ASSERT_TRUE(robot::AnswerMessageBox(box, IDOK));
        ASSERT_TRUE(robot::WaitWindowGone(box, 10000));
    }
    DWORD exitCode = 1;
    ASSERT_TRUE(Ends(&exitCode));
    EXPECT_EQ(exitCode, 0u);

    // The identifier's keys, as far as they could be written; the extension only after all.
    KeyTree expected = before;
    std::string program = host;
    CharLowerA(&program[0]);
    if (c.after != After::Unchanged) {
        expected["Hoblin.Kvx"] = "";
        expected["Hoblin.Kvx|"] = Text("Drosvel 拡張 DLL (KVX)");
    }
    if (c.after == After::Written || c.after == After::AllButCommand) {
        expected["Hoblin.Kvx\\Shell"] = "";
        expected["Hoblin.Kvx\\Shell|"] = Text("Open");
        expected["Hoblin.Kvx\\Shell\\Open"] = "";
        expected["Hoblin.Kvx\\Shell\\Open|"] = Text("KVX のバージョン情報を見る (&O)");
        expected["Hoblin.Kvx\\DefaultIcon"] = "";
        expected["Hoblin.Kvx\\DefaultIcon|"] = Text(s_ / folder + "\\LINKWELL.KVX,2");
    }
    // The read-only command key stays as it was.
    if (c.after == After::Written) {
        expected["Hoblin.Kvx\\Shell\\Open\\Command"] = "";
        expected["Hoblin.Kvx\\Shell\\Open\\Command|"] = Text("\"" + program + "\" \"%1\"");
    }
    expected[".kvx|"] = Text(c.after == After::Written ? "Hoblin.Kvx" : "Other.Kvx");
    EXPECT_EQ(ReadTrees(keys), expected);
}

INSTANTIATE_TEST_SUITE_P(Causes, WriteFailures, ::testing::ValuesIn(kFailures));

// A host program in a folder whose path Windows cuts to its parent's: the dialog offers no type
// for a library of the host's folder, which it cannot name, nor of the parent folder.
TEST_F(AssociationDialog, AHostInADeepFolderOffersNoLibraryOfItsFolderOrTheParent)
{
    const qvtest::DeepFolder deep = qvtest::MakeDeepFolder(s_);
    ASSERT_FALSE(deep.folder.empty());
    for (const char* library : {"UNLHA32.DLL", "CAB32.DLL", "JACK32.DLL"})
        ASSERT_TRUE(CopyStandin(library, deep.parent + "\\" + library));
    ASSERT_TRUE(CopyStandin("UNLHA32.DLL", deep.folder + "\\UNLHA32.DLL"));
    const std::string host = deep.folder + "\\host.exe";
    ASSERT_TRUE(CopyFileA((qvtest::TestDir() + "\\linkwell_dialog_host.exe").c_str(), host.c_str(), FALSE));
    process_ = std::make_unique<qvtest::Process>("\"" + host + "\" \"" + s_ / "LINKWELL.KVX" + "\"", s_.path());
    HWND dialog = Wait("Drosvel 関連付け");
    ASSERT_NE(dialog, nullptr);
    for (int id : kToggleIds) EXPECT_EQ(Item(dialog, id).enabled, id == 1011) << id;
    ASSERT_TRUE(Press(dialog, IDCANCEL));
}

}  // namespace
