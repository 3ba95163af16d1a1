// TENBRISK.EXE's settings window with a library that runs the window's messages during its
// command, as one showing its progress does: a drop that comes meanwhile waits for the drop
// being packed, then asks for its own name and packs only its own items; OK pressed meanwhile
// stores the window's archive folder, and a folder chosen meanwhile is the one the drop leaves.
#include <algorithm>
#include <functional>
#include "brisk_env.h"

using namespace brisktest;

namespace {

const char kRelease[] = "release.txt";

class DropDuringADrop : public BriskTest {
protected:
    void SetUp() override {
        BriskTest::SetUp();
        AddStandins({"ZIP32J.DLL", "ZIP32.DLL"});
        SetDword(kFilePackKey, "PackFileExp", 16);
        ASSERT_TRUE(s_.SetStandin("ZIP32J.DLL", "RunMessagesUntil", kRelease));
    }
    // Answers the name question with `name`, after checking the folder and name it proposes.
    void Name(const std::string& folder, const std::string& proposed, const std::string& name) {
        HWND question = WaitWindow(kNameWindowCaption);
        ASSERT_NE(question, nullptr);
        const auto edits = ControlsOfClass(question, "Edit");
        ASSERT_EQ(edits.size(), 2u);
        EXPECT_EQ(edits[0].text, folder);
        EXPECT_EQ(edits[1].text, proposed);
        ASSERT_TRUE(robot::SetEditText(edits[1].hwnd, name));
        ASSERT_TRUE(robot::ClickText(question, "OK"));
    }
    size_t ZipCommands() const { return Calls("ZIP32J.DLL", "Zip").size(); }
};

// Whether the bytes of a ZIP name a member (its headers hold the names as they are).
bool Holds(const std::string& zip, const std::string& member) { return zip.find(member) != std::string::npos; }

TEST_F(DropDuringADrop, IsPackedAfterItIntoAnArchiveOfItsOwn) {
    struct Case {
        const char* name;
        const char* second;   // the folder of the second drop's item
        bool besideItems;     // PackSameDir
    };
    const Case cases[] = {
        {"from the same folder", "src1", false},
        {"from another folder", "src2", false},
        {"from another folder, beside the items", "src2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string first = s_ / "src1\\a.txt", second = s_ / c.second + "\\b.txt";
        ASSERT_TRUE(s_.Write("src1\\a.txt", "a"));
        ASSERT_TRUE(s_.Write(std::string(c.second) + "\\b.txt", "b"));
        const std::string firstFolder = c.besideItems ? s_ / "src1" : Out();
        const std::string secondFolder = c.besideItems ? s_ / c.second : Out();
        DeleteFileA((s_ / kRelease).c_str());
        DeleteFileA((firstFolder + "\\first.zip").c_str());
        DeleteFileA((secondFolder + "\\second.zip").c_str());
        s_.ClearJournal();
        SetDword(kFilePackKey, "PackSameDir", c.besideItems ? 1 : 0);
        Start();
        HWND window = WaitWindow(kSettingsCaption);
        ASSERT_NE(window, nullptr);

        ASSERT_TRUE(robot::DropFiles(window, {first}));
        Name(firstFolder, "a", "first");
        ASSERT_TRUE(Eventually([&] { return ZipCommands() == 1; }));   // the library runs the messages now
        ASSERT_TRUE(robot::DropFiles(window, {second}));
        ASSERT_TRUE(robot::Settle(window));   // the second drop has reached the window
        ASSERT_EQ(robot::FindTopWindow({kNameWindowCaption, "QvForm", process_->pid()}), nullptr)
            << "asked inside the first drop";
        EXPECT_EQ(ZipCommands(), 1u);

        ASSERT_TRUE(s_.Write(kRelease, ""));
        Name(secondFolder, "b", "second");
        ASSERT_TRUE(Eventually([&] { return ZipCommands() == 2; }));
        ASSERT_TRUE(robot::Settle(window));   // both drops have ended
        EXPECT_EQ(robot::FindTopWindow({"", "#32770", process_->pid()}), nullptr);   // no other folder's notice
        const auto runs = Calls("ZIP32J.DLL", "Zip");
        ASSERT_EQ(runs.size(), 2u);
        EXPECT_EQ(runs[0].arg(1), "\"" + firstFolder + "\\first.zip\" \"" + s_ / "src1" + "\\\"  \"a.txt\"  -r -S ");
        EXPECT_EQ(runs[1].arg(1),
                  "\"" + secondFolder + "\\second.zip\" \"" + s_ / c.second + "\\\"  \"b.txt\"  -r -S ");
        const std::string firstZip = qvtest::ReadFileBytes(firstFolder + "\\first.zip");
        const std::string secondZip = qvtest::ReadFileBytes(secondFolder + "\\second.zip");
        EXPECT_TRUE(Holds(firstZip, "a.txt"));
        EXPECT_FALSE(Holds(firstZip, "b.txt"));
        EXPECT_TRUE(Holds(secondZip, "b.txt"));
        EXPECT_FALSE(Holds(secondZip, "a.txt"));

        // Neither drop moved the archive folder that OK stores.
        ASSERT_TRUE(robot::ClickText(window, "OK"));
        EXPECT_EQ(Finish(), std::optional<DWORD>(0));
        EXPECT_EQ(ReadString(kFilePackKey, "DestArcDir"), std::optional<std::string>(Out()));
    }
}

// Closing the window while a drop is packed ends the program once that drop is done: a drop
// kept meanwhile asks nothing and packs nothing.
TEST_F(DropDuringADrop, IsLeftWhenTheWindowIsClosedMeanwhile) {
    ASSERT_TRUE(s_.Write("src1\\a.txt", "a"));
    ASSERT_TRUE(s_.Write("src1\\b.txt", "b"));
    Start();
    HWND window = WaitWindow(kSettingsCaption);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(robot::DropFiles(window, {s_ / "src1\\a.txt"}));
    Name(Out(), "a", "first");
    ASSERT_TRUE(Eventually([&] { return ZipCommands() == 1; }));
    ASSERT_TRUE(robot::DropFiles(window, {s_ / "src1\\b.txt"}));
    ASSERT_TRUE(robot::Settle(window));
    ASSERT_TRUE(robot::ClickText(window, "キャンセル"));   // ends the library's wait too
    EXPECT_EQ(Finish(), std::optional<DWORD>(0));
    EXPECT_EQ(ZipCommands(), 1u);
    EXPECT_TRUE(qvtest::FileExists(Out() + "\\first.zip"));
}

// OK pressed while the drop's command runs stores the archive folder the window shows, not the
// items' folder that packing beside them passes through; the archive still goes beside them.
TEST_F(DropDuringADrop, OkMeanwhileStoresTheWindowsArchiveFolder) {
    SetDword(kFilePackKey, "PackSameDir", 1);
    ASSERT_TRUE(s_.Write("src1\\a.txt", "a"));
    Start();
    HWND window = WaitWindow(kSettingsCaption);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(robot::DropFiles(window, {s_ / "src1\\a.txt"}));
    Name(s_ / "src1", "a", "first");
    ASSERT_TRUE(Eventually([&] { return ZipCommands() == 1; }));
    ASSERT_TRUE(robot::ClickText(window, "OK"));   // ends the library's wait too
    EXPECT_EQ(Finish(), std::optional<DWORD>(0));
    EXPECT_EQ(ReadString(kFilePackKey, "DestArcDir"), std::optional<std::string>(Out()));
    EXPECT_EQ(ReadDword(kFilePackKey, "PackSameDir"), std::optional<DWORD>(1));
    EXPECT_TRUE(qvtest::FileExists(s_ / "src1\\first.zip"));
}

// An archive folder chosen while the drop's command runs is the one the drop leaves, for OK and
// the next drop; the drop's archive goes where the folder was when it began.
TEST_F(DropDuringADrop, AFolderChosenMeanwhileIsTheOneItLeaves) {
    char temp[MAX_PATH] = "";
    GetTempPathA(sizeof temp, temp);
    std::string tempFolder = temp;
    tempFolder.pop_back();   // the list reports it without its backslash
    ASSERT_TRUE(s_.MakeDir("out\\chosen"));
    const auto openChosen = [](HWND window) {
        const robot::Control list = ControlsOfClass(window, "ListBox").at(0);
        const auto item = std::find(list.items.begin(), list.items.end(), "chosen");
        return item != list.items.end() &&
               robot::DoubleClickItem(list.hwnd, static_cast<int>(item - list.items.begin()));
    };
    struct Case {
        const char* name;
        std::function<bool(HWND)> choose;
        std::string folder;
    };
    const Case cases[] = {
        {"the folder list", openChosen, Out() + "\\chosen"},
        {"a folder button", [](HWND window) { return robot::ClickText(window, "&T"); }, tempFolder},
    };
    ASSERT_TRUE(s_.Write("src1\\a.txt", "a"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetString(kFilePackKey, "DestArcDir", Out());
        DeleteFileA((s_ / kRelease).c_str());
        DeleteFileA((Out() + "\\first.zip").c_str());
        s_.ClearJournal();
        Start();
        HWND window = WaitWindow(kSettingsCaption);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(robot::DropFiles(window, {s_ / "src1\\a.txt"}));
        Name(Out(), "a", "first");
        ASSERT_TRUE(Eventually([&] { return ZipCommands() == 1; }));
        ASSERT_TRUE(c.choose(window));
        ASSERT_TRUE(robot::Settle(window));

        ASSERT_TRUE(s_.Write(kRelease, ""));
        ASSERT_TRUE(Eventually([&] { return qvtest::FileExists(Out() + "\\first.zip"); }));
        ASSERT_TRUE(robot::Settle(window));   // the drop has ended
        ASSERT_TRUE(robot::ClickText(window, "OK"));
        EXPECT_EQ(Finish(), std::optional<DWORD>(0));
        EXPECT_EQ(ReadString(kFilePackKey, "DestArcDir"), std::optional<std::string>(c.folder));
        EXPECT_FALSE(qvtest::FileExists(c.folder + "\\first.zip"));
    }
}

}  // namespace
