// TENBRISK.EXE started with paths: the one-time notice, the archive-name window, the name
// check, one archive for all paths, Cancel, and the JACK split without a window.
#include "brisk_env.h"

using namespace brisktest;

namespace {

const char kNoticeCaption[] = "ファイルを圧縮するときの注意 - Quorvan Brisk";
const char kBadNameCaption[] = "出力先ファイルの名前指定にミスがあります - Quorvan Brisk";
// Compared whole against the box text for every refused name.
const char kBadNameText[] =
    "出力ファイルの名前に、ファイル名に使えない文字がありました。\n使えない文字は  \\ / : ; , * ? \" < > |  の11文字です。"
    "\n使えない文字を削除して再入力してください。";

// The archive-name window's parts; each stays a default Control when Describe cannot find it.
struct NameWindow {
    HWND window = nullptr;
    robot::Control folder, name, extension;
};

// The window must hold exactly two Edit controls, folder first and name second. The extension is
// the control after the one whose text equals the name, so it depends on the name as shown when
// Describe runs.
NameWindow Describe(HWND window) {
    NameWindow w{window, {}, {}, {}};
    const auto edits = ControlsOfClass(window, "Edit");
    if (edits.size() == 2) {
        w.folder = edits[0];
        w.name = edits[1];
    }
    w.extension = ControlAfter(window, w.name.text);
    return w;
}

class CommandLine : public BriskTest {
protected:
    // ZIP archives need both files; with ZIP32J.DLL alone the stored ZIP options are not taken, as
    // StoredZipOptionsNeedTheirLibraries shows.
    void AddZip() { AddStandins({"ZIP32J.DLL", "ZIP32.DLL"}); }
    // Types the name and presses OK.
    void Accept(HWND window, const std::string& name) {
        // Describe runs again each time, so the name edit is looked up on the window as it is now.
        ASSERT_TRUE(robot::SetEditText(Describe(window).name.hwnd, name));
        ASSERT_TRUE(robot::ClickText(window, "OK"));
    }
};

TEST_F(CommandLine, PacksEveryPathIntoOneZipArchive) {
    AddZip();
    // PackFileExp 16 is the code the window shows as "( .zip )".
    SetDword(kFilePackKey, "PackFileExp", 16);
    const std::string a = Source("a.txt"), b = Source("b.txt");
    Start({a, b});
    HWND window = WaitWindow(kNameWindowCaption);
    ASSERT_NE(window, nullptr);
    const NameWindow shown = Describe(window);
    EXPECT_EQ(shown.folder.text, Out());
    EXPECT_FALSE(shown.folder.enabled);
    // The proposed name is the first item's name without its extension.
    EXPECT_EQ(shown.name.text, "a");
    EXPECT_EQ(shown.extension.text, "( .zip )");
    EXPECT_EQ(ClientSize(window).cx, 359);
    EXPECT_EQ(ClientSize(window).cy, 101);
    EXPECT_TRUE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST);

    Accept(window, "backup");
    EXPECT_EQ(Finish(), std::optional<DWORD>(0));
    const auto zips = Calls("ZIP32J.DLL", "Zip");
    ASSERT_EQ(zips.size(), 1u);
    // The library receives the archive path, the items' folder with a trailing backslash, then
    // each item quoted and relative to that folder, separated by two spaces, and finally "-r -S ".
    EXPECT_EQ(zips[0].arg(1), "\"" + Out() + "\\backup.zip\" \"" + Src() + "\\\"  \"a.txt\"  \"b.txt\"  -r -S ");
    const std::string zip = s_.Read("out\\backup.zip");
    // A ZIP file starts with the local header signature "PK\x03\x04".
    EXPECT_EQ(zip.substr(0, 4), "PK\x03\x04");
    EXPECT_NE(zip.find("a.txt"), std::string::npos);
    EXPECT_NE(zip.find("b.txt"), std::string::npos);
}

// Every path is made full before it is split: relative, drive-relative and '..' forms given
// from the items' folder pack the files they name there, as one folder's items; a name with a
// 0x5C second byte and names made of dots stay whole.
TEST_F(CommandLine, RelativePathsPackTheFilesTheyName) {
    AddZip();
    SetDword(kFilePackKey, "PackFileExp", 16);
    // PackSameDir 1 puts the archive in the items' folder, so the window shows Src() rather than
    // out\.
    SetDword(kFilePackKey, "PackSameDir", 1);
    for (const char* name : {"a.txt", "表.txt", "...txt", ".. .txt"}) Source(name);
    ASSERT_TRUE(s_.MakeDir("src\\sub"));
    // The program starts in Src(), so each of these forms resolves there.
    Start({"C:a.txt", "sub\\..\\表.txt", ".\\...txt", ".. .txt"}, Src());
    HWND window = WaitWindow(kNameWindowCaption);
    ASSERT_NE(window, nullptr);
    const NameWindow shown = Describe(window);
    EXPECT_EQ(shown.folder.text, Src());   // the first item's folder
    EXPECT_EQ(shown.name.text, "a");
    Accept(window, "backup");
    EXPECT_EQ(Finish(), std::optional<DWORD>(0));
    const auto zips = Calls("ZIP32J.DLL", "Zip");
    ASSERT_EQ(zips.size(), 1u);
    EXPECT_EQ(zips[0].arg(1), "\"" + Src() + "\\backup.zip\" \"" + Src() +
                                  "\\\"  \"a.txt\"  \"表.txt\"  \"...txt\"  \".. .txt\"  -r -S ");
    const std::string zip = s_.Read("src\\backup.zip");
    for (const char* name : {"a.txt", "表.txt", "...txt", ".. .txt"})
        EXPECT_NE(zip.find(std::string("\0") + name), std::string::npos) << name;
}

TEST_F(CommandLine, StoredZipOptionsNeedTheirLibraries) {
    // Each case gets its own folder because the libraries beside the program differ, while
    // DestArcDir still points at the fixture's out\.
    SetDword(kFilePackKey, "PackFileExp", 19);
    SetDword(kFilePackKey, "DosName", 1);
    SetDword(kFilePackKey, "ZipPw", 1);
    const struct {
        std::vector<std::string> libraries;
        const char* tail;
        DWORD storedPassword;
    } cases[] = {
        {{"ZIP32J.DLL", "ZIP32.DLL"}, "  -r -S  -k -e -9", 1},
        {{"ZIP32J.DLL", "IZIP32J.DLL"}, "  -r -S  -k -e -9", 1},
        {{"ZIP32J.DLL"}, "", 0},   // no partner library: the password is not read, and 0 is written
    };
    for (const auto& c : cases) {
        qvtest::Scratch folder("briskzip");
        for (const std::string& name : c.libraries) ASSERT_TRUE(folder.AddStandin(name));
        ASSERT_TRUE(folder.AddProgram("TENBRISK.EXE"));
        ASSERT_TRUE(folder.Write("a.txt", "a"));
        // Started directly rather than by Start, because the program lives in this case's folder,
        // not in s_.
        process_ = std::make_unique<qvtest::Process>("\"" + folder / "TENBRISK.EXE" + "\" \"" + folder / "a.txt" + "\"",
                                                     folder.path());
        HWND window = WaitWindow(kNameWindowCaption);
        ASSERT_NE(window, nullptr);
        // An empty tail marks the case without a partner library, which is only cancelled; ZipPw
        // is checked on both paths.
        if (*c.tail) {
            Accept(window, "backup");
            ASSERT_EQ(Finish(), std::optional<DWORD>(0));
            std::vector<std::string> zips;
            for (const qvtest::JournalLine& line : folder.Journal())
                if (line.call() == "Zip") zips.push_back(line.arg(1));
            ASSERT_EQ(zips.size(), 1u);
            EXPECT_EQ(zips[0], "\"" + Out() + "\\backup.zip\" \"" + folder.path() + "\\\"  \"a.txt\"" + c.tail);
        } else {
            ASSERT_TRUE(robot::ClickText(window, "Cancel"));
            ASSERT_EQ(Finish(), std::optional<DWORD>(0));
        }
        EXPECT_EQ(ReadDword(kFilePackKey, "ZipPw"), std::optional<DWORD>(c.storedPassword));
    }
}

TEST_F(CommandLine, TheSelfExtractorAsksItsTwoQuestions) {
    AddStandins({"UNLHA32.DLL"});
    // With MakeSFX 1 the window shows "( .exe )", while the library first makes an LZH.
    SetDword(kFilePackKey, "MakeSFX", 1);
    Start({Source("a.txt")});
    HWND window = WaitWindow(kNameWindowCaption);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Describe(window).extension.text, "( .exe )");
    Accept(window, "backup");
    const struct {
        const char* caption;
        int answer;
    } questions[] = {{"WinSFX32Mの日本語/英語の選択", IDYES}, {"WinSFX32Mの詳細設定", IDNO}};
    // Both boxes come in this order after OK, and each must close before the next is awaited.
    for (const auto& q : questions) {
        HWND box = WaitBox(q.caption);
        ASSERT_NE(box, nullptr) << q.caption;
        ASSERT_TRUE(robot::AnswerMessageBox(box, q.answer));
        ASSERT_TRUE(robot::WaitWindowGone(box, 10000));
    }
    EXPECT_EQ(Finish(), std::optional<DWORD>(0));
    const auto runs = Calls("UNLHA32.DLL", "Unlha");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].arg(1), "a \"" + Out() + "\\backup.lzh\" \"" + Src() + "\\\"  \"a.txt\"   -x1 -r2 -a1 ");
    EXPECT_EQ(runs[1].arg(1), "s \"" + Out() + "\\backup.lzh\" \"" + Out() + "\\\" -x1 -gw4");
    EXPECT_FALSE(s_.Exists("out\\backup.lzh"));   // converted, then removed
}

TEST_F(CommandLine, CabVolumesFromTheStoredSize) {
    AddStandins({"CAB32.DLL"});
    // Code 25 shows as "( .cab )", and the stored MultiVolume 1423 reaches the library as
    // "-v:1423".
    SetDword(kFilePackKey, "PackFileExp", 25);
    SetDword(kFilePackKey, "MultiVolume", 1423);
    Start({Source("a.txt")});
    HWND window = WaitWindow(kNameWindowCaption);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Describe(window).extension.text, "( .cab )");
    Accept(window, "backup");
    EXPECT_EQ(Finish(), std::optional<DWORD>(0));
    const auto runs = Calls("CAB32.DLL", "Cab");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].arg(1), "-a \"" + Out() + "\\backup.cab\" \"" + Src() + "\\\"  \"a.txt\"  -r  -v:1423  -ml:15");
}

TEST_F(CommandLine, ItemsOfAnotherFolderAreLeftOutWithANotice) {
    AddZip();
    SetDword(kFilePackKey, "PackFileExp", 16);
    ASSERT_TRUE(s_.Write("other\\c.txt", "c"));
    // c.txt lies in a folder other than the first item's, so it is left out, while b.txt after it
    // is still packed.
    Start({Source("a.txt"), s_ / "other\\c.txt", Source("b.txt")});
    HWND window = WaitWindow(kNameWindowCaption);
    ASSERT_NE(window, nullptr);
    Accept(window, "backup");
    // The notice comes after OK and is captioned with the program's name only.
    HWND notice = WaitBox("TENBRISK");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(robot::MessageBoxText(notice), "ひとつの書庫にまとめられるのは、同じフォルダにあるファイルとフォルダだけです。\n"
                                             "最初のものと別のフォルダにあるものは圧縮されません。");
    ASSERT_TRUE(robot::AnswerMessageBox(notice, IDOK));
    EXPECT_EQ(Finish(), std::optional<DWORD>(0));
    const auto zips = Calls("ZIP32J.DLL", "Zip");
    ASSERT_EQ(zips.size(), 1u);
    EXPECT_EQ(zips[0].arg(1), "\"" + Out() + "\\backup.zip\" \"" + Src() + "\\\"  \"a.txt\"  \"b.txt\"  -r -S ");
}

TEST_F(CommandLine, AnInvalidNameIsRefusedAndTheWindowStays) {
    AddZip();
    // Each bad name must give the same box and leave the window open, and no library command may
    // run before a good name.
    SetDword(kFilePackKey, "PackFileExp", 11);
    Start({Source("a.txt")});
    HWND window = WaitWindow(kNameWindowCaption);
    ASSERT_NE(window, nullptr);
    // A device name would swallow the archive; the console's names as well.
    for (const char* bad : {"a|b", "＠\\x", ":abc", "NUL.tar", "CONIN$", "conout$.zip "}) {
        Accept(window, bad);
        HWND box = WaitBox(kBadNameCaption);
        ASSERT_NE(box, nullptr) << bad;
        EXPECT_EQ(robot::MessageBoxText(box), kBadNameText);
        ASSERT_TRUE(robot::AnswerMessageBox(box, IDOK));
        ASSERT_TRUE(robot::WaitWindowGone(box, 10000));
        EXPECT_TRUE(IsWindowVisible(window)) << bad;
    }
    EXPECT_TRUE(CommandCalls().empty());
    Accept(window, "ソ");   // its second byte is 0x5C, no separator
    EXPECT_EQ(Finish(), std::optional<DWORD>(0));
    EXPECT_TRUE(s_.Exists("out\\ソ.zip"));
}

TEST_F(CommandLine, EmptyingTheNameDisablesOk) {
    // No library is added; the OK state depends only on the name edit.
    Start({Source("a.txt")});
    HWND window = WaitWindow(kNameWindowCaption);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(robot::SetEditText(Describe(window).name.hwnd, ""));
    // Eventually polls every 100 ms for about 10 s, because the button may follow the edit's
    // change with a delay.
    EXPECT_TRUE(Eventually([&] { return !ControlByText(window, "OK").enabled; }));
    ASSERT_TRUE(robot::SetEditText(Describe(window).name.hwnd, "x"));
    EXPECT_TRUE(Eventually([&] { return ControlByText(window, "OK").enabled; }));
    ASSERT_TRUE(robot::ClickText(window, "Cancel"));
    EXPECT_EQ(Finish(), std::optional<DWORD>(0));
}

TEST_F(CommandLine, CancelPacksNothingAndWritesNothing) {
    AddZip();
    SetDword(kFilePackKey, "PackFileExp", 16);
    const std::string a = Source("a.txt");
    // A first run writes the defaults of missing values; the second must change nothing.
    Start({a});
    // This first run is cancelled only so that the program writes its missing defaults; the
    // snapshot is taken after it.
    ASSERT_TRUE(robot::ClickText(WaitWindow(kNameWindowCaption), "Cancel"));
    ASSERT_EQ(Finish(), std::optional<DWORD>(0));
    const std::string before = DumpTree(kRootKey);

    Start({a});
    HWND window = WaitWindow(kNameWindowCaption);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(robot::ClickText(window, "Cancel"));
    EXPECT_EQ(Finish(), std::optional<DWORD>(0));
    // DumpTree covers every value and subkey below the root key, so any write on cancel changes
    // the text.
    EXPECT_EQ(DumpTree(kRootKey), before);
    EXPECT_TRUE(CommandCalls().empty());
    EXPECT_TRUE(qvtest::ListDir(Out()).empty());
}

TEST_F(CommandLine, FirstStartShowsTheNoticeOnce) {
    // Deleting ChkSendToWarning makes this start count as the first.
    RegDeleteKeyValueA(HKEY_CURRENT_USER, kFilePackKey, "ChkSendToWarning");
    const std::string a = Source("a.txt");
    Start({a});
    HWND notice = WaitBox(kNoticeCaption);
    ASSERT_NE(notice, nullptr);
    const std::string text = robot::MessageBoxText(notice);
    EXPECT_EQ(text.rfind("QuorvanBriskによる以下の圧縮操作は、", 0), 0u) << text;
    EXPECT_NE(text.find("\n\n　　・送るメニューにファイルを複数送ったとき\n　　・"), std::string::npos);
    EXPECT_NE(text.find("「送る」「ファイルをショートカット/実行ファイルにドロップした時」のみに表示します。"),
              std::string::npos);
    // FindTopWindow does not wait: the name window must not exist while the notice is up.
    EXPECT_EQ(robot::FindTopWindow({kNameWindowCaption, "QvForm", process_->pid()}), nullptr);   // the notice comes first
    ASSERT_TRUE(robot::AnswerMessageBox(notice, IDOK));
    HWND window = WaitWindow(kNameWindowCaption);
    ASSERT_NE(window, nullptr);
    // The value is already written by the time the name window shows.
    EXPECT_EQ(ReadDword(kFilePackKey, "ChkSendToWarning"), std::optional<DWORD>(1));
    ASSERT_TRUE(robot::ClickText(window, "Cancel"));
    ASSERT_EQ(Finish(), std::optional<DWORD>(0));

    // The name window is made after the notice would be: once it shows, no notice came.
    Start({a});
    window = WaitWindow(kNameWindowCaption);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(robot::FindTopWindow({kNoticeCaption, "#32770", process_->pid()}), nullptr);
    ASSERT_TRUE(robot::ClickText(window, "Cancel"));
    EXPECT_EQ(Finish(), std::optional<DWORD>(0));
}

TEST_F(CommandLine, JackCodeSplitsEveryPathWithoutAWindow) {
    AddStandins({"JACK32.DLL"});
    // Code 80 selects a split, so no name window appears and Finish alone waits for the end.
    s_.SetStandin("JACK32.DLL", "PieceSize", "4");
    SetDword(kFilePackKey, "PackFileExp", 80);
    const std::string c = Source("c.bin"), a = Source("a.bin"), b = Source("b.bin");
    Start({c, a, b});
    EXPECT_EQ(Finish(), std::optional<DWORD>(0));
    const auto splits = Calls("JACK32.DLL", "Jack");
    ASSERT_EQ(splits.size(), 3u);
    const std::string paths[] = {c, a, b};
    // One call per path, in the order given, so c comes before a, with each call naming the file
    // and out\.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(splits[i].arg(1), "-r  \"" + paths[i] + "\" \"" + Out() + "\"");
    EXPECT_FALSE(qvtest::ListDir(Out()).empty());
}

TEST_F(CommandLine, AJackSplitWithoutItsLibraryIsToldOnce) {
    SetDword(kFilePackKey, "PackFileExp", 80);
    // Two files but a single box: the missing library is told once per run, and no name window is
    // made.
    Start({Source("a.bin"), Source("b.bin")});
    HWND box = WaitBox("QuorvanBrisk");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(robot::MessageBoxText(box), "ファイルを分割できませんでした。\n必要なDLLが導入されているかを確かめてください。");
    ASSERT_TRUE(robot::AnswerMessageBox(box, IDOK));
    EXPECT_EQ(Finish(), std::optional<DWORD>(0));
    EXPECT_EQ(robot::FindTopWindow({kNameWindowCaption, "QvForm", process_->pid()}), nullptr);
}

// A library that is there but refuses a split: the box names each file and the library's
// result, and the program still ends with 0.
TEST_F(CommandLine, ASplitTheLibraryRefusesIsTold) {
    AddStandins({"JACK32.DLL"});
    SetDword(kFilePackKey, "PackFileExp", 80);
    const std::string a = Source("a.bin"), gone = Src() + "\\gone.bin";
    // The missing file's case gets the library's own code 0x8031 with no Result set. The second
    // case sets Result to 32787, which is 0x8013 (32768 + 19), the code its box shows; the setting
    // stays in the scratch folder for later starts.
    const struct {
        const char* title;
        const char* result;   // the library's command result, "" for its own
        std::vector<std::string> args;
        std::string text;
    } cases[] = {
        {"a file that is not there", "", {gone, a},
         "ファイル " + gone + " を分割できませんでした。   (エラー 0x8031)"},
        {"library error", "32787", {a}, "ファイル " + a + " を分割できませんでした。   (エラー 0x8013)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // The journal is cleared so each case counts only its own calls. The library is called
        // once per argument, even after the first one fails.
        s_.ClearJournal();
        if (*c.result) s_.SetStandin("JACK32.DLL", "Result", c.result);
        Start(c.args);
        HWND box = WaitBox("QuorvanBrisk");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(robot::MessageBoxText(box), c.text);
        ASSERT_TRUE(robot::AnswerMessageBox(box, IDOK));
        EXPECT_EQ(Finish(), std::optional<DWORD>(0));
        EXPECT_EQ(Calls("JACK32.DLL", "Jack").size(), c.args.size());
    }
}

// The library is there and its command fails: the box says which command failed, and after a
// failed self-extractor conversion that the archive is there.
TEST_F(CommandLine, AFailedLibraryCommandIsToldWithWhatFailed) {
    const struct {
        const char* title;
        std::vector<std::string> libraries;
        DWORD code;
        bool selfExtractor;
        const char* key;
        const char* archive;
        const char* said;
        std::vector<std::string> files;   // what out\ holds afterwards
    } cases[] = {
        {"the archive", {"ZIP32J.DLL", "ZIP32.DLL"}, 16, false, "Result", "backup.zip",
         " を作成できませんでした。   (エラー 0x8013)", {}},
        {"the self-extractor", {"CAB32.DLL"}, 20, true, "Result.-f", "backup.cab",
         " を自己展開形式に変換できませんでした。   (エラー 0x8013)\nアーカイブはそのまま残してあります。",
         {"backup.cab"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Each case uses a folder of its own with the program, and DestArcDir is pointed at that
        // folder's out\.
        qvtest::Scratch folder("briskfail");
        for (const std::string& name : c.libraries) ASSERT_TRUE(folder.AddStandin(name));
        // 32787 is 0x8013, the code the box shows. The self-extractor case sets it under
        // Result.-f, so only the conversion fails and backup.cab stays in out\.
        folder.SetStandin(c.libraries[0], c.key, "32787");
        ASSERT_TRUE(folder.AddProgram("TENBRISK.EXE"));
        ASSERT_TRUE(folder.MakeDir("out"));
        ASSERT_TRUE(folder.Write("a.txt", "a"));
        SetString(kFilePackKey, "DestArcDir", folder / "out");
        SetDword(kFilePackKey, "PackFileExp", c.code);
        // The bool becomes the DWORD 0 or 1.
        SetDword(kFilePackKey, "MakeSFX", c.selfExtractor);
        process_ = std::make_unique<qvtest::Process>("\"" + folder / "TENBRISK.EXE" + "\" \"" + folder / "a.txt" + "\"",
                                                     folder.path());
        HWND window = WaitWindow(kNameWindowCaption);
        ASSERT_NE(window, nullptr);
        Accept(window, "backup");
        HWND box = WaitBox("QuorvanBrisk");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(robot::MessageBoxText(box), "アーカイブ " + folder / "out\\" + c.archive + c.said);
        ASSERT_TRUE(robot::AnswerMessageBox(box, IDOK));
        EXPECT_EQ(Finish(), std::optional<DWORD>(0));
        EXPECT_EQ(qvtest::ListDir(folder / "out"), c.files);
    }
}

// Without the Desktop value of the Shell Folders key the Desktop is the shell's, not the root
// of the drive.
TEST_F(CommandLine, WithoutTheDesktopValueTheShellsDesktopIsTaken) {
    // Asked first: asking the shell writes the value again.
    const std::string shellDesktop = ShellDesktop();
    ASSERT_FALSE(shellDesktop.empty());
    qvtest::ValueGuard desktop(HKEY_CURRENT_USER, kShellFoldersKey, "Desktop");
    ASSERT_TRUE(qvtest::DeleteRegValue(HKEY_CURRENT_USER, kShellFoldersKey, "Desktop"));
    // Without DestArcDir the program must pick the Desktop itself, and it writes that choice back,
    // as checked below.
    RegDeleteKeyValueA(HKEY_CURRENT_USER, kFilePackKey, "DestArcDir");
    Start({Source("a.txt")});
    HWND window = WaitWindow(kNameWindowCaption);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Describe(window).folder.text, shellDesktop);
    EXPECT_EQ(ReadString(kFilePackKey, "DestArcDir"), std::optional<std::string>(shellDesktop));
    ASSERT_TRUE(robot::ClickText(window, "Cancel"));
    EXPECT_EQ(Finish(), std::optional<DWORD>(0));
}

// The items' folder is the current one (as a Send To gives it): a JACK32.DLL planted there
// is never loaded, so with none beside the program the split is told to be impossible.
TEST_F(CommandLine, AJackLibraryPlantedInTheCurrentFolderIsNeverLoaded) {
    // The library sits only in src\, the folder the program is started in.
    ASSERT_TRUE(s_.CopyIn(qvtest::StandinDir() + "\\JACK32.DLL", "src\\JACK32.DLL"));
    SetDword(kFilePackKey, "PackFileExp", 80);
    Start({Source("a.bin")}, Src());
    HWND box = WaitBox("QuorvanBrisk");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(robot::MessageBoxText(box), "ファイルを分割できませんでした。\n必要なDLLが導入されているかを確かめてください。");
    ASSERT_TRUE(robot::AnswerMessageBox(box, IDOK));
    EXPECT_EQ(Finish(), std::optional<DWORD>(0));
    EXPECT_TRUE(qvtest::ReadJournal(Src()).empty());
}

TEST_F(CommandLine, ProposalFollowsTheStoredOptions) {
    SetDword(kFilePackKey, "PackSameDir", 1);
    SetDword(kFilePackKey, "MakeSFX", 1);
    // Code 20 with MakeSFX gives "( .exe )", and PackSameDir takes the first item's folder,
    // other\.
    SetDword(kFilePackKey, "PackFileExp", 20);
    SetDword(kRootKey, "WindowPosition", 1);
    SetDword(kRootKey, "PositionX2", 200);
    s_.MakeDir("other");
    s_.Write("other\\report.final.txt", "x");
    Start({s_ / "other\\report.final.txt", Source("a.txt")});
    HWND window = WaitWindow(kNameWindowCaption);
    ASSERT_NE(window, nullptr);
    const NameWindow shown = Describe(window);
    EXPECT_EQ(shown.folder.text, s_ / "other");
    // Only the last extension is dropped: "report.final.txt" becomes "report.final".
    EXPECT_EQ(shown.name.text, "report.final");
    EXPECT_EQ(shown.extension.text, "( .exe )");
    RECT r{};
    GetWindowRect(window, &r);
    EXPECT_EQ(r.left, 16);   // PositionY2 was missing: both are 16 and written
    EXPECT_EQ(r.top, 16);
    EXPECT_EQ(ReadDword(kRootKey, "PositionX2"), std::optional<DWORD>(16));
    EXPECT_EQ(ReadDword(kRootKey, "PositionY2"), std::optional<DWORD>(16));
    ASSERT_TRUE(robot::ClickText(window, "Cancel"));
    EXPECT_EQ(Finish(), std::optional<DWORD>(0));
}

TEST_F(CommandLine, StoredPositionPastTheScreenBecomes16) {
    SetDword(kRootKey, "WindowPosition", 1);
    // X2 5000 lies past the screen and falls back to 16, while Y2, ten pixels above the bottom
    // edge, is kept: each edge is checked alone.
    SetDword(kRootKey, "PositionX2", 5000);
    SetDword(kRootKey, "PositionY2", static_cast<DWORD>(GetSystemMetrics(SM_CYSCREEN) - 10));
    Start({Source("a.txt")});
    HWND window = WaitWindow(kNameWindowCaption);
    ASSERT_NE(window, nullptr);
    RECT r{};
    GetWindowRect(window, &r);
    EXPECT_EQ(r.left, 16);
    EXPECT_EQ(r.top, GetSystemMetrics(SM_CYSCREEN) - 10);
    ASSERT_TRUE(robot::ClickText(window, "Cancel"));
    EXPECT_EQ(Finish(), std::optional<DWORD>(0));
}

TEST_F(CommandLine, ARunThatMakesNothingIsToldOnce) {
    SetDword(kFilePackKey, "PackFileExp", 16);   // no ZIP library beside the program
    Start({Source("a.txt"), Source("b.txt")});
    HWND window = WaitWindow(kNameWindowCaption);
    ASSERT_NE(window, nullptr);
    Accept(window, "backup");
    HWND box = WaitBox("QuorvanBrisk");
    ASSERT_NE(box, nullptr);
    // The box names the archive that could not be made; two source files still give only one box.
    EXPECT_EQ(robot::MessageBoxText(box), "アーカイブ " + Out() + "\\backup.zip を作成できませんでした。\n"
                                          "必要なDLLが導入されているかを確かめてください。");
    ASSERT_TRUE(robot::AnswerMessageBox(box, IDOK));
    EXPECT_EQ(Finish(), std::optional<DWORD>(0));
}

// A value stored with the wrong type: the class library's error, then the window with every
// other value loaded; the bad value is replaced by its default at once, and the next start
// asks nothing.
TEST_F(CommandLine, AWronglyTypedValueIsToldAndReadAsItsDefault) {
    AddZip();
    struct Case {
        const char* key;
        const char* name;
        bool text;              // stored as a text, else as a number
        const char* extension;  // what the window shows for the code in force
        std::optional<DWORD> after;
    };
    // PackFileExp stored as text falls back to its default 5, shown as "( .lzh )" instead of the
    // preset 16's "( .zip )". An after of nullopt expects no number to remain.
    const Case cases[] = {
        {kRootKey, "PositionX2", true, "( .zip )", 16},
        {kFilePackKey, "PackFileExp", true, "( .lzh )", 5},
        {kFilePackKey, "OpenArcFolder", true, "( .zip )", 0},
        {kFilePackKey, "MultiVolume", true, "( .zip )", 0},
        {kRootKey, "OpenFolderProg", false, "( .zip )", std::nullopt},
    };
    const std::string a = Source("a.txt");
    for (const Case& c : cases) {
        // The whole tree goes, fixture presets included, so the presets are written again before
        // each start.
        RegDeleteTreeA(HKEY_CURRENT_USER, kRootKey);
        SetString(kFilePackKey, "DestArcDir", Out());
        SetDword(kFilePackKey, "ChkSendToWarning", 1);
        SetDword(kFilePackKey, "PackFileExp", 16);
        SetDword(kRootKey, "WindowPosition", 1);
        SetDword(kRootKey, "PositionX2", 40);
        SetDword(kRootKey, "PositionY2", 40);
        if (c.text) SetString(c.key, c.name, "1");
        else SetDword(c.key, c.name, 1);

        Start({a});
        HWND box = WaitBox("QuorvanBrisk");
        ASSERT_NE(box, nullptr) << c.name;
        EXPECT_EQ(robot::MessageBoxText(box), std::string("値 '") + c.name + "' のデータ型が正しくありません.");
        ASSERT_TRUE(robot::AnswerMessageBox(box, IDOK));
        HWND window = WaitWindow(kNameWindowCaption);
        ASSERT_NE(window, nullptr) << c.name;
        const NameWindow shown = Describe(window);
        EXPECT_EQ(shown.folder.text, Out()) << c.name;
        EXPECT_EQ(shown.name.text, "a") << c.name;
        EXPECT_EQ(shown.extension.text, c.extension) << c.name;
        EXPECT_EQ(ReadDword(c.key, c.name), c.after) << c.name;
        // No case may leave the value stored as text.
        EXPECT_EQ(ReadString(c.key, c.name), std::nullopt) << c.name;
        ASSERT_TRUE(robot::ClickText(window, "Cancel"));
        ASSERT_EQ(Finish(), std::optional<DWORD>(0));

        Start({a});   // the next start is a normal one
        window = WaitWindow(kNameWindowCaption);
        ASSERT_NE(window, nullptr) << c.name;
        // A second start must show no dialog-class window at all, so the replaced value is read
        // without a box.
        EXPECT_EQ(robot::FindTopWindow({"", "#32770", process_->pid()}), nullptr) << c.name;
        ASSERT_TRUE(robot::ClickText(window, "Cancel"));
        ASSERT_EQ(Finish(), std::optional<DWORD>(0));
    }
}

// Only a value that the archive-name window reads is checked for its type. A JACK split goes
// on past one it does not read (the settings window's values, a position without
// WindowPosition or without its other edge, ZipPw while no ZIP library loads): not told, and
// kept or written as the window writes it; a read one is told and the name is asked first.
TEST_F(CommandLine, OnlyAValueTheWindowReadsHoldsUpTheSplit) {
    AddStandins({"JACK32.DLL"});
    struct Case {
        const char* key;
        const char* name;
        bool text;                     // stored as the text "1", else as the number 1
        std::vector<const char*> besides;   // numbers of the root key stored beside it
        bool told;
        std::optional<DWORD> number;   // afterwards: the number, or else
        std::optional<std::string> kept;   // the text as it was
    };
    // The first six values are not read by the window and the split goes on; the last two are
    // read, told, and rewritten as numbers.
    const Case cases[] = {
        {kRootKey, "TextEditorProg", false, {}, false, 1, std::nullopt},
        {kRootKey, "PositionX", true, {}, false, std::nullopt, "1"},
        {kRootKey, "PositionY", true, {"WindowPosition", "PositionX"}, false, std::nullopt, "1"},
        {kRootKey, "PositionX2", true, {"PositionY2"}, false, std::nullopt, "1"},
        {kRootKey, "PositionY2", true, {"WindowPosition"}, false, 16, std::nullopt},
        {kFilePackKey, "ZipPw", true, {}, false, 0, std::nullopt},
        {kRootKey, "PositionX2", true, {"WindowPosition", "PositionY2"}, true, 16, std::nullopt},
        {kFilePackKey, "MultiVolume", true, {}, true, 0, std::nullopt},
    };
    const std::string a = Source("a.bin");
    for (const Case& c : cases) {
        // Labels every failure with the value's name and whether it is read.
        const std::string what = std::string(c.name) + (c.told ? ", read" : ", not read");
        RegDeleteTreeA(HKEY_CURRENT_USER, kRootKey);
        SetString(kFilePackKey, "DestArcDir", Out());
        SetDword(kFilePackKey, "ChkSendToWarning", 1);
        SetDword(kFilePackKey, "PackFileExp", 80);
        for (const char* name : c.besides) SetDword(kRootKey, name, 1);
        if (c.text) SetString(c.key, c.name, "1");
        else SetDword(c.key, c.name, 1);
        s_.ClearJournal();

        Start({a});
        // The end of the run, or the first box of the program.
        HWND box = nullptr;
        // Fails only when neither a box nor the program's end comes within about 10 s.
        ASSERT_TRUE(Eventually([&] {
            box = robot::FindTopWindow({"", "#32770", process_->pid()});
            return box || process_->Wait(0);
        })) << what;
        if (c.told) {
            ASSERT_NE(box, nullptr) << what;
            EXPECT_EQ(robot::MessageBoxText(box), std::string("値 '") + c.name + "' のデータ型が正しくありません.");
            ASSERT_TRUE(robot::AnswerMessageBox(box, IDOK));
            ASSERT_TRUE(robot::WaitWindowGone(box, 10000));
            HWND window = WaitWindow(kNameWindowCaption);
            ASSERT_NE(window, nullptr) << what;
            ASSERT_TRUE(robot::ClickText(window, "Cancel"));
        } else if (box) {
            // An unexpected box fails the case. The process is killed and the next case starts,
            // skipping Finish and the registry checks for this one.
            ADD_FAILURE() << what << ": " << robot::MessageBoxText(box);
            process_->Kill();
            continue;
        }
        ASSERT_EQ(Finish(), std::optional<DWORD>(0)) << what;
        // A told case is cancelled at the name window, so no split runs; otherwise exactly one
        // split runs.
        EXPECT_EQ(Calls("JACK32.DLL", "Jack").size(), c.told ? 0u : 1u) << what;
        EXPECT_EQ(ReadDword(c.key, c.name), c.number) << what;
        EXPECT_EQ(ReadString(c.key, c.name), c.kept) << what;
    }
}

// With the JACK code stored, a bad value shows the window instead of splitting at once.
TEST_F(CommandLine, AWronglyTypedValueAsksBeforeAJackSplit) {
    AddStandins({"JACK32.DLL"});
    SetDword(kFilePackKey, "PackFileExp", 80);
    // DosName is stored as the text "0", a value the window reads.
    SetString(kFilePackKey, "DosName", "0");
    Start({Source("a.bin")});
    HWND box = WaitBox("QuorvanBrisk");
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(robot::AnswerMessageBox(box, IDOK));
    HWND window = WaitWindow(kNameWindowCaption);
    ASSERT_NE(window, nullptr);
    // The split has not run by the time the box is answered, and it still has not after Cancel
    // below.
    EXPECT_TRUE(Calls("JACK32.DLL", "Jack").empty());
    ASSERT_TRUE(robot::ClickText(window, "Cancel"));
    EXPECT_EQ(Finish(), std::optional<DWORD>(0));
    EXPECT_TRUE(Calls("JACK32.DLL", "Jack").empty());
    // The text is replaced by the number 0.
    EXPECT_EQ(ReadDword(kFilePackKey, "DosName"), std::optional<DWORD>(0));
}

}  // namespace
