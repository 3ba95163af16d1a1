// The per-file dispatcher: unreadable paths, folders, empty files, the extension table and
// detection by content, with the run-log lines byte for byte.
#include <gtest/gtest.h>
#include "harness.h"

namespace {

using bindext::At;
using bindext::Behaviour;
using bindext::Bench;

// One Bench is shared by every test in the suite. SetUpTestSuite creates it with the in\folder and
// out folders the tests rely on, and TearDownTestSuite deletes it. standin.ini persists between
// tests, so each test sets its behaviours through Behave before running.
class Dispatch : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        bench_ = new Bench(bindext::AllStandins());
        bench_->MakeDir("in\\folder");
        bench_->MakeDir("out");
    }
    static void TearDownTestSuite()
    {
        delete bench_;
        bench_ = nullptr;
    }
    // Every library answers no and does nothing, besides `first`.
    static void Behave(std::vector<Behaviour> first)
    {
        // After the entries in `first`, each library gets Check, Result and ArchiveType all set to
        // 0.
        for (const std::string& dll : bindext::AllStandins()) {
            first.push_back({dll, "Check", "0"});
            first.push_back({dll, "Result", "0"});
            first.push_back({dll, "ArchiveType", "0"});
        }
        bench_->Write("standin.ini", bindext::StandinIni(first));
    }
    static bindext::DriverRun Process(const std::string& path, bindext::Settings settings = {})
    {
        // DestDir is appended after the caller's settings, so every run extracts to {S}\out.
        settings.emplace_back("DestDir", bench_->path() + "\\out");
        return bench_->Run("ProcessPath", path, settings);
    }
    // Set in SetUpTestSuite, then deleted and set to null in TearDownTestSuite.
    static Bench* bench_;
};
Bench* Dispatch::bench_ = nullptr;

TEST_F(Dispatch, RefusedPathsLoadNoLibrary)
{
    const std::string s = bench_->path();
    // A zero-byte file for the two empty-file rows.
    bench_->Write("in\\empty.lzh", "");
    // Each row holds the path, whether FolderDrop is on, the expected return value and the single
    // log line.
    struct Case {
        const char* path;
        bool folderDrop;
        int result;
        const char* line;
    } cases[] = {
        {"{S}\\in\\missing.lzh", false, -1, "読み込みエラー　　　: {S}\\in\\missing.lzh"},
        {"{S}\\in\\folder", false, -1, "フォルダは解凍不可能: {S}\\in\\folder"},
        {"{S}\\in\\empty.lzh", false, -1, "ファイルの中身がない: {S}\\in\\empty.lzh"},
        {"{S}\\in\\empty.lzh", true, -1, "ファイルの中身がない: {S}\\in\\empty.lzh"},
    };
    Behave({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The folder row has FolderDrop off; with FolderDrop on, an empty file is still refused.
        const auto run = Process(At(c.path, s), {{"FolderDrop", c.folderDrop ? "1" : "0"}});
        ASSERT_TRUE(run.finished) << "driver exit code " << run.exitCode;
        EXPECT_EQ(run.result(), c.result);
        ASSERT_EQ(run.log, std::vector<std::string>{At(c.line, s)});
        // Every refusal label is 22 bytes, so ": " followed by the scratch path starts at byte 20.
        EXPECT_EQ(run.log[0].find(": " + s), 20u);   // the log's 22-byte label
        EXPECT_EQ(run.state.at("ErrorCount"), "1");
        EXPECT_EQ(run.state.at("CwdKept"), "1");
        // An empty journal shows that the refusal happens before any library is called.
        EXPECT_TRUE(bench_->Journal().empty());
    }
}

TEST_F(Dispatch, FolderIsPackedWhenFolderDropIsOn)
{
    const std::string s = bench_->path();
    Behave({});
    const auto run = Process(s + "\\in\\folder", {{"FolderDrop", "1"}, {"DestArcDir", s + "\\out"}});
    ASSERT_TRUE(run.finished) << "driver exit code " << run.exitCode;
    EXPECT_EQ(run.result(), 1);
    EXPECT_EQ(bench_->Commands(),
              std::vector<std::string>{"UNLHA32.DLL|a \"" + s + "\\out\\folder.lzh\" \"" + s +
                                       "\\in\\folder\\\" *.* -x1 -r2 -a1 "});
    EXPECT_EQ(run.log, std::vector<std::string>{"LZH(lh5)形式で圧縮　: " + s + "\\in\\folder\\*.*"});
    EXPECT_EQ(run.state.at("CwdKept"), "1");
}

TEST_F(Dispatch, ExtensionTable)
{
    const std::string s = bench_->path();
    // Every library would take the file: the extension alone decides which one runs.
    std::vector<Behaviour> all;
    for (const std::string& dll : bindext::AllStandins()) all.push_back({dll, "Check", "1"});
    Behave(all);
    // Extensions match regardless of case (Archive.Lzh, archive.LZH). .txt, .htm and .html go to
    // UNKANJ.DLL, and data.tar.gz goes to TAR32.DLL.
    const std::pair<const char*, const char*> cases[] = {
        {"Archive.Lzh", "UNLHA32.DLL"}, {"archive.LZH", "UNLHA32.DLL"}, {"a.lzs", "UNLHA32.DLL"},
        {"a.lha", "UNLHA32.DLL"}, {"a.zip", "UNZIP32.DLL"}, {"a.arj", "UNARJ32J.DLL"}, {"a.cab", "CAB32.DLL"},
        {"a.rar", "UNRAR32.DLL"}, {"a.yz1", "YZ1.DLL"}, {"a.gza", "BGA32.DLL"}, {"a.bza", "BGA32.DLL"},
        {"a.jak", "JACK32.DLL"}, {"a.ish", "ISH32.DLL"}, {"memo.txt", "UNKANJ.DLL"}, {"page.htm", "UNKANJ.DLL"},
        {"page.html", "UNKANJ.DLL"}, {"a.tgz", "TAR32.DLL"}, {"a.tar", "TAR32.DLL"}, {"a.taz", "TAR32.DLL"},
        {"a.bz2", "TAR32.DLL"}, {"a.tbz", "TAR32.DLL"}, {"a.gz", "TAR32.DLL"}, {"old.Z", "TAR32.DLL"},
        {"data.tar.gz", "TAR32.DLL"},
    };
    for (const auto& [name, dll] : cases) {
        SCOPED_TRACE(name);
        bench_->Write(std::string("in\\") + name, "data");
        const auto run = Process(s + "\\in\\" + name);
        ASSERT_TRUE(run.finished) << "driver exit code " << run.exitCode;
        EXPECT_EQ(run.result(), 0);
        const auto commands = bench_->Commands();
        ASSERT_EQ(commands.size(), 1u);
        // Only the library name before '|' is compared here.
        EXPECT_EQ(commands[0].substr(0, commands[0].find('|')), dll);
        // A file routed by its extension writes no log line, unlike one found by its content.
        EXPECT_TRUE(run.log.empty());
    }
}

// One content-detection row: library behaviours, libraries removed, the expected log and commands,
// and the ErrorCount left behind.
struct ProbeCase {
    const char* title;
    std::vector<Behaviour> behaviours;
    std::vector<std::string> absent;
    std::vector<std::string> log;
    std::vector<std::string> commands;
    int errors;
};

std::vector<ProbeCase> ProbeCases()
{
    // The name has no extension, so the dispatcher has to find the format by content.
    const char* const p = "{S}\\in\\Readme";
    auto line = [&](const char* label) { return std::string(label) + p; };
    // Builds a TAR32.DLL row for one ArchiveType. Types 4 and 7 extract beside the file into
    // {S}\in\, and the others into {S}\out\.
    auto tar = [&](const char* type, const char* label) {
        return ProbeCase{type,
                         {{"TAR32.DLL", "Check0", "1"}, {"TAR32.DLL", "ArchiveType", type}},
                         {},
                         {line(label)},
                         {"TAR32.DLL|-x \"{S}\\in\\Readme\" -o \"{S}\\" +
                          std::string(std::string(type) == "4" || std::string(type) == "7" ? "in" : "out") + "\\\""},
                         0};
    };
    // These rows also fix order and modes. UNLHA32.DLL in mode 4 is asked before UNZIP32.DLL, and
    // a yes only in mode 0 leaves the file unknown. ArchiveType 5 is not taken, and with
    // BZ2LIB.DLL removed even type 1 is unknown.
    return {
        {"lzh before zip", {{"UNLHA32.DLL", "Check4", "1"}, {"UNZIP32.DLL", "Check0", "1"}}, {},
         {line("LZH形式で解凍 　　　: ")}, {"UNLHA32.DLL|x -jc1 -jf0 -a1 \"{S}\\in\\Readme\" \"{S}\\out\\\""}, 0},
        {"lzh asked in mode 4 only", {{"UNLHA32.DLL", "Check0", "1"}}, {}, {line("未知の形式　　　　　: ")}, {}, 1},
        {"zip", {{"UNZIP32.DLL", "Check0", "1"}}, {}, {line("ZIP形式で解凍 　　　: ")},
         {"UNZIP32.DLL|-o \"{S}\\in\\Readme\" \"{S}\\out\\\""}, 0},
        {"arj in mode 4", {{"UNARJ32J.DLL", "Check4", "1"}}, {}, {line("ARJ形式で解凍 　　　: ")},
         {"UNARJ32J.DLL|e -y -jc \"{S}\\in\\Readme\" \"{S}\\out\\\""}, 0},
        {"cab", {{"CAB32.DLL", "Check0", "1"}}, {}, {line("CAB形式で解凍 　　　: ")},
         {"CAB32.DLL|-x -o \"{S}\\in\\Readme\" \"{S}\\out\\\""}, 0},
        {"rar", {{"UNRAR32.DLL", "Check0", "1"}}, {}, {line("RAR形式で解凍 　　　: ")},
         {"UNRAR32.DLL|-x -u -o \"{S}\\in\\Readme\" \"{S}\\out\\\""}, 0},
        {"yz1", {{"YZ1.DLL", "Check0", "1"}}, {}, {line("YZ1形式で解凍 　　　: ")},
         {"YZ1.DLL|-x \"{S}\\in\\Readme\" \"{S}\\out\\\" "}, 0},
        {"bga", {{"BGA32.DLL", "Check0", "1"}}, {}, {line("BGA形式で解凍 　　　: ")},
         {"BGA32.DLL|x -o \"{S}\\in\\Readme\" \"{S}\\out\\\""}, 0},
        {"jack", {{"JACK32.DLL", "Check0", "1"}}, {}, {line("JAK形式で結合 　　　: ")},
         {"JACK32.DLL|-c \"{S}\\in\\Readme\" \"{S}\\out\\\""}, 0},
        tar("1", "TAR形式で解凍 　　　: "),
        tar("2", "TGZ形式で解凍 　　　: "),
        tar("3", "TAZ形式で解凍 　　　: "),
        tar("4", "GZ形式で解凍　　　　: "),
        tar("6", "TAR.BZ2形式で解凍 　: "),
        tar("7", "BZ2形式で解凍 　　　: "),
        {"compress single file not taken", {{"TAR32.DLL", "Check0", "1"}, {"TAR32.DLL", "ArchiveType", "5"}}, {},
         {line("未知の形式　　　　　: ")}, {}, 1},
        {"tar only with BZ2LIB", {{"TAR32.DLL", "Check0", "1"}, {"TAR32.DLL", "ArchiveType", "1"}}, {"BZ2LIB.DLL"},
         {line("未知の形式　　　　　: ")}, {}, 1},
        {"nothing recognises it", {}, {}, {line("未知の形式　　　　　: ")}, {}, 1},
    };
}

TEST_F(Dispatch, ContentProbe)
{
    const std::string s = bench_->path();
    bench_->Write("in\\Readme", "data");
    for (const ProbeCase& c : ProbeCases()) {
        SCOPED_TRACE(c.title);
        Behave(c.behaviours);
        // Removed libraries are put back right after Process, before the ASSERT, so later rows see
        // the full set.
        for (const std::string& dll : c.absent) DeleteFileA((*bench_ / dll).c_str());
        const auto run = Process(s + "\\in\\Readme");
        for (const std::string& dll : c.absent) bench_->AddStandin(dll);
        ASSERT_TRUE(run.finished) << "driver exit code " << run.exitCode;
        // An unknown format still returns 0 here; the failure shows only as ErrorCount 1.
        EXPECT_EQ(run.result(), 0);
        std::vector<std::string> log, commands;
        for (const std::string& l : c.log) log.push_back(At(l, s));
        for (const std::string& l : c.commands) commands.push_back(At(l, s));
        EXPECT_EQ(run.log, log);
        EXPECT_EQ(bench_->Commands(), commands);
        EXPECT_EQ(run.state.at("ErrorCount"), std::to_string(c.errors));
        // Every label, whether for a found format or an unknown one, is 22 bytes wide.
        for (const std::string& entry : run.log) EXPECT_EQ(entry.find(": " + s), 20u) << entry;
    }
}

TEST_F(Dispatch, SzddFoundByContentIsExpanded)
{
    const std::string s = bench_->path();
    Behave({});
    // .EX_ is not in the extension table, and every library answers no, so only the file's content
    // identifies it.
    bench_->Write("in\\SETUP.EX_", bindext::SzddOf("MZ setup program body", 'E'));
    const auto run = Process(s + "\\in\\SETUP.EX_");
    ASSERT_TRUE(run.finished) << "driver exit code " << run.exitCode;
    EXPECT_EQ(run.log, std::vector<std::string>{"MS-Compressedで解凍 : " + s + "\\in\\SETUP.EX_"});
    // The expanded file lands in out as SETUP.EXE, holding exactly the body given to SzddOf.
    EXPECT_EQ(bench_->Read("out\\SETUP.EXE"), "MZ setup program body");
}

}  // namespace
