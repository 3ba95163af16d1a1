// Batch archives: the head, list and flags the packers' adds leave, the finishers' commands
// byte for byte for every format, self-extractors with both answers to both questions, real
// ZIP and tar.gz output read back by the host's own tools, one folder per batch, and a drop of
// a thousand files.
#include <gtest/gtest.h>
#include <algorithm>
#include "batch_add.h"
#include "harness.h"

namespace {

using bindext::At;
using bindext::Behaviour;
using bindext::Bench;
using bindext::Settings;

// Applies bindext::At with the scratch folder to each text in turn and keeps the order, so a case
// table's expected lines, written with {S} in place of the bench folder, can be compared with what
// a run recorded.
std::vector<std::string> At(const std::vector<std::string>& texts, const std::string& scratch)
{
    std::vector<std::string> out;
    for (const std::string& t : texts) out.push_back(At(t, scratch));
    return out;
}

// Every library answers 0 without working, unless a case says otherwise.
std::vector<Behaviour> Quiet(std::vector<Behaviour> first = {})
{
    // Each library in bindext::AllStandins() gets Result 0 and Work 0, so every call succeeds
    // without writing an archive.
    for (const std::string& dll : bindext::AllStandins()) {
        first.push_back({dll, "Result", "0"});
        first.push_back({dll, "Work", "0"});
    }
    // Version 100 gives the newer tar command form ("-c -z6 ..."); the 0.99 cases override it with
    // 99 and expect "z6cvf ..." instead. CAB32 at 80 is the lowest version without the old-version
    // notice; the 79 case shows that notice.
    first.push_back({"TAR32.DLL", "Version", "100"});
    first.push_back({"CAB32.DLL", "Version", "80"});
    return first;
}

// The libraries do their real work (archives are written), at the versions given.
std::vector<Behaviour> Working(std::vector<Behaviour> first = {})
{
    // Same two version defaults as Quiet but without Result or Work entries, so the libraries
    // write real archives that the tests can list afterwards.
    first.push_back({"TAR32.DLL", "Version", "100"});
    first.push_back({"CAB32.DLL", "Version", "80"});
    return first;
}

Settings BatchSettings(const std::string& scratch, const Settings& more)
{
    // PerItemMode 0 selects batch mode, where items collect into one archive finished at the end.
    // ArcBaseName makes every archive "backup.<ext>", and the default destination is the bench's
    // out folder.
    Settings settings = {{"PerItemMode", "0"}, {"ArcBaseName", "backup"}, {"DestArcDir", scratch + "\\out"}};
    // Extra settings are appended after the three defaults, and each value goes through At, so a
    // case can write {S} inside a path value.
    for (const auto& [key, value] : more) settings.emplace_back(key, At(value, scratch));
    return settings;
}

Settings WithItems(Settings settings, const std::vector<std::string>& items, const std::string& scratch)
{
    // Each item becomes its own "item" entry, in the given order. Order matters: the run decides
    // the batch's folder from these items. When two spellings of one folder appear, the head
    // carries the later spelling: "{S}\\WORK\\" in the case table and `second` in the short-name
    // test.
    for (const std::string& item : items) settings.emplace_back("item", At(item, scratch));
    return settings;
}

// The box text a case expects once per batch when CAB32.DLL reports version 79 and DosName is set;
// the DOS-name switch is then left out of the command.
const char kCabNotice[] =
    "CAB32.DLLのバージョンが古いのでDOSファイル名での圧縮の設定は無効化されます。\n(CAB32.DLL Ver.0.80以降をご利用下さい。)";
// Boxes are recorded as "caption|text". This one is the notice shown when items come from a folder
// other than the batch's.
const std::string kForeignBox = std::string("bindext_driver|") + kForeignFolderNotice;

// One bench serves the whole suite. It holds work\a.txt, work\b.txt, a two-level pics tree,
// other\c.txt and an empty out folder, and the tests rely on that layout staying as built here.
class Batches : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so tests must undo any files they add, as
    // AnotherFolderNeverReachesTheArchive does with other\a.txt.
    static void SetUpTestSuite()
    {
        bench_ = new Bench(bindext::AllStandins());
        bench_->Write("work\\a.txt", "alpha");
        bench_->Write("work\\b.txt", "bravo");
        bench_->Write("work\\pics\\p1.txt", "picture one");
        bench_->Write("work\\pics\\sub\\p2.txt", "picture two");
        bench_->Write("other\\c.txt", "charlie");
        bench_->MakeDir("out");
    }
    static void TearDownTestSuite()
    {
        delete bench_;
        bench_ = nullptr;
    }
    // The out folder empty again, for a run that checks the files it makes.
    static void EmptyOut()
    {
        for (const std::string& name : qvtest::ListDir(*bench_ / "out")) DeleteFileA((*bench_ / ("out\\" + name)).c_str());
    }
    static Bench* bench_;
};
Bench* Batches::bench_ = nullptr;

// One Batch run and everything it should leave. absent lists libraries deleted before the run and
// restored after it. The added* fields are the state after the adds, before the finisher clears
// it. commands holds "library|command line" entries, and started holds "program|command line"
// entries.
struct CommandCase {
    const char* title;
    std::vector<std::string> items;
    Settings settings;
    std::vector<Behaviour> behaviours;
    std::vector<std::string> absent;
    std::string addedHead;
    std::string addedList;
    // Five flags, one digit each, in the order lzh, zip, cab, tar, bga. For example, a zip batch
    // leaves "01000" and a cab batch leaves "00100". A run whose library is missing leaves
    // "00000".
    std::string addedPending;
    std::string addedNameMode;
    std::vector<std::string> commands;
    std::vector<std::string> boxes;
    std::vector<std::string> started;
};

std::vector<CommandCase> CommandCases()
{
    // The head is the verb, the quoted archive path and the quoted base folder ending in a
    // backslash, then a space. Each listed name then adds a space, the quoted name and a space, so
    // joined names show two spaces between them. A folder item is listed as "pics\\*.*".
    const std::string lzhHead = "a \"{S}\\out\\backup.lzh\" \"{S}\\work\\\" ";
    // The PackFileExp codes pick the format and level, e.g. 5 and 6 give lzh, 16 and 19 zip, 20–25
    // cab, 31 and 46 tar, 69 and 73 bga. The expected commands show that zip code 16 adds no level
    // switch and 19 adds -9. A drive-root base becomes "C:\\.\\" for zip but "C:\\" for lzh, and a
    // failed command keeps the archive folder from being opened.
    return {
        {"lzh file and folder", {"{S}\\work\\a.txt", "{S}\\work\\pics"}, {{"PackFileExp", "5"}}, {}, {}, lzhHead,
         " \"a.txt\"  \"pics\\*.*\" ", "10000", "255",
         {"UNLHA32.DLL|" + lzhHead + " \"a.txt\"  \"pics\\*.*\"   -x1 -r2 -a1 "}, {}, {}},
        {"lzh dos names before the method", {"{S}\\work\\a.txt"}, {{"PackFileExp", "6"}, {"DosName", "1"}}, {}, {},
         lzhHead, " \"a.txt\" ", "10000", "255",
         {"UNLHA32.DLL|" + lzhHead + " \"a.txt\"   -x1 -r2 -a1  -ji1 -h1 -i0 -jm3"}, {}, {}},
        {"lzh fall-back code, archive folder opened", {"{S}\\work\\a.txt"}, {{"PackFileExp", "40"}, {"OpenArcFolder", "1"}},
         {}, {}, lzhHead, " \"a.txt\" ", "10000", "255", {"UNLHA32.DLL|" + lzhHead + " \"a.txt\"   -x1 -r2 -a1 "}, {},
         {"explorer.exe|explorer \"{S}\\out\\\""}},
        {"zip from a drive root", {"C:\\qv-batch-a.txt", "C:\\qv-batch-b.txt"},
         {{"PackFileExp", "19"}, {"DosName", "1"}, {"ZipPw", "1"}}, {}, {},
         "\"{S}\\out\\backup.zip\" \"C:\\.\\\" ", " \"qv-batch-a.txt\"  \"qv-batch-b.txt\" ", "01000", "255",
         {"ZIP32J.DLL|\"{S}\\out\\backup.zip\" \"C:\\.\\\"  \"qv-batch-a.txt\"  \"qv-batch-b.txt\"  -r -S  -k -e -9"}, {},
         {}},
        {"lzh from a drive root", {"C:\\qv-batch-a.txt"}, {{"PackFileExp", "5"}}, {}, {},
         "a \"{S}\\out\\backup.lzh\" \"C:\\\" ", " \"qv-batch-a.txt\" ", "10000", "255",
         {"UNLHA32.DLL|a \"{S}\\out\\backup.lzh\" \"C:\\\"  \"qv-batch-a.txt\"   -x1 -r2 -a1 "}, {}, {}},
        {"zip level 6 has no switch", {"{S}\\work\\a.txt"}, {{"PackFileExp", "16"}}, {}, {},
         "\"{S}\\out\\backup.zip\" \"{S}\\work\\\" ", " \"a.txt\" ", "01000", "255",
         {"ZIP32J.DLL|\"{S}\\out\\backup.zip\" \"{S}\\work\\\"  \"a.txt\"  -r -S "}, {}, {}},
        {"cab volumes and lzx 15", {"{S}\\work\\a.txt"}, {{"PackFileExp", "25"}, {"MultiVolume", "1423"}}, {}, {},
         "-a \"{S}\\out\\backup.cab\" \"{S}\\work\\\" ", " \"a.txt\" ", "00100", "1024",
         {"CAB32.DLL|-a \"{S}\\out\\backup.cab\" \"{S}\\work\\\"  \"a.txt\"  -r  -v:1423  -ml:15"}, {}, {}},
        {"cab dos names, lzx 20", {"{S}\\work\\a.txt"}, {{"PackFileExp", "22"}, {"DosName", "1"}}, {}, {},
         "-a \"{S}\\out\\backup.cab\" \"{S}\\work\\\" ", " \"a.txt\" ", "00100", "1024",
         {"CAB32.DLL|-a \"{S}\\out\\backup.cab\" \"{S}\\work\\\"  \"a.txt\"  -r  -q -ml:20"}, {}, {}},
        {"cab 0.79: one notice per batch", {"{S}\\work\\a.txt", "{S}\\work\\b.txt"},
         {{"PackFileExp", "24"}, {"DosName", "1"}}, {{"CAB32.DLL", "Version", "79"}}, {},
         "-a \"{S}\\out\\backup.cab\" \"{S}\\work\\\" ", " \"a.txt\"  \"b.txt\" ", "00100", "1024",
         {"CAB32.DLL|-a \"{S}\\out\\backup.cab\" \"{S}\\work\\\"  \"a.txt\"  \"b.txt\"  -r  -mz"},
         {std::string("bindext_driver|") + kCabNotice}, {}},
        {"cab volume out of range", {"{S}\\work\\a.txt"}, {{"PackFileExp", "21"}, {"MultiVolume", "100000"}}, {}, {},
         "-a \"{S}\\out\\backup.cab\" \"{S}\\work\\\" ", " \"a.txt\" ", "00100", "1024",
         {"CAB32.DLL|-a \"{S}\\out\\backup.cab\" \"{S}\\work\\\"  \"a.txt\"  -r  -ml:21"}, {}, {}},
        {"tgz, TAR32.DLL 1.00", {"{S}\\work\\a.txt"}, {{"PackFileExp", "46"}}, {}, {},
         "-c -z6  \"{S}\\out\\backup.tgz\" \"{S}\\work\\\" ", " \"a.txt\" ", "00010", "1024",
         {"TAR32.DLL|-c -z6  \"{S}\\out\\backup.tgz\" \"{S}\\work\\\"  \"a.txt\" "}, {}, {}},
        {"tgz, TAR32.DLL 0.99", {"{S}\\work\\a.txt"}, {{"PackFileExp", "46"}}, {{"TAR32.DLL", "Version", "99"}}, {},
         "z6cvf \"{S}\\out\\backup.tgz\" \"{S}\\work\\\" ", " \"a.txt\" ", "00010", "1024",
         {"TAR32.DLL|z6cvf \"{S}\\out\\backup.tgz\" \"{S}\\work\\\"  \"a.txt\" "}, {}, {}},
        {"tbz level 9, TAR32.DLL 0.99", {"{S}\\work\\pics"}, {{"PackFileExp", "31"}}, {{"TAR32.DLL", "Version", "99"}},
         {}, "B9cvf \"{S}\\out\\backup.tbz\" \"{S}\\work\\\" ", " \"pics\\*.*\" ", "00010", "1024",
         {"TAR32.DLL|B9cvf \"{S}\\out\\backup.tbz\" \"{S}\\work\\\"  \"pics\\*.*\" "}, {}, {}},
        {"gza: the method stands twice", {"{S}\\work\\a.txt"}, {{"PackFileExp", "69"}}, {}, {},
         "a -a -r -m1 -l9 \"{S}\\out\\backup.gza\" \"{S}\\work\\\" ", " \"a.txt\" ", "00001", "255",
         {"BGA32.DLL|a -a -r -m1 -l9 \"{S}\\out\\backup.gza\" \"{S}\\work\\\"  \"a.txt\" -m1 -l9"}, {}, {}},
        {"bza", {"{S}\\work\\a.txt"}, {{"PackFileExp", "73"}}, {}, {},
         "a -a -r -m2 -l3 \"{S}\\out\\backup.bza\" \"{S}\\work\\\" ", " \"a.txt\" ", "00001", "255",
         {"BGA32.DLL|a -a -r -m2 -l3 \"{S}\\out\\backup.bza\" \"{S}\\work\\\"  \"a.txt\" -m2 -l3"}, {}, {}},
        {"a missing path is listed as a file", {"{S}\\work\\gone.txt"}, {{"PackFileExp", "5"}}, {}, {}, lzhHead,
         " \"gone.txt\" ", "10000", "255", {"UNLHA32.DLL|" + lzhHead + " \"gone.txt\"   -x1 -r2 -a1 "}, {}, {}},
        {"beside the items", {"{S}\\work\\a.txt", "{S}\\work\\pics"},
         {{"PackFileExp", "5"}, {"PackSameDir", "1"}, {"OpenArcFolder", "1"}}, {}, {},
         "a \"{S}\\work\\backup.lzh\" \"{S}\\work\\\" ", " \"a.txt\"  \"pics\\*.*\" ", "10000", "255",
         {"UNLHA32.DLL|a \"{S}\\work\\backup.lzh\" \"{S}\\work\\\"  \"a.txt\"  \"pics\\*.*\"   -x1 -r2 -a1 "}, {},
         {"explorer.exe|explorer \"{S}\\work\\\""}},
        {"library missing at add time", {"{S}\\work\\a.txt"}, {{"PackFileExp", "5"}}, {}, {"UNLHA32.DLL"}, "", "",
         "00000", "1024", {}, {}, {}},
        {"failed batch command: folder not opened", {"{S}\\work\\a.txt"}, {{"PackFileExp", "16"}, {"OpenArcFolder", "1"}},
         {{"ZIP32J.DLL", "Result", "32787"}}, {}, "\"{S}\\out\\backup.zip\" \"{S}\\work\\\" ", " \"a.txt\" ", "01000",
         "255", {"ZIP32J.DLL|\"{S}\\out\\backup.zip\" \"{S}\\work\\\"  \"a.txt\"  -r -S "}, {}, {}},
        {"items of another folder are left out", {"{S}\\work\\a.txt", "{S}\\other\\c.txt", "{S}\\work\\b.txt"},
         {{"PackFileExp", "5"}}, {}, {}, lzhHead, " \"a.txt\"  \"b.txt\" ", "10000", "255",
         {"UNLHA32.DLL|" + lzhHead + " \"a.txt\"  \"b.txt\"   -x1 -r2 -a1 "}, {kForeignBox}, {}},
        {"one notice for several foreign items", {"{S}\\work\\a.txt", "{S}\\other\\c.txt", "{S}\\other"},
         {{"PackFileExp", "16"}}, {}, {}, "\"{S}\\out\\backup.zip\" \"{S}\\work\\\" ", " \"a.txt\" ", "01000", "255",
         {"ZIP32J.DLL|\"{S}\\out\\backup.zip\" \"{S}\\work\\\"  \"a.txt\"  -r -S "}, {kForeignBox}, {}},
        {"another spelling of the same folder", {"{S}\\work\\a.txt", "{S}\\WORK\\b.txt"}, {{"PackFileExp", "5"}}, {},
         {}, "a \"{S}\\out\\backup.lzh\" \"{S}\\WORK\\\" ", " \"a.txt\"  \"b.txt\" ", "10000", "255",
         {"UNLHA32.DLL|a \"{S}\\out\\backup.lzh\" \"{S}\\WORK\\\"  \"a.txt\"  \"b.txt\"   -x1 -r2 -a1 "}, {}, {}},
        {"a foreign item keeps the batch's archive folder", {"{S}\\work\\a.txt", "{S}\\other\\c.txt"},
         {{"PackFileExp", "5"}, {"PackSameDir", "1"}, {"OpenArcFolder", "1"}}, {}, {},
         "a \"{S}\\work\\backup.lzh\" \"{S}\\work\\\" ", " \"a.txt\" ", "10000", "255",
         {"UNLHA32.DLL|a \"{S}\\work\\backup.lzh\" \"{S}\\work\\\"  \"a.txt\"   -x1 -r2 -a1 "}, {kForeignBox},
         {"explorer.exe|explorer \"{S}\\work\\\""}},
    };
}

// Each case rewrites standin.ini, so one case's overrides never reach the next.
TEST_F(Batches, AddsAndFinishersForEveryFormat)
{
    Bench& bench = *bench_;
    const std::string s = bench.path();
    for (const CommandCase& c : CommandCases()) {
        SCOPED_TRACE(c.title);
        bench.Write("standin.ini", bindext::StandinIni(Quiet(c.behaviours)));
        // Deleting the library file from the bench makes it missing when the adds run. The case
        // then expects empty head and list, flags "00000" and no command.
        for (const std::string& dll : c.absent) DeleteFileA((bench / dll).c_str());
        const auto run = bench.Run("Batch", "", WithItems(BatchSettings(s, c.settings), c.items, s));
        // The libraries are restored before any assertion, so an ASSERT that ends this test early
        // still leaves the bench complete for the tests after it.
        for (const std::string& dll : c.absent) bench.AddStandin(dll);
        ASSERT_TRUE(run.finished) << "driver exit code " << run.exitCode;
        // The Added* values are captured after the adds. The Batch* and Pending checks below show
        // that the finisher cleared the same state afterwards.
        EXPECT_EQ(run.state.at("AddedHead"), At(c.addedHead, s));
        EXPECT_EQ(run.state.at("AddedList"), At(c.addedList, s));
        EXPECT_EQ(run.state.at("AddedPending"), c.addedPending);
        EXPECT_EQ(run.state.at("AddedNameMode"), c.addedNameMode);
        EXPECT_EQ(bench.Commands(), At(c.commands, s));
        EXPECT_EQ(run.boxes, At(c.boxes, s));
        EXPECT_EQ(bench.Started(), At(c.started, s));
        EXPECT_EQ(run.state.at("BatchHead"), "");
        EXPECT_EQ(run.state.at("BatchList"), "");
        EXPECT_EQ(run.state.at("Pending"), "00000");
        EXPECT_TRUE(run.log.empty()) << "batch contexts keep their run log off";
        EXPECT_EQ(run.state.at("CwdKept"), "1");
    }
}

// Each of the five finishers runs twice: in batch mode with its pending flag unset, and in
// per-item mode with the flag set. Both must return 0, call nothing and leave head, list and flags
// as they were given.
TEST_F(Batches, FinisherWithoutPendingBatchDoesNothing)
{
    Bench& bench = *bench_;
    const std::string s = bench.path();
    bench.Write("standin.ini", bindext::StandinIni(Quiet()));
    // These three arrays are matched by index. For example, index 1 pairs CabFinishBatch with
    // PendingCab and "00100", so their order must stay aligned.
    const char* const finishers[] = {"LhaFinishBatch", "CabFinishBatch", "TarFinishBatch", "ZipFinishBatch",
                                     "BgaFinishBatch"};
    const char* const flags[] = {"PendingLzh", "PendingCab", "PendingTar", "PendingZip", "PendingBga"};
    const char* const pendingAll[] = {"10000", "00100", "00010", "01000", "00001"};
    for (int i = 0; i < 5; ++i) {
        for (const char* mode : {"0", "1"}) {
            const bool batchMode = std::string(mode) == "0";
            SCOPED_TRACE(std::string(finishers[i]) + (batchMode ? " without its flag" : " in per-item mode"));
            Settings settings = {{"PerItemMode", mode}, {"ArcBaseName", "backup"}, {"DestArcDir", s + "\\out"},
                                 {"BatchHead", "a \"x.lzh\" \"C:\\\" "}, {"BatchList", " \"a.txt\" "},
                                 {"OpenArcFolder", "1"}, {"MakeSFX", "1"}};
            // The flag is set only in per-item mode, so batch mode tests the unset flag and
            // per-item mode tests the mode check.
            if (!batchMode) settings.emplace_back(flags[i], "1");
            const auto run = bench.Run(finishers[i], "", settings);
            ASSERT_TRUE(run.finished) << "driver exit code " << run.exitCode;
            EXPECT_EQ(run.result(), 0);
            EXPECT_TRUE(bench.Journal().empty());
            EXPECT_EQ(run.state.at("BatchHead"), "a \"x.lzh\" \"C:\\\" ");
            EXPECT_EQ(run.state.at("BatchList"), " \"a.txt\" ");
            // In per-item mode the set flag survives, e.g. PendingTar alone reads back as "00010".
            EXPECT_EQ(run.state.at("Pending"), batchMode ? "00000" : pendingAll[i]);
            EXPECT_TRUE(run.boxes.empty());
        }
    }
}

// A failing library result (32787 here) comes back from the finisher unchanged. The command is
// still issued once, and the batch state is cleared even on failure.
TEST_F(Batches, FinisherResultIsTheLibrarys)
{
    Bench& bench = *bench_;
    const std::string s = bench.path();
    bench.Write("standin.ini", bindext::StandinIni(Quiet({{"TAR32.DLL", "Result", "32787"}})));
    const auto run = bench.Run("TarFinishBatch", "",
                               {{"PerItemMode", "0"}, {"PendingTar", "1"}, {"DestArcDir", s + "\\out"},
                                {"BatchHead", "-c -z6  \"" + s + "\\out\\backup.tgz\" \"" + s + "\\work\\\" "},
                                {"BatchList", " \"a.txt\" "}, {"OpenArcFolder", "1"}});
    ASSERT_TRUE(run.finished) << "driver exit code " << run.exitCode;
    EXPECT_EQ(run.result(), 32787);
    EXPECT_EQ(bench.Commands(),
              std::vector<std::string>{"TAR32.DLL|-c -z6  \"" + s + "\\out\\backup.tgz\" \"" + s + "\\work\\\"  \"a.txt\" "});
    // OpenArcFolder is set, yet nothing is started, because the command failed.
    EXPECT_TRUE(bench.Started().empty());
    EXPECT_EQ(run.state.at("BatchHead"), "");
    EXPECT_EQ(run.state.at("BatchList"), "");
    EXPECT_EQ(run.state.at("Pending"), "00000");
}

// The language question, asked first when an lzh self-extractor is made. Both texts are compared
// byte for byte as "caption|text".
const char kLanguageCaption[] = "WinSFX32Mの日本語/英語の選択";
const char kLanguageText[] =
    "32bitの自己展開書庫を作成します。\n日本語版の自己展開書庫を作成しますか？\n\n(いいえを選択すると英語版を作成します。";
// The details question, asked second, after the language one.
const char kDetailCaption[] = "WinSFX32Mの詳細設定";
const char kDetailText[] = "自己展開書庫の詳細設定を行いますか？";

// One self-extractor run. code is the PackFileExp value, and answers feed the two boxes in order.
// files is compared with the whole out listing, so it also shows which file the conversion left.
struct SfxCase {
    const char* title;
    int code;
    std::vector<Behaviour> behaviours;
    std::vector<int> answers;
    std::vector<std::string> commands;
    bool questions;                  // the two LZH questions were asked
    std::vector<std::string> files;  // what the out folder holds afterwards
    bool opened;                     // the archive folder was opened
};

std::vector<SfxCase> SfxCases()
{
    const std::string lzh = "UNLHA32.DLL|a \"{S}\\out\\backup.lzh\" \"{S}\\work\\\"  \"a.txt\"  \"pics\\*.*\"   -x1 -r2 -a1 ";
    // The conversion command gets a suffix from the answers. A No to language adds "e", and No to
    // details gives "4" where anything else gives "3". For example, IDNO then IDNO yields "-x1
    // -gwe4", while IDCANCEL then IDOK yields "-x1 -gw3".
    const std::string toLzhSfx = "UNLHA32.DLL|s \"{S}\\out\\backup.lzh\" \"{S}\\out\\\" -x1 -gw";
    // Cab converts with "-f" and bga with "s", and neither asks questions. Zip and tar make no
    // self-extractor and keep their archive. Failure results are aimed at the add command
    // (Result.a) or the conversion (Result.s, Result.-f) separately: a failed conversion keeps the
    // archive and opens no folder, and a failed add converts nothing.
    return {
        {"lzh, Japanese, with details", 5, {}, {IDYES, IDYES}, {lzh, toLzhSfx + "3"}, true, {"backup.exe"}, true},
        {"lzh, English, without details", 5, {}, {IDNO, IDNO}, {lzh, toLzhSfx + "e4"}, true, {"backup.exe"}, true},
        {"lzh, English, with details", 5, {}, {IDNO, IDYES}, {lzh, toLzhSfx + "e3"}, true, {"backup.exe"}, true},
        {"lzh, Japanese, without details", 5, {}, {IDYES, IDNO}, {lzh, toLzhSfx + "4"}, true, {"backup.exe"}, true},
        {"only No counts as No", 5, {}, {IDCANCEL, IDOK}, {lzh, toLzhSfx + "3"}, true, {"backup.exe"}, true},
        {"cab", 20, {}, {},
         {"CAB32.DLL|-a \"{S}\\out\\backup.cab\" \"{S}\\work\\\"  \"a.txt\"  \"pics\\*.*\"  -r  -mz",
          "CAB32.DLL|-f \"{S}\\out\\backup.cab\" \"{S}\\out\\\""},
         false, {"backup.exe"}, true},
        {"bza through BGA32.DLL", 71, {}, {},
         {"BGA32.DLL|a -a -r -m2 -l1 \"{S}\\out\\backup.bza\" \"{S}\\work\\\"  \"a.txt\"  \"pics\\*.*\" -m2 -l1",
          "BGA32.DLL|s \"{S}\\out\\backup.bza\" \"{S}\\out\\\" "},
         false, {"backup.exe"}, true},
        {"gza through BGA32.DLL", 65, {}, {},
         {"BGA32.DLL|a -a -r -m1 -l5 \"{S}\\out\\backup.gza\" \"{S}\\work\\\"  \"a.txt\"  \"pics\\*.*\" -m1 -l5",
          "BGA32.DLL|s \"{S}\\out\\backup.gza\" \"{S}\\out\\\" "},
         false, {"backup.exe"}, true},
        {"failed conversion keeps the archive", 5, {{"UNLHA32.DLL", "Result.s", "32787"}}, {IDYES, IDYES},
         {lzh, toLzhSfx + "3"}, true, {"backup.lzh"}, false},
        {"failed cab conversion keeps the archive", 20, {{"CAB32.DLL", "Result.-f", "32787"}}, {},
         {"CAB32.DLL|-a \"{S}\\out\\backup.cab\" \"{S}\\work\\\"  \"a.txt\"  \"pics\\*.*\"  -r  -mz",
          "CAB32.DLL|-f \"{S}\\out\\backup.cab\" \"{S}\\out\\\""},
         false, {"backup.cab"}, false},
        {"failed batch: no conversion", 5, {{"UNLHA32.DLL", "Result.a", "32787"}}, {}, {lzh}, false, {}, false},
        {"zip has no self-extractor", 19, {}, {},
         {"ZIP32J.DLL|\"{S}\\out\\backup.zip\" \"{S}\\work\\\"  \"a.txt\"  \"pics\\*.*\"  -r -S  -9"}, false,
         {"backup.zip"}, true},
        {"tar has no self-extractor", 41, {}, {},
         {"TAR32.DLL|-c -z1  \"{S}\\out\\backup.tgz\" \"{S}\\work\\\"  \"a.txt\"  \"pics\\*.*\" "}, false,
         {"backup.tgz"}, true},
    };
}

TEST_F(Batches, SelfExtractors)
{
    Bench& bench = *bench_;
    const std::string s = bench.path();
    for (const SfxCase& c : SfxCases()) {
        SCOPED_TRACE(c.title);
        EmptyOut();
        bench.Write("standin.ini", bindext::StandinIni(Working(c.behaviours)));
        const Settings settings = BatchSettings(s, {{"PackFileExp", std::to_string(c.code)}, {"MakeSFX", "1"},
                                                    {"OpenArcFolder", "1"}});
        const auto run = bench.Run("Batch", "", WithItems(settings, {"{S}\\work\\a.txt", "{S}\\work\\pics"}, s),
                                   c.answers);
        ASSERT_TRUE(run.finished) << "driver exit code " << run.exitCode;
        EXPECT_EQ(bench.Commands(), At(c.commands, s));
        const std::vector<std::string> questions = {std::string(kLanguageCaption) + "|" + kLanguageText,
                                                    std::string(kDetailCaption) + "|" + kDetailText};
        EXPECT_EQ(run.boxes, c.questions ? questions : std::vector<std::string>{});
        EXPECT_EQ(qvtest::ListDir(bench / "out"), c.files);
        EXPECT_EQ(bench.Started(), c.opened ? std::vector<std::string>{At("explorer.exe|explorer \"{S}\\out\\\"", s)}
                                            : std::vector<std::string>{});
        EXPECT_EQ(run.state.at("BatchHead"), "");
        EXPECT_EQ(run.state.at("BatchList"), "");
        EXPECT_EQ(run.state.at("Pending"), "00000");
    }
}

// What FinishBatches, the end of every packing run of TENBRISK.EXE, tells its caller: whether
// a batch was written, and which command failed with which result.
TEST_F(Batches, TheOutcomeNamesWhatFailed)
{
    Bench& bench = *bench_;
    const std::string s = bench.path();
    // end is "written", "nothing", "archive failed" or "self-extractor failed". result is the
    // failing library's result, or 0. archive is named even when nothing was written.
    const struct {
        const char* title;
        int code;
        bool selfExtractor;
        std::vector<Behaviour> behaviours;
        std::vector<std::string> absent;
        const char* end;
        int result;
        const char* archive;
        std::vector<std::string> files;   // what the out folder holds afterwards
    } cases[] = {
        {"written", 16, false, {}, {}, "written", 0, "{S}\\out\\backup.zip", {"backup.zip"}},
        {"self-extractor written", 71, true, {}, {}, "written", 0, "{S}\\out\\backup.bza", {"backup.exe"}},
        {"library missing at add time", 5, false, {}, {"UNLHA32.DLL"}, "nothing", 0, "{S}\\out\\backup.lzh", {}},
        {"batch command fails", 46, false, {{"TAR32.DLL", "Result", "32787"}}, {}, "archive failed", 32787,
         "{S}\\out\\backup.tgz", {}},
        {"batch command fails: no conversion", 5, true, {{"UNLHA32.DLL", "Result.a", "32787"}}, {}, "archive failed",
         32787, "{S}\\out\\backup.lzh", {}},
        {"conversion fails: the archive stays", 20, true, {{"CAB32.DLL", "Result.-f", "32779"}}, {},
         "self-extractor failed", 32779, "{S}\\out\\backup.cab", {"backup.cab"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        EmptyOut();
        bench.Write("standin.ini", bindext::StandinIni(Working(c.behaviours)));
        // As in the command cases, the library is deleted only for this run and restored before
        // the assertions.
        for (const std::string& dll : c.absent) DeleteFileA((bench / dll).c_str());
        const Settings settings =
            BatchSettings(s, {{"PackFileExp", std::to_string(c.code)}, {"MakeSFX", c.selfExtractor ? "1" : "0"}});
        const auto run = bench.Run("Batch", "", WithItems(settings, {"{S}\\work\\a.txt"}, s));
        for (const std::string& dll : c.absent) bench.AddStandin(dll);
        ASSERT_TRUE(run.finished) << "driver exit code " << run.exitCode;
        EXPECT_EQ(run.state.at("BatchEnd"), c.end);
        EXPECT_EQ(run.state.at("BatchResult"), std::to_string(c.result));
        EXPECT_EQ(run.state.at("BatchArchive"), At(c.archive, s));
        EXPECT_EQ(qvtest::ListDir(bench / "out"), c.files);
        EXPECT_EQ(run.state.at("Pending"), "00000");
    }
}

// Names the host's own tool lists, one per line, sorted; folder entries left out.
std::vector<std::string> Listed(const std::string& output)
{
    std::vector<std::string> names;
    size_t pos = 0;
    while (pos < output.size()) {
        size_t end = output.find('\n', pos);
        if (end == std::string::npos) end = output.size();
        std::string line = output.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.back() != '/') names.push_back(line);
        pos = end + 1;
    }
    // Sorting makes the comparison independent of the order each tool prints members in.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(Batches, RealZipAndTgzReadByTheHostTools)
{
    Bench& bench = *bench_;
    const std::string s = bench.path();
    const std::vector<std::string> items = {"{S}\\work\\a.txt", "{S}\\work\\pics"};
    // Members are relative to the batch folder, with forward slashes. The pics item brings in its
    // whole subtree, including pics/sub/p2.txt.
    const std::vector<std::string> members = {"a.txt", "pics/p1.txt", "pics/sub/p2.txt"};
    struct Case {
        int code;
        const char* archive;
        const char* lister;
    } cases[] = {{19, "backup.zip", "/usr/bin/unzip -Z1 "}, {46, "backup.tgz", "/bin/tar --force-local -tzf "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archive);
        EmptyOut();
        bench.Write("standin.ini", bindext::StandinIni(Working()));
        const auto run =
            bench.Run("Batch", "", WithItems(BatchSettings(s, {{"PackFileExp", std::to_string(c.code)}}), items, s));
        ASSERT_TRUE(run.finished) << "driver exit code " << run.exitCode;
        const std::string unixPath = qvtest::UnixPathOf(bench / ("out\\" + std::string(c.archive)));
        // An empty result means the bench path had no host form, and the listing below would be
        // meaningless.
        ASSERT_FALSE(unixPath.empty());
        // The path is wrapped in single quotes so the host shell reads it as one argument.
        EXPECT_EQ(Listed(bindext::RunUnixTool(c.lister + ("'" + unixPath + "'"))), members);
    }
}

TEST_F(Batches, AnotherFolderNeverReachesTheArchive)
{
    Bench& bench = *bench_;
    const std::string s = bench.path();
    EmptyOut();
    // other\a.txt shares its name with a file in work, so the check below shows that it stayed out
    // of the archive. It is deleted at the end to restore the suite's layout.
    bench.Write("other\\a.txt", "another alpha");
    bench.Write("standin.ini", bindext::StandinIni(Working()));
    const auto run = bench.Run(
        "Batch", "",
        WithItems(BatchSettings(s, {{"PackFileExp", "16"}}), {"{S}\\work\\b.txt", "{S}\\other\\a.txt", "{S}\\other\\c.txt"}, s));
    ASSERT_TRUE(run.finished) << "driver exit code " << run.exitCode;
    EXPECT_EQ(run.boxes, std::vector<std::string>{kForeignBox});
    const std::string listing = bindext::RunUnixTool("/usr/bin/unzip -Z1 '" + qvtest::UnixPathOf(bench / "out\\backup.zip") + "'");
    // Only b.txt from work is archived, and one notice covers both foreign items.
    EXPECT_EQ(Listed(listing), std::vector<std::string>{"b.txt"});
    DeleteFileA((bench / "other\\a.txt").c_str());
}

// An item given in its 8.3 spelling and one given long lie in one folder: both join the batch.
TEST_F(Batches, ShortAndLongSpellingsOfOneFolderMakeOneBatch)
{
    Bench& bench = *bench_;
    const std::string s = bench.path();
    bench.Write("Long Folder Name\\a.txt", "alpha");
    bench.Write("Long Folder Name\\b.txt", "bravo");
    const std::string longForm = bench / "Long Folder Name";
    char shortForm[MAX_PATH] = "";
    // The test needs the folder's 8.3 name. GetShortPathNameA returns 0 on failure, and a result
    // equal to the long form means the volume gives no short names.
    ASSERT_GT(GetShortPathNameA(longForm.c_str(), shortForm, MAX_PATH), 0u);
    ASSERT_NE(std::string(shortForm), longForm) << "the folder has no short name";
    bench.Write("standin.ini", bindext::StandinIni(Quiet()));
    for (const bool shortFirst : {false, true}) {
        SCOPED_TRACE(shortFirst ? "short spelling first" : "long spelling first");
        const std::string first = shortFirst ? shortForm : longForm;
        const std::string second = shortFirst ? longForm : shortForm;
        const auto run = bench.Run(
            "Batch", "", WithItems(BatchSettings(s, {{"PackFileExp", "5"}}), {first + "\\a.txt", second + "\\b.txt"}, s));
        ASSERT_TRUE(run.finished) << "driver exit code " << run.exitCode;
        EXPECT_TRUE(run.boxes.empty());
        // In both orders the batch is one command with both files, and its base folder is spelled
        // as the second item spells it.
        EXPECT_EQ(bench.Commands(), std::vector<std::string>{"UNLHA32.DLL|a \"" + s + "\\out\\backup.lzh\" \"" + second +
                                                             "\\\"  \"a.txt\"  \"b.txt\"   -x1 -r2 -a1 "});
    }
}

TEST_F(Batches, ThousandFilesReachTheLibraryWhole)
{
    Bench& bench = *bench_;
    const std::string s = bench.path();
    std::vector<std::string> items;
    std::string list;
    for (int i = 0; i < 1000; ++i) {
        // Numbers 1000–1999 keep every name the same length and unique, and the spaces in each
        // name force quoting.
        const std::string name = "file " + std::to_string(1000 + i) + " with a longer name.txt";
        bench.Write("many\\" + name, std::to_string(i));
        items.push_back("{S}\\many\\" + name);
        list += " \"" + name + "\" ";
    }
    bench.Write("standin.ini", bindext::StandinIni(Quiet()));
    const auto run = bench.Run("Batch", "", WithItems(BatchSettings(s, {{"PackFileExp", "5"}}), items, s));
    ASSERT_TRUE(run.finished) << "driver exit code " << run.exitCode;
    const std::string command = "a \"" + s + "\\out\\backup.lzh\" \"" + s + "\\many\\\" " + list + "  -x1 -r2 -a1 ";
    // This proves the built command really is longer than 32768 characters, so the comparison
    // below tests a command of that size and not a shorter one.
    ASSERT_GT(command.size(), 32768u);
    // A single command with all thousand names shows the list reached the library whole, not split
    // or cut.
    EXPECT_EQ(bench.Commands(), std::vector<std::string>{"UNLHA32.DLL|" + command});
}

}  // namespace
