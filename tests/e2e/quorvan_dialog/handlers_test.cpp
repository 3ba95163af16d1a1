// The dialog's option handlers, driven by the robot and observed in the registry after OK;
// Enter, Esc and the close box; the association buttons and the erase button; help.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>
#include <algorithm>
#include "dialog_env.h"

using namespace qvdialog;

namespace {

// Value is a numbered registry value. It serves both as a value written before the start and as
// one expected after OK.
struct Value {
    const char* key;
    const char* name;
    // A row expecting kMissing asserts that the value was never written.
    int number;
};

// What a value that is not stored reads as.
constexpr int kMissing = -999;

// HandlerCase is one table row. Its name is used both in the test name and in printed failures.
struct HandlerCase {
    const char* name;
    std::vector<std::string> libraries;
    std::vector<Value> stored;        // written before the start
    // Captions are clicked in order, with a Settle before each click.
    std::vector<std::string> clicks;  // captions, in order
    std::vector<Value> saved;         // read after OK
};

// Without works on a copy of all and erases every occurrence of each name in leave. Names not
// present are ignored. For example, Without({"A","B","A"}, {"A"}) gives {"B"}.
std::vector<std::string> Without(std::vector<std::string> all, const std::vector<std::string>& leave)
{
    for (const std::string& l : leave) all.erase(std::remove(all.begin(), all.end(), l), all.end());
    return all;
}

// In each row the stored numbers are written, the captions are clicked, OK is pressed, and the
// saved numbers are compared. Later clicks override earlier ones: Lh5Again clicks -lh7- then -lh5-
// and expects PackFileExp 5. PasswordClearedByLh6 expects ZipPw back at 0 after -lh6-. Every row
// runs in its own scratch.
const HandlerCase kCases[] = {
    {"Lh6", AllLibraries(), {}, {"-lh6-"}, {{kFilePack, "PackFileExp", 6}}},
    {"Lh7", AllLibraries(), {}, {"-lh7-"}, {{kFilePack, "PackFileExp", 7}}},
    {"Lh5Again", AllLibraries(), {}, {"-lh7-", "-lh5-"}, {{kFilePack, "PackFileExp", 5}}},
    {"ZipSpeed", AllLibraries(), {}, {"速度重視"}, {{kFilePack, "PackFileExp", 11}}},
    {"ZipNormal", AllLibraries(), {}, {"通常圧縮"}, {{kFilePack, "PackFileExp", 16}}},
    {"ZipPack", AllLibraries(), {}, {"圧縮重視"}, {{kFilePack, "PackFileExp", 19}}},
    {"CabMszip", AllLibraries(), {}, {"MSZIP"}, {{kFilePack, "PackFileExp", 20}}},
    {"CabLzx21", AllLibraries(), {}, {"LZX/21"}, {{kFilePack, "PackFileExp", 21}}},
    {"TarTgz", AllLibraries(), {}, {"tgz形式"}, {{kFilePack, "PackFileExp", 46}}},
    {"TarBz2", AllLibraries(), {}, {"tbz形式"}, {{kFilePack, "PackFileExp", 59}}},
    {"Gza", AllLibraries(), {}, {"gza形式"}, {{kFilePack, "PackFileExp", 69}}},
    {"Bza", AllLibraries(), {}, {"bza形式"}, {{kFilePack, "PackFileExp", 79}}},
    {"ZipPasswordWithZcrypt", AllLibraries(), {}, {"通常圧縮", "パスワード"},
     {{kFilePack, "PackFileExp", 16}, {kFilePack, "ZipPw", 1}}},
    {"PasswordClearedByLh6", AllLibraries(), {}, {"通常圧縮", "パスワード", "-lh6-"},
     {{kFilePack, "PackFileExp", 6}, {kFilePack, "ZipPw", 0}}},
    {"DosNameClearedByTgz", AllLibraries(), {}, {"DOSの名前で圧縮( .lzh/.zip/.cab )", "tgz形式", "LZX/21"},
     {{kFilePack, "PackFileExp", 21}, {kFilePack, "DosName", 0}}},
    {"DosNameKept", AllLibraries(), {}, {"DOSの名前で圧縮( .lzh/.zip/.cab )", "MSZIP"},
     {{kFilePack, "PackFileExp", 20}, {kFilePack, "DosName", 1}}},
    {"VolumeKeptForCab", AllLibraries(), {{kFilePack, "MultiVolume", 1423}, {kFilePack, "PackFileExp", 20}}, {"LZX/21"},
     {{kFilePack, "PackFileExp", 21}, {kFilePack, "MultiVolume", 1423}}},
    {"VolumeDroppedForLzh", AllLibraries(), {{kFilePack, "MultiVolume", 1423}, {kFilePack, "PackFileExp", 20}},
     {"-lh6-"}, {{kFilePack, "PackFileExp", 6}, {kFilePack, "MultiVolume", 0}}},
    {"ExtendedCodeWithPassword", AllLibraries(), {{kFilePack, "PackFileExp", 13}},
     {"パスワード", "DOSの名前で圧縮( .lzh/.zip/.cab )"},
     {{kFilePack, "PackFileExp", 13}, {kFilePack, "ZipPw", 1}, {kFilePack, "DosName", 1}}},
    {"ExtendedVolumeKept", AllLibraries(), {{kFilePack, "PackFileExp", 20}, {kFilePack, "MultiVolume", 1423}},
     {"DOSの名前で圧縮( .lzh/.zip/.cab )"},
     {{kFilePack, "PackFileExp", 20}, {kFilePack, "MultiVolume", 1423}, {kFilePack, "DosName", 1}}},
    {"MakeFolderOffClearsNumberCut", AllLibraries(), {}, {"フォルダ名の数字を省く", "フォルダ自動生成"},
     {{kOutput, "MakeDir", 0}, {kOutput, "FileNumCut", 0}}},
    // The two boxes of a folder drop keep their marks while hidden; OK writes the one to open
    // the folder as it is, the one to pack beside the item only while it is shown.
    {"FolderDropOffKeepsMarks", AllLibraries(), {},
     {"フォルダのドロップで圧縮する", "対象と同じ場所に圧縮", "圧縮先を開く", "フォルダのドロップで圧縮する"},
     {{kFilePack, "FolderDrop", 0}, {kFilePack, "PackSameDir", kMissing}, {kFilePack, "OpenArcFolder", 1}}},
    {"FolderDropBackShowsTheKeptMarks", AllLibraries(), {},
     {"フォルダのドロップで圧縮する", "対象と同じ場所に圧縮", "圧縮先を開く", "フォルダのドロップで圧縮する",
      "フォルダのドロップで圧縮する"},
     {{kFilePack, "FolderDrop", 1}, {kFilePack, "PackSameDir", 1}, {kFilePack, "OpenArcFolder", 1}}},
    // Packing beside the item is shared with TENBRISK.EXE: while the box is hidden when OK runs
    // (no folder drop), the stored value stays as it was; a box shown then is written.
    {"SameDirHiddenWithoutFolderDropStays", AllLibraries(), {{kFilePack, "PackSameDir", 1}}, {},
     {{kFilePack, "PackSameDir", 1}, {kFilePack, "FolderDrop", 0}}},
    {"SameDirHiddenWithFolderDropOffStays", AllLibraries(), {{kFilePack, "PackSameDir", 1}, {kFilePack, "FolderDrop", 0}},
     {}, {{kFilePack, "PackSameDir", 1}, {kFilePack, "FolderDrop", 0}}},
    {"SameDirOffHiddenStays", AllLibraries(), {{kFilePack, "PackSameDir", 0}, {kFilePack, "FolderDrop", 0}}, {},
     {{kFilePack, "PackSameDir", 0}}},
    {"SameDirShownIsWritten", AllLibraries(), {{kFilePack, "PackSameDir", 1}, {kFilePack, "FolderDrop", 1}}, {},
     {{kFilePack, "PackSameDir", 1}, {kFilePack, "FolderDrop", 1}}},
    {"SameDirUntickedIsWritten", AllLibraries(), {{kFilePack, "PackSameDir", 1}, {kFilePack, "FolderDrop", 1}},
     {"対象と同じ場所に圧縮"}, {{kFilePack, "PackSameDir", 0}}},
    {"SameDirTickedIsWritten", AllLibraries(), {{kFilePack, "PackSameDir", 0}, {kFilePack, "FolderDrop", 1}},
     {"対象と同じ場所に圧縮"}, {{kFilePack, "PackSameDir", 1}}},
    {"FolderDropOnShowsTheBoxUnticked", AllLibraries(), {{kFilePack, "PackSameDir", 1}, {kFilePack, "FolderDrop", 0}},
     {"フォルダのドロップで圧縮する"}, {{kFilePack, "FolderDrop", 1}, {kFilePack, "PackSameDir", 0}}},
    {"FolderDropOnThenTicked", AllLibraries(), {{kFilePack, "PackSameDir", 1}, {kFilePack, "FolderDrop", 0}},
     {"フォルダのドロップで圧縮する", "対象と同じ場所に圧縮"}, {{kFilePack, "FolderDrop", 1}, {kFilePack, "PackSameDir", 1}}},
    {"UntickedThenHiddenStays", AllLibraries(), {{kFilePack, "PackSameDir", 1}, {kFilePack, "FolderDrop", 1}},
     {"対象と同じ場所に圧縮", "フォルダのドロップで圧縮する"}, {{kFilePack, "FolderDrop", 0}, {kFilePack, "PackSameDir", 1}}},
    {"TickedThenHiddenStays", AllLibraries(), {{kFilePack, "PackSameDir", 0}, {kFilePack, "FolderDrop", 1}},
     {"対象と同じ場所に圧縮", "フォルダのドロップで圧縮する"}, {{kFilePack, "FolderDrop", 0}, {kFilePack, "PackSameDir", 0}}},
    {"SameDirAndOpenFolder", AllLibraries(), {}, {"書庫と同じ場所に解凍", "解凍先を開く"},
     {{kOutput, "SamePlace", 1}, {kOutput, "OpenFolder", 0}}},
    {"TextCodes", AllLibraries(), {}, {"JIS", "LF (UNIX)", "変換後にメモ帳で開く"},
     {{kTextConv, "CharCode", 1}, {kTextConv, "EnterCode", 2}, {kTextConv, "RunNotepad", 0}}},
    {"TextCodesBack", AllLibraries(), {}, {"EUC", "CR (Mac)", "ShiftJIS", "CRLF"},
     {{kTextConv, "CharCode", 0}, {kTextConv, "EnterCode", 0}}},
};

// gtest finds this PrintTo by argument-dependent lookup, so failures show the row's name instead
// of its bytes.
void PrintTo(const HandlerCase& c, std::ostream* os) { *os << c.name; }

class Handlers : public DialogTest, public ::testing::WithParamInterface<HandlerCase> {};

TEST_P(Handlers, ClicksReachTheRegistryAtOk)
{
    const HandlerCase& c = GetParam();
    qvtest::Scratch s("qvhandler");
    // Each case gets a fresh scratch prepared with its own libraries.
    Prepare(s, c.libraries);
    // The stored values are written before the Dialog is constructed, so the start reads them.
    for (const Value& v : c.stored) ASSERT_TRUE(SetRegNumber(v.key, v.name, v.number));
    Dialog d(s);
    ASSERT_TRUE(d.ok());
    for (const std::string& click : c.clicks) {
        ASSERT_TRUE(d.Settle());   // each click on the state the one before left
        ASSERT_TRUE(d.Click(click)) << click;
    }
    ASSERT_TRUE(d.Ok());
    // RegNumber returns kMissing for an absent value. So a row expecting kMissing, such as
    // PackSameDir in FolderDropOffKeepsMarks, fails if OK wrote anything.
    for (const Value& v : c.saved) EXPECT_EQ(RegNumber(v.key, v.name, kMissing), v.number) << v.name;
}

// Test names come from each row's name. gtest requires them to be unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, Handlers, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HandlerCase>& info) { return std::string(info.param.name); });

class Dependents : public DialogTest {};

TEST_F(Dependents, PasswordBoxNeedsZcryptOrZip32)
{
    qvtest::Scratch s("qvpw");
    // Only ZCRYPT32.DLL and ZIP32.DLL are left out, so the zip method can still be chosen while
    // the password box has neither library.
    Prepare(s, Without(AllLibraries(), {"ZCRYPT32.DLL", "ZIP32.DLL"}));   // ZIP32J.DLL packs with IZIP32J.DLL
    Dialog d(s);
    ASSERT_TRUE(d.ok());
    ASSERT_TRUE(d.Click("通常圧縮"));
    ASSERT_TRUE(d.Settle());
    EXPECT_EQ(d.Read("通常圧縮").checked, robot::Check::Checked);
    EXPECT_FALSE(d.Read("パスワード").enabled);
    // Click returns false on a disabled control. That false return is what is asserted here.
    EXPECT_FALSE(d.Click("パスワード"));
    ASSERT_TRUE(d.Ok());
    EXPECT_EQ(RegNumber(kFilePack, "PackFileExp"), 16);
    EXPECT_EQ(RegNumber(kFilePack, "ZipPw"), 0);
}

// Four chains are checked in one run. Choosing tgz disables and clears the DOS-name box, and
// LZX/21 re-enables it unticked. Turning off auto-folder hides the number box, which comes back
// unticked. Same-place disables the list and combo. Turning folder drop off hides and disables the
// open box but keeps its tick.
TEST_F(Dependents, ControlsShownEnabledAndClearedByTheirHandlers)
{
    qvtest::Scratch s("qvdep");
    Prepare(s, AllLibraries());
    Dialog d(s);
    ASSERT_TRUE(d.ok());
    const char kDos[] = "DOSの名前で圧縮( .lzh/.zip/.cab )";
    ASSERT_TRUE(d.Click(kDos));
    ASSERT_TRUE(d.Click("tgz形式"));
    ASSERT_TRUE(d.Settle());
    EXPECT_FALSE(d.Read(kDos).enabled);
    EXPECT_EQ(d.Read(kDos).checked, robot::Check::Unchecked);
    ASSERT_TRUE(d.Click("LZX/21"));
    ASSERT_TRUE(d.Settle());
    EXPECT_TRUE(d.Read(kDos).enabled);
    EXPECT_EQ(d.Read(kDos).checked, robot::Check::Unchecked);

    ASSERT_TRUE(d.Click("フォルダ名の数字を省く"));
    ASSERT_TRUE(d.Click("フォルダ自動生成"));
    ASSERT_TRUE(d.Settle());
    EXPECT_FALSE(d.Read("フォルダ名の数字を省く").visible);
    ASSERT_TRUE(d.Click("フォルダ自動生成"));
    ASSERT_TRUE(d.Settle());
    EXPECT_TRUE(d.Read("フォルダ名の数字を省く").visible);
    EXPECT_EQ(d.Read("フォルダ名の数字を省く").checked, robot::Check::Unchecked);

    ASSERT_TRUE(d.Click("書庫と同じ場所に解凍"));
    ASSERT_TRUE(d.Settle());
    EXPECT_FALSE(robot::Describe(d.FindClass("ListBox")).enabled);
    EXPECT_FALSE(robot::Describe(d.FindClass("ComboBox")).enabled);

    ASSERT_TRUE(d.Click("フォルダのドロップで圧縮する"));
    ASSERT_TRUE(d.Settle());
    EXPECT_TRUE(d.Read("対象と同じ場所に圧縮").visible);
    EXPECT_TRUE(d.Read("圧縮先を開く").enabled);
    ASSERT_TRUE(d.Click("圧縮先を開く"));
    ASSERT_TRUE(d.Click("フォルダのドロップで圧縮する"));
    ASSERT_TRUE(d.Settle());
    EXPECT_FALSE(d.Read("圧縮先を開く").visible);
    EXPECT_FALSE(d.Read("圧縮先を開く").enabled);
    EXPECT_EQ(d.Read("圧縮先を開く").checked, robot::Check::Checked);
    EXPECT_TRUE(d.Cancel());
}

class Closing : public DialogTest {};

TEST_F(Closing, EnterSavesEscAndTheCloseBoxSaveNothing)
{
    struct Way { const char* name; int expected; };
    // Each way runs in a fresh scratch whose first start stored PackFileExp 5. Enter saves the
    // -lh7- and JIS clicks, giving 7 and CharCode 1. Esc and the close box leave 5 and 0.
    for (const Way& way : {Way{"enter", 7}, Way{"escape", 5}, Way{"close box", 5}}) {
        SCOPED_TRACE(way.name);
        qvtest::Scratch s("qvclose");
        Prepare(s, AllLibraries());
        Dialog d(s);
        ASSERT_TRUE(d.ok());
        ASSERT_EQ(RegNumber(kFilePack, "PackFileExp"), 5);   // the first start wrote the default
        ASSERT_TRUE(d.Click("-lh7-"));
        ASSERT_TRUE(d.Click("JIS"));
        ASSERT_TRUE(d.Settle());
        if (std::string(way.name) == "enter") ASSERT_TRUE(d.Key(VK_RETURN));
        else if (std::string(way.name) == "escape") ASSERT_TRUE(d.Key(VK_ESCAPE));
        else ASSERT_TRUE(robot::Close(d.window()));
        ASSERT_TRUE(d.Exited());
        EXPECT_EQ(RegNumber(kFilePack, "PackFileExp"), way.expected);
        EXPECT_EQ(RegNumber(kTextConv, "CharCode"), way.expected == 7 ? 1 : 0);
        qvtest::RegistryGuard again{kTree};
    }
}

class Associations : public DialogTest {};

TEST_F(Associations, NoToggleWritesNothingTwoTogglesRewriteEverything)
{
    qvtest::Scratch s("qvassoc");
    Prepare(s, AllLibraries());
    {
        Dialog d(s);
        ASSERT_TRUE(d.ok());
        ASSERT_TRUE(d.Ok());
        EXPECT_FALSE(qvtest::KeyExists(HKEY_CLASSES_ROOT, "QuorvanArchive.Lzh"));
    }
    {
        Dialog d(s);
        ASSERT_TRUE(d.ok());
        HWND lzh = d.FindClass("QvSpeedButton", 0);
        ASSERT_TRUE(robot::Click(lzh));
        ASSERT_TRUE(Eventually([&] { return robot::Describe(lzh).checked == robot::Check::Checked; }));
        ASSERT_TRUE(robot::Click(lzh));
        ASSERT_TRUE(Eventually([&] { return robot::Describe(lzh).checked == robot::Check::Unchecked; }));
        ASSERT_TRUE(d.Ok());
    }
    // The command is the quoted program path followed by a quoted %1.
    EXPECT_EQ(qvtest::RegString(HKEY_CLASSES_ROOT, "QuorvanArchive.Lzh\\Shell\\ArchExtract\\Command", ""),
              "\"" + s / "QUORVAN.EXE" + "\" \"%1\"");
    bool claimed = true;
    // claimed comes back false: .lzh has no default value.
    qvtest::RegString(HKEY_CLASSES_ROOT, ".lzh", "", &claimed);
    EXPECT_FALSE(claimed);
}

// Pressing the .tar button, index 4, and then OK maps .tgz to the tar class. The next start shows
// .tar down and .lzh up. The erase button ends the program and removes its settings tree, the
// extension and the class, but keeps the parent key.
TEST_F(Associations, ClaimShowsDownAtTheNextStartAndEraseRemovesEverything)
{
    qvtest::Scratch s("qvclaim");
    Prepare(s, AllLibraries());
    {
        Dialog d(s);
        ASSERT_TRUE(d.ok());
        HWND tar = d.FindClass("QvSpeedButton", 4);
        ASSERT_EQ(robot::Text(tar), ".tar");
        ASSERT_TRUE(robot::Click(tar));
        ASSERT_TRUE(Eventually([&] { return robot::Describe(tar).checked == robot::Check::Checked; }));
        ASSERT_TRUE(d.Ok());
    }
    EXPECT_EQ(qvtest::RegString(HKEY_CLASSES_ROOT, ".tgz", ""), "QuorvanArchive.Tar");
    {
        Dialog d(s);
        ASSERT_TRUE(d.ok());
        EXPECT_EQ(robot::Describe(d.FindClass("QvSpeedButton", 4)).checked, robot::Check::Checked);
        EXPECT_EQ(robot::Describe(d.FindClass("QvSpeedButton", 0)).checked, robot::Check::Unchecked);
        ASSERT_TRUE(d.Click("設定全消去"));
        ASSERT_TRUE(d.Exited());
    }
    EXPECT_FALSE(qvtest::KeyExists(HKEY_CURRENT_USER, kTree));
    EXPECT_TRUE(qvtest::KeyExists(HKEY_CURRENT_USER, "Software\\Velkor"));
    EXPECT_FALSE(qvtest::KeyExists(HKEY_CLASSES_ROOT, ".tgz"));
    EXPECT_FALSE(qvtest::KeyExists(HKEY_CLASSES_ROOT, "QuorvanArchive.Tar"));
}

TEST_F(Associations, Aish32WithoutIsh32LeavesTheIshButtonUpAndOkReleasesIsh)
{
    // .ish already points at this program's class, and .lzh belongs to another program.
    ASSERT_TRUE(qvtest::SetRegString(HKEY_CLASSES_ROOT, ".ish", "", "QuorvanArchive.Ish"));
    ASSERT_TRUE(qvtest::SetRegString(HKEY_CLASSES_ROOT, ".lzh", "", "Hoblin.lzh"));
    qvtest::Scratch s("qvaish");
    Prepare(s, {"UNLHA32.DLL", "AISH32.DLL"});
    Dialog d(s);
    ASSERT_TRUE(d.ok());
    HWND ish = d.FindClass("QvSpeedButton", 9);
    HWND lzh = d.FindClass("QvSpeedButton", 0);
    ASSERT_EQ(robot::Text(ish), ".ish");
    EXPECT_TRUE(robot::Describe(ish).enabled);
    EXPECT_EQ(robot::Describe(ish).checked, robot::Check::Unchecked);
    EXPECT_EQ(robot::Describe(lzh).checked, robot::Check::Unchecked);   // another program's type
    ASSERT_TRUE(robot::Click(lzh));
    ASSERT_TRUE(Eventually([&] { return robot::Describe(lzh).checked == robot::Check::Checked; }));
    ASSERT_TRUE(robot::Click(lzh));
    ASSERT_TRUE(Eventually([&] { return robot::Describe(lzh).checked == robot::Check::Unchecked; }));
    // The .lzh button is back up after two toggles. OK removes .ish, while .lzh keeps the other
    // program's class.
    ASSERT_TRUE(d.Ok());
    EXPECT_FALSE(qvtest::KeyExists(HKEY_CLASSES_ROOT, ".ish"));
    EXPECT_EQ(qvtest::RegString(HKEY_CLASSES_ROOT, ".lzh", ""), "Hoblin.lzh");
}

TEST_F(Associations, RoundTripTheShellsDefaultVerbStartsTheProgramWhichExtracts)
{
    qvtest::Scratch s("qvround");
    Prepare(s, AllLibraries());
    ASSERT_TRUE(s.MakeDir("out"));
    ASSERT_TRUE(qvtest::SetRegString(HKEY_CURRENT_USER, kOutput, "DestDir", s / "out"));
    // The archive is written in the text form the prepared library reads, naming one entry x.txt
    // holding "hello".
    ASSERT_TRUE(s.Write("in\\表a.lzh", "QVSTANDIN LZH\nx.txt\n5\nhello"));
    {
        Dialog d(s);
        ASSERT_TRUE(d.ok());
        HWND lzh = d.FindClass("QvSpeedButton", 0);
        ASSERT_TRUE(robot::Click(lzh));
        ASSERT_TRUE(Eventually([&] { return robot::Describe(lzh).checked == robot::Check::Checked; }));
        ASSERT_TRUE(d.Ok());
    }
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof info;
    // NOCLOSEPROCESS returns the started process's handle. FLAG_NO_UI makes a failure return false
    // instead of showing a box.
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    const std::string archive = s / "in\\表a.lzh";
    info.lpFile = archive.c_str();
    info.nShow = SW_SHOWNORMAL;
    ASSERT_TRUE(ShellExecuteExA(&info));
    ASSERT_NE(info.hProcess, nullptr);
    EXPECT_EQ(WaitForSingleObject(info.hProcess, 30000), WAIT_OBJECT_0);
    CloseHandle(info.hProcess);
    // Extraction goes into a folder named after the archive without its extension, under the
    // stored destination.
    EXPECT_EQ(s.Read("out\\表a\\x.txt"), "hello");
}

class Help : public DialogTest {};

TEST_F(Help, HelpFileThenReadMeThenMessage)
{
    qvtest::Scratch s("qvhelp");
    // The program is installed into the prog subfolder, so ReadMe.TXT written at the scratch root
    // sits one level above it.
    Prepare(s, AllLibraries(), "prog");
    const std::string prog = s / "prog";
    // A line matches when its dll field is the given exe and its first argument ends with the
    // given text. The size check keeps compare from starting before the beginning of a shorter
    // string.
    const auto journalHas = [&](const std::string& exe, const std::string& commandLineEnd) {
        for (const qvtest::JournalLine& line : qvtest::ReadJournal(prog)) {
            const std::string run = line.arg(0);
            if (line.dll() == exe && run.size() >= commandLineEnd.size() &&
                run.compare(run.size() - commandLineEnd.size(), commandLineEnd.size(), commandLineEnd) == 0)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(s.Write("prog\\QUORVAN.HLP", "help"));
    ASSERT_TRUE(s.Write("ReadMe.TXT", "read me"));
    {
        // The three starts are ordered: first the help file, then ReadMe.TXT once the help file is
        // deleted, then a message once both are gone.
        Dialog d(s, "prog");
        ASSERT_TRUE(d.ok());
        ASSERT_TRUE(d.Click("?"));
        EXPECT_TRUE(Eventually([&] { return journalHas("winhlp32.exe", " \"" + prog + "\\QUORVAN.HLP\""); }));
        ASSERT_TRUE(d.Cancel());
    }
    ASSERT_TRUE(DeleteFileA((prog + "\\QUORVAN.HLP").c_str()));
    {
        Dialog d(s, "prog");
        ASSERT_TRUE(d.ok());
        ASSERT_TRUE(d.Click("?"));
        // The expected path keeps the unresolved "\.." step.
        EXPECT_TRUE(Eventually([&] { return journalHas("notepad.exe", " \"" + prog + "\\..\\ReadMe.TXT\""); }));
        ASSERT_TRUE(d.Cancel());
    }
    ASSERT_TRUE(DeleteFileA((s / "ReadMe.TXT").c_str()));
    {
        Dialog d(s, "prog");
        ASSERT_TRUE(d.ok());
        ASSERT_TRUE(d.Click("?"));
        HWND box = robot::WaitTopWindow({"Quorvanのオンラインマニュアルが見つかりません", "#32770", d.pid()}, 10000);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(robot::MessageBoxText(box),
                  "Velkor のオンラインマニュアル ReadMe.txt がQuorvanの導入されているフォルダの中に見つかりませんでした。\n"
                  "このヘルプボタンは一時的に無効化されます。");
        ASSERT_TRUE(robot::AnswerMessageBox(box, IDOK));
        ASSERT_TRUE(robot::WaitWindowGone(box, 10000));
        // After the message, the help button is disabled.
        EXPECT_FALSE(d.Read("?").enabled);
        ASSERT_TRUE(d.Cancel());
    }
}

}  // namespace
