// SZDD expansion through the Windows LZ library: recognition, the restored name, the
// destination, result codes, long paths, truncated files, and what happens to an existing
// file of the target's name. Bodies span many LZ groups with back references and zero bytes;
// one SZDD file comes from Debian's mscompress.
#include <gtest/gtest.h>
#include "harness.h"

namespace {

using bindext::Bench;
using bindext::SzddOf;

// The expanded bytes that every SZDD file in these tests must decode to, whether generated or
// taken from the fixture.
const std::string kBody = bindext::SzddBody();
// Logged by the dispatcher when it recognises a file, before the expansion itself.
const char kInfo[] = "MS-Compressedで解凍 : ";
// The error label for a file that expands into fewer bytes than its header states.
const char kBroken[] = "壊れたSZDD形式　　　: ";
// The error label when the target path is the compressed file itself.
const char kItself[] = "展開先が元のファイル: ";
// The error label when the target cannot be created, for example when its folder is missing or a
// folder already has the target's name.
const char kNoTarget[] = "展開先を作成できない: ";
// The error label for other failures; here, a source held open for writing.
const char kFailed[] = "展開エラー　　　　　: ";

// The label of a log entry that ends with `path`: the entry without the path.
std::string LabelOf(const std::string& entry, const std::string& path)
{
    // An entry shorter than the path is returned whole. For example, entry "X: C:\a" with path
    // "C:\a" gives "X: ".
    return entry.size() >= path.size() ? entry.substr(0, entry.size() - path.size()) : entry;
}

// Pins kBody to the fixture's expanded file, its size and a run of 700 zero bytes, so a change to
// the generated body shows up here first.
TEST(Szdd, BodyIsOneOfManyGroupsWithReferencesAndZeros)
{
    EXPECT_EQ(kBody, qvtest::ReadFileBytes(bindext::Fixture("SETUP.EXE.expanded")));
    EXPECT_EQ(kBody.size(), 7244u);
    EXPECT_NE(kBody.find(std::string(700, '\0')), std::string::npos);
    // The encoder's references make the file far smaller than one literal group per 8 bytes.
    EXPECT_LT(SzddOf(kBody).size(), kBody.size() / 2);
}

// Only a complete SZDD signature returns 1. A three-byte prefix, a near miss with a newline
// inside, plain text and a file that does not exist all return 0.
TEST(Szdd, RecognitionBySignature)
{
    Bench bench({});
    bench.Write("a.ex_", SzddOf(kBody));
    bench.Write("short", "SZD");
    bench.Write("broken", "SZ\nDD....");
    bench.Write("plain", "hello world");
    const std::pair<const char*, int> cases[] = {
        {"a.ex_", 1}, {"short", 0}, {"broken", 0}, {"plain", 0}, {"missing", 0}};
    for (const auto& [name, expected] : cases) {
        const auto run = bench.Run("IsSzddFile", bench / name);
        ASSERT_TRUE(run.finished) << "driver exit code " << run.exitCode;
        EXPECT_EQ(run.result(), expected) << name;
    }
}

// The cases show the naming rules. A final '_' is completed for EX_, SY_, DL_, TT_, CO_ and 38_.
// For any other extension the last character becomes '#', even when it is not '_'. Extensions come
// out upper-case, and a name without one stays as it is. Dots in a folder name do not count. With
// FileNumCut, a trailing digit is dropped from the base name.
TEST(Szdd, RestoredNames)
{
    struct Case {
        const char* file;
        bool fileNumCut;
        const char* target;
    } cases[] = {
        {"SETUP.EX_", false, "SETUP.EXE"},   {"readme.tx_", false, "readme.TX#"},
        {"DRIVER2.SY_", true, "DRIVER.SYS"}, {"x.dl_", false, "x.DLL"},
        {"font.tt_", false, "font.TTF"},      {"a.b_", false, "a.B#"},
        {"README", false, "README"},          {"notes.txt", false, "notes.TX#"},
        {"表.co_", false, "表.COM"},          {"v1.0\\tool.38_", false, "tool.386"},
    };
    Bench bench({});
    bench.MakeDir("in\\v1.0");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Each case expands into its own numbered folder, so the listing holds only that case's
        // file.
        const std::string out = bench / ("out" + std::to_string(&c - cases));
        CreateDirectoryA(out.c_str(), nullptr);
        bench.Write(std::string("in\\") + c.file, SzddOf(kBody));
        const auto run = bench.Run("SzddExpand", bench / ("in\\" + std::string(c.file)),
                                   {{"DestDir", out}, {"FileNumCut", c.fileNumCut ? "1" : "0"}});
        ASSERT_TRUE(run.finished) << "driver exit code " << run.exitCode;
        EXPECT_EQ(run.result(), 0);
        EXPECT_EQ(qvtest::ListDir(out), std::vector<std::string>{c.target});
        EXPECT_EQ(qvtest::ReadFileBytes(out + "\\" + c.target), kBody);
        // SzddExpand logs nothing on success; the recognition line comes only from the dispatcher.
        EXPECT_TRUE(run.log.empty());
    }
}

// Feeds a file from another encoder, not SzddOf, through ProcessPath, which must log kInfo with
// the source and count no error.
TEST(Szdd, FileMadeByMscompressIsExpandedByTheDispatcher)
{
    Bench bench({});
    ASSERT_TRUE(bench.CopyIn(bindext::Fixture("SETUP.EX_")));
    ASSERT_TRUE(bench.MakeDir("out"));
    const auto run = bench.Run("ProcessPath", bench / "SETUP.EX_", {{"DestDir", bench / "out"}});
    ASSERT_TRUE(run.finished) << "driver exit code " << run.exitCode;
    EXPECT_EQ(run.log, std::vector<std::string>{kInfo + (bench / "SETUP.EX_")});
    EXPECT_EQ(run.state.at("ErrorCount"), "0");
    EXPECT_EQ(qvtest::ListDir(bench / "out"), std::vector<std::string>{"SETUP.EXE"});
    EXPECT_EQ(bench.Read("out\\SETUP.EXE"), kBody);
}

// A folder name of `length` bytes that makes `prefix` + "\" + name reach `total` bytes.
std::string Padding(const std::string& prefix, size_t total, size_t rest)
{
    // For a 40-byte prefix, total 127 and rest 14, the name is 72 bytes, since 40 + 1 + 72 + 14 =
    // 127.
    const size_t length = total - prefix.size() - 1 - rest;
    std::string name;
    while (name.size() < length) name += "long folder name " + std::to_string(name.size()) + " ";
    name.resize(length);
    // A trailing space becomes 'x', since Windows drops trailing spaces from file names and the
    // path would come out one byte short.
    if (name.back() == ' ') name.back() = 'x';
    return name;
}

// The LZ library's own open call holds paths of at most 127 bytes: sources and targets up
// to 259 bytes must expand all the same.
TEST(Szdd, LongSourceAndTargetPathsExpand)
{
    struct Case {
        size_t source;   // bytes of the compressed file's path
        size_t target;   // bytes of the expanded file's path
    } cases[] = {{127, 140}, {128, 140}, {140, 163}, {200, 200}, {259, 259}, {130, 259}};
    Bench bench({});
    const std::string name = "LONGNAME1.EX_";
    const std::string restored = "LONGNAME1.EXE";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.source) + " -> " + std::to_string(c.target));
        const std::string inFolder = bench / ("in" + std::to_string(&c - cases));
        // rest is the file name plus its backslash, so the source ends up exactly c.source bytes
        // long; the ASSERTs below check this before anything runs.
        const std::string sourceDir = inFolder + "\\" + Padding(inFolder, c.source, name.size() + 1);
        const std::string source = sourceDir + "\\" + name;
        const std::string outFolder = bench / ("o" + std::to_string(&c - cases));
        const std::string dest = outFolder + "\\" + Padding(outFolder, c.target, restored.size() + 1);
        const std::string target = dest + "\\" + restored;
        ASSERT_EQ(source.size(), c.source);
        ASSERT_EQ(target.size(), c.target);
        ASSERT_LE(dest.size(), 248u);   // the longest folder Windows creates
        // MakeDir takes a path relative to the bench, so the bench prefix and its backslash are
        // stripped.
        ASSERT_TRUE(bench.MakeDir(sourceDir.substr(bench.path().size() + 1)));
        ASSERT_TRUE(bench.MakeDir(dest.substr(bench.path().size() + 1)));
        ASSERT_TRUE(qvtest::WriteFileBytes(source, SzddOf(kBody)));
        const auto run = bench.Run("ProcessPath", source, {{"DestDir", dest}});
        ASSERT_TRUE(run.finished) << "driver exit code " << run.exitCode;
        EXPECT_EQ(run.log, std::vector<std::string>{kInfo + source});
        EXPECT_EQ(run.state.at("ErrorCount"), "0");
        EXPECT_EQ(qvtest::ListDir(dest), std::vector<std::string>{restored});
        EXPECT_EQ(qvtest::ReadFileBytes(target), kBody);
    }
}

// With SamePlace the file expands beside its source, DestDir in the state becomes the source's
// folder, and that folder is opened in explorer.
TEST(Szdd, SamePlaceExpandsBesideAndFolderIsOpened)
{
    Bench bench({"explorer.exe"});
    bench.Write("in\\SETUP.EX_", SzddOf(kBody));
    const auto run = bench.Run("SzddExpand", bench / "in\\SETUP.EX_",
                               {{"DestDir", bench / "out"}, {"SamePlace", "1"}, {"OpenFolder", "1"}});
    ASSERT_TRUE(run.finished) << "driver exit code " << run.exitCode;
    EXPECT_EQ(run.result(), 0);
    EXPECT_EQ(bench.Read("in\\SETUP.EXE"), kBody);
    EXPECT_EQ(run.state.at("DestDir"), bench / "in");
    EXPECT_EQ(bench.Started(), std::vector<std::string>{"explorer.exe|explorer \"" + bench / "in\\\""});
}

// A failed expansion is one error line naming the compressed file, after the probe's line,
// and the destination is opened all the same.
TEST(Szdd, EveryFailureIsOneErrorLineAndTheFolderIsOpenedToo)
{
    // result and label are what the direct SzddExpand call must return and log; the ProcessPath
    // run logs kInfo first and then the same label.
    struct Case {
        const char* title;
        const char* destDir;      // below the bench
        const char* blocker;      // a folder made in the target's place, or nothing
        bool sourceHeld;          // the compressed file is held open for writing meanwhile
        int result;
        const char* label;
    } cases[] = {
        {"the destination does not exist", "nowhere", nullptr, false, -2, kNoTarget},
        {"a folder of the target's name", "out", "out\\SETUP.EXE", false, -2, kNoTarget},
        {"the compressed file cannot be read", "out", nullptr, true, -1, kFailed},
    };
    Bench bench({"explorer.exe"});
    const std::string source = bench / "in\\SETUP.EX_";
    bench.Write("in\\SETUP.EX_", SzddOf(kBody));
    bench.MakeDir("out");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The blocker folder takes the target's name, so the target file cannot be created.
        ASSERT_TRUE(!c.blocker || bench.MakeDir(c.blocker));
        HANDLE held = INVALID_HANDLE_VALUE;
        if (c.sourceHeld) {
            // Reading stays shared, so the probe still sees the signature.
            held = CreateFileA(source.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
            ASSERT_NE(held, INVALID_HANDLE_VALUE);
        }
        const std::string dest = bench / c.destDir;
        const bindext::Settings settings{{"DestDir", dest}, {"OpenFolder", "1"}};
        const auto probed = bench.Run("ProcessPath", source, settings);
        // Read between the two runs, so it shows only what the ProcessPath run launched.
        const std::vector<std::string> started = bench.Started();
        const auto direct = bench.Run("SzddExpand", source, settings);
        // Closed only after both runs, so the direct call also finds the file held open for
        // writing.
        if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
        ASSERT_TRUE(probed.finished) << "driver exit code " << probed.exitCode;
        EXPECT_EQ(probed.log, (std::vector<std::string>{kInfo + source, c.label + source}));
        EXPECT_EQ(LabelOf(probed.log.back(), source).size(), 22u);
        EXPECT_EQ(probed.state.at("ErrorCount"), "1");
        EXPECT_EQ(started, std::vector<std::string>{"explorer.exe|explorer \"" + dest + "\\\""});
        ASSERT_TRUE(direct.finished) << "driver exit code " << direct.exitCode;
        EXPECT_EQ(direct.result(), c.result);
        EXPECT_EQ(direct.log, std::vector<std::string>{c.label + source});
        // A failure leaves nothing in out except the blocker folder, when there is one.
        EXPECT_EQ(qvtest::ListDir(bench / "out"), c.blocker ? std::vector<std::string>{"SETUP.EXE"}
                                                            : std::vector<std::string>{});
        // Removed so the next case starts with an empty out folder.
        if (c.blocker) RemoveDirectoryA((bench / c.blocker).c_str());
    }
}

// An existing file of the target's name is overwritten, as every builder overwrites; no
// temporary file stays behind.
TEST(Szdd, ExistingFileOfTheNameIsOverwritten)
{
    Bench bench({});
    bench.Write("in\\SETUP.EX_", SzddOf(kBody));
    // Three kinds of existing content: different text, the same bytes as kBody, and an empty file.
    // The listing afterwards shows no second file.
    for (const std::string& existing : {std::string("an older program the user had"), kBody, std::string()}) {
        SCOPED_TRACE(existing.size());
        bench.Write("out\\SETUP.EXE", existing);
        const auto run = bench.Run("SzddExpand", bench / "in\\SETUP.EX_", {{"DestDir", bench / "out"}});
        ASSERT_TRUE(run.finished) << "driver exit code " << run.exitCode;
        EXPECT_EQ(run.result(), 0);
        EXPECT_EQ(bench.Read("out\\SETUP.EXE"), kBody);
        EXPECT_EQ(qvtest::ListDir(bench / "out"), std::vector<std::string>{"SETUP.EXE"});
        EXPECT_TRUE(run.log.empty());
    }
}

// README has no extension, so its restored name is README, and with SamePlace the target is the
// source itself. The call returns -2, logs one kItself line, counts one error and leaves the
// compressed bytes untouched.
TEST(Szdd, CompressedFileIsNeverOverwrittenByItself)
{
    Bench bench({});
    const std::string packed = SzddOf(kBody);
    bench.Write("in\\README", packed);
    const auto run = bench.Run("SzddExpand", bench / "in\\README", {{"DestDir", bench / "out"}, {"SamePlace", "1"}});
    ASSERT_TRUE(run.finished) << "driver exit code " << run.exitCode;
    EXPECT_EQ(run.result(), -2);
    EXPECT_EQ(bench.Read("in\\README"), packed);
    EXPECT_EQ(qvtest::ListDir(bench / "in"), std::vector<std::string>{"README"});
    const std::string target = bench / "in\\README";
    ASSERT_EQ(run.log, std::vector<std::string>{kItself + target});
    EXPECT_EQ(LabelOf(run.log[0], target).size(), 22u);
    EXPECT_EQ(run.state.at("ErrorCount"), "1");
}

// A file cut short expands into fewer bytes than its header states: an error line, nothing
// left in the destination, and an existing file of the name is kept.
TEST(Szdd, TruncatedFileIsAnErrorAndLeavesNothing)
{
    const std::string whole = qvtest::ReadFileBytes(bindext::Fixture("SETUP.EX_"));
    ASSERT_GT(whole.size(), 100u);
    const std::string generated = SzddOf(kBody);
    // The cuts are: half of the fixture; its 14-byte header plus one 9-byte group (one flag byte
    // and eight literals); the generated file minus its last byte; and the fixture minus 20 bytes,
    // written over an existing target.
    struct Case {
        const char* title;
        std::string bytes;
        std::string existing;   // the target's contents before, empty: no such file
    } cases[] = {
        {"mscompress file, half", whole.substr(0, whole.size() / 2), ""},
        {"mscompress file, header and one group", whole.substr(0, 14 + 9), ""},
        {"generated file, last byte missing", generated.substr(0, generated.size() - 1), ""},
        {"over an existing file", whole.substr(0, whole.size() - 20), "kept as it was"},
    };
    Bench bench({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const std::string out = bench / ("out" + std::to_string(&c - cases));
        CreateDirectoryA(out.c_str(), nullptr);
        if (!c.existing.empty()) qvtest::WriteFileBytes(out + "\\SETUP.EXE", c.existing);
        bench.Write("in\\SETUP.EX_", c.bytes);
        const std::string source = bench / "in\\SETUP.EX_";
        // Through the dispatcher, a truncated file is first recognised, then reported with
        // kBroken, and the run counts one error.
        const auto run = bench.Run("ProcessPath", source, {{"DestDir", out}});
        ASSERT_TRUE(run.finished) << "driver exit code " << run.exitCode;
        ASSERT_EQ(run.log, (std::vector<std::string>{kInfo + source, kBroken + source}));
        EXPECT_EQ(LabelOf(run.log[1], source).size(), 22u);
        EXPECT_EQ(run.state.at("ErrorCount"), "1");
        if (c.existing.empty()) {
            EXPECT_TRUE(qvtest::ListDir(out).empty());
        } else {
            EXPECT_EQ(qvtest::ListDir(out), std::vector<std::string>{"SETUP.EXE"});
            EXPECT_EQ(qvtest::ReadFileBytes(out + "\\SETUP.EXE"), c.existing);
        }
        // The direct call on the same file returns -4, the same code CopyResultCodes expects for a
        // cut file.
        const auto direct = bench.Run("SzddExpand", source, {{"DestDir", out}});
        ASSERT_TRUE(direct.finished) << "driver exit code " << direct.exitCode;
        EXPECT_EQ(direct.result(), -4);
    }
}

// A file without the signature gets -1 from SzddExpand, writes no log line and produces no output
// file.
TEST(Szdd, NotSzddIsRefusedSilently)
{
    Bench bench({});
    bench.Write("in\\plain.ex_", "no signature here");
    const auto run = bench.Run("SzddExpand", bench / "in\\plain.ex_", {{"DestDir", bench / "out"}});
    ASSERT_TRUE(run.finished) << "driver exit code " << run.exitCode;
    EXPECT_EQ(run.result(), -1);
    EXPECT_TRUE(run.log.empty());
    EXPECT_FALSE(bench.Exists("out\\plain.EXE"));
}

// SzddCopy takes its target from the "target" setting. It returns 0 on success, -1 for a missing
// source, -2 when the target's folder does not exist, and -4 for a file cut to 300 bytes. The
// final listing shows that no failed copy leaves a file behind.
TEST(Szdd, CopyResultCodes)
{
    Bench bench({});
    bench.Write("a.ex_", SzddOf(kBody));
    bench.Write("cut.ex_", SzddOf(kBody).substr(0, 300));
    bench.MakeDir("out");
    struct Case {
        const char* source;
        const char* target;
        int result;
    } cases[] = {{"a.ex_", "out\\a.exe", 0},
                 {"missing.ex_", "out\\m.exe", -1},
                 {"a.ex_", "no\\such\\a.exe", -2},
                 {"cut.ex_", "out\\cut.exe", -4}};
    for (const Case& c : cases) {
        bindext::Settings settings{{"target", bench / c.target}};
        const auto run = bench.Run("SzddCopy", bench / c.source, settings);
        ASSERT_TRUE(run.finished) << "driver exit code " << run.exitCode;
        EXPECT_EQ(run.result(), c.result) << c.source << " -> " << c.target;
    }
    EXPECT_EQ(qvtest::ListDir(bench / "out"), std::vector<std::string>{"a.exe"});
    EXPECT_EQ(bench.Read("out\\a.exe"), kBody);
}

}  // namespace
