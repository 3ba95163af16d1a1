// SZDD expansion through the Windows LZ library: recognition, the restored name, the
// destination, result codes, and the protection of an existing file of the target name.
#include <gtest/gtest.h>
#include "harness.h"

namespace {

using bindext::Bench;
using bindext::SzddOf;

const std::string kBody = "MZ\x90\x00 expanded body with enough bytes to span several groups.";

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
        const std::string out = bench / ("out" + std::to_string(&c - cases));
        CreateDirectoryA(out.c_str(), nullptr);
        bench.Write(std::string("in\\") + c.file, SzddOf(kBody));
        const auto run = bench.Run("SzddExpand", bench / ("in\\" + std::string(c.file)),
                                   {{"DestDir", out}, {"FileNumCut", c.fileNumCut ? "1" : "0"}});
        ASSERT_TRUE(run.finished) << "driver exit code " << run.exitCode;
        EXPECT_EQ(run.result(), 0);
        EXPECT_EQ(qvtest::ListDir(out), std::vector<std::string>{c.target});
        EXPECT_EQ(qvtest::ReadFileBytes(out + "\\" + c.target), kBody);
        EXPECT_TRUE(run.log.empty());
    }
}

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

TEST(Szdd, FolderIsOpenedAfterAFailureToo)
{
    Bench bench({"explorer.exe"});
    bench.Write("in\\SETUP.EX_", SzddOf(kBody));
    const auto run = bench.Run("SzddExpand", bench / "in\\SETUP.EX_",
                               {{"DestDir", bench / "nowhere"}, {"OpenFolder", "1"}});
    ASSERT_TRUE(run.finished) << "driver exit code " << run.exitCode;
    EXPECT_EQ(run.result(), -2);
    EXPECT_EQ(bench.Started(), std::vector<std::string>{"explorer.exe|explorer \"" + bench / "nowhere\\\""});
}

TEST(Szdd, ExistingDifferentFileIsKept)
{
    Bench bench({});
    bench.Write("in\\SETUP.EX_", SzddOf(kBody));
    bench.Write("out\\SETUP.EXE", "an older program the user kept");
    const auto run = bench.Run("SzddExpand", bench / "in\\SETUP.EX_", {{"DestDir", bench / "out"}});
    ASSERT_TRUE(run.finished) << "driver exit code " << run.exitCode;
    EXPECT_EQ(run.result(), -2);
    EXPECT_EQ(bench.Read("out\\SETUP.EXE"), "an older program the user kept");
    EXPECT_EQ(qvtest::ListDir(bench / "out"), std::vector<std::string>{"SETUP.EXE"});
    EXPECT_EQ(run.log, std::vector<std::string>{"展開先に同名ファイル: " + (bench / "out\\SETUP.EXE")});
    EXPECT_EQ(std::string("展開先に同名ファイル: ").size(), 22u);
    EXPECT_EQ(run.state.at("ErrorCount"), "1");
}

TEST(Szdd, ExistingIdenticalFileIsFine)
{
    Bench bench({});
    bench.Write("in\\SETUP.EX_", SzddOf(kBody));
    bench.Write("out\\SETUP.EXE", kBody);
    const auto run = bench.Run("SzddExpand", bench / "in\\SETUP.EX_", {{"DestDir", bench / "out"}});
    ASSERT_TRUE(run.finished) << "driver exit code " << run.exitCode;
    EXPECT_EQ(run.result(), 0);
    EXPECT_EQ(qvtest::ListDir(bench / "out"), std::vector<std::string>{"SETUP.EXE"});
    EXPECT_TRUE(run.log.empty());
}

TEST(Szdd, CompressedFileWithoutExtensionIsNotOverwrittenByItself)
{
    Bench bench({});
    const std::string packed = SzddOf(kBody);
    bench.Write("in\\README", packed);
    const auto run = bench.Run("SzddExpand", bench / "in\\README", {{"DestDir", bench / "out"}, {"SamePlace", "1"}});
    ASSERT_TRUE(run.finished) << "driver exit code " << run.exitCode;
    EXPECT_EQ(run.result(), -2);
    EXPECT_EQ(bench.Read("in\\README"), packed);
    EXPECT_EQ(qvtest::ListDir(bench / "in"), std::vector<std::string>{"README"});
}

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

TEST(Szdd, CopyResultCodes)
{
    Bench bench({});
    bench.Write("a.ex_", SzddOf(kBody));
    bench.MakeDir("out");
    struct Case {
        const char* source;
        const char* target;
        int result;
    } cases[] = {{"a.ex_", "out\\a.exe", 0}, {"missing.ex_", "out\\m.exe", -1}, {"a.ex_", "no\\such\\a.exe", -2}};
    for (const Case& c : cases) {
        bindext::Settings settings{{"target", bench / c.target}};
        const auto run = bench.Run("SzddCopy", bench / c.source, settings);
        ASSERT_TRUE(run.finished) << "driver exit code " << run.exitCode;
        EXPECT_EQ(run.result(), c.result) << c.source << " -> " << c.target;
    }
    EXPECT_EQ(bench.Read("out\\a.exe"), kBody);
}

}  // namespace
