// The dispatcher with real archive work: a folder with Japanese names is packed into a
// real ZIP, and that ZIP is then extracted again into a folder named after it.
#include <gtest/gtest.h>
#include "qvtest.h"

namespace {

TEST(DemoRoundTrip, FolderPackedIntoZipAndExtractedAgain)
{
    qvtest::Scratch s("demo");
    ASSERT_TRUE(s.CopyIn(qvtest::TestDir() + "\\qvdemo.exe"));
    for (const char* dll : {"UNZIP32.DLL", "ZIP32J.DLL", "ZIP32.DLL"}) ASSERT_TRUE(s.AddStandin(dll));
    // 表 and ソ end in the byte of a backslash.
    s.Write("表計算ソフト\\予算.csv", "budget;1200\r\n");
    s.Write("表計算ソフト\\data\\raw.txt", "raw");
    s.MakeDir("out");
    s.MakeDir("archives");
    const std::string demo = "\"" + (s / "qvdemo.exe") + "\" \"" + (s / "out") + "\" \"" + (s / "archives") + "\" ";

    const auto pack = qvtest::Run(demo + "\"" + (s / "表計算ソフト") + "\"", s.path());
    ASSERT_TRUE(pack.finished);
    EXPECT_EQ(pack.exitCode, 0u);
    ASSERT_TRUE(s.Exists("archives\\表計算ソフト.zip"));

    const auto extract = qvtest::Run(demo + "\"" + (s / "archives\\表計算ソフト.zip") + "\"", s.path());
    ASSERT_TRUE(extract.finished);
    EXPECT_EQ(extract.exitCode, 0u);
    EXPECT_EQ(s.Read("out\\表計算ソフト\\予算.csv"), "budget;1200\r\n");
    EXPECT_EQ(s.Read("out\\表計算ソフト\\data\\raw.txt"), "raw");

    const std::string log = s.Read("QUORVLOG.TXT");
    EXPECT_NE(log.find("] ZIP(Lv5)形式で圧縮　: " + (s / "表計算ソフト") + "\\*.*\r\n"), std::string::npos);
}

}  // namespace
