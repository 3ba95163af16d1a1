// Items dropped onto the open dialog: processed at once, in the order of the drop, with the
// settings the dialog shows; the log shown at most once; whole long paths; the chosen
// destination kept, also one chosen or stored with OK while a drop runs.
#include <gtest/gtest.h>
#include <algorithm>
#include "dialog_env.h"

using namespace qvdialog;

namespace {

std::string LzhArchive(const std::string& member) { return "QVSTANDIN LZH\n" + member + "\n2\nok"; }

// Index of the first journal line of `dll` with a field that holds `text`; -1 when none.
int FirstLineNaming(const std::vector<qvtest::JournalLine>& journal, const std::string& dll, const std::string& text)
{
    for (size_t i = 0; i < journal.size(); ++i) {
        if (journal[i].dll() != dll) continue;
        for (const std::string& f : journal[i].fields)
            if (f.find(text) != std::string::npos) return static_cast<int>(i);
    }
    return -1;
}

int CountOf(const std::vector<qvtest::JournalLine>& journal, const std::string& dll)
{
    int n = 0;
    for (const qvtest::JournalLine& l : journal) n += l.dll() == dll;
    return n;
}

// How often the journal shows the command entry of UNLHA32.DLL.
int LhaCommands(const qvtest::Scratch& s)
{
    int n = 0;
    for (const qvtest::JournalLine& l : s.Journal()) n += l.dll() == "UNLHA32.DLL" && l.call() == "Unlha";
    return n;
}

// Double-clicks the folder list's item named `name`: the list opens that folder.
bool OpenInFolderList(const Dialog& d, const std::string& name)
{
    HWND list = d.FindClass("ListBox");
    const std::vector<std::string> items = robot::Describe(list).items;
    const auto item = std::find(items.begin(), items.end(), name);
    return item != items.end() && robot::DoubleClickItem(list, static_cast<int>(item - items.begin()));
}

class Drops : public DialogTest {
public:
    // An archive path of exactly `length` bytes in the scratch folder: folders of 40
    // characters, then a name that makes up the rest.
    std::string LongPath(int length) const
    {
        std::string dir = "L" + std::to_string(length);
        while (s.path().size() + dir.size() + 43 < static_cast<size_t>(length) - 8) dir += "\\" + std::string(40, 'd');
        const std::string name(static_cast<size_t>(length) - (s.path().size() + dir.size() + 2) - 4, 'n');
        return dir + "\\" + name + ".lzh";
    }
    void SetUp() override
    {
        Prepare(s, {"UNLHA32.DLL", "UNZIP32.DLL"});
        ASSERT_TRUE(s.MakeDir("out"));
        ASSERT_TRUE(qvtest::SetRegString(HKEY_CURRENT_USER, kOutput, "DestDir", s / "out"));
    }
    qvtest::Scratch s{"qvdrop"};
};

TEST_F(Drops, ThreeItemsInTheirOrderAndTheLogShownOnceAfterTheLast)
{
    ASSERT_TRUE(s.Write("items\\one.lzh", LzhArchive("1.txt")));
    ASSERT_TRUE(s.Write("items\\bad.lzh", "not an archive at all"));
    ASSERT_TRUE(s.Write("items\\three.lzh", LzhArchive("3.txt")));
    Dialog d(s);
    ASSERT_TRUE(d.ok());
    ASSERT_TRUE(d.Click("解凍先を開く"));   // no folder program in the journal
    ASSERT_TRUE(d.Settle());
    s.ClearJournal();
    ASSERT_TRUE(robot::DropFiles(d.window(), {s / "items\\one.lzh", s / "items\\bad.lzh", s / "items\\three.lzh"}));
    ASSERT_TRUE(Eventually([&] { return CountOf(s.Journal(), "notepad.exe") > 0; }));
    ASSERT_TRUE(d.Settle());
    ASSERT_TRUE(d.Cancel());
    const auto journal = s.Journal();
    const int one = FirstLineNaming(journal, "UNLHA32.DLL", "one.lzh");
    const int bad = FirstLineNaming(journal, "UNLHA32.DLL", "bad.lzh");
    const int three = FirstLineNaming(journal, "UNLHA32.DLL", "three.lzh");
    ASSERT_GE(one, 0);
    EXPECT_LT(one, bad);
    EXPECT_LT(bad, three);
    EXPECT_EQ(CountOf(journal, "notepad.exe"), 1);
    EXPECT_LT(three, FirstLineNaming(journal, "notepad.exe", "QUORVLOG.TXT"));
    EXPECT_TRUE(s.Exists("out\\one\\1.txt"));
    EXPECT_TRUE(s.Exists("out\\three\\3.txt"));
}

TEST_F(Drops, PathsOfMoreThan254BytesArriveWhole)
{
    std::vector<std::string> paths;
    for (int length = 255; length <= 259; ++length) {
        paths.push_back(s / LongPath(length));
        ASSERT_EQ(paths.back().size(), static_cast<size_t>(length));
        ASSERT_TRUE(s.Write(LongPath(length), LzhArchive("x.txt")));
    }
    Dialog d(s);
    ASSERT_TRUE(d.ok());
    ASSERT_TRUE(d.Click("解凍先を開く"));
    ASSERT_TRUE(d.Click("フォルダ自動生成"));
    ASSERT_TRUE(d.Settle());
    s.ClearJournal();
    ASSERT_TRUE(robot::DropFiles(d.window(), paths));
    ASSERT_TRUE(Eventually([&] { return FirstLineNaming(s.Journal(), "UNLHA32.DLL", paths.back()) >= 0; }));
    ASSERT_TRUE(d.Cancel());
    for (const std::string& p : paths) EXPECT_GE(FirstLineNaming(s.Journal(), "UNLHA32.DLL", "\"" + p + "\""), 0) << p;
}

TEST_F(Drops, ChangedSettingsActOnTheNextDropWithoutOk)
{
    ASSERT_TRUE(s.Write("items\\first.lzh", LzhArchive("1.txt")));
    ASSERT_TRUE(s.Write("items\\second12.lzh", LzhArchive("2.txt")));
    Dialog d(s);
    ASSERT_TRUE(d.ok());
    ASSERT_TRUE(d.Click("フォルダ自動生成"));   // off: straight into the destination
    ASSERT_TRUE(d.Settle());
    ASSERT_TRUE(robot::DropFiles(d.window(), {s / "items\\first.lzh"}));
    ASSERT_TRUE(Eventually([&] { return s.Exists("out\\1.txt"); }));
    ASSERT_TRUE(d.Click("フォルダ自動生成"));   // on again, with the digits cut
    ASSERT_TRUE(d.Settle());   // the click shows the box the next one needs
    ASSERT_TRUE(d.Click("フォルダ名の数字を省く"));
    ASSERT_TRUE(d.Settle());
    ASSERT_TRUE(robot::DropFiles(d.window(), {s / "items\\second12.lzh"}));
    ASSERT_TRUE(Eventually([&] { return s.Exists("out\\second\\2.txt"); }));
    ASSERT_TRUE(d.Cancel());
    EXPECT_FALSE(s.Exists("out\\first"));
    EXPECT_EQ(RegNumber(kOutput, "MakeDir"), 1);      // Cancel stored nothing: the first start's value
    EXPECT_EQ(RegNumber(kOutput, "FileNumCut"), 0);
}

TEST_F(Drops, ADropNeverMovesTheChosenDestination)
{
    ASSERT_TRUE(s.Write("elsewhere\\a.lzh", LzhArchive("a.txt")));
    ASSERT_TRUE(s.Write("second\\b.lzh", LzhArchive("b.txt")));
    Dialog d(s);
    ASSERT_TRUE(d.ok());
    ASSERT_TRUE(d.Click("解凍先を開く"));
    ASSERT_TRUE(d.Click("書庫と同じ場所に解凍"));
    ASSERT_TRUE(d.Settle());
    ASSERT_TRUE(robot::DropFiles(d.window(), {s / "elsewhere\\a.lzh"}));
    ASSERT_TRUE(Eventually([&] { return s.Exists("elsewhere\\a\\a.txt"); }));
    ASSERT_TRUE(d.Click("書庫と同じ場所に解凍"));   // off again: the next drop goes to the chosen folder
    ASSERT_TRUE(d.Settle());
    ASSERT_TRUE(robot::DropFiles(d.window(), {s / "second\\b.lzh"}));
    ASSERT_TRUE(Eventually([&] { return s.Exists("out\\b\\b.txt"); }));
    ASSERT_TRUE(d.Ok());
    EXPECT_EQ(qvtest::RegString(HKEY_CURRENT_USER, kOutput, "DestDir"), s / "out");
}

// Packing beside a dropped folder moves the archive folder for that item only: with the box
// unchecked, the next folder's archive goes to the destination again.
TEST_F(Drops, ADropNeverMovesTheArchiveDestination)
{
    ASSERT_TRUE(SetRegNumber(kFilePack, "FolderDrop", 1));
    ASSERT_TRUE(SetRegNumber(kFilePack, "PackSameDir", 1));
    ASSERT_TRUE(s.Write("elsewhere\\first\\1.txt", "one"));
    ASSERT_TRUE(s.Write("second\\2.txt", "two"));
    Dialog d(s);
    ASSERT_TRUE(d.ok());
    ASSERT_EQ(d.Read("対象と同じ場所に圧縮").checked, robot::Check::Checked);
    ASSERT_TRUE(robot::DropFiles(d.window(), {s / "elsewhere\\first"}));
    ASSERT_TRUE(Eventually([&] { return s.Exists("elsewhere\\first.lzh"); }));
    ASSERT_TRUE(d.Click("対象と同じ場所に圧縮"));   // off: the next archive goes to the destination
    ASSERT_TRUE(d.Settle());
    ASSERT_TRUE(robot::DropFiles(d.window(), {s / "second"}));
    ASSERT_TRUE(Eventually([&] { return s.Exists("out\\second.lzh") || s.Exists("elsewhere\\second.lzh"); }));
    ASSERT_TRUE(d.Cancel());
    EXPECT_TRUE(s.Exists("out\\second.lzh"));
    EXPECT_FALSE(s.Exists("elsewhere\\second.lzh"));
}

// A library that runs the dialog's messages during its command, as one showing its progress
// does: an item dropped while a folder is being packed waits for that drop to end, and each
// drop writes its own lines (the failed pack names its folder) and keeps the chosen destination.
TEST_F(Drops, ADropDuringAPackIsHandledAfterItWithItsOwnLines)
{
    ASSERT_TRUE(SetRegNumber(kFilePack, "FolderDrop", 1));
    ASSERT_TRUE(SetRegNumber(kFilePack, "PackFileExp", 16));
    for (const char* library : {"ZIP32J.DLL", "ZIP32.DLL", "IZIP32J.DLL"})
        ASSERT_TRUE(s.AddStandin(library)) << library;
    ASSERT_TRUE(s.SetStandin("ZIP32J.DLL", "Result", "0x8031"));
    ASSERT_TRUE(s.SetStandin("ZIP32J.DLL", "RunMessagesUntil", "release.txt"));
    ASSERT_TRUE(s.Write("in1\\docs\\1.txt", "one"));
    ASSERT_TRUE(s.Write("in2\\b.dat", LzhArchive("b.txt")));   // taken by its content: it has a line
    Dialog d(s);
    ASSERT_TRUE(d.ok());
    ASSERT_TRUE(d.Click("解凍先を開く"));
    ASSERT_TRUE(d.Click("書庫と同じ場所に解凍"));
    ASSERT_TRUE(d.Settle());
    s.ClearJournal();
    ASSERT_TRUE(robot::DropFiles(d.window(), {s / "in1\\docs"}));
    // Its command runs the messages now.
    ASSERT_TRUE(Eventually([&] { return FirstLineNaming(s.Journal(), "ZIP32J.DLL", "docs") >= 0; }));
    ASSERT_TRUE(robot::DropFiles(d.window(), {s / "in2\\b.dat"}));
    ASSERT_TRUE(d.Settle());   // the second drop has reached the dialog
    ASSERT_EQ(CountOf(s.Journal(), "UNLHA32.DLL"), 0) << "handled inside the first drop";

    ASSERT_TRUE(s.Write("release.txt", ""));
    ASSERT_TRUE(Eventually([&] { return s.Exists("in2\\b\\b.txt"); }));
    ASSERT_TRUE(d.Settle());
    std::vector<std::string> lines;
    for (const std::string& line : RunLogLines(s))
        if (line.find(s.path()) != std::string::npos) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"ZIP(Lv6)形式で圧縮　: " + s / "in1\\docs\\*.*   (エラー 0x8031)",
                                               "LZH形式で解凍 　　　: " + s / "in2\\b.dat"}));
    const auto journal = s.Journal();
    EXPECT_LT(FirstLineNaming(journal, "ZIP32J.DLL", "docs"), FirstLineNaming(journal, "UNLHA32.DLL", "b.dat"));
    ASSERT_TRUE(d.Ok());
    EXPECT_EQ(qvtest::RegString(HKEY_CURRENT_USER, kOutput, "DestDir"), s / "out");
}

// A library showing its progress runs the dialog's messages during its command, so OK can be
// pressed while a drop is still running: it stores the destination the dialog shows, not the
// folder beside the archive that the drop extracts into, and the archive still goes there.
TEST_F(Drops, OkDuringADropStoresTheDestinationTheDialogShows)
{
    ASSERT_TRUE(s.SetStandin("UNLHA32.DLL", "RunMessagesUntil", "release.txt"));
    ASSERT_TRUE(s.Write("in2\\b.lzh", LzhArchive("b.txt")));
    Dialog d(s);
    ASSERT_TRUE(d.ok());
    ASSERT_TRUE(d.Click("解凍先を開く"));
    ASSERT_TRUE(d.Click("書庫と同じ場所に解凍"));
    ASSERT_TRUE(d.Settle());
    s.ClearJournal();
    ASSERT_TRUE(robot::DropFiles(d.window(), {s / "in2\\b.lzh"}));
    ASSERT_TRUE(Eventually([&] { return LhaCommands(s) == 1; }));   // its command runs the messages now
    ASSERT_TRUE(d.Ok());   // which ends the library's wait too
    EXPECT_EQ(qvtest::RegString(HKEY_CURRENT_USER, kOutput, "DestDir"), s / "out");
    EXPECT_EQ(RegNumber(kOutput, "SamePlace"), 1);
    EXPECT_TRUE(s.Exists("in2\\b\\b.txt"));
}

// A destination chosen while a drop is still running is the one the drop leaves, for OK and
// the next drop; the drop's archive goes where the destination was when it was handled.
TEST_F(Drops, ADestinationChosenDuringADropIsTheOneItLeaves)
{
    ASSERT_TRUE(s.SetStandin("UNLHA32.DLL", "RunMessagesUntil", "release.txt"));
    ASSERT_TRUE(s.MakeDir("out\\chosen"));
    ASSERT_TRUE(qvtest::SetRegString(HKEY_CURRENT_USER, kOutput, "UserDestDir1", s / "out\\chosen"));
    struct Case {
        const char* name;
        const char* archive;
        std::function<bool(const Dialog&)> choose;
    };
    const Case cases[] = {
        {"a shortcut button", "b1", [](const Dialog& d) { return d.Click("&1"); }},
        {"the folder list", "b2", [](const Dialog& d) { return OpenInFolderList(d, "chosen"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeleteFileA((s / "release.txt").c_str());
        ASSERT_TRUE(qvtest::SetRegString(HKEY_CURRENT_USER, kOutput, "DestDir", s / "out"));
        const std::string archive = std::string("in\\") + c.archive + ".lzh";
        ASSERT_TRUE(s.Write(archive, LzhArchive("b.txt")));
        Dialog d(s);
        ASSERT_TRUE(d.ok());
        ASSERT_TRUE(d.Click("解凍先を開く"));
        ASSERT_TRUE(d.Settle());
        s.ClearJournal();
        ASSERT_TRUE(robot::DropFiles(d.window(), {s / archive}));
        ASSERT_TRUE(Eventually([&] { return LhaCommands(s) == 1; }));
        ASSERT_TRUE(c.choose(d));
        ASSERT_TRUE(d.Settle());
        EXPECT_EQ(d.Title(), "Quorvan ->" + s / "out\\chosen");

        ASSERT_TRUE(s.Write("release.txt", ""));
        ASSERT_TRUE(Eventually([&] { return s.Exists("out\\" + std::string(c.archive) + "\\b.txt"); }));
        ASSERT_TRUE(d.Settle());   // the drop has ended
        ASSERT_TRUE(d.Ok());
        EXPECT_EQ(qvtest::RegString(HKEY_CURRENT_USER, kOutput, "DestDir"), s / "out\\chosen");
        EXPECT_FALSE(s.Exists("out\\chosen\\" + std::string(c.archive)));
    }
}

// A drop may name its items relative to the program's folder or with '..' in them: each is
// made full before it is split, so extracting beside the archive goes beside it (a bare
// 'x.lzh' has no folder of its own to split off, which would name the drive's root).
TEST_F(Drops, DroppedItemsAreMadeFullBeforeTheyAreSplit)
{
    ASSERT_TRUE(s.Write("x.lzh", LzhArchive("x.txt")));
    ASSERT_TRUE(s.Write("items\\one.lzh", LzhArchive("1.txt")));
    ASSERT_TRUE(s.Write("items\\表\\ソ.lzh", LzhArchive("2.txt")));
    ASSERT_TRUE(s.MakeDir("items\\sub"));
    Dialog d(s);
    ASSERT_TRUE(d.ok());
    ASSERT_TRUE(d.Click("解凍先を開く"));
    ASSERT_TRUE(d.Click("書庫と同じ場所に解凍"));
    ASSERT_TRUE(d.Settle());
    s.ClearJournal();
    ASSERT_TRUE(robot::DropFiles(d.window(), {"x.lzh", s / "items\\sub\\..\\one.lzh", "items\\表\\..\\表\\ソ.lzh"}));
    ASSERT_TRUE(Eventually([&] { return CountOf(s.Journal(), "UNLHA32.DLL") > 0 && s.Exists("items\\表\\ソ\\2.txt"); }));
    ASSERT_TRUE(d.Cancel());
    std::vector<std::string> commands;
    for (const qvtest::JournalLine& line : s.Journal())
        if (line.dll() == "UNLHA32.DLL" && line.call() == "Unlha") commands.push_back(line.arg(1));
    const auto lzh = [](const std::string& archive, const std::string& dest) {
        return "x -jc1 -jf0 -a1 \"" + archive + "\" \"" + dest + "\"";
    };
    EXPECT_EQ(commands, (std::vector<std::string>{lzh(s / "x.lzh", s / "x\\"), lzh(s / "items\\one.lzh", s / "items\\one\\"),
                                                  lzh(s / "items\\表\\ソ.lzh", s / "items\\表\\ソ\\")}));
    EXPECT_TRUE(s.Exists("x\\x.txt"));
    EXPECT_TRUE(s.Exists("items\\one\\1.txt"));
}

}  // namespace
