// The option store of QUORVAN.EXE: what a start reads, writes and repairs, what the dialog
// shows for it (read by the robot), what OK writes back and what Cancel leaves alone.
#include <gtest/gtest.h>
#include <shlobj.h>
#include <optional>
#include <thread>

#include "archive_files.h"
#include "quorvan_env.h"
#include "robot.h"

using namespace quorvantest;

namespace {

// Drives the archiver program end to end through its stored options. Each case builds a fresh
// QuorvanFolder with the libraries it needs, stores values with Store, then starts the program. A
// start is either a run with arguments through folder.Run, or the dialog opened through Dialog or
// a raw qvtest::Process. The case then checks the stored values through Values and StoredNumber,
// the library calls through Commands and the log through LogEntries. Every case creates its folder
// before its first Store. The robot calls find controls by their caption text, so the captions
// written here must match the dialog's own text exactly.
const char kCaption[] = "Quorvan Ver.0.7.0";
// The per-user shell folder key; its Personal and Desktop values are removed by two tests, each
// under a ValueGuard constructed first.
const char kShellFolders[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// Every library a full set of pack radios needs, and the text converter.
const std::vector<std::string> kPackLibraries = {"UNLHA32.DLL", "ZIP32J.DLL", "ZIP32.DLL",  "IZIP32J.DLL", "CAB32.DLL",
                                                 "TAR32.DLL",   "BZ2LIB.DLL", "BGA32.DLL", "UNKANJ.DLL"};

// QUORVAN.EXE started without arguments, its dialog, and its end.
class Dialog {
public:
    // Starts the program with an empty command line in its own folder. It then waits up to 30000
    // ms for a top window with kCaption belonging to that process id; callers check window()
    // against nullptr before driving it.
    explicit Dialog(const QuorvanFolder& folder) : process_(folder.CommandLine(""), folder.path())
    {
        // The process id in the filter keeps a window of any other instance with the same caption
        // from matching.
        window_ = robot::WaitTopWindow({kCaption, "", process_.pid()}, 30000);
    }
    ~Dialog()
    {
        // Wait(0) only polls. A program still running here, for example after a failed assertion
        // left the dialog open, is killed so the next case does not meet an earlier instance.
        if (!process_.Wait(0)) process_.Kill();
    }
    HWND window() const { return window_; }
    // Reads the checked state of the control whose caption matches exactly.
    robot::Check Mark(const std::string& caption) const
    {
        return robot::Describe(robot::FindControl(window_, caption)).checked;
    }
    // The checked one of the pack radios, by caption.
    std::string PackRadio() const
    {
        // Looks at the radios in this order and returns the first one reported Checked. If none is
        // checked it returns the empty string, which fails any comparison with an expected
        // caption.
        for (const char* caption : {"-lh5-", "-lh6-", "-lh7-", "速度重視", "通常圧縮", "圧縮重視", "MSZIP", "LZX/21",
                                    "tgz形式", "tbz形式", "gza形式", "bza形式", "拡張された圧縮設定"})
            if (Mark(caption) == robot::Check::Checked) return caption;
        return "";
    }
    // Clicks a button and waits for the program's end.
    bool CloseWith(const std::string& button)
    {
        // The && skips the wait when the click fails. A true result therefore means the button was
        // clicked and the program ended within 30 s, so whatever OK writes is already stored when
        // the caller reads it.
        return robot::ClickText(window_, button) && process_.Wait(30000);
    }

private:
    // Declared before window_, so the process exists and has its pid by the time the constructor
    // body looks for its window.
    qvtest::Process process_;
    HWND window_ = nullptr;
};

// Finds name among all values of key and reads its first four bytes as a DWORD. A missing value,
// or one of any type other than REG_DWORD, returns 0xDEADBEEF instead of 0. That way an absent or
// wrongly typed value fails every expectation in this file rather than passing one that expects 0.
DWORD StoredNumber(const std::string& key, const std::string& name)
{
    const auto values = Values(key);
    const auto found = values.find(name);
    if (found == values.end() || found->second.type != REG_DWORD) return 0xDEADBEEF;
    return *reinterpret_cast<const DWORD*>(found->second.data.data());
}

// The version label of a library row: the control after its name label.
std::string VersionLabelOf(HWND dialog, const std::string& name)
{
    // Relies on the order in which robot::Controls lists the dialog's controls. The loop stops one
    // short of the end so controls[i + 1] is always in range, and an empty list, a single control
    // or a name not found gives "". The name must include its dot padding exactly as the label
    // shows it.
    const std::vector<robot::Control> controls = robot::Controls(dialog);
    for (size_t i = 0; i + 1 < controls.size(); ++i)
        if (controls[i].text == name) return controls[i + 1].text;
    return "";
}

// For each stored code the dialog must show one radio, and OK must write the code of that radio
// back. Traced from the table: stored 30 shows tgz形式 and OK writes 46, and stored 31 shows tbz形式
// and writes 59. Stored 16 with MultiVolume 1423 shows 通常圧縮 and OK writes MultiVolume 0, while 20
// with the same 1423 keeps 1423.
TEST(StoredCode, TheDialogShowsItsRadioAndOkWritesTheCodeInForce)
{
    struct Case {
        DWORD stored, multiVolume;
        const char* radio;
        DWORD saved, savedVolume;
    };
    // Columns: stored PackFileExp, stored MultiVolume, expected checked radio, then PackFileExp
    // and MultiVolume expected after OK.
    const Case cases[] = {
        {30, 0, "tgz形式", 46, 0},
        {31, 0, "tbz形式", 59, 0},
        {13, 0, "拡張された圧縮設定", 13, 0},
        {16, 1423, "通常圧縮", 16, 0},
        {20, 1423, "拡張された圧縮設定", 20, 1423},
        {6, 0, "-lh6-", 6, 0},
    };
    for (const Case& c : cases) {
        // A fresh folder per case, so no value or journal entry from an earlier case is seen.
        QuorvanFolder folder(kPackLibraries);
        Store("FilePack", "PackFileExp", Dword(c.stored));
        Store("FilePack", "MultiVolume", Dword(c.multiVolume));
        Dialog dialog(folder);
        // Each failure message carries the case's stored code so the failing row can be told
        // apart.
        ASSERT_NE(dialog.window(), nullptr) << c.stored;
        EXPECT_EQ(dialog.PackRadio(), c.radio) << c.stored;
        ASSERT_TRUE(dialog.CloseWith("OK")) << c.stored;
        EXPECT_EQ(StoredNumber("FilePack", "PackFileExp"), c.saved) << c.stored;
        EXPECT_EQ(StoredNumber("FilePack", "MultiVolume"), c.savedVolume) << c.stored;
    }
}

// A start with the -a- argument rewrites PackFileExp itself, with no dialog and no OK. Stored
// codes 0, 100, 0xFFFFFFFF (the largest DWORD) and 24 all read back as 5 afterwards.
TEST(StoredCode, TheResetGroupIsRewrittenAtOnce)
{
    for (DWORD code : {0u, 100u, 0xFFFFFFFFu, 24u}) {
        QuorvanFolder folder;
        Store("FilePack", "PackFileExp", Dword(code));
        // Only the end of the run is checked here, not its exit code.
        ASSERT_TRUE(folder.Run("-a-").finished);
        EXPECT_EQ(StoredNumber("FilePack", "PackFileExp"), 5u) << code;
    }
}

// With a library missing, the dialog moves the checked radio and OK stores the code of the radio
// it moved to. Example: stored 59 without BZ2LIB.DLL shows tgz形式 and OK writes 30. Stored 16
// without ZIP32J.DLL shows MSZIP and writes 20. Without CAB32.DLL as well, the same 16 shows tgz形式
// and writes 46.
TEST(FallBack, AMissingLibraryMovesTheChoiceAndOkStoresIt)
{
    struct Case {
        const char* name;
        std::vector<std::string> libraries;
        DWORD stored;
        const char* radio;
        DWORD saved;
    };
    const Case cases[] = {
        {"bzip2 on an old TAR32 without BZ2LIB", {"UNLHA32.DLL", "TAR32.DLL", "ZIP32J.DLL", "ZIP32.DLL", "IZIP32J.DLL"},
         59, "tgz形式", 30},
        {"ZIP without ZIP32J", {"UNLHA32.DLL", "CAB32.DLL", "TAR32.DLL", "ZIP32.DLL", "IZIP32J.DLL"}, 16, "MSZIP", 20},
        {"ZIP without ZIP32J and CAB32", {"UNLHA32.DLL", "TAR32.DLL", "ZIP32.DLL", "IZIP32J.DLL"}, 16, "tgz形式", 46},
        {"CAB without CAB32", {"UNLHA32.DLL", "TAR32.DLL", "ZIP32J.DLL", "ZIP32.DLL", "IZIP32J.DLL"}, 21, "速度重視", 11},
        {"gzip without TAR32", {"UNLHA32.DLL", "CAB32.DLL"}, 46, "MSZIP", 20},
    };
    for (const Case& c : cases) {
        QuorvanFolder folder(c.libraries);
        // Every case gives TAR32.DLL the version 30, including the last case, whose library list
        // has no TAR32.DLL.
        folder.SetStandin("TAR32.DLL", "Version", "30");
        Store("FilePack", "PackFileExp", Dword(c.stored));
        Dialog dialog(folder);
        ASSERT_NE(dialog.window(), nullptr) << c.name;
        EXPECT_EQ(dialog.PackRadio(), c.radio) << c.name;
        ASSERT_TRUE(dialog.CloseWith("OK")) << c.name;
        EXPECT_EQ(StoredNumber("FilePack", "PackFileExp"), c.saved) << c.name;
    }
}

TEST(FallBack, ACommandLineRunKeepsTheDesignedRadiosSoZipFallsToCabAndCabToZip)
{
    // ZIP32J.DLL and CAB32.DLL missing: the ZIP fall-back takes 20, the CAB one then 11, and a
    // folder is packed as ZIP, which fails for want of the library.
    QuorvanFolder folder({"UNLHA32.DLL"});
    // FolderDrop 1 lets the folder argument be packed at all, and NotShowErrLog 1 turns off the
    // question after the run so folder.Run can finish.
    ASSERT_TRUE(folder.MakeDir("data"));
    ASSERT_TRUE(folder.Write("data\\a.txt", "alpha"));
    Store("FilePack", "PackFileExp", Dword(16));
    Store("FilePack", "FolderDrop", Dword(1));
    Store("", "NotShowErrLog", Dword(1));
    ASSERT_TRUE(folder.Run("\"" + (folder / "data") + "\"").finished);
    const auto log = folder.LogEntries();
    // Exactly one log entry: the folder pack names ZIP32.DLL as absent, so the fall-backs ended on
    // a ZIP code.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "ZIP32.DLLがない 　　: " + (folder / "data"));
    EXPECT_EQ(StoredNumber("FilePack", "PackFileExp"), 16u);   // a run never saves
}

// A password stored as plain text under Output is passed to UNZIP32.DLL as -Ppw. OK then rewrites
// it as REG_BINARY bytes without the plain text, and the next run still passes -Ppw.
TEST(Password, ALegacyTextIsUsedAndOkStoresItProtected)
{
    QuorvanFolder folder({"UNZIP32.DLL", "UNLHA32.DLL"});
    ASSERT_TRUE(folder.Write("a.zip", drosveltest::MakeZip({{"a.txt", "alpha"}})));
    Store("Output", "Password", Text("pw"));
    Store("Output", "OpenFolder", Dword(0));
    ASSERT_TRUE(folder.Run("\"" + (folder / "a.zip") + "\"").finished);
    const auto commands = folder.Commands();
    ASSERT_EQ(commands.size(), 1u);
    // rfind(prefix, 0) can only match at position 0, so comparing its result with 0 is a
    // starts-with test on the recorded command.
    EXPECT_EQ(commands[0].rfind("UNZIP32.DLL|-Ppw -o ", 0), 0u) << commands[0];

    Dialog dialog(folder);
    ASSERT_NE(dialog.window(), nullptr);
    ASSERT_TRUE(dialog.CloseWith("OK"));
    const StoredValue stored = Values("Output").at("Password");
    EXPECT_EQ(stored.type, static_cast<DWORD>(REG_BINARY));
    EXPECT_FALSE(stored.data.empty());
    // The plain text must not appear anywhere in the protected bytes, not even as a substring.
    EXPECT_EQ(stored.data.find("pw"), std::string::npos);

    // The protected form reads back as the same password.
    folder.ClearJournal();
    ASSERT_TRUE(folder.Run("\"" + (folder / "a.zip") + "\"").finished);
    ASSERT_EQ(folder.Commands().size(), 1u);
    EXPECT_EQ(folder.Commands()[0].rfind("UNZIP32.DLL|-Ppw -o ", 0), 0u);
}

// Binary bytes that do not decrypt are read as no password: the command starts with -o and has no
// -P option at all.
TEST(Password, BytesThatDoNotDecryptReadAsNoPassword)
{
    QuorvanFolder folder({"UNZIP32.DLL"});
    ASSERT_TRUE(folder.Write("a.zip", drosveltest::MakeZip({{"a.txt", "alpha"}})));
    Store("Output", "Password", {REG_BINARY, "junkjunk"});
    Store("Output", "OpenFolder", Dword(0));
    ASSERT_TRUE(folder.Run("\"" + (folder / "a.zip") + "\"").finished);
    ASSERT_EQ(folder.Commands().size(), 1u);
    EXPECT_EQ(folder.Commands()[0].rfind("UNZIP32.DLL|-o ", 0), 0u) << folder.Commands()[0];
}

// Text holding a space or a double quote is never used as a password. When stored, it is dropped
// from the command; when typed, it is refused by a message box and the edit is restored.
TEST(Password, OneThatWouldSplitTheCommandIsRefused)
{
    QuorvanFolder folder({"UNZIP32.DLL", "UNLHA32.DLL"});
    ASSERT_TRUE(folder.Write("a.zip", drosveltest::MakeZip({{"a.txt", "alpha"}})));
    Store("Output", "OpenFolder", Dword(0));
    // A stored one is not used.
    Store("Output", "Password", Text("p w"));
    ASSERT_TRUE(folder.Run("\"" + (folder / "a.zip") + "\"").finished);
    ASSERT_EQ(folder.Commands().size(), 1u);
    EXPECT_EQ(folder.Commands()[0].rfind("UNZIP32.DLL|-o ", 0), 0u) << folder.Commands()[0];

    // A typed one is refused with a message, and the edit goes back.
    Store("Output", "Password", Text("pw"));
    Dialog dialog(folder);
    ASSERT_NE(dialog.window(), nullptr);
    HWND edit = nullptr;
    // The last control of class Edit in enumeration order is taken as the password edit.
    for (const robot::Control& c : robot::Controls(dialog.window()))
        if (c.className == "Edit") edit = c.hwnd;
    ASSERT_NE(edit, nullptr);
    DWORD pid = 0;
    // The process id lets the message box wait below match only a box of this program.
    GetWindowThreadProcessId(dialog.window(), &pid);
    // The text is sent from a thread of its own: the message box holds the send until it is answered.
    std::thread typing([edit] { robot::SetEditText(edit, "a\"b"); });
    // Waits for a window of class #32770, the class message boxes use, owned by this process.
    HWND box = robot::WaitTopWindow({"", "#32770", pid}, 30000);
    // The box is answered only if it was found, and the thread is joined before ASSERT_NE can
    // return. Leaving the test with a std::thread still joinable would call std::terminate.
    if (box) {
        EXPECT_EQ(robot::MessageBoxText(box), "パスワードに空白と「\"」は使えません。");
        EXPECT_TRUE(robot::AnswerMessageBox(box, IDOK));
        EXPECT_TRUE(robot::WaitWindowGone(box, 30000));
    }
    typing.join();
    ASSERT_NE(box, nullptr);
    // After the refusal the edit shows the stored password again, not the typed text.
    EXPECT_EQ(robot::Text(edit), "pw");
    // The refused text was never stored: after OK, a run still passes -Ppw.
    ASSERT_TRUE(dialog.CloseWith("OK"));
    folder.ClearJournal();
    ASSERT_TRUE(folder.Run("\"" + (folder / "a.zip") + "\"").finished);
    ASSERT_EQ(folder.Commands().size(), 1u);
    EXPECT_EQ(folder.Commands()[0].rfind("UNZIP32.DLL|-Ppw -o ", 0), 0u) << folder.Commands()[0];
}

// A drop sends an archive where the rules say, but what OK stores, and where the next drop
// goes, is the destination the dialog shows.
TEST(Drop, NeverChangesTheChosenDestination)
{
    QuorvanFolder folder({"UNLHA32.DLL"});
    ASSERT_TRUE(folder.MakeDir("out"));
    ASSERT_TRUE(folder.Write("in\\a.lzh", LzhArchive()));
    ASSERT_TRUE(folder.Write("b.lzh", LzhArchive()));
    Store("Output", "DestDir", Text(folder / "out"));
    Store("Output", "OpenFolder", Dword(0));
    Dialog dialog(folder);
    ASSERT_NE(dialog.window(), nullptr);
    // Cleared after the dialog is up, so only the two drops' extractions are compared.
    folder.ClearJournal();
    // The first click checks 書庫と同じ場所に解凍, so a.lzh goes beside itself into in\a\. The second click
    // unchecks it, so b.lzh goes to the chosen out\b\.
    ASSERT_TRUE(robot::ClickText(dialog.window(), "書庫と同じ場所に解凍"));
    ASSERT_TRUE(robot::DropFiles(dialog.window(), {folder / "in\\a.lzh"}));
    ASSERT_TRUE(robot::ClickText(dialog.window(), "書庫と同じ場所に解凍"));
    ASSERT_TRUE(robot::DropFiles(dialog.window(), {folder / "b.lzh"}));
    ASSERT_TRUE(dialog.CloseWith("OK"));   // after the drops: messages are handled in order
    EXPECT_EQ(folder.Commands(),
              (std::vector<std::string>{
                  "UNLHA32.DLL|x -jc1 -jf0 -a1 \"" + (folder / "in\\a.lzh") + "\" \"" + (folder / "in\\a\\") + "\"",
                  "UNLHA32.DLL|x -jc1 -jf0 -a1 \"" + (folder / "b.lzh") + "\" \"" + (folder / "out\\b\\") + "\""}));
    // DestDir still names out after both drops and OK.
    EXPECT_EQ(Values("Output").at("DestDir"), Text(folder / "out"));
}

TEST(Drop, ADriveRootStaysADriveRoot)
{
    QuorvanFolder folder({"UNLHA32.DLL"});
    ASSERT_TRUE(folder.MakeDir("drive"));
    ASSERT_TRUE(folder.Write("a.lzh", LzhArchive()));
    // Maps a drive letter onto folder\drive; a letter of 0 means no drive was made.
    qvtest::FixedDrive drive(folder / "drive");
    ASSERT_NE(drive.letter(), 0);
    Store("Output", "DestDir", Text(drive.root()));
    Store("Output", "OpenFolder", Dword(0));
    Dialog dialog(folder);
    ASSERT_NE(dialog.window(), nullptr);
    ASSERT_TRUE(robot::DropFiles(dialog.window(), {folder / "a.lzh"}));
    ASSERT_TRUE(dialog.CloseWith("OK"));
    // The destination is the root followed directly by a\, with no doubled backslash after the
    // root.
    EXPECT_EQ(folder.Commands(), std::vector<std::string>{"UNLHA32.DLL|x -jc1 -jf0 -a1 \"" + (folder / "a.lzh") +
                                                          "\" \"" + drive.root() + "a\\\""});
    EXPECT_EQ(Values("Output").at("DestDir"), Text(drive.root()));
    // The extracted file, read through the folder the letter maps onto, shows the extraction
    // landed on the mapped drive.
    EXPECT_EQ(qvtest::ReadFileBytes(folder / "drive\\a\\a.txt"), "hello");
}

TEST(Title, NamesTheDestinationWithABackslashUnlessADriveRoot)
{
    QuorvanFolder folder(kPackLibraries);
    ASSERT_TRUE(folder.MakeDir("out"));
    ASSERT_TRUE(folder.MakeDir("drive"));
    qvtest::FixedDrive drive(folder / "drive");
    ASSERT_NE(drive.letter(), 0);
    // The same dialog title check runs once for an ordinary folder and once for a drive root.
    for (const std::string& dest : {folder / "out", drive.root()}) {
        Store("Output", "DestDir", Text(dest));
        Dialog dialog(folder);
        ASSERT_NE(dialog.window(), nullptr);
        DWORD pid = 0;
        GetWindowThreadProcessId(dialog.window(), &pid);
        const std::string title = "Quorvan ->" + dest + (dest.size() == 3 ? "" : "\\");
        EXPECT_NE(robot::FindTopWindow({title, "", pid, false}), nullptr) << title;
        // Closed with Cancel so nothing is written between the two destinations.
        ASSERT_TRUE(dialog.CloseWith("キャンセル"));
    }
}

// Each case stores some numbers, starts with -a-, and reads one value the start must have repaired
// or kept. Examples: MakeDir 0 with FileNumCut 1 reads FileNumCut 0, and CharCode 5 or EnterCode
// 0xFFFFFFFF reads 0. CharCode 1 stays 1. OpenFolder 0 makes RunNotepad 0 even though RunNotepad
// was never stored.
TEST(Repairs, EveryStartWritesThemAsItLoads)
{
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::pair<std::string, DWORD>>> stored;   // key, value name, number
        std::string key, value;
        DWORD expected;
    };
    const Case cases[] = {
        {"no folder of its own, no cut digits", {{"Output", {"MakeDir", 0}}, {"Output", {"FileNumCut", 1}}}, "Output",
         "FileNumCut", 0},
        {"character code out of range", {{"TextConv", {"CharCode", 5}}}, "TextConv", "CharCode", 0},
        {"line end out of range", {{"TextConv", {"EnterCode", 0xFFFFFFFF}}}, "TextConv", "EnterCode", 0},
        {"the text viewer follows the folder opening", {{"Output", {"OpenFolder", 0}}}, "TextConv", "RunNotepad", 0},
        {"a JIS choice stays", {{"TextConv", {"CharCode", 1}}}, "TextConv", "CharCode", 1},
    };
    for (const Case& c : cases) {
        QuorvanFolder folder;
        // value.first is the value name and value.second the number stored as a DWORD.
        for (const auto& [key, value] : c.stored) Store(key, value.first, Dword(value.second));
        ASSERT_TRUE(folder.Run("-a-").finished) << c.name;
        EXPECT_EQ(StoredNumber(c.key, c.value), c.expected) << c.name;
    }
}

// WindowPosition stored alone, without PositionX or PositionY; the start writes both as 0.
TEST(Repairs, APositionWithoutItsValuesIsZeroAndWritten)
{
    QuorvanFolder folder;
    Store("", "WindowPosition", Dword(0));
    ASSERT_TRUE(folder.Run("-a-").finished);
    EXPECT_EQ(StoredNumber("", "PositionX"), 0u);
    EXPECT_EQ(StoredNumber("", "PositionY"), 0u);
}

TEST(Ok, RewritesTheSharedPackingValuesFromItsOwnState)
{
    // TENBRISK.EXE's values: packing beside the item and a CAB volume size; QUORVAN.EXE's
    // OK writes its own state over them (the last writer wins), but not over packing beside
    // the item while its box is hidden (no folder drop): this program's run still packs no
    // folder then.
    QuorvanFolder folder(kPackLibraries);
    ASSERT_TRUE(folder.MakeDir("data"));
    ASSERT_TRUE(folder.Write("data\\a.txt", "alpha"));
    // PackSameDir 1 with FolderDrop 0 is the case the comment above describes, where the box for
    // packing beside the item is hidden.
    Store("FilePack", "PackSameDir", Dword(1));
    Store("FilePack", "FolderDrop", Dword(0));
    Store("FilePack", "MultiVolume", Dword(1423));
    Store("FilePack", "PackFileExp", Dword(59));
    Store("FilePack", "DosName", Dword(1));
    Store("", "NotShowErrLog", Dword(1));
    Dialog dialog(folder);
    ASSERT_NE(dialog.window(), nullptr);
    // The stored 59 shows tbz形式, as in the StoredCode table.
    EXPECT_EQ(dialog.PackRadio(), "tbz形式");
    ASSERT_TRUE(dialog.CloseWith("OK"));
    EXPECT_EQ(StoredNumber("FilePack", "PackSameDir"), 1u);
    // MultiVolume 1423 is rewritten as 0 under the tbz code.
    EXPECT_EQ(StoredNumber("FilePack", "MultiVolume"), 0u);
    EXPECT_EQ(StoredNumber("FilePack", "PackFileExp"), 59u);
    EXPECT_EQ(StoredNumber("FilePack", "DosName"), 0u);   // no DOS names for tar

    // A run with the folder as argument after OK makes no library call, logs that the folder
    // cannot be handled, and creates no data.tbz.
    ASSERT_TRUE(folder.Run("\"" + (folder / "data") + "\"").finished);
    EXPECT_TRUE(folder.Commands().empty());
    const auto log = folder.LogEntries();   // after the dialog's library report
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "フォルダは解凍不可能: " + (folder / "data"));
    EXPECT_FALSE(folder.Exists("data.tbz"));
}

TEST(DialogStates, FollowTheStoredValues)
{
    // The Personal shell folder value is removed for the dialog start below.
    qvtest::ValueGuard personal(HKEY_CURRENT_USER, kShellFolders, "Personal");
    ASSERT_TRUE(qvtest::DeleteRegValue(HKEY_CURRENT_USER, kShellFolders, "Personal"));
    QuorvanFolder folder(kPackLibraries);
    Store("Output", "SamePlace", Dword(1));
    Store("Output", "UserDestDir2", Text(folder.path()));
    Store("Output", "MakeDir", Dword(0));
    Store("FilePack", "FolderDrop", Dword(1));
    Dialog dialog(folder);
    ASSERT_NE(dialog.window(), nullptr);
    // Looks each control up again by caption on every call, through the dialog's current window.
    const auto control = [&dialog](const std::string& text) {
        return robot::Describe(robot::FindControl(dialog.window(), text));
    };
    // With these values &M is hidden, only &2 of the three numbered controls is enabled, and the
    // folder-number box is hidden while both folder-drop boxes are visible.
    EXPECT_FALSE(control("&M").visible);
    EXPECT_FALSE(control("&1").enabled);
    EXPECT_TRUE(control("&2").enabled);
    EXPECT_FALSE(control("&3").enabled);
    EXPECT_FALSE(control("フォルダ名の数字を省く").visible);
    EXPECT_TRUE(control("圧縮先を開く").visible);
    EXPECT_TRUE(control("対象と同じ場所に圧縮").visible);
    // Every combo box and list box in the dialog must be disabled.
    for (const robot::Control& c : robot::Controls(dialog.window()))
        if (c.className == "ComboBox" || c.className == "ListBox") {
            EXPECT_FALSE(c.enabled) << c.className;
        }
    ASSERT_TRUE(dialog.CloseWith("キャンセル"));
}

TEST(Cancel, LeavesTheTreeAsTheStartLeftIt)
{
    QuorvanFolder folder(kPackLibraries);
    // A first run makes the start's own repairs, so they are in the tree before any snapshot.
    ASSERT_TRUE(folder.Run("-a-").finished);
    Store("", "WindowPosition", Dword(1));
    const auto snapshot = [] {
        std::string text = TreeSnapshot();
        // The text is erased from LogFileDate= up to but not including the next newline. If no
        // newline follows, find returns npos and erase clamps the count to the end of the string.
        const size_t stamp = text.find("LogFileDate=");   // the run log's own time stamp
        if (stamp != std::string::npos) text.erase(stamp, text.find('\n', stamp) - stamp);
        return text;
    };
    Dialog first(folder);   // positions written once, as every start with WindowPosition does
    ASSERT_NE(first.window(), nullptr);
    ASSERT_TRUE(first.CloseWith("キャンセル"));
    // The snapshot is taken after a dialog start cancelled with nothing changed, so the position
    // values that start writes are in both snapshots.
    const std::string before = snapshot();

    Dialog dialog(folder);
    ASSERT_NE(dialog.window(), nullptr);
    // Three choices are changed and then cancelled; the tree must match the earlier snapshot
    // exactly.
    ASSERT_TRUE(robot::ClickText(dialog.window(), "通常圧縮"));
    ASSERT_TRUE(robot::ClickText(dialog.window(), "フォルダ自動生成"));
    ASSERT_TRUE(robot::ClickText(dialog.window(), "EUC"));
    ASSERT_TRUE(dialog.CloseWith("キャンセル"));
    EXPECT_EQ(snapshot(), before);
}

TEST(Ok, WritesTheDialogsStateAndTheInstallRoot)
{
    QuorvanFolder folder(kPackLibraries);
    Dialog dialog(folder);
    ASSERT_NE(dialog.window(), nullptr);
    // After these clicks OK stores PackFileExp 16 for 通常圧縮, MakeDir 0 and FileNumCut 0, CharCode 2
    // for EUC and EnterCode 2 for LF (UNIX).
    ASSERT_TRUE(robot::ClickText(dialog.window(), "通常圧縮"));
    ASSERT_TRUE(robot::ClickText(dialog.window(), "フォルダ自動生成"));
    ASSERT_TRUE(robot::ClickText(dialog.window(), "EUC"));
    ASSERT_TRUE(robot::ClickText(dialog.window(), "LF (UNIX)"));
    ASSERT_TRUE(dialog.CloseWith("OK"));
    EXPECT_EQ(StoredNumber("FilePack", "PackFileExp"), 16u);
    EXPECT_EQ(StoredNumber("Output", "MakeDir"), 0u);
    EXPECT_EQ(StoredNumber("Output", "FileNumCut"), 0u);
    EXPECT_EQ(StoredNumber("TextConv", "CharCode"), 2u);
    EXPECT_EQ(StoredNumber("TextConv", "EnterCode"), 2u);
    // The default (unnamed) value of InstallRoot holds the program folder's path.
    EXPECT_EQ(Values("InstallRoot").at(""), Text(folder.path()));
    // Never written by OK.
    const auto root = Values("");
    EXPECT_EQ(root.count("PositionX"), 0u);
    EXPECT_EQ(Values("FilePack").count("DestArcDir"), 0u);
}

TEST(StoredFolder, ADriveRootThatCannotBeShownIsKeptAndTheRunGoesOn)
{
    QuorvanFolder folder({"UNLHA32.DLL"});
    ASSERT_TRUE(folder.Write("a.lzh", LzhArchive()));
    Store("Output", "DestDir", Text("Q:\\"));
    Store("Output", "OpenFolder", Dword(0));
    // The library cannot extract onto the missing drive, and that failure is logged: the
    // question after the run is not wanted here.
    Store("", "NotShowErrLog", Dword(1));
    const qvtest::RunResult run = folder.Run("\"" + (folder / "a.lzh") + "\"");
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_EQ(folder.Commands(),
              std::vector<std::string>{"UNLHA32.DLL|x -jc1 -jf0 -a1 \"" + (folder / "a.lzh") + "\" \"Q:\\a\\\""});
    // The stored drive root is left unchanged.
    EXPECT_EQ(Values("Output").at("DestDir"), Text("Q:\\"));
}

// A destination folder that is missing is replaced by the program folder, and a missing pack
// destination is deleted rather than replaced.
TEST(StoredFolder, AFolderThatIsGoneBecomesTheProgramFolder)
{
    QuorvanFolder folder;
    Store("Output", "DestDir", Text(folder / "gone"));
    Store("FilePack", "DestArcDir", Text(folder / "gone too"));
    ASSERT_TRUE(folder.Run("-a-").finished);
    EXPECT_EQ(Values("Output").at("DestDir"), Text(folder.path()));
    EXPECT_EQ(Values("FilePack").count("DestArcDir"), 0u);
}

TEST(StoredFolder, WithoutTheDesktopValueTheSystemsDesktopIsTaken)
{
    qvtest::ValueGuard desktop(HKEY_CURRENT_USER, kShellFolders, "Desktop");
    char expected[MAX_PATH] = "";
    // The desktop path is read from the shell before the Desktop value is removed, so the
    // expectation does not depend on that value.
    ASSERT_EQ(SHGetFolderPathA(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, SHGFP_TYPE_CURRENT, expected), S_OK);
    ASSERT_TRUE(qvtest::DeleteRegValue(HKEY_CURRENT_USER, kShellFolders, "Desktop"));
    QuorvanFolder folder;
    const qvtest::RunResult run = folder.Run("-a-");
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0u);
    // With no DestDir stored, the start writes the desktop path as DestDir.
    EXPECT_EQ(Values("Output").at("DestDir"), Text(expected));
}

// A value stored with the wrong type: the class library's error, then, instead of the run, the
// dialog with everything else loaded and the libraries reported; the bad value is replaced by
// its default at once, OK keeps what was stored, and the next start is a normal run.
TEST(WrongType, TheErrorThenTheDialogWithEveryOtherValueAndTheDefaultWrittenBack)
{
    struct Case {
        const char* key;
        const char* name;
        StoredValue stored;
        std::optional<StoredValue> after;   // nothing: the value's default is its absence
    };
    // Examples from the table: MakeDir stored as text "1" is written back as DWORD 1, and
    // PackFileExp text "5" as DWORD 5. CharCode text "2" becomes DWORD 0. DestArcDir stored as a
    // number is deleted, and Password stored as a number becomes empty binary data.
    const Case cases[] = {
        {"Output", "Password", Dword(1), StoredValue{REG_BINARY, ""}},
        {"Output", "MakeDir", Text("1"), Dword(1)},
        {"FilePack", "DestArcDir", Dword(7), std::nullopt},
        {"FilePack", "PackFileExp", Text("5"), Dword(5)},
        {"", "OpenFolderProg", Dword(1), std::nullopt},
        {"", "TextEditorProg", {REG_BINARY, "notepad"}, std::nullopt},
        {"TextConv", "CharCode", Text("2"), Dword(0)},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.key) + "\\" + c.name;
        QuorvanFolder folder({"UNLHA32.DLL"});
        ASSERT_TRUE(folder.MakeDir("out"));
        ASSERT_TRUE(folder.Write("alpha.lzh", LzhArchive()));
        // Non-default values for other names; each must load into the dialog and survive OK
        // unchanged.
        const std::map<std::string, std::map<std::string, StoredValue>> kept = {
            {"Output", {{"DestDir", Text(folder / "out")}, {"OpenFolder", Dword(0)}}},
            {"FilePack", {{"FolderDrop", Dword(1)}, {"OpenArcFolder", Dword(1)}}},
            {"TextConv", {{"RunNotepad", Dword(1)}, {"EnterCode", Dword(2)}}},
        };
        for (const auto& [key, values] : kept)
            for (const auto& [name, value] : values) Store(key, name, value);
        // Stored last; no name in kept is the same as a case's bad value.
        Store(c.key, c.name, c.stored);

        // Started as a raw process rather than through Run, because the box and the dialog must be
        // answered while it is still running.
        qvtest::Process process(folder.CommandLine("\"" + (folder / "alpha.lzh") + "\""), folder.path());
        HWND box = robot::WaitTopWindow({"", "#32770", process.pid()}, 30000);
        ASSERT_NE(box, nullptr) << what;
        // The message names the bad value between the quotes.
        EXPECT_EQ(robot::MessageBoxText(box), std::string("値 '") + c.name + "' のデータ型が正しくありません.") << what;
        ASSERT_TRUE(robot::AnswerMessageBox(box, IDOK));
        HWND dialog = robot::WaitTopWindow({kCaption, "", process.pid()}, 30000);
        ASSERT_NE(dialog, nullptr) << what;
        // The archive argument was not extracted: the dialog took the place of the run.
        EXPECT_TRUE(folder.Commands().empty()) << what;   // no run
        // Written back at once, before OK.
        const auto now = Values(c.key);
        // A value that is absent compares as nullopt, so absence matches a case whose after is
        // nullopt.
        EXPECT_EQ(now.count(c.name) ? std::optional<StoredValue>(now.at(c.name)) : std::nullopt, c.after) << what;
        // The library report ran: the version is shown and the association button enabled.
        EXPECT_EQ(VersionLabelOf(dialog, "UNLHA32.DLL ........").rfind(" Ver.", 0), 0u) << what;
        EXPECT_TRUE(robot::Describe(robot::FindControl(dialog, ".lzh")).enabled) << what;
        // The binding context is the one the controls show: a drop goes to the stored folder.
        ASSERT_TRUE(robot::DropFiles(dialog, {folder / "alpha.lzh"}));
        ASSERT_TRUE(robot::ClickText(dialog, "OK"));
        ASSERT_TRUE(process.Wait(30000)) << what;
        // Only the drop's extraction is recorded, into the stored out folder.
        EXPECT_EQ(folder.Commands(), std::vector<std::string>{"UNLHA32.DLL|x -jc1 -jf0 -a1 \"" +
                                                              (folder / "alpha.lzh") + "\" \"" +
                                                              (folder / "out\\alpha\\") + "\""})
            << what;
        for (const auto& [key, values] : kept)
            for (const auto& [name, value] : values) EXPECT_EQ(Values(key).at(name), value) << what << ": " << name;
        const auto after = Values(c.key);
        EXPECT_EQ(after.count(c.name) ? std::optional<StoredValue>(after.at(c.name)) : std::nullopt, c.after) << what;

        // The next start is a normal run.
        folder.ClearJournal();
        // With the bad value repaired, the same archive argument now gives exactly one library
        // call.
        const qvtest::RunResult run = folder.Run("\"" + (folder / "alpha.lzh") + "\"");
        ASSERT_TRUE(run.finished) << what;
        EXPECT_EQ(folder.Commands().size(), 1u) << what;
    }
}

// What a start shows first: its end, a message box or the dialog (its window).
enum class Sight { Nothing, End, Box, Dialog };
// Polls up to 300 times at 100 ms, about 30 s. The order is a message box first, then the dialog,
// then the end, so a box shown over the dialog is reported as Box. window holds the window that
// was found, or nullptr for End and Nothing.
Sight FirstSight(qvtest::Process& process, HWND& window)
{
    for (int i = 0; i < 300; ++i) {
        window = robot::FindTopWindow({"", "#32770", process.pid()});
        if (window) return Sight::Box;
        window = robot::FindTopWindow({kCaption, "", process.pid()});
        if (window) return Sight::Dialog;
        if (process.Wait(0)) return Sight::End;
        Sleep(100);
    }
    return Sight::Nothing;
}

// Only a value that the start reads is checked for its type. One it does not read (the
// position without WindowPosition, or without its other edge; a shortcut folder, which only
// its button reads; ZipPw while no ZIP library loads) is neither told nor deleted, and a
// double-click on an archive extracts it; a read one keeps the repair: told, written back
// with its type, the dialog instead of the run.
TEST(WrongType, OnlyAValueTheStartReadsIsToldAndRepaired)
{
    enum class Start { Archive, Dialog };
    struct Case {
        const char* what;
        Start start;
        const char* key;
        const char* name;
        StoredValue stored;
        std::map<std::string, StoredValue> besides;   // more values of the same key
        std::vector<std::string> libraries;          // beside UNLHA32.DLL
        bool told;
        std::optional<StoredValue> after;            // nothing: deleted
    };
    const std::vector<std::string> kZip = {"ZIP32J.DLL", "ZIP32.DLL"};
    // Examples: PositionX stored as text without WindowPosition is not told, an archive start
    // extracts, and PositionX stays Text("40"). ZipPw as text without the ZIP libraries is not
    // told and reads back as DWORD 0. With the ZIP libraries it is told and also becomes 0.
    const Case cases[] = {
        {"PositionX without WindowPosition", Start::Archive, "", "PositionX", Text("40"), {{"PositionY", Dword(40)}},
         {}, false, Text("40")},
        {"PositionY without PositionX", Start::Archive, "", "PositionY", Text("40"), {{"WindowPosition", Text("")}},
         {}, false, Dword(0)},
        {"UserDestDir1 as a number", Start::Archive, "Output", "UserDestDir1", Dword(1), {}, {}, false, Dword(1)},
        {"ZipPw without the ZIP libraries", Start::Archive, "FilePack", "ZipPw", Text("1"), {}, {}, false, Dword(0)},
        {"PositionX without WindowPosition", Start::Dialog, "", "PositionX", Text("40"), {{"PositionY", Dword(40)}},
         {}, false, Text("40")},
        {"UserDestDir3 as a number", Start::Dialog, "Output", "UserDestDir3", Dword(3), {}, {}, false, Dword(3)},
        {"ZipPw without the ZIP libraries", Start::Dialog, "FilePack", "ZipPw", Text("1"), {}, {}, false, Dword(0)},
        {"PositionX with WindowPosition and PositionY", Start::Archive, "", "PositionX", Text("40"),
         {{"WindowPosition", Text("")}, {"PositionY", Dword(40)}}, {}, true, Dword(0)},
        {"ZipPw with the ZIP libraries", Start::Archive, "FilePack", "ZipPw", Text("1"), {}, kZip, true, Dword(0)},
        {"PositionY with WindowPosition and PositionX", Start::Dialog, "", "PositionY", Text("40"),
         {{"WindowPosition", Text("")}, {"PositionX", Dword(40)}}, {}, true, Dword(0)},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.what) + (c.start == Start::Archive ? ", archive" : ", dialog");
        // UNLHA32.DLL is always present, so an archive start that is not stopped can extract
        // alpha.lzh.
        std::vector<std::string> libraries = {"UNLHA32.DLL"};
        libraries.insert(libraries.end(), c.libraries.begin(), c.libraries.end());
        QuorvanFolder folder(libraries);
        ASSERT_TRUE(folder.MakeDir("out"));
        ASSERT_TRUE(folder.Write("alpha.lzh", LzhArchive()));
        Store("Output", "DestDir", Text(folder / "out"));
        Store("Output", "OpenFolder", Dword(0));
        for (const auto& [name, value] : c.besides) Store(c.key, name, value);
        Store(c.key, c.name, c.stored);

        // An archive start passes the archive path; a dialog start passes no arguments.
        const std::string arguments = c.start == Start::Archive ? "\"" + (folder / "alpha.lzh") + "\"" : "";
        qvtest::Process process(folder.CommandLine(arguments), folder.path());
        HWND window = nullptr;
        Sight sight = FirstSight(process, window);
        // A told case answers the box and waits for it to close before looking again, so the
        // second look cannot find the same box.
        if (c.told) {
            ASSERT_EQ(sight, Sight::Box) << what;
            EXPECT_EQ(robot::MessageBoxText(window), std::string("値 '") + c.name + "' のデータ型が正しくありません.")
                << what;
            ASSERT_TRUE(robot::AnswerMessageBox(window, IDOK)) << what;
            ASSERT_TRUE(robot::WaitWindowGone(window, 10000)) << what;
            sight = FirstSight(process, window);
        }
        // Only an archive start that was not told ends by itself; a told archive start, and every
        // dialog start, shows the dialog.
        const Sight expected = c.start == Start::Archive && !c.told ? Sight::End : Sight::Dialog;
        if (sight != expected) {
            // ADD_FAILURE records the failure without returning, so the process is killed and the
            // loop goes on to the next case.
            ADD_FAILURE() << what << ": " << (sight == Sight::Box ? robot::MessageBoxText(window) : "no end, no dialog");
            process.Kill();
            continue;
        }
        if (sight == Sight::Dialog) {
            // A click lands once the dialog is in front, not while it is being activated.
            ASSERT_TRUE(robot::Eventually([&] { return GetForegroundWindow() == window; })) << what;
            ASSERT_TRUE(robot::ClickText(window, "キャンセル")) << what;
            ASSERT_TRUE(process.Wait(30000)) << what;
        }
        // Starts at 1 so an exit code that Wait never filled in cannot pass as 0.
        DWORD exitCode = 1;
        ASSERT_TRUE(process.Wait(0, &exitCode)) << what;
        EXPECT_EQ(exitCode, 0u) << what;
        const std::vector<std::string> extracted = {"UNLHA32.DLL|x -jc1 -jf0 -a1 \"" + (folder / "alpha.lzh") +
                                                    "\" \"" + (folder / "out\\alpha\\") + "\""};
        // Extraction is expected only when the start ended by itself.
        EXPECT_EQ(folder.Commands(), expected == Sight::End ? extracted : std::vector<std::string>{}) << what;
        const auto now = Values(c.key);
        EXPECT_EQ(now.count(c.name) ? std::optional<StoredValue>(now.at(c.name)) : std::nullopt, c.after) << what;
    }
}

// A start without arguments meets a wrongly typed value: the one error box, then the dialog
// with the libraries reported and every other stored value in its control, and the value
// already written back with its type, before OK.
TEST(WrongType, AStartWithoutArgumentsTellsItOnceAndLoadsEverythingElse)
{
    struct Case {
        const char* key;
        const char* name;
        StoredValue stored;
        StoredValue after;
        std::map<std::string, robot::Check> marks;   // the bad value's own control, at its default
        const char* packRadio;
        const char* charRadio;
    };
    const Case cases[] = {
        {"Output", "Password", Dword(1), StoredValue{REG_BINARY, ""}, {}, "通常圧縮", "EUC"},
        {"Output", "SamePlace", Text("1"), Dword(0), {{"書庫と同じ場所に解凍", robot::Check::Unchecked}}, "通常圧縮",
         "EUC"},
        {"FilePack", "PackFileExp", Text("16"), Dword(5), {{"パスワード", robot::Check::Unchecked}}, "-lh5-", "EUC"},
        {"TextConv", "CharCode", Text("2"), Dword(0), {}, "通常圧縮", "ShiftJIS"},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.key) + "\\" + c.name;
        QuorvanFolder folder(kPackLibraries);
        ASSERT_TRUE(folder.MakeDir("out"));
        // Every value is stored away from the dialog's design marks, so a control showing its
        // design mark would fail.
        const std::map<std::string, std::map<std::string, StoredValue>> stored = {
            {"Output",
             {{"SamePlace", Dword(1)}, {"FileNumCut", Dword(1)}, {"OpenFolder", Dword(0)},
              {"DestDir", Text(folder / "out")}}},
            {"FilePack",
             {{"FolderDrop", Dword(1)}, {"OpenArcFolder", Dword(1)}, {"PackSameDir", Dword(1)},
              {"PackFileExp", Dword(16)}, {"ZipPw", Dword(1)}, {"DosName", Dword(1)}}},
            {"TextConv", {{"RunNotepad", Dword(1)}, {"CharCode", Dword(2)}, {"EnterCode", Dword(1)}}},
        };
        for (const auto& [key, values] : stored)
            for (const auto& [name, value] : values) Store(key, name, value);
        Store(c.key, c.name, c.stored);
        // The controls of the values stored above (not the design's marks).
        std::map<std::string, robot::Check> marks = {
            {"書庫と同じ場所に解凍", robot::Check::Checked}, {"フォルダ名の数字を省く", robot::Check::Checked},
            {"解凍先を開く", robot::Check::Unchecked},       {"フォルダのドロップで圧縮する", robot::Check::Checked},
            {"圧縮先を開く", robot::Check::Checked},         {"対象と同じ場所に圧縮", robot::Check::Checked},
            {"パスワード", robot::Check::Checked},           {"DOSの名前で圧縮( .lzh/.zip/.cab )", robot::Check::Checked},
            {"変換後にメモ帳で開く", robot::Check::Checked}, {"CR (Mac)", robot::Check::Checked},
        };
        // The bad value's own control is expected at its default instead.
        for (const auto& [caption, mark] : c.marks) marks[caption] = mark;

        qvtest::Process process(folder.CommandLine(""), folder.path());
        HWND window = nullptr;
        // Exactly one box comes first, then the dialog, and no box is left once the dialog is in
        // front.
        ASSERT_EQ(FirstSight(process, window), Sight::Box) << what;
        EXPECT_EQ(robot::MessageBoxText(window), std::string("値 '") + c.name + "' のデータ型が正しくありません.")
            << what;
        ASSERT_TRUE(robot::AnswerMessageBox(window, IDOK)) << what;
        ASSERT_TRUE(robot::WaitWindowGone(window, 10000)) << what;
        HWND dialog = nullptr;
        ASSERT_EQ(FirstSight(process, dialog), Sight::Dialog) << what;
        ASSERT_TRUE(robot::Eventually([&] { return GetForegroundWindow() == dialog; })) << what;
        EXPECT_EQ(robot::FindTopWindow({"", "#32770", process.pid()}), nullptr) << what;   // no second box

        // Written back with its type at once.
        const auto now = Values(c.key);
        // Examples: SamePlace stored as text "1" is written as DWORD 0 and its box shows
        // unchecked. PackFileExp text "16" is written as DWORD 5 and -lh5- is checked. CharCode
        // text "2" is written as DWORD 0 and ShiftJIS is checked.
        EXPECT_EQ(now.count(c.name) ? std::optional<StoredValue>(now.at(c.name)) : std::nullopt,
                  std::optional<StoredValue>(c.after))
            << what;
        // The library report ran.
        EXPECT_EQ(VersionLabelOf(dialog, "UNLHA32.DLL ........").rfind(" Ver.", 0), 0u) << what;
        // The UNKANJ.DLL row's label uses its own dot padding, different from the UNLHA32.DLL
        // row's.
        EXPECT_EQ(VersionLabelOf(dialog, "UNKANJ.DLL ..........").rfind(" Ver.", 0), 0u) << what;
        EXPECT_TRUE(robot::Describe(robot::FindControl(dialog, ".lzh")).enabled) << what;
        // Every other value is in its control.
        for (const auto& [caption, mark] : marks)
            EXPECT_EQ(robot::Describe(robot::FindControl(dialog, caption)).checked, mark) << what << ": " << caption;
        for (const char* radio : {c.packRadio, c.charRadio})
            EXPECT_EQ(robot::Describe(robot::FindControl(dialog, radio)).checked, robot::Check::Checked)
                << what << ": " << radio;
        // The title with the stored destination and its trailing backslash is carried by the
        // dialog's owner window.
        EXPECT_EQ(robot::Text(GetWindow(dialog, GW_OWNER)), "Quorvan ->" + (folder / "out") + "\\") << what;

        ASSERT_TRUE(robot::ClickText(dialog, "キャンセル")) << what;
        ASSERT_TRUE(process.Wait(30000)) << what;
    }
}

// The programs a user names in the tree open the destination and the log in place of
// explorer and notepad.
TEST(UserPrograms, TheStoredFolderProgramAndTextEditorAreStarted)
{
    QuorvanFolder folder({"UNLHA32.DLL"});
    ASSERT_TRUE(folder.MakeDir("out"));
    ASSERT_TRUE(folder.Write("a.lzh", LzhArchive()));
    // One recorder program is copied in under both names so each start is logged.
    for (const char* program : {"OpDir.exe", "MyEdit.exe"})
        ASSERT_TRUE(folder.CopyIn(qvtest::StandinDir() + "\\recorder.exe", program));
    Store("Output", "DestDir", Text(folder / "out"));
    Store("", "OpenFolderProg", Text("OpDir"));
    Store("", "TextEditorProg", Text("MyEdit"));
    // Two arguments, one failing: the log opens at once.
    ASSERT_TRUE(folder.Run("\"" + (folder / "a.lzh") + "\" \"" + (folder / "missing.lzh") + "\"").finished);
    EXPECT_EQ(folder.Runs("OpDir.exe", 1), std::vector<std::string>{"OpDir \"" + (folder / "out\\a\\") + "\""});
    EXPECT_EQ(folder.Runs("MyEdit.exe", 1), std::vector<std::string>{"MyEdit \"" + (folder / "QUORVLOG.TXT") + "\""});
    EXPECT_TRUE(folder.Runs("explorer.exe", 0, 0).empty());
    EXPECT_TRUE(folder.Runs("notepad.exe", 0, 0).empty());
}

// ZipPw is kept only while ZIP32J.DLL and one of its partners load; else 0 is written.
TEST(StoredZipPassword, IsKeptOnlyWithZip32jAndAPartner)
{
    struct Case {
        std::vector<std::string> libraries;
        DWORD after;
    };
    // ZIP32J.DLL with ZIP32.DLL, IZIP32J.DLL or ZCRYPT32.DLL keeps 1. ZIP32J.DLL alone, or the
    // three partners without it, gets 0.
    const Case cases[] = {
        {{"ZIP32J.DLL", "ZIP32.DLL"}, 1},
        {{"ZIP32J.DLL", "IZIP32J.DLL"}, 1},
        {{"ZIP32J.DLL", "ZCRYPT32.DLL"}, 1},
        {{"ZIP32J.DLL"}, 0},
        {{"ZIP32.DLL", "IZIP32J.DLL", "ZCRYPT32.DLL"}, 0},
    };
    for (const Case& c : cases) {
        std::string names;
        // Joins the library names into the failure message, each followed by a space.
        for (const std::string& l : c.libraries) names += l + " ";
        QuorvanFolder folder(c.libraries);
        Store("FilePack", "PackFileExp", Dword(16));
        Store("FilePack", "ZipPw", Dword(1));
        ASSERT_TRUE(folder.Run("-a-").finished) << names;
        EXPECT_EQ(StoredNumber("FilePack", "ZipPw"), c.after) << names;
    }
    // Kept, it is in force: the dialog shows the box checked, and OK stores it again.
    QuorvanFolder folder({"UNLHA32.DLL", "ZIP32J.DLL", "ZIP32.DLL"});
    Store("FilePack", "PackFileExp", Dword(16));
    Store("FilePack", "ZipPw", Dword(1));
    Dialog dialog(folder);
    ASSERT_NE(dialog.window(), nullptr);
    EXPECT_EQ(dialog.Mark("パスワード"), robot::Check::Checked);
    ASSERT_TRUE(dialog.CloseWith("OK"));
    EXPECT_EQ(StoredNumber("FilePack", "ZipPw"), 1u);
}

TEST(StoredPosition, WindowPositionPlacesTheDialogAndOkStoresIt)
{
    QuorvanFolder folder(kPackLibraries);
    Store("", "WindowPosition", Text(""));
    // PositionX 5000 places the dialog at left 0, while PositionY 40 is used as is. OK then stores
    // 0 and 40.
    Store("", "PositionX", Dword(5000));
    Store("", "PositionY", Dword(40));
    Dialog dialog(folder);
    ASSERT_NE(dialog.window(), nullptr);
    RECT r{};
    GetWindowRect(dialog.window(), &r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 40);
    ASSERT_TRUE(dialog.CloseWith("OK"));
    EXPECT_EQ(StoredNumber("", "PositionX"), 0u);
    EXPECT_EQ(StoredNumber("", "PositionY"), 40u);
}

}  // namespace
