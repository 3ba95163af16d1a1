// TENBRISK.EXE started without paths: the settings window's library detection, format and
// level, options, folder buttons, help, OK and Cancel, and files dropped onto it.
#include "brisk_env.h"

using namespace brisktest;

namespace {

// The status text for a library that was not found. The name labels below are matched exactly,
// dots included, and ControlAfter returns the status Static that follows each one.
const char kNotInstalled[] = " 未導入　　";
const char kLha[] = "UNLHA32.DLL ................";
const char kZipJ[] = "ZIP32J.DLL ........................";
const char kZip32[] = "ZIP32.DLL .......................";
const char kCab[] = "CAB32.DLL .........................";
const char kTar[] = "TAR32.DLL .........................";
const char kBz2[] = "BZ2LIB.DLL .......................";
const char kBga[] = "BGA32.DLL .............................";
const char kJack[] = "JACK32.DLL ............................";
// The caption of the box shown at start when no usable library is found. BZ2LIB.DLL on its own
// does not count as one.
const char kNoLibraryCaption[] = "必要なDLLがありません - Quorvan Brisk";
// The captions of the two option checkboxes that exclude each other when CAB is the format.
const char kMultiVolume[] = "マルチボリューム(. .cab )";
const char kSelfExtractor[] = "自己展開形式を作成( .lzh/.cab )";

// Helpers for driving the settings window of a program started without paths.
class Settings : public BriskTest {
protected:
    // Starts without paths and waits for the settings window.
    HWND Open() {
        Start();
        return WaitWindow(kSettingsCaption);
    }
    // Returns an empty Control when there is no trackbar, so a caller reads default fields instead
    // of throwing.
    robot::Control Bar(HWND window) {
        const auto bars = ControlsOfClass(window, "msctls_trackbar32");
        return bars.empty() ? robot::Control{} : bars[0];
    }
    // The first panel's text names the format and level, for example "LZH -lh5-" or "CAB LZX/21".
    // at(0) throws if the panel is missing.
    std::string Level(HWND window) { return ControlsOfClass(window, "QvPanel").at(0).text; }
    // A format button counts as pressed only when its check state reads Checked.
    bool Down(HWND window, const char* format) { return ControlByText(window, format).checked == robot::Check::Checked; }
    // An ASSERT inside a helper returns only from the helper. The message carries the button text
    // so the failing press can be told apart.
    void Press(HWND window, const char* text) { ASSERT_TRUE(robot::ClickText(window, text)) << text; }
    // Closes with a button and waits for the end.
    void CloseWith(HWND window, const char* button) {
        Press(window, button);
        // Every close through this helper must end the process with exit code 0.
        EXPECT_EQ(Finish(), std::optional<DWORD>(0));
    }
};

TEST_F(Settings, ShowsTheInstalledLibrariesAndTakesDrops) {
    // BZ2LIB.DLL is left out, so its row reads as not installed and .tbz stays disabled with TAR32
    // at 0.30.
    AddStandins({"UNLHA32.DLL", "ZIP32J.DLL", "ZIP32.DLL", "CAB32.DLL", "TAR32.DLL", "BGA32.DLL", "JACK32.DLL"});
    // Versions 152, 105 and 30 are expected as " Ver.1.52", " Ver.1.05" and " Ver.0.30": 30 gives
    // a major part of 0 and a minor part of 30.
    s_.SetStandin("UNLHA32.DLL", "Version", "152");
    s_.SetStandin("CAB32.DLL", "Version", "105");
    s_.SetStandin("TAR32.DLL", "Version", "30");
    SetCursorPos(0, 0);   // no hint in the picture
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(ClientSize(window).cx, 376);
    EXPECT_EQ(ClientSize(window).cy, 338);
    // The window must accept dropped files; the drop tests below rely on it.
    EXPECT_TRUE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
    EXPECT_EQ(ControlAfter(window, kLha).text, " Ver.1.52");
    EXPECT_EQ(ControlAfter(window, kCab).text, " Ver.1.05");
    EXPECT_EQ(ControlAfter(window, kTar).text, " Ver.0.30");
    // ZIP32.DLL is given no Version setting and shows a fixed status text instead of a version.
    EXPECT_EQ(ControlAfter(window, kZip32).text, " 導入済");
    EXPECT_EQ(ControlAfter(window, kBz2).text, kNotInstalled);
    // These three are only checked not to read as missing; their exact status is not pinned here.
    EXPECT_NE(ControlAfter(window, kZipJ).text, kNotInstalled);
    EXPECT_NE(ControlAfter(window, kBga).text, kNotInstalled);
    EXPECT_NE(ControlAfter(window, kJack).text, kNotInstalled);
    // Every format but .tbz is usable with this set of libraries.
    for (const char* usable : {".lzh", ".zip", ".cab", ".tgz", ".gza", ".bza", ".jak"})
        EXPECT_TRUE(ControlByText(window, usable).enabled) << usable;
    EXPECT_FALSE(ControlByText(window, ".tbz").enabled);   // TAR32.DLL 0.30 needs BZ2LIB.DLL
    // With nothing stored, LZH is the pressed format at level -lh5-.
    EXPECT_TRUE(Down(window, ".lzh"));
    EXPECT_EQ(Level(window), "LZH -lh5-");
    EXPECT_FALSE(ControlByText(window, "+").enabled);
    EXPECT_TRUE(ControlByText(window, "圧縮先を開く").visible);
    EXPECT_EQ(ControlByText(window, "圧縮先を開く").checked, robot::Check::Unchecked);   // written false
    // The cursor was parked at 0,0 before the start, so no hint shows in the picture.
    EXPECT_TRUE(robot::SaveScreenshot(window, qvtest::ScreenshotPath("tenbrisk-settings")));
    CloseWith(window, "キャンセル");
}

TEST_F(Settings, DroppedFilesGoIntoOneArchiveUnderTheNameGiven) {
    AddStandins({"UNLHA32.DLL"});
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    // Both items lie in the same source folder, which makes them one archive.
    const std::string a = Source("a.txt"), b = Source("b.txt");
    ASSERT_TRUE(robot::DropFiles(window, {a, b}));
    HWND question = WaitWindow(kNameWindowCaption);
    ASSERT_NE(question, nullptr);
    // The name window holds exactly two edits: the output folder and the archive name.
    const auto edits = ControlsOfClass(question, "Edit");
    ASSERT_EQ(edits.size(), 2u);
    EXPECT_EQ(edits[0].text, Out());
    // The proposed name is the first item's name without its extension.
    EXPECT_EQ(edits[1].text, "a");
    EXPECT_EQ(ControlAfter(question, "a").text, "( .lzh )");
    ASSERT_TRUE(robot::SetEditText(edits[1].hwnd, "backup"));
    Press(question, "OK");
    // The wait ends at the first call. Settle then lets the drop's handler finish, so the
    // single-call check below cannot pass early.
    ASSERT_TRUE(Eventually([&] { return !Calls("UNLHA32.DLL", "Unlha").empty(); }));
    ASSERT_TRUE(robot::Settle(window));   // the drop's handler has ended: every call is in
    const auto runs = Calls("UNLHA32.DLL", "Unlha");
    // One call for both items proves they went into one archive.
    ASSERT_EQ(runs.size(), 1u);
    // The command is "a", the quoted archive path, and the quoted common folder ending in a
    // backslash. Each item follows with two spaces before its quoted name, then the switches. For
    // example, output folder C:\o gives: a "C:\o\backup.lzh" "<src>\"  "a.txt"  "b.txt"   -x1 -r2
    // -a1
    EXPECT_EQ(runs[0].arg(1), "a \"" + Out() + "\\backup.lzh\" \"" + Src() + "\\\"  \"a.txt\"  \"b.txt\"   -x1 -r2 -a1 ");
    EXPECT_TRUE(Eventually([&] { return s_.Exists("out\\backup.lzh"); }));
    CloseWith(window, "キャンセル");
}

// A drop may name its items relative to the program's folder or with '..' in them: they are
// made full, so both items are of one folder and go into the one archive.
TEST_F(Settings, DroppedItemsAreMadeFullBeforeTheyAreSplit) {
    // Both items are created in the source folder, and an empty sub folder is made only so that
    // "sub\.." resolves.
    AddStandins({"UNLHA32.DLL"});
    Source("a.txt");
    Source("表.txt");
    ASSERT_TRUE(s_.MakeDir("src\\sub"));
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    // One item is relative and one goes through "..". If they were not made full first, they would
    // look like two folders and split into two archives.
    ASSERT_TRUE(robot::DropFiles(window, {"src\\a.txt", Src() + "\\sub\\..\\表.txt"}));
    HWND question = WaitWindow(kNameWindowCaption);
    ASSERT_NE(question, nullptr);
    const auto edits = ControlsOfClass(question, "Edit");
    ASSERT_EQ(edits.size(), 2u);
    // The proposed name comes from the first item even though it was given as a relative path.
    EXPECT_EQ(edits[1].text, "a");
    ASSERT_TRUE(robot::SetEditText(edits[1].hwnd, "backup"));
    Press(question, "OK");
    ASSERT_TRUE(Eventually([&] { return !Calls("UNLHA32.DLL", "Unlha").empty(); }));
    const auto runs = Calls("UNLHA32.DLL", "Unlha");
    ASSERT_EQ(runs.size(), 1u);
    // One call with both names relative to the one common folder shows that both paths were
    // resolved to Src().
    EXPECT_EQ(runs[0].arg(1), "a \"" + Out() + "\\backup.lzh\" \"" + Src() + "\\\"  \"a.txt\"  \"表.txt\"   -x1 -r2 -a1 ");
    EXPECT_EQ(robot::FindTopWindow({"", "#32770", process_->pid()}), nullptr);   // no other folder's notice
    CloseWith(window, "キャンセル");
}

// A value stored with the wrong type: the class library's error, then the window with every
// other value loaded, so a drop packs into the stored folder and OK keeps what was stored.
TEST_F(Settings, AWronglyTypedValueIsToldAndTheRestLoads) {
    AddStandins({"UNLHA32.DLL"});
    // PackFileExp is stored as text where a number is read, which brings up the type-error box
    // before the window.
    SetString(kFilePackKey, "PackFileExp", "wrongtype");
    // A stored 0 for OpenArcFolder is used below to prove that the other values still loaded.
    SetDword(kFilePackKey, "OpenArcFolder", 0);
    Start();
    HWND box = WaitBox("QuorvanBrisk");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(robot::MessageBoxText(box), "値 'PackFileExp' のデータ型が正しくありません.");
    ASSERT_TRUE(robot::AnswerMessageBox(box, IDOK));
    HWND window = WaitWindow(kSettingsCaption);
    ASSERT_NE(window, nullptr);
    // After the box the value is written back as the number 5, the LZH code that OK also keeps
    // below.
    EXPECT_EQ(ReadDword(kFilePackKey, "PackFileExp"), std::optional<DWORD>(5));
    EXPECT_EQ(ControlByText(window, "圧縮先を開く").checked, robot::Check::Unchecked);
    // The drop packs into the stored folder, shown in the name window's first edit.
    ASSERT_TRUE(robot::DropFiles(window, {Source("a.txt")}));
    HWND question = WaitWindow(kNameWindowCaption);
    ASSERT_NE(question, nullptr);
    const auto edits = ControlsOfClass(question, "Edit");
    ASSERT_EQ(edits.size(), 2u);
    EXPECT_EQ(edits[0].text, Out());
    EXPECT_EQ(ControlAfter(question, "a").text, "( .lzh )");
    ASSERT_TRUE(robot::SetEditText(edits[1].hwnd, "wrongtype"));
    Press(question, "OK");
    EXPECT_TRUE(Eventually([&] { return s_.Exists("out\\wrongtype.lzh"); }));
    CloseWith(window, "OK");
    // OK keeps the loaded values rather than defaults: OpenArcFolder 0, the stored folder and code
    // 5.
    EXPECT_EQ(ReadDword(kFilePackKey, "OpenArcFolder"), std::optional<DWORD>(0));
    EXPECT_EQ(ReadString(kFilePackKey, "DestArcDir"), std::optional<std::string>(Out()));
    EXPECT_EQ(ReadDword(kFilePackKey, "PackFileExp"), std::optional<DWORD>(5));
}

// Only a value that one of the two windows reads is checked for its type. Past one that
// neither reads (a position without WindowPosition, the volume size of a format that is no
// CAB, ZipPw while no ZIP library loads) the settings window opens without a box, and the value
// is kept or written as the window writes it; a read one is told.
TEST_F(Settings, OnlyAValueTheWindowsReadIsTold) {
    AddStandins({"UNLHA32.DLL", "CAB32.DLL"});
    // One stored value of the wrong type, and what must happen to it.
    struct Case {
        const char* key;
        const char* name;
        bool text;              // stored as the text "1", else as the number 1
        DWORD code;             // PackFileExp
        bool told;
        std::optional<DWORD> number;        // afterwards: the number, or else
        std::optional<std::string> kept;    // the text as it was
    };
    // Cases in order. Window positions without WindowPosition are not read and are kept as text. A
    // volume size under the LZH code 5 and ZipPw without a ZIP library are not read and are
    // rewritten as 0. The volume size under CAB code 20 is read and told, then rewritten as 0. An
    // editor path stored as a number is told, and afterwards it reads back as neither a number nor
    // text.
    const Case cases[] = {
        {kRootKey, "PositionX", true, 5, false, std::nullopt, "1"},
        {kRootKey, "PositionX2", true, 5, false, std::nullopt, "1"},
        {kFilePackKey, "MultiVolume", true, 5, false, 0, std::nullopt},
        {kFilePackKey, "ZipPw", true, 5, false, 0, std::nullopt},
        {kFilePackKey, "MultiVolume", true, 20, true, 0, std::nullopt},
        {kRootKey, "TextEditorProg", false, 5, true, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.name) + (c.told ? ", read" : ", not read");
        // The whole root key is removed, so each case starts from only the values it sets.
        RegDeleteTreeA(HKEY_CURRENT_USER, kRootKey);
        SetString(kFilePackKey, "DestArcDir", Out());
        SetDword(kFilePackKey, "PackFileExp", c.code);
        // text true stores the text "1" and false stores the number 1; either way the value has
        // the wrong type for its name.
        if (c.text) SetString(c.key, c.name, "1");
        else SetDword(c.key, c.name, 1);

        Start();
        // The settings window, or the first box of the program.
        HWND box = nullptr, window = nullptr;
        // A box may come before the window, so the wait accepts either and takes whichever
        // appears.
        ASSERT_TRUE(Eventually([&] {
            box = robot::FindTopWindow({"", "#32770", process_->pid()});
            window = robot::FindTopWindow({kSettingsCaption, "QvForm", process_->pid()});
            return box || window;
        })) << what;
        // A told case must show the box naming the value. The window is awaited only after the box
        // is answered and gone.
        if (c.told) {
            ASSERT_NE(box, nullptr) << what;
            EXPECT_EQ(robot::MessageBoxText(box), std::string("値 '") + c.name + "' のデータ型が正しくありません.");
            ASSERT_TRUE(robot::AnswerMessageBox(box, IDOK));
            ASSERT_TRUE(robot::WaitWindowGone(box, 10000));
            window = WaitWindow(kSettingsCaption);
        } else if (box) {
            ADD_FAILURE() << what << ": " << robot::MessageBoxText(box);
            process_->Kill();
            continue;
        }
        ASSERT_NE(window, nullptr) << what;
        // No second box may follow, whichever way the window was reached.
        EXPECT_EQ(robot::FindTopWindow({"", "#32770", process_->pid()}), nullptr) << what;
        CloseWith(window, "キャンセル");
        // Either the number or the text is expected afterwards, and nullopt on both sides means
        // neither reads back.
        EXPECT_EQ(ReadDword(c.key, c.name), c.number) << what;
        EXPECT_EQ(ReadString(c.key, c.name), c.kept) << what;
    }
}

TEST_F(Settings, ADroppedPathOfAnyLengthUpToTheLimitIsPackedWhole) {
    AddStandins({"UNLHA32.DLL"});
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    const std::string folder = Src();
    // Full item paths of 255 and 259 characters; the longer one is still packed whole.
    for (size_t length : {255u, 259u}) {
        s_.ClearJournal();
        // 5 is the separator plus ".txt". For example, a 40-character folder and length 255 give
        // 210 'n's plus ".txt": 40 + 1 + 214 = 255.
        const std::string name = std::string(length - folder.size() - 5, 'n') + ".txt";
        const std::string item = Source(name);
        ASSERT_EQ(item.size(), length);
        ASSERT_TRUE(robot::DropFiles(window, {item}));
        HWND question = WaitWindow(kNameWindowCaption);
        ASSERT_NE(question, nullptr);
        ASSERT_TRUE(robot::SetEditText(ControlsOfClass(question, "Edit").at(1).hwnd, "long"));
        Press(question, "OK");
        ASSERT_TRUE(Eventually([&] { return !Calls("UNLHA32.DLL", "Unlha").empty(); }));
        // The quoted full file name must appear, so the long name was not cut short.
        EXPECT_NE(Calls("UNLHA32.DLL", "Unlha")[0].arg(1).find("\"" + name + "\""), std::string::npos) << length;
        // The question must be hidden before the next drop, or WaitWindow would return the old
        // window.
        ASSERT_TRUE(Eventually([&] { return !IsWindowVisible(question); }));
    }
    CloseWith(window, "キャンセル");
}

TEST_F(Settings, AnInvalidNameAsksAgain) {
    AddStandins({"UNLHA32.DLL"});
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(robot::DropFiles(window, {Source("a.txt")}));
    HWND question = WaitWindow(kNameWindowCaption);
    ASSERT_NE(question, nullptr);
    // The name contains a backslash, which the name window refuses.
    ASSERT_TRUE(robot::SetEditText(ControlsOfClass(question, "Edit").at(1).hwnd, "ソ\\"));
    Press(question, "OK");
    HWND box = WaitBox("出力先ファイルの名前指定にミスがあります - Quorvan Brisk");
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(robot::AnswerMessageBox(box, IDOK));
    ASSERT_TRUE(robot::WaitWindowGone(box, 10000));
    // The question comes back with the name as it was typed.
    ASSERT_TRUE(Eventually([&] { return IsWindowVisible(question) && ControlsOfClass(question, "Edit").at(1).text == "ソ\\"; }));
    // The refusal runs no command.
    EXPECT_TRUE(CommandCalls().empty());
    // The corrected name, without the backslash, packs normally.
    ASSERT_TRUE(robot::SetEditText(ControlsOfClass(question, "Edit").at(1).hwnd, "ソ"));
    Press(question, "OK");
    ASSERT_TRUE(Eventually([&] { return s_.Exists("out\\ソ.lzh"); }));
    CloseWith(window, "キャンセル");
}

TEST_F(Settings, CancellingTheNameQuestionPacksNothing) {
    AddStandins({"UNLHA32.DLL"});
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(robot::DropFiles(window, {Source("a.txt")}));
    HWND question = WaitWindow(kNameWindowCaption);
    ASSERT_NE(question, nullptr);
    // Cancelling the question shows a box, and then nothing is run and the output folder stays
    // empty.
    Press(question, "Cancel");
    HWND box = WaitBox("QuorvanBrisk");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(robot::MessageBoxText(box), "圧縮をキャンセルしました。");
    ASSERT_TRUE(robot::AnswerMessageBox(box, IDOK));
    ASSERT_TRUE(robot::WaitWindowGone(box, 10000));
    EXPECT_TRUE(CommandCalls().empty());
    EXPECT_TRUE(qvtest::ListDir(Out()).empty());
    CloseWith(window, "キャンセル");
}

TEST_F(Settings, AStoredJackCodeSplitsADropWithoutAsking) {
    AddStandins({"JACK32.DLL"});
    // A PieceSize setting of 4 for the JACK32.DLL library.
    s_.SetStandin("JACK32.DLL", "PieceSize", "4");
    // Stored code 80 selects .jak, shown as "Jack Divide", and enables the "+" button.
    SetDword(kFilePackKey, "PackFileExp", 80);
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Down(window, ".jak"));
    EXPECT_EQ(Level(window), "Jack Divide");
    EXPECT_TRUE(ControlByText(window, "+").enabled);
    const std::string a = Source("a.bin");
    // With .jak the drop splits at once; no name question is asked.
    ASSERT_TRUE(robot::DropFiles(window, {a}));
    ASSERT_TRUE(Eventually([&] { return !Calls("JACK32.DLL", "Jack").empty(); }));
    // The command is "-r", two spaces, the quoted item and then the quoted output folder.
    EXPECT_EQ(Calls("JACK32.DLL", "Jack")[0].arg(1), "-r  \"" + a + "\" \"" + Out() + "\"");
    ASSERT_TRUE(robot::Settle(window));   // the drop's handler has ended without asking
    EXPECT_EQ(robot::FindTopWindow({kNameWindowCaption, "QvForm", process_->pid()}), nullptr);
    Press(window, "+");   // JACK32.DLL's own settings
    ASSERT_TRUE(Eventually([&] { return !Calls("JACK32.DLL", "JackConfigDialog").empty(); }));
    const auto config = Calls("JACK32.DLL", "JackConfigDialog");
    // The two arguments recorded for the settings call are checked exactly as they were recorded.
    EXPECT_EQ(config[0].arg(1), "(null)");
    EXPECT_EQ(config[0].arg(2), "0");
    CloseWith(window, "キャンセル");
}

TEST_F(Settings, CabAtItsRightEndWithVolumesIsSavedByOk) {
    AddStandins({"UNLHA32.DLL", "CAB32.DLL"});
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    // Pressing .cab starts at "CAB MSZIP", with the bar at 1 of 8.
    Press(window, ".cab");
    ASSERT_TRUE(Eventually([&] { return Level(window) == "CAB MSZIP"; }));
    const robot::Control bar = Bar(window);
    EXPECT_EQ(bar.position, 1);
    EXPECT_EQ(bar.rangeMax, 8);
    // Position 8 shows LZX/21 and position 7 shows LZX/20. Moving back to 8 shows that the label
    // follows the bar both ways.
    ASSERT_TRUE(robot::MoveTrackBar(bar.hwnd, 8));
    ASSERT_TRUE(Eventually([&] { return Level(window) == "CAB LZX/21"; }));
    ASSERT_TRUE(robot::MoveTrackBar(bar.hwnd, 7));
    ASSERT_TRUE(Eventually([&] { return Level(window) == "CAB LZX/20"; }));
    ASSERT_TRUE(robot::MoveTrackBar(bar.hwnd, 8));
    ASSERT_TRUE(Eventually([&] { return Level(window) == "CAB LZX/21"; }));

    // The self-extractor and the volumes exclude each other.
    Press(window, kSelfExtractor);
    // Checking the self-extractor disables the volumes, and unchecking it enables them again.
    ASSERT_TRUE(Eventually([&] { return !ControlByText(window, kMultiVolume).enabled; }));
    Press(window, kSelfExtractor);
    ASSERT_TRUE(Eventually([&] { return ControlByText(window, kMultiVolume).enabled; }));
    Press(window, kMultiVolume);
    // Turning the volumes on disables the self-extractor and leaves it unchecked, and it shows the
    // size label.
    ASSERT_TRUE(Eventually([&] { return !ControlByText(window, kSelfExtractor).enabled; }));
    EXPECT_EQ(ControlByText(window, kSelfExtractor).checked, robot::Check::Unchecked);
    EXPECT_TRUE(ControlByText(window, "←最大ファイルサイズ(KB)：").visible);
    CloseWith(window, "OK");

    // OK stores code 21 for CAB at position 8, the default volume size of 1423 and no
    // self-extractor.
    EXPECT_EQ(ReadDword(kFilePackKey, "PackFileExp"), std::optional<DWORD>(21));
    EXPECT_EQ(ReadDword(kFilePackKey, "MultiVolume"), std::optional<DWORD>(1423));
    EXPECT_EQ(ReadDword(kFilePackKey, "MakeSFX"), std::optional<DWORD>(0));
    EXPECT_EQ(ReadString(kFilePackKey, "DestArcDir"), std::optional<std::string>(Out()));
    // Without WindowPosition, OK writes no window position.
    EXPECT_FALSE(ReadDword(kRootKey, "PositionX").has_value());   // no WindowPosition
}

TEST_F(Settings, OkWithTheSelfExtractorStoresNoVolumesAndThePosition) {
    AddStandins({"UNLHA32.DLL", "CAB32.DLL"});
    // A stored CAB code with both a volume size and the self-extractor; the self-extractor wins.
    SetDword(kFilePackKey, "PackFileExp", 20);
    SetDword(kFilePackKey, "MultiVolume", 2000);
    SetDword(kFilePackKey, "MakeSFX", 1);
    SetDword(kRootKey, "WindowPosition", 1);
    // An X of 3000 is off the screen, so the window opens at the left edge; Y 40 is kept.
    SetDword(kRootKey, "PositionX", 3000);
    SetDword(kRootKey, "PositionY", 40);
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    RECT r{};
    GetWindowRect(window, &r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 40);
    EXPECT_TRUE(Down(window, ".cab"));
    EXPECT_EQ(ControlByText(window, kSelfExtractor).checked, robot::Check::Checked);
    EXPECT_EQ(ControlByText(window, kMultiVolume).checked, robot::Check::Unchecked);
    // The volume size is already 0 before OK, so loading the window wrote it.
    EXPECT_EQ(ReadDword(kFilePackKey, "MultiVolume"), std::optional<DWORD>(0));   // written back at once
    CloseWith(window, "OK");
    EXPECT_EQ(ReadDword(kFilePackKey, "MakeSFX"), std::optional<DWORD>(1));
    EXPECT_EQ(ReadDword(kFilePackKey, "MultiVolume"), std::optional<DWORD>(0));
    EXPECT_EQ(ReadDword(kFilePackKey, "PackFileExp"), std::optional<DWORD>(20));
    // OK stores the place the window actually took, 0, not the stored 3000.
    EXPECT_EQ(ReadDword(kRootKey, "PositionX"), std::optional<DWORD>(0));
    EXPECT_EQ(ReadDword(kRootKey, "PositionY"), std::optional<DWORD>(40));
}

// A key that grants only reading when OK writes it: the registry's error box names the first
// value refused and the window stays; once the key may be written, OK saves and closes. The
// root key is read for WindowPosition, which makes the position due there.
TEST_F(Settings, ARefusedWriteAtOkIsToldAndTheWindowStays) {
    AddStandins({"UNLHA32.DLL", "CAB32.DLL"});
    SetDword(kRootKey, "WindowPosition", 1);
    SetDword(kRootKey, "PositionY", 40);
    struct Case {
        const char* key;
        const char* refused;
    };
    // In the first case the file-pack key refuses writes; in the second the root key refuses
    // PositionX.
    for (const Case& c : {Case{kFilePackKey, "PackFileExp"}, Case{kRootKey, "PositionX"}}) {
        SCOPED_TRACE(c.key);
        SetDword(kRootKey, "PositionX", 3000);   // off the screen: the window opens at its left edge
        HWND window = Open();
        ASSERT_NE(window, nullptr);
        Press(window, ".cab");
        ASSERT_TRUE(Eventually([&] { return Level(window) == "CAB MSZIP"; }));
        // The key is made read-only only after the window has opened, so loading at start still
        // succeeds and only the write at OK is refused.
        qvtest::ReadOnlyKey readOnly(HKEY_CURRENT_USER, c.key);
        ASSERT_TRUE(readOnly.applied());
        Press(window, "OK");
        // An empty caption accepts the box whatever its caption.
        HWND box = WaitBox("");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(robot::MessageBoxText(box), "値 '" + std::string(c.refused) + "' を書き込めませんでした.");
        ASSERT_TRUE(robot::AnswerMessageBox(box, IDOK));
        ASSERT_TRUE(robot::WaitWindowGone(box, 10000));
        EXPECT_TRUE(IsWindowVisible(window));
        // PositionX still holds 3000, so nothing after the refused value was written.
        EXPECT_EQ(ReadDword(kRootKey, "PositionX"), std::optional<DWORD>(3000));
        // Once the key is restored, the same OK saves CAB code 20 and the shown X of 0, and the
        // window closes.
        readOnly.Restore();
        CloseWith(window, "OK");
        EXPECT_EQ(ReadDword(kFilePackKey, "PackFileExp"), std::optional<DWORD>(20));
        EXPECT_EQ(ReadDword(kRootKey, "PositionX"), std::optional<DWORD>(0));
        // Code 5 is stored again so the next case's saved 20 can only come from that case's OK.
        SetDword(kFilePackKey, "PackFileExp", 5);
    }
}

TEST_F(Settings, CancelAndTheCloseBoxWriteNothing) {
    AddStandins({"UNLHA32.DLL", "ZIP32J.DLL", "ZIP32.DLL"});
    HWND window = Open();   // the first start writes the defaults
    ASSERT_NE(window, nullptr);
    CloseWith(window, "キャンセル");
    // The snapshot is taken after the first start, so defaults written at start are not taken for
    // a change.
    const std::string before = DumpTree(kRootKey);
    // Both ways of closing must leave the tree exactly as it was, even after the format and
    // same-folder option were changed.
    for (bool closeBox : {false, true}) {
        window = Open();
        ASSERT_NE(window, nullptr);
        Press(window, ".zip");
        ASSERT_TRUE(Eventually([&] { return Level(window) == "ZIP Level6"; }));
        Press(window, "対象と同じ場所に圧縮");
        if (closeBox) {
            ASSERT_TRUE(robot::Close(window));
            EXPECT_EQ(Finish(), std::optional<DWORD>(0));
        } else {
            CloseWith(window, "キャンセル");
        }
        EXPECT_EQ(DumpTree(kRootKey), before) << closeBox;
    }
}

TEST_F(Settings, ReleasingThePressedFormatGivesLzh) {
    AddStandins({"UNLHA32.DLL", "ZIP32J.DLL", "ZIP32.DLL"});
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    // ZIP starts at level 6 of 9 and enables the password option.
    Press(window, ".zip");
    ASSERT_TRUE(Eventually([&] { return Level(window) == "ZIP Level6"; }));
    EXPECT_EQ(Bar(window).position, 6);
    EXPECT_EQ(Bar(window).rangeMax, 9);
    EXPECT_TRUE(ControlByText(window, "パスワード設定(. .zip )").enabled);
    // Pressing the pressed format again releases it and gives LZH back: bar 2 of 4 and no password
    // option.
    Press(window, ".zip");
    ASSERT_TRUE(Eventually([&] { return Level(window) == "LZH -lh5-"; }));
    EXPECT_TRUE(Down(window, ".lzh"));
    EXPECT_FALSE(Down(window, ".zip"));
    EXPECT_EQ(Bar(window).position, 2);
    EXPECT_EQ(Bar(window).rangeMax, 4);
    EXPECT_FALSE(ControlByText(window, "パスワード設定(. .zip )").enabled);
    CloseWith(window, "OK");
    // OK stores LZH's code 5.
    EXPECT_EQ(ReadDword(kFilePackKey, "PackFileExp"), std::optional<DWORD>(5));
}

TEST_F(Settings, WithoutAnyLibraryTheWarningComes) {
    // The comma operator starts the program and then waits for the warning box.
    HWND box = (Start(), WaitBox(kNoLibraryCaption));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(robot::MessageBoxText(box), "Quorvan Brisk が必要とするDLLファイルはひとつも見つかりませんでした。\n"
                                          "以下のURLから各種DLLを入手してください。\n\n  https://archivers.example.org/dll/\n");
    ASSERT_TRUE(robot::AnswerMessageBox(box, IDOK));
    HWND window = WaitWindow(kSettingsCaption);
    ASSERT_NE(window, nullptr);
    // The state is waited for, because the buttons are disabled after the box is answered.
    EXPECT_TRUE(Eventually([&] { return !ControlByText(window, ".lzh").enabled; }));
    EXPECT_FALSE(Bar(window).enabled);
    EXPECT_FALSE(ControlByText(window, "圧縮先を開く").enabled);
    EXPECT_EQ(ControlAfter(window, kLha).text, kNotInstalled);
    CloseWith(window, "キャンセル");
}

TEST_F(Settings, Bz2LibAloneNeedsTar32AndCountsNothing) {
    // BZ2LIB.DLL alone still brings the no-library warning.
    AddStandins({"BZ2LIB.DLL"});
    Start();
    HWND box = WaitBox(kNoLibraryCaption);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(robot::AnswerMessageBox(box, IDOK));
    HWND window = WaitWindow(kSettingsCaption);
    ASSERT_NE(window, nullptr);
    // Its status asks for TAR32 instead of showing a version, and neither tar format can be
    // chosen.
    EXPECT_EQ(ControlAfter(window, kBz2).text, " 要TAR32");
    EXPECT_FALSE(ControlByText(window, ".tgz").enabled);
    EXPECT_FALSE(ControlByText(window, ".tbz").enabled);
    CloseWith(window, "キャンセル");
}

TEST_F(Settings, Zip32jAloneIsNoUsableZip) {
    AddStandins({"UNLHA32.DLL", "ZIP32J.DLL"});
    // Stored code 16 is a ZIP code.
    SetDword(kFilePackKey, "PackFileExp", 16);
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    // ZIP32J.DLL without ZIP32.DLL shows an invalid status, and .zip stays disabled.
    EXPECT_EQ(ControlAfter(window, kZipJ).text, " DLL無効");
    EXPECT_FALSE(ControlByText(window, ".zip").enabled);
    EXPECT_TRUE(Down(window, ".lzh"));   // the stored ZIP code is shown as LZH
    EXPECT_EQ(Level(window), "LZH -lh5-");
    CloseWith(window, "OK");
    // OK leaves the stored ZIP code in place; it does not write the LZH that is shown.
    EXPECT_EQ(ReadDword(kFilePackKey, "PackFileExp"), std::optional<DWORD>(16));   // and stays
}

TEST_F(Settings, NewerTar32PacksBzip2WithoutBz2Lib) {
    AddStandins({"TAR32.DLL"});
    // Version 50 (0.50) packs bzip2 without BZ2LIB.DLL, whereas 0.30 in the first test needed it.
    s_.SetStandin("TAR32.DLL", "Version", "50");
    // Stored code 31 shows as "bzip2 Level6" with the bar at 6.
    SetDword(kFilePackKey, "PackFileExp", 31);
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(ControlByText(window, ".tbz").enabled);
    EXPECT_TRUE(Down(window, ".tbz"));
    EXPECT_EQ(Level(window), "bzip2 Level6");
    EXPECT_EQ(Bar(window).position, 6);
    CloseWith(window, "OK");
    EXPECT_EQ(ReadDword(kFilePackKey, "PackFileExp"), std::optional<DWORD>(31));
}

TEST_F(Settings, FolderButtonsTakeTheirFolderAndTradePlaces) {
    AddStandins({"UNLHA32.DLL"});
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    // A pressed folder button is disabled while the others stay enabled. Pressing another gives
    // the first its place back.
    Press(window, "&T");
    ASSERT_TRUE(Eventually([&] { return !ControlByText(window, "&T").enabled; }));
    for (const char* other : {"&D", "&P", "&M"}) EXPECT_TRUE(ControlByText(window, other).enabled) << other;
    Press(window, "&P");
    ASSERT_TRUE(Eventually([&] { return !ControlByText(window, "&P").enabled; }));
    EXPECT_TRUE(ControlByText(window, "&T").enabled);
    CloseWith(window, "OK");
    // RegGetValueA takes the buffer size in bytes, which equals MAX_PATH for a char buffer. The
    // stored folder must match this system value exactly.
    char programFiles[MAX_PATH] = {};
    DWORD size = sizeof programFiles;
    RegGetValueA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir", RRF_RT_REG_SZ,
                 nullptr, programFiles, &size);
    EXPECT_EQ(ReadString(kFilePackKey, "DestArcDir"), std::optional<std::string>(programFiles));
}

TEST_F(Settings, TheVolumeSizeIsANumberOr1423) {
    AddStandins({"UNLHA32.DLL", "CAB32.DLL"});
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    Press(window, ".cab");
    ASSERT_TRUE(Eventually([&] { return ControlByText(window, kMultiVolume).enabled; }));
    Press(window, kMultiVolume);
    ASSERT_TRUE(Eventually([&] { return ControlsOfClass(window, "Edit").at(0).enabled; }));
    HWND edit = ControlsOfClass(window, "Edit").at(0).hwnd;
    // An emptied size is refilled with 1423 rather than left blank.
    ASSERT_TRUE(robot::SetEditText(edit, ""));
    EXPECT_TRUE(Eventually([&] { return robot::Text(edit) == "1423"; }));
    // A typed number stays as typed and is stored on OK, alongside CAB's code 20.
    ASSERT_TRUE(robot::SetEditText(edit, "500"));
    EXPECT_EQ(robot::Text(edit), "500");
    CloseWith(window, "OK");
    EXPECT_EQ(ReadDword(kFilePackKey, "MultiVolume"), std::optional<DWORD>(500));
    EXPECT_EQ(ReadDword(kFilePackKey, "PackFileExp"), std::optional<DWORD>(20));
}

TEST_F(Settings, PressingZipTurnsTheVolumesOff) {
    // IZIP32J.DLL is added along with ZIP32J.DLL; neither ZIP32.DLL nor ZCRYPT32.DLL is added.
    AddStandins({"UNLHA32.DLL", "CAB32.DLL", "ZIP32J.DLL", "IZIP32J.DLL"});
    SetDword(kFilePackKey, "PackFileExp", 20);
    SetDword(kFilePackKey, "MultiVolume", 1423);
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    // The stored volume size of 1423 under CAB checks the volumes option at start.
    EXPECT_EQ(ControlByText(window, kMultiVolume).checked, robot::Check::Checked);
    Press(window, ".zip");
    // Pressing .zip disables and unchecks the volumes and disables the self-extractor.
    ASSERT_TRUE(Eventually([&] { return !ControlByText(window, kMultiVolume).enabled; }));
    EXPECT_EQ(ControlByText(window, kMultiVolume).checked, robot::Check::Unchecked);
    EXPECT_FALSE(ControlByText(window, kSelfExtractor).enabled);
    // Without ZCRYPT32.DLL and ZIP32.DLL the ZIP options cannot be had.
    EXPECT_FALSE(ControlByText(window, "パスワード設定(. .zip )").enabled);
    EXPECT_FALSE(ControlByText(window, "DOSの名前で圧縮( .lzh/.zip/.cab )").enabled);
    CloseWith(window, "OK");
    // OK stores 0 for the volumes and 16 for ZIP.
    EXPECT_EQ(ReadDword(kFilePackKey, "MultiVolume"), std::optional<DWORD>(0));
    EXPECT_EQ(ReadDword(kFilePackKey, "PackFileExp"), std::optional<DWORD>(16));
}

TEST_F(Settings, BesideTheItemsTheFolderListIsOffAndTheQuestionNamesTheirFolder) {
    AddStandins({"UNLHA32.DLL", "ZIP32J.DLL", "ZIP32.DLL"});
    // With PackSameDir the drive and folder lists are disabled; stored code 13 packs .zip.
    SetDword(kFilePackKey, "PackSameDir", 1);
    SetDword(kFilePackKey, "PackFileExp", 13);
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(ControlsOfClass(window, "ListBox").at(0).enabled);
    EXPECT_FALSE(ControlsOfClass(window, "ComboBox").at(0).enabled);
    ASSERT_TRUE(s_.Write("other\\report.final.txt", "x"));
    // The name has two dots, and only the last extension is dropped: "report.final".
    ASSERT_TRUE(robot::DropFiles(window, {s_ / "other\\report.final.txt"}));
    HWND question = WaitWindow(kNameWindowCaption);
    ASSERT_NE(question, nullptr);
    const auto edits = ControlsOfClass(question, "Edit");
    // The question names the item's own folder, not the stored one.
    EXPECT_EQ(edits.at(0).text, s_ / "other");
    EXPECT_EQ(edits.at(1).text, "report.final");
    EXPECT_EQ(ControlAfter(question, "report.final").text, "( .zip )");
    Press(question, "OK");
    EXPECT_TRUE(Eventually([&] { return s_.Exists("other\\report.final.zip"); }));
    CloseWith(window, "キャンセル");
}

// A drop packs where the archive-folder rule puts each archive (beside its item, or into a
// drive root named without its backslash) and leaves the window's archive folder as it was:
// OK stores the folder the window shows, and the next start takes it again.
TEST_F(Settings, ADropLeavesTheArchiveFolderThatOkStores) {
    AddStandins({"UNLHA32.DLL"});
    struct Case {
        const char* name;
        std::string folder;   // the stored archive folder
        bool besideItems;     // PackSameDir
    };
    const Case cases[] = {
        {"out, beside the items", Out(), true},
        {"drive root, beside the items", "C:\\", true},
        {"drive root itself", "C:\\", false},
    };
    struct Drop {
        std::string item, folder, archive;
    };
    Source("a.txt");
    ASSERT_TRUE(s_.Write("other\\b.txt", "b"));
    // Two items in different folders, each with the folder and archive name it is expected to
    // produce.
    const Drop drops[] = {{Src() + "\\a.txt", Src(), "a.lzh"}, {s_ / "other\\b.txt", s_ / "other", "b.lzh"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s_.ClearJournal();
        // Archives left by the previous case are removed so FileExists reflects this case only.
        for (const Drop& d : drops) DeleteFileA((d.folder + "\\" + d.archive).c_str());
        SetString(kFilePackKey, "DestArcDir", c.folder);
        SetDword(kFilePackKey, "PackSameDir", c.besideItems ? 1 : 0);
        // The library refuses what would go into the drive root itself: nothing is written there.
        ASSERT_TRUE(s_.SetStandin("UNLHA32.DLL", "Result", c.besideItems ? "0" : "1"));
        HWND window = Open();
        ASSERT_NE(window, nullptr);
        for (const Drop& d : drops) {
            SCOPED_TRACE(d.item);
            const size_t before = Calls("UNLHA32.DLL", "Unlha").size();
            ASSERT_TRUE(robot::DropFiles(window, {d.item}));
            HWND question = WaitWindow(kNameWindowCaption);
            ASSERT_NE(question, nullptr);
            // The question shows the item's folder when packing beside the items; otherwise it
            // shows the stored folder.
            EXPECT_EQ(ControlsOfClass(question, "Edit").at(0).text, c.besideItems ? d.folder : c.folder);
            Press(question, "OK");
            if (!c.besideItems) {
                HWND box = WaitBox("QuorvanBrisk");
                ASSERT_NE(box, nullptr);
                // rfind with position 0 returning 0 checks that the text starts with this prefix.
                EXPECT_EQ(robot::MessageBoxText(box).rfind("アーカイブ C:\\" + d.archive + " を作成できませんでした。", 0), 0u);
                ASSERT_TRUE(robot::AnswerMessageBox(box, IDOK));
                ASSERT_TRUE(robot::WaitWindowGone(box, 10000));
            }
            ASSERT_TRUE(Eventually([&] { return Calls("UNLHA32.DLL", "Unlha").size() > before; }));
            ASSERT_TRUE(robot::Settle(window));   // the drop's handler has ended
            // The drive root is passed as "C:" without its backslash, so the archive path reads
            // C:\a.lzh with a single separator.
            const std::string into = c.besideItems ? d.folder : "C:";
            const std::string command = Calls("UNLHA32.DLL", "Unlha").back().arg(1);
            EXPECT_EQ(command.rfind("a \"" + into + "\\" + d.archive + "\" ", 0), 0u) << command;
            EXPECT_EQ(qvtest::FileExists(d.folder + "\\" + d.archive), c.besideItems);
        }
        CloseWith(window, "OK");
        // OK stores the folder the window shows, which the drops left unchanged, and a fresh start
        // followed by Cancel keeps it.
        EXPECT_EQ(ReadString(kFilePackKey, "DestArcDir"), std::optional<std::string>(c.folder));
        window = Open();
        ASSERT_NE(window, nullptr);
        CloseWith(window, "キャンセル");
        EXPECT_EQ(ReadString(kFilePackKey, "DestArcDir"), std::optional<std::string>(c.folder));
    }
}

TEST_F(Settings, ADropThatMakesNothingIsToldOnce) {
    AddStandins({"UNLHA32.DLL"});
    // Code 46 packs .tgz, for which no library is present.
    SetDword(kFilePackKey, "PackFileExp", 46);   // no TAR32.DLL beside the program
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(robot::DropFiles(window, {Source("a.txt")}));
    HWND question = WaitWindow(kNameWindowCaption);
    ASSERT_NE(question, nullptr);
    Press(question, "OK");
    HWND box = WaitBox("QuorvanBrisk");
    ASSERT_NE(box, nullptr);
    // The box names the full archive path that could not be made.
    EXPECT_EQ(robot::MessageBoxText(box), "アーカイブ " + Out() + "\\a.tgz を作成できませんでした。\n"
                                          "必要なDLLが導入されているかを確かめてください。");
    ASSERT_TRUE(robot::AnswerMessageBox(box, IDOK));
    ASSERT_TRUE(robot::WaitWindowGone(box, 10000));
    CloseWith(window, "キャンセル");
}

// A drop packs with the window's own state as the user left it, unsaved: the stored code and
// options, which the archive-name window loaded at its creation, are not the ones taken.
TEST_F(Settings, ADropPacksWithTheUnsavedState) {
    AddStandins({"UNLHA32.DLL", "ZIP32J.DLL", "ZIP32.DLL"});
    // Stored code 7 must not be used: the window's unsaved ZIP at level 9 with DOS names is what
    // the drop takes.
    SetDword(kFilePackKey, "PackFileExp", 7);
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    Press(window, ".zip");
    ASSERT_TRUE(Eventually([&] { return Level(window) == "ZIP Level6"; }));
    const robot::Control bar = Bar(window);
    ASSERT_TRUE(robot::MoveTrackBar(bar.hwnd, 9));
    ASSERT_TRUE(Eventually([&] { return Level(window) == "ZIP Level9"; }));
    Press(window, "DOSの名前で圧縮( .lzh/.zip/.cab )");
    ASSERT_TRUE(Eventually(
        [&] { return ControlByText(window, "DOSの名前で圧縮( .lzh/.zip/.cab )").checked == robot::Check::Checked; }));
    // The snapshot is taken after the window changes, so any write made by the drop would show.
    const std::string before = DumpTree(kRootKey);

    ASSERT_TRUE(robot::DropFiles(window, {Source("a.txt")}));
    HWND question = WaitWindow(kNameWindowCaption);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(ControlAfter(question, "a").text, "( .zip )");
    Press(question, "OK");
    ASSERT_TRUE(Eventually([&] { return !Calls("ZIP32J.DLL", "Zip").empty(); }));
    ASSERT_TRUE(robot::Settle(window));
    EXPECT_EQ(Calls("ZIP32J.DLL", "Zip")[0].arg(1), "\"" + Out() + "\\a.zip\" \"" + Src() + "\\\"  \"a.txt\"  -r -S  -k -9");
    // UNLHA32.DLL is never called, so the stored code was ignored.
    EXPECT_TRUE(Calls("UNLHA32.DLL", "Unlha").empty());
    EXPECT_EQ(DumpTree(kRootKey), before);   // the drop saves nothing
    CloseWith(window, "キャンセル");
}

// The archive-name window's OK in drop mode keeps its place, when the user keeps window
// places at all.
TEST_F(Settings, TheNameQuestionsPlaceIsKeptWithWindowPosition) {
    AddStandins({"UNLHA32.DLL"});
    for (bool keepPlaces : {true, false}) {
        SCOPED_TRACE(keepPlaces ? "WindowPosition" : "no WindowPosition");
        // Both values are removed each pass, so a value found afterwards was written in that pass.
        RegDeleteKeyValueA(HKEY_CURRENT_USER, kRootKey, "PositionX2");
        RegDeleteKeyValueA(HKEY_CURRENT_USER, kRootKey, "PositionY2");
        if (keepPlaces)
            SetDword(kRootKey, "WindowPosition", 1);
        else
            RegDeleteKeyValueA(HKEY_CURRENT_USER, kRootKey, "WindowPosition");
        HWND window = Open();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(robot::DropFiles(window, {Source("a.txt")}));
        HWND question = WaitWindow(kNameWindowCaption);
        ASSERT_NE(question, nullptr);
        // The question is moved to 140,170 before OK, and its place is stored only when
        // WindowPosition is set.
        ASSERT_TRUE(SetWindowPos(question, nullptr, 140, 170, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
        Press(question, "OK");
        ASSERT_TRUE(Eventually([&] { return !IsWindowVisible(question); }));
        CloseWith(window, "キャンセル");
        EXPECT_EQ(ReadDword(kRootKey, "PositionX2"), keepPlaces ? std::optional<DWORD>(140) : std::nullopt);
        EXPECT_EQ(ReadDword(kRootKey, "PositionY2"), keepPlaces ? std::optional<DWORD>(170) : std::nullopt);
    }
}

// The one-time notice belongs to starts with paths: a start without them, and its drops,
// never show it and never mark it shown.
TEST_F(Settings, DropModeShowsNoNotice) {
    AddStandins({"UNLHA32.DLL"});
    // The shown-marker is removed first, so writing it would be seen.
    RegDeleteKeyValueA(HKEY_CURRENT_USER, kFilePackKey, "ChkSendToWarning");
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(robot::DropFiles(window, {Source("a.txt")}));
    HWND question = WaitWindow(kNameWindowCaption);
    ASSERT_NE(question, nullptr);
    Press(question, "OK");
    ASSERT_TRUE(Eventually([&] { return s_.Exists("out\\a.lzh"); }));
    ASSERT_TRUE(robot::Settle(window));   // the drop's handler has ended without a notice
    EXPECT_EQ(robot::FindTopWindow({"ファイルを圧縮するときの注意 - Quorvan Brisk", "#32770", process_->pid()}), nullptr);
    CloseWith(window, "キャンセル");
    // The drop leaves the marker unwritten.
    EXPECT_FALSE(ReadDword(kFilePackKey, "ChkSendToWarning").has_value());
}

// Without the Desktop value of the Shell Folders key the window and its Desktop button take
// the shell's Desktop, not the root of the drive.
TEST_F(Settings, WithoutTheDesktopValueTheShellsDesktopIsTaken) {
    AddStandins({"UNLHA32.DLL"});
    // Asked first: asking the shell writes the value again.
    const std::string shellDesktop = ShellDesktop();
    ASSERT_FALSE(shellDesktop.empty());
    // The Desktop value is held before it is deleted, for the length of the test.
    qvtest::ValueGuard desktop(HKEY_CURRENT_USER, kShellFoldersKey, "Desktop");
    ASSERT_TRUE(qvtest::DeleteRegValue(HKEY_CURRENT_USER, kShellFoldersKey, "Desktop"));
    // With DestArcDir gone, the window takes its default folder at start and writes it before OK.
    RegDeleteKeyValueA(HKEY_CURRENT_USER, kFilePackKey, "DestArcDir");
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(ReadString(kFilePackKey, "DestArcDir"), std::optional<std::string>(shellDesktop));
    // Pressing &T and then &D leaves &D pressed. No box shows, so the Desktop folder was found.
    Press(window, "&T");
    ASSERT_TRUE(Eventually([&] { return !ControlByText(window, "&T").enabled; }));
    Press(window, "&D");
    ASSERT_TRUE(Eventually([&] { return !ControlByText(window, "&D").enabled; }));
    EXPECT_EQ(robot::FindTopWindow({"", "#32770", process_->pid()}), nullptr);
    CloseWith(window, "OK");
    EXPECT_EQ(ReadString(kFilePackKey, "DestArcDir"), std::optional<std::string>(shellDesktop));
}

class Help : public Settings {
protected:
    // The program lies in app\ so that the read-me can lie in the folder above it.
    HWND OpenInApp() {
        // The program, one library and the two recording programs are copied into app.
        EXPECT_TRUE(s_.MakeDir("app"));
        EXPECT_TRUE(CopyFileA((s_ / "TENBRISK.EXE").c_str(), (s_ / "app\\TENBRISK.EXE").c_str(), FALSE));
        EXPECT_TRUE(CopyFileA((qvtest::StandinDir() + "\\UNLHA32.DLL").c_str(), (s_ / "app\\UNLHA32.DLL").c_str(),
                              FALSE));
        for (const char* recorder : {"winhlp32.exe", "notepad.exe"})
            EXPECT_TRUE(CopyFileA((qvtest::StandinDir() + "\\" + recorder).c_str(), (s_ / "app\\" + recorder).c_str(),
                                  FALSE));
        // The working folder is the one holding app, so the current folder differs from the
        // program's folder.
        process_ = std::make_unique<qvtest::Process>("\"" + s_ / "app\\TENBRISK.EXE" + "\"", s_.path());
        return WaitWindow(kSettingsCaption);
    }
    // Collects the first argument of every "run" line recorded for one program in the journal
    // under app.
    std::vector<std::string> Runs(const std::string& recorder) {
        std::vector<std::string> runs;
        for (const qvtest::JournalLine& line : qvtest::ReadJournal(s_ / "app"))
            if (line.dll() == recorder && line.call() == "run") runs.push_back(line.arg(0));
        return runs;
    }
};

TEST_F(Help, OpensTheHelpFileWithTheHelpViewer) {
    // A help file beside the program takes precedence over the read-me above it.
    ASSERT_TRUE(s_.Write("app\\TENBRISK.HLP", "help"));
    ASSERT_TRUE(s_.Write("ReadMe.txt", "read me"));
    HWND window = OpenInApp();
    ASSERT_NE(window, nullptr);
    Press(window, "?");
    ASSERT_TRUE(Eventually([&] { return !Runs("winhlp32.exe").empty(); }));
    EXPECT_EQ(Runs("winhlp32.exe")[0], "winhlp32 \"" + s_ / "app\\TENBRISK.HLP" + "\"");
    // After a successful open the button stays enabled.
    EXPECT_TRUE(ControlByText(window, "?").enabled);
    CloseWith(window, "キャンセル");
}

// A text editor planted in the current folder (the items' folder of a Send To) is never the
// one started.
TEST_F(Help, WithoutItOpensTheReadMeInTheTextEditor) {
    ASSERT_TRUE(s_.Write("ReadMe.txt", "read me"));
    // A recording notepad is put in the current folder. Its journal must stay empty, because the
    // copy in app is the one started.
    ASSERT_TRUE(s_.AddStandin("notepad.exe"));
    HWND window = OpenInApp();
    ASSERT_NE(window, nullptr);
    Press(window, "?");
    ASSERT_TRUE(Eventually([&] { return !Runs("notepad.exe").empty(); }));
    // The read-me path is built as app plus "..", not normalised.
    EXPECT_EQ(Runs("notepad.exe")[0], "notepad \"" + s_ / "app\\..\\ReadMe.txt" + "\"");
    EXPECT_TRUE(Runs("winhlp32.exe").empty());
    EXPECT_TRUE(s_.Journal().empty());
    CloseWith(window, "キャンセル");
}

// A text editor started by bare name that lies only in the current folder (none beside the
// program) is not the one started: the search goes on to the PATH, where its other copy lies.
TEST_F(Help, ATextEditorOnlyInTheCurrentFolderIsNeverStarted) {
    ASSERT_TRUE(s_.Write("ReadMe.txt", "read me"));
    // The editor is named bare. Copies lie in the current folder and in a path folder, and the
    // path folder is put on PATH for the test.
    SetString(kRootKey, "TextEditorProg", "qvplanted");
    ASSERT_TRUE(s_.CopyIn(qvtest::StandinDir() + "\\recorder.exe", "qvplanted.exe"));
    ASSERT_TRUE(s_.MakeDir("path"));
    ASSERT_TRUE(s_.CopyIn(qvtest::StandinDir() + "\\recorder.exe", "path\\qvplanted.exe"));
    const qvtest::PathPrepended path(s_ / "path");
    HWND window = OpenInApp();
    ASSERT_NE(window, nullptr);
    Press(window, "?");
    ASSERT_TRUE(Eventually([&] { return !qvtest::ReadJournal(s_ / "path").empty(); }));
    const auto runs = qvtest::ReadJournal(s_ / "path");
    // Exactly one run is recorded, by the PATH copy, and none by the copy in the current folder.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].arg(0), "qvplanted \"" + s_ / "app\\..\\ReadMe.txt" + "\"");
    EXPECT_TRUE(s_.Journal().empty());
    CloseWith(window, "キャンセル");
}

TEST_F(Help, WithNeitherTheButtonIsDisabled) {
    HWND window = OpenInApp();
    ASSERT_NE(window, nullptr);
    Press(window, "?");
    // With neither file present, a box comes and the button is then disabled.
    HWND box = WaitBox("Quorvanのオンラインマニュアルが見つかりません");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(robot::MessageBoxText(box),
              "Velkor のオンラインマニュアル ReadMe.txt がQuorvan Briskの導入されているフォルダの中に見つかりませんでした。\n"
              "このヘルプボタンは一時的に無効化されます。");
    ASSERT_TRUE(robot::AnswerMessageBox(box, IDOK));
    ASSERT_TRUE(robot::WaitWindowGone(box, 10000));
    // Settle lets the handler finish before the button's state is read.
    ASSERT_TRUE(robot::Settle(window));
    EXPECT_FALSE(ControlByText(window, "?").enabled);
    CloseWith(window, "キャンセル");
}

}  // namespace
