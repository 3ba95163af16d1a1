// QUORVAN.EXE started with arguments: it processes them left to right through the
// libraries, offers the log and ends with 0 without a window of its own.
#include <gtest/gtest.h>

#include <algorithm>

#include "archive_files.h"
#include "quorvan_env.h"
#include "robot.h"

using namespace quorvantest;

namespace {

std::string Desktop()
{
    char path[MAX_PATH] = "";
    DWORD size = sizeof path;
    RegGetValueA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                 "Desktop", RRF_RT_REG_SZ, nullptr, path, &size);
    return path;
}

std::string Lzh(const std::string& archive, const std::string& dest)
{
    return "UNLHA32.DLL|x -jc1 -jf0 -a1 \"" + archive + "\" \"" + dest + "\"";
}

class CommandLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.MakeDir("out"));
        ASSERT_TRUE(folder_.MakeDir("other"));
        for (const char* name : {"x.lzh", "y.lzh", "a.lzh", "b.lzh", "c.lzh", "d.lzh", "in\\a.lzh"})
            ASSERT_TRUE(folder_.Write(name, LzhArchive()));
        Store("Output", "DestDir", Text(folder_ / "out"));
    }

    // Runs and checks the end every command-line run must have.
    void RunAndExit(const std::string& arguments, const std::string& cwd = "")
    {
        const qvtest::RunResult run = folder_.Run(arguments, cwd);
        ASSERT_TRUE(run.finished) << arguments;
        EXPECT_EQ(run.exitCode, 0u) << arguments;
    }

    std::string At(const std::string& rel) const { return folder_ / rel; }

    QuorvanFolder folder_{{"UNLHA32.DLL"}};
};

TEST(FirstStart, OnlyASwitchProcessesNothingAndWritesTheDefaults)
{
    QuorvanFolder folder;
    const qvtest::RunResult run = folder.Run("-a-");
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_TRUE(folder.Commands().empty());

    auto output = Values("Output");
    EXPECT_EQ(output.erase("LogFileDate"), 1u);   // the run log's own stamp
    const std::map<std::string, StoredValue> expectedOutput = {
        {"Password", {REG_BINARY, ""}}, {"SamePlace", Dword(0)}, {"MakeDir", Dword(1)},
        {"FileNumCut", Dword(0)},       {"OpenFolder", Dword(1)}, {"DestDir", Text(Desktop())}};
    EXPECT_EQ(output, expectedOutput);
    const std::map<std::string, StoredValue> expectedPack = {
        {"FolderDrop", Dword(0)}, {"MultiVolume", Dword(0)}, {"OpenArcFolder", Dword(0)},
        {"PackFileExp", Dword(5)}, {"ZipPw", Dword(0)},      {"DosName", Dword(0)}};
    EXPECT_EQ(Values("FilePack"), expectedPack);
    const std::map<std::string, StoredValue> expectedText = {
        {"RunNotepad", Dword(1)}, {"CharCode", Dword(0)}, {"EnterCode", Dword(0)}};
    EXPECT_EQ(Values("TextConv"), expectedText);
    EXPECT_TRUE(KeyExists(""));
    EXPECT_TRUE(Values("").empty());
    EXPECT_FALSE(KeyExists("InstallRoot"));
}

TEST_F(CommandLine, SwitchesActOnTheArgumentsAfterThem)
{
    struct Case {
        std::string arguments;
        std::vector<std::string> commands;
    };
    const std::string out = At("out"), other = At("other");
    const std::string a = At("a.lzh"), b = At("b.lzh"), x = At("x.lzh"), y = At("y.lzh");
    const Case cases[] = {
        {x + " -a- " + y, {Lzh(At("x.lzh"), out + "\\x\\"), Lzh(At("y.lzh"), out + "\\")}},
        {"\"-d" + other + "\" " + a, {Lzh(At("a.lzh"), other + "\\a\\")}},
        {a + " \"-d" + other + "\" " + b, {Lzh(At("a.lzh"), out + "\\a\\"), Lzh(At("b.lzh"), other + "\\b\\")}},
        {"-d -dC: " + a, {Lzh(At("a.lzh"), out + "\\a\\")}},
        {"-d- " + At("in\\a.lzh"), {Lzh(At("in\\a.lzh"), At("in") + "\\a\\")}},
        {"-n -a -ax " + a, {Lzh(At("a.lzh"), out + "\\a\\")}},
    };
    for (const Case& c : cases) {
        folder_.ClearJournal();
        RunAndExit(c.arguments);
        EXPECT_EQ(folder_.Commands(), c.commands) << c.arguments;
    }
    // Nothing of a switch is stored.
    EXPECT_EQ(Values("Output").at("DestDir"), Text(out));
    EXPECT_EQ(Values("Output").at("MakeDir"), Dword(1));
}

// A -d folder of more than 259 bytes is never cut: the run logs it and the destination stays.
TEST_F(CommandLine, AnOverLongFolderSwitchIsRefusedAndTheDestinationStays)
{
    Store("", "NotShowErrLog", Dword(1));
    const std::string base = At("out") + "\\";
    const auto padded = [&base](size_t length, const std::string& tail) {
        return base + std::string(length - base.size() - tail.size(), 'x') + tail;
    };
    struct Case {
        const char* name;
        std::string folder;
        bool taken;
    };
    const Case cases[] = {
        {"ASCII one over", padded(260, ""), false},
        {"double-byte one over", padded(260, "a表表表"), false},
        {"double-byte at the limit", padded(259, "表表表"), true},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.folder.size(), c.taken ? 259u : 260u) << c.name;
        folder_.ClearJournal();
        ASSERT_TRUE(folder_.Write("QUORVLOG.TXT", ""));
        RunAndExit("\"-d" + c.folder + "\" " + At("a.lzh"));
        const std::string dest = c.taken ? c.folder + "\\a\\" : At("out") + "\\a\\";
        EXPECT_EQ(folder_.Commands(), std::vector<std::string>{Lzh(At("a.lzh"), dest)}) << c.name;
        const auto log = folder_.LogEntries();
        const bool logged = std::find(log.begin(), log.end(), "出力先が長すぎる　　: " + c.folder) != log.end();
        EXPECT_EQ(logged, !c.taken) << c.name;
    }
}

TEST_F(CommandLine, ADriveRootSwitchExtractsOntoThatDrive)
{
    ASSERT_TRUE(folder_.MakeDir("drive"));
    qvtest::FixedDrive drive(At("drive"));
    ASSERT_NE(drive.letter(), 0);
    Store("Output", "OpenFolder", Dword(0));
    RunAndExit("-d" + drive.root() + " " + At("a.lzh"));
    EXPECT_EQ(folder_.Commands(), std::vector<std::string>{Lzh(At("a.lzh"), drive.root() + "a\\")});
    EXPECT_EQ(qvtest::ReadFileBytes(At("drive\\a\\a.txt")), "hello");
}

TEST_F(CommandLine, OpenFolderNeedsThreeCharactersAfterTheSwitch)
{
    // The last archive's folder is opened in each run: every earlier one would come first.
    Store("Output", "OpenFolder", Dword(0));
    RunAndExit("-e " + At("a.lzh") + " -e1 " + At("b.lzh") + " -eon " + At("c.lzh") + " -eopen " + At("d.lzh"));
    EXPECT_EQ(folder_.Runs("explorer.exe", 1), std::vector<std::string>{"explorer \"" + At("out") + "\\d\\\""});

    folder_.ClearJournal();
    Store("Output", "OpenFolder", Dword(1));
    RunAndExit("-e- " + At("a.lzh") + " -eopen " + At("b.lzh"));
    EXPECT_EQ(folder_.Runs("explorer.exe", 1), std::vector<std::string>{"explorer \"" + At("out") + "\\b\\\""});
}

TEST_F(CommandLine, UpperCaseSwitchesArePaths)
{
    Store("", "NotShowErrLog", Text(""));
    RunAndExit("-A -D-");
    const auto log = folder_.LogEntries();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "読み込みエラー　　　: " + At("-A"));   // a path, made full like every other
    EXPECT_EQ(log[1], "読み込みエラー　　　: " + At("-D-"));
}

// Every path is made full before it is split: a relative, drive-relative or '..' form names
// the file it names in the current folder, and -d- puts the files beside it (a split of
// 'C:a.lzh' would give the folder 'C', of 'a.lzh' none at all). Names made of dots before
// their extension make no folder of their own, given full or not.
TEST_F(CommandLine, EveryPathIsMadeFullBeforeItIsSplit)
{
    ASSERT_TRUE(folder_.MakeDir("in\\sub"));
    ASSERT_TRUE(folder_.Write("in\\表\\ソ能.lzh", LzhArchive()));
    ASSERT_TRUE(folder_.Write("in\\...lzh", LzhArchive()));
    ASSERT_TRUE(folder_.Write("in\\.. .lzh", LzhArchive()));
    const std::string in = At("in");
    struct Case {
        std::string argument;
        std::string archive;
        std::string dest;
    };
    const Case cases[] = {
        {"C:a.lzh", in + "\\a.lzh", in + "\\a\\"},
        {"a.lzh", in + "\\a.lzh", in + "\\a\\"},
        {".\\a.lzh", in + "\\a.lzh", in + "\\a\\"},
        {"sub\\..\\a.lzh", in + "\\a.lzh", in + "\\a\\"},
        {"..\\x.lzh", At("x.lzh"), At("x\\")},
        {"表\\ソ能.lzh", in + "\\表\\ソ能.lzh", in + "\\表\\ソ能\\"},
        {"表\\..\\a.lzh", in + "\\a.lzh", in + "\\a\\"},
        {in + "\\sub\\..\\表\\ソ能.lzh", in + "\\表\\ソ能.lzh", in + "\\表\\ソ能\\"},
        {"...lzh", in + "\\...lzh", in + "\\"},
        {in + "\\...lzh", in + "\\...lzh", in + "\\"},
        {".. .lzh", in + "\\.. .lzh", in + "\\"},
        {in + "\\.. .lzh", in + "\\.. .lzh", in + "\\"},
    };
    for (const Case& c : cases) {
        folder_.ClearJournal();
        RunAndExit("-d- \"" + c.argument + "\"", in);
        EXPECT_EQ(folder_.Commands(), std::vector<std::string>{Lzh(c.archive, c.dest)}) << c.argument;
    }
    EXPECT_TRUE(qvtest::FileExists(in + "\\表\\ソ能\\a.txt"));
}

// The folder of -d is made full as well, once, for the paths after it; a relative one whose
// full path is longer than 259 bytes is refused like one given that long.
TEST_F(CommandLine, ARelativeFolderSwitchNamesItsPlaceInTheCurrentFolder)
{
    Store("", "NotShowErrLog", Dword(1));
    const std::string in = At("in");
    ASSERT_TRUE(folder_.MakeDir("in\\sub"));
    const std::pair<std::string, std::string> cases[] = {
        {"-d..\\other", At("other")},
        {"-dC:..\\other", At("other")},
        {"-dsub", in + "\\sub"},
        {"-d.\\sub\\..\\..\\other\\", At("other") + "\\"},   // its closing backslash stays
    };
    for (const auto& [argument, destDir] : cases) {
        folder_.ClearJournal();
        RunAndExit("\"" + argument + "\" a.lzh ..\\b.lzh", in);
        EXPECT_EQ(folder_.Commands(), (std::vector<std::string>{Lzh(in + "\\a.lzh", destDir + "\\a\\"),
                                                                Lzh(At("b.lzh"), destDir + "\\b\\")}))
            << argument;
    }
    const std::string tooLong(259 - in.size(), 'x');
    folder_.ClearJournal();
    ASSERT_TRUE(folder_.Write("QUORVLOG.TXT", ""));
    RunAndExit("-d" + tooLong + " a.lzh", in);
    EXPECT_EQ(folder_.Commands(), std::vector<std::string>{Lzh(in + "\\a.lzh", At("out") + "\\a\\")});
    const auto log = folder_.LogEntries();
    EXPECT_NE(std::find(log.begin(), log.end(), "出力先が長すぎる　　: " + tooLong), log.end());
}

// With the digits cut, a name of a device followed by digits keeps its digits: the folder or
// copy named after the device would open the device and lose what goes there.
TEST(DeviceNames, TheDigitRuleNeverCutsANameDownToADevice)
{
    QuorvanFolder folder({"UNZIP32.DLL", "UNKANJ.DLL"});
    ASSERT_TRUE(folder.MakeDir("out"));
    Store("Output", "DestDir", Text(folder / "out"));
    Store("Output", "OpenFolder", Dword(0));
    Store("", "NotShowErrLog", Dword(1));
    for (const char* name : {"CON1.zip", "nul 2.zip", "Aux 10.zip", "CONIN$3.zip"})
        ASSERT_TRUE(folder.Write(name, drosveltest::MakeZip({{"a.txt", name}})));
    for (const char* name : {"CON1.txt", "prn 2.txt", "conout$ 4.txt"}) ASSERT_TRUE(folder.Write(name, name));
    const qvtest::RunResult run = folder.Run("-n CON1.zip \"nul 2.zip\" \"Aux 10.zip\" CONIN$3.zip CON1.txt "
                                             "\"prn 2.txt\" \"conout$ 4.txt\"");
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0u);
    for (const char* name : {"CON1", "nul 2", "Aux 10", "CONIN$3"})
        EXPECT_EQ(folder.Read("out\\" + std::string(name) + "\\a.txt"), std::string(name) + ".zip") << name;
    for (const char* name : {"CON1", "prn 2", "conout$ 4"})
        EXPECT_EQ(folder.Read("out\\" + std::string(name) + ".sjis.txt"), std::string(name) + ".txt") << name;
    EXPECT_EQ(folder.LogEntries(), std::vector<std::string>{});   // nothing failed
}

// The log offer of a failing run.
TEST_F(CommandLine, OneFailingArgumentAsksAndYesOpensTheLog)
{
    qvtest::Process process(folder_.CommandLine("missing.lzh"), folder_.path());
    ASSERT_TRUE(process.started());
    // Until the question comes (after its pause), the run shows no window at all.
    const robot::WindowQuery question{"Quorvanのログファイルの表示", "#32770", process.pid()};
    HWND box = nullptr;
    for (int i = 0; i < 300 && !box; ++i) {
        for (HWND shown : robot::FindTopWindows({"", "", process.pid()})) {
            EXPECT_EQ(robot::ClassName(shown) + "|" + robot::Text(shown), "#32770|" + question.caption);
            box = shown;
        }
        if (!box) Sleep(100);
    }
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(robot::AnswerMessageBox(box, IDYES));
    DWORD exitCode = 1;
    ASSERT_TRUE(process.Wait(30000, &exitCode));
    EXPECT_EQ(exitCode, 0u);
    EXPECT_EQ(folder_.Runs("notepad.exe", 1), std::vector<std::string>{"notepad \"" + At("QUORVLOG.TXT") + "\""});
}

TEST_F(CommandLine, TwoArgumentsOpenTheLogAtOnceFromTheProgramFolderOnly)
{
    // The shell starts the program in the archive's folder; a notepad.exe planted there is
    // never the one that runs.
    ASSERT_TRUE(folder_.MakeDir("cwd"));
    ASSERT_TRUE(folder_.CopyIn(qvtest::StandinDir() + "\\notepad.exe", "cwd\\notepad.exe"));
    RunAndExit(At("missing.lzh") + " " + At("a.lzh"), At("cwd"));
    EXPECT_EQ(folder_.Runs("notepad.exe", 1), std::vector<std::string>{"notepad \"" + At("QUORVLOG.TXT") + "\""});
    EXPECT_TRUE(qvtest::ReadJournal(At("cwd")).empty());
}

// A text editor started by bare name that lies only in the current folder (none beside the
// program) is not the one started: the search goes on to the PATH, where its other copy lies.
TEST_F(CommandLine, ATextEditorOnlyInTheCurrentFolderIsNeverStarted)
{
    Store("", "TextEditorProg", Text("qvplanted"));
    ASSERT_TRUE(folder_.MakeDir("cwd"));
    ASSERT_TRUE(folder_.CopyIn(qvtest::StandinDir() + "\\recorder.exe", "cwd\\qvplanted.exe"));
    ASSERT_TRUE(folder_.MakeDir("path"));
    ASSERT_TRUE(folder_.CopyIn(qvtest::StandinDir() + "\\recorder.exe", "path\\qvplanted.exe"));
    const qvtest::PathPrepended path(At("path"));
    RunAndExit(At("missing.lzh") + " " + At("a.lzh"), At("cwd"));
    std::vector<qvtest::JournalLine> runs = qvtest::ReadJournal(At("path"));
    for (int i = 0; i < 100 && runs.empty(); ++i) {
        Sleep(100);
        runs = qvtest::ReadJournal(At("path"));
    }
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].arg(0), "qvplanted \"" + At("QUORVLOG.TXT") + "\"");
    EXPECT_TRUE(qvtest::ReadJournal(At("cwd")).empty());
}

// The shell makes the archive's folder current: libraries planted there are never loaded,
// not even by the content probe of a file that no extension names.
TEST(Planting, TheContentProbeLoadsNoLibraryFromTheCurrentFolder)
{
    QuorvanFolder folder;
    Store("", "NotShowErrLog", Dword(0));
    ASSERT_TRUE(folder.MakeDir("arc"));
    size_t planted = 0;
    for (const std::string& name : qvtest::ListDir(qvtest::StandinDir())) {
        if (name.size() < 4 || lstrcmpiA(name.substr(name.size() - 4).c_str(), ".DLL") != 0) continue;
        ASSERT_TRUE(folder.CopyIn(qvtest::StandinDir() + "\\" + name, "arc\\" + name)) << name;
        ++planted;
    }
    ASSERT_GE(planted, 7u);
    ASSERT_TRUE(folder.Write("arc\\unknown.dat", LzhArchive()));
    const qvtest::RunResult run = folder.Run("\"" + (folder / "arc\\unknown.dat") + "\"", folder / "arc");
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_EQ(folder.LogEntries().size(), 1u);   // the file was refused: no library took it
    EXPECT_TRUE(qvtest::ReadJournal(folder / "arc").empty());
}

TEST_F(CommandLine, AQuotedFolderEndingInABackslashIsCountedAsTheRunSplitsIt)
{
    // "-d<folder>\" <path>: two arguments for the run, so the log opens at once (a splitter
    // that took \" for an escaped quote would see one and ask instead).
    RunAndExit("\"-d" + At("other") + "\\\" " + At("missing.lzh"));
    EXPECT_EQ(folder_.Runs("notepad.exe", 1), std::vector<std::string>{"notepad \"" + At("QUORVLOG.TXT") + "\""});
}

TEST_F(CommandLine, NotShowErrLogShowsNothing)
{
    Store("", "NotShowErrLog", Dword(0));
    RunAndExit("missing.lzh");
    RunAndExit("missing.lzh a.lzh");
    // The next run that may open the log does; it is the only one.
    RegDeleteKeyValueA(HKEY_CURRENT_USER, kTree, "NotShowErrLog");
    RunAndExit("missing.lzh b.lzh");
    EXPECT_EQ(folder_.Runs("notepad.exe", 1).size(), 1u);
}

TEST_F(CommandLine, TwoConcurrentFailingStartsAskOnce)
{
    qvtest::Process first(folder_.CommandLine("missing.lzh"), folder_.path());
    qvtest::Process second(folder_.CommandLine("gone.lzh"), folder_.path());
    ASSERT_TRUE(first.started() && second.started());
    robot::WindowQuery anyBox{"Quorvanのログファイルの表示", "#32770", 0};
    HWND box = robot::WaitTopWindow(anyBox, 30000);
    ASSERT_NE(box, nullptr);
    DWORD boxPid = 0;
    GetWindowThreadProcessId(box, &boxPid);
    qvtest::Process& quiet = boxPid == first.pid() ? second : first;
    ASSERT_TRUE(quiet.Wait(30000));   // the other one ended without asking
    size_t boxes = 0;
    for (HWND w : robot::FindTopWindows(anyBox)) {
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        if (pid == first.pid() || pid == second.pid()) ++boxes;
    }
    EXPECT_EQ(boxes, 1u);
    ASSERT_TRUE(robot::AnswerMessageBox(box, IDNO));
    EXPECT_TRUE(first.Wait(30000));
    EXPECT_TRUE(second.Wait(30000));
}

// A failed SZDD expansion or text conversion is one counted error line naming the file, so
// the run offers the log (asking first after a run of one argument); the folder program is
// started after an expansion whatever its result. A success logs nothing of its own.
TEST(HandlerOutcomes, AFailureIsOneCountedLineAndTheLogIsOffered)
{
    const std::string fixtures = std::string("Z:") + QV_BINDEXT_FIXTURES + "\\";
    const std::string expanded = qvtest::ReadFileBytes(fixtures + "SETUP.EXE.expanded");
    ASSERT_FALSE(expanded.empty());
    const std::string info = "MS-Compressedで解凍 : {S}\\in\\SETUP.EX_";
    const std::string noTarget = "展開先を作成できない: {S}\\in\\SETUP.EX_";
    struct Case {
        const char* title;
        std::string arguments;        // "{S}" is the program's folder
        const char* blocker;          // a folder made in the place of the result, or nothing
        const char* unkanjResult;     // UNKANJ.DLL's command result; nothing: that of its real work
        std::vector<std::string> entries;
        bool asks;                    // the run asks before it opens the log
        std::vector<std::string> explorer, notepad;
        std::vector<std::string> out;   // what the destination holds afterwards
    };
    const Case cases[] = {
        {"expansion into a folder of the target's name", "\"{S}\\in\\SETUP.EX_\"", "out\\SETUP.EXE", nullptr,
         {info, noTarget}, true, {"explorer \"{S}\\out\\\""}, {"notepad \"{S}\\QUORVLOG.TXT\""}, {"SETUP.EXE"}},
        {"expansion into a -d folder that does not exist", "\"-d{S}\\nowhere\" \"{S}\\in\\SETUP.EX_\"",
         nullptr, nullptr, {info, noTarget}, false, {"explorer \"{S}\\nowhere\\\""},
         {"notepad \"{S}\\QUORVLOG.TXT\""}, {}},
        {"expansion that succeeds", "\"{S}\\in\\SETUP.EX_\"", nullptr, nullptr, {info}, false,
         {"explorer \"{S}\\out\\\""}, {}, {"SETUP.EXE"}},
        {"conversion that the library refuses", "\"{S}\\in\\memo.txt\"", nullptr, "0x8013",
         {"変換エラー　　　　　: {S}\\in\\memo.txt   (エラー 0x8013)"}, true, {},
         {"notepad \"{S}\\QUORVLOG.TXT\""}, {}},
        {"conversion that succeeds", "\"{S}\\in\\memo.txt\"", nullptr, nullptr, {}, false, {},
         {"notepad \"{S}\\out\\memo.sjis.txt\""}, {"memo.sjis.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        QuorvanFolder folder({"UNKANJ.DLL"});
        const auto at = [&folder](std::string text) {
            for (size_t i = text.find("{S}"); i != std::string::npos; i = text.find("{S}", i + 1))
                text.replace(i, 3, folder.path());
            return text;
        };
        const auto allAt = [&at](const std::vector<std::string>& texts) {
            std::vector<std::string> result;
            for (const std::string& text : texts) result.push_back(at(text));
            return result;
        };
        ASSERT_TRUE(folder.MakeDir("out"));
        ASSERT_TRUE(folder.MakeDir("in"));
        ASSERT_TRUE(folder.CopyIn(fixtures + "SETUP.EX_", "in\\SETUP.EX_"));
        ASSERT_TRUE(folder.Write("in\\memo.txt", "表ソ日本\r\n"));
        ASSERT_TRUE(!c.blocker || folder.MakeDir(c.blocker));
        ASSERT_TRUE(!c.unkanjResult || folder.SetStandin("UNKANJ.DLL", "Result", c.unkanjResult));
        Store("Output", "DestDir", Text(folder / "out"));
        Store("Output", "OpenFolder", Dword(1));

        qvtest::Process process(folder.CommandLine(at(c.arguments)), folder.path());
        ASSERT_TRUE(process.started());
        if (c.asks) {
            HWND box = robot::WaitTopWindow({"Quorvanのログファイルの表示", "#32770", process.pid()}, 30000);
            EXPECT_NE(box, nullptr) << "no question";
            if (box) {
                EXPECT_EQ(robot::MessageBoxText(box), "ファイルの処理が完全に成功しなかったみたいです。\n"
                                                      "過去数分間のログファイルを表示しますか？");
                EXPECT_TRUE(robot::AnswerMessageBox(box, IDYES));
            }
        }
        DWORD exitCode = 1;
        if (!process.Wait(60000, &exitCode)) {   // held by a question that no one answers
            process.Kill();
            FAIL() << "the run did not end by itself";
        }
        EXPECT_EQ(exitCode, 0u);
        EXPECT_EQ(folder.DatedLogEntries(), allAt(c.entries));
        EXPECT_EQ(folder.Runs("explorer.exe", c.explorer.size()), allAt(c.explorer));
        EXPECT_EQ(folder.Runs("notepad.exe", c.notepad.size()), allAt(c.notepad));
        EXPECT_EQ(qvtest::ListDir(folder / "out"), c.out);
        if (!c.blocker && qvtest::FileExists(folder / "out\\SETUP.EXE")) {
            EXPECT_EQ(folder.Read("out\\SETUP.EXE"), expanded);
        }
    }
}

TEST_F(CommandLine, AWronglyTypedValueShowsTheErrorAndTheDialogInstead)
{
    Store("FilePack", "PackFileExp", Text("5"));
    qvtest::Process process(folder_.CommandLine("a.lzh"), folder_.path());
    HWND box = robot::WaitTopWindow({"", "#32770", process.pid()}, 30000);
    ASSERT_NE(box, nullptr);
    EXPECT_NE(robot::MessageBoxText(box).find("PackFileExp"), std::string::npos) << robot::MessageBoxText(box);
    ASSERT_TRUE(robot::AnswerMessageBox(box, IDOK));
    HWND dialog = robot::WaitTopWindow({"Quorvan Ver.0.7.0", "", process.pid()}, 30000);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(robot::ClickText(dialog, "キャンセル"));
    DWORD exitCode = 1;
    ASSERT_TRUE(process.Wait(30000, &exitCode));
    EXPECT_EQ(exitCode, 0u);
    EXPECT_TRUE(folder_.Commands().empty());
}

TEST(UpdateRecord, EveryStartLeavesItWhenTheCheckerIsThere)
{
    qvtest::RegistryGuard upcheck("Software\\Upcheck");
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Upcheck", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
    QuorvanFolder folder;
    const qvtest::RunResult run = folder.Run("-a-");
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_EQ(qvtest::RegString(HKEY_CURRENT_USER, "Software\\Upcheck\\quorvan@example.com\\Quorvan", "FilePath"),
              folder / "QUORVAN.EXE");
}

TEST(ManyArchives, OneStartExtractsAHundredRealZipsAndOpensEachFolder)
{
    QuorvanFolder folder({"UNZIP32.DLL"});
    ASSERT_TRUE(folder.MakeDir("out"));
    Store("Output", "DestDir", Text(folder / "out"));
    std::string arguments;
    for (int i = 0; i < 100; ++i) {
        const std::string name = "z" + std::to_string(i) + ".zip";
        ASSERT_TRUE(folder.Write(name, drosveltest::MakeZip({{"a.txt", "alpha"}, {"sub/b.txt", std::to_string(i)}})));
        arguments += " \"" + (folder / name) + "\"";
    }
    const qvtest::RunResult run = folder.Run(arguments);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0u);
    const auto commands = folder.Commands();
    ASSERT_EQ(commands.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        const std::string dest = folder / ("out\\z" + std::to_string(i));
        EXPECT_EQ(commands[i], "UNZIP32.DLL|-o \"" + (folder / ("z" + std::to_string(i) + ".zip")) + "\" \"" + dest +
                                   "\\\"");
        EXPECT_EQ(qvtest::ReadFileBytes(dest + "\\a.txt"), "alpha");
        EXPECT_EQ(qvtest::ReadFileBytes(dest + "\\sub\\b.txt"), std::to_string(i));
    }
    EXPECT_EQ(folder.Runs("explorer.exe", 100).size(), 100u);
    for (const std::string& entry : folder.LogEntries())
        EXPECT_EQ(entry.find("がない"), std::string::npos) << entry;
    EXPECT_EQ(folder.Read("QUORVLOG.TXT").find("エラー"), std::string::npos);
}

}  // namespace
