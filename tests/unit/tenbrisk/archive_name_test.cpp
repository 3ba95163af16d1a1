// The archive-name check: the 11 forbidden characters count only as characters of their own,
// never as the second byte of a double-byte character, and always after one; device names
// are refused.
#include <gtest/gtest.h>
#include "archive_name.h"

namespace {

TEST(CheckArchiveName, Cases) {
    const struct {
        std::string name;
        bool valid;
    } cases[] = {
        {"backup 2024", true},
        {"report.final", true},
        {"a|b", false},
        {"a/b", false},
        {":abc", false},
        {"abc:", false},
        {"ソ", true},                // 0x83 0x5C: the backslash byte is its second half
        {"表示", true},
        {"ソ\\", false},             // a real backslash after it
        {"＠\\x", false},            // 0x81 0x97, then a real backslash
        {"＠:x", false},
        {"ソ|", false},
        {"\x81", true},              // a lone lead byte at the end is one character
        {"a\x81", true},
        {"\x81\\", true},            // its second half, whatever the byte
        {"ｱ\\", false},              // a half-width katakana is a single byte
        {"\x81\x81\\", false},       // the second 0x81 is the first one's second half
    };
    for (const auto& c : cases) EXPECT_EQ(CheckArchiveName(c.name), c.valid) << c.name;
    for (char forbidden : std::string("\\/:;,*?\"<>|"))
        EXPECT_FALSE(CheckArchiveName(std::string("x") + forbidden + "y")) << forbidden;
}

// A device name opens the device, whatever extension the archive gets: the archive would vanish.
TEST(CheckArchiveName, DeviceNames) {
    const struct {
        std::string name;
        bool valid;
    } cases[] = {
        {"NUL", false},
        {"aux", false},
        {"nul ", false},
        {"NUL.tar", false},
        {"con.tar.gz", false},
        {"Prn.", false},
        {"nul...", false},
        {"AUX  .txt", false},
        {"com1", false},
        {"COM9", false},
        {"Lpt5.zip", false},
        {"lpt1 ", false},
        {"CONIN$", false},           // the console's input and output
        {"conin$.zip", false},
        {"Conin$ ", false},
        {"CONOUT$", false},
        {"conout$.tar.gz", false},
        {"CONOUT$ .txt", false},
        {"CONIN$1", true},
        {"CONOUT", true},
        {"$CONIN", true},
        {"COM0", true},
        {"COM10", true},
        {"LPT", true},
        {"NULL", true},
        {"nul2", true},
        {"CONSOLE", true},
        {"anul", true},
        {"my.nul", true},            // only the stem counts
        {"ＮＵＬ", true},            // full-width letters are other characters
    };
    for (const auto& c : cases) EXPECT_EQ(CheckArchiveName(c.name), c.valid) << "[" << c.name << "]";
}

TEST(CheckArchiveName, StopBoxTexts) {
    EXPECT_STREQ(kBadNameCaption, "出力先ファイルの名前指定にミスがあります - Quorvan Brisk");
    EXPECT_STREQ(kBadNameText,
                 "出力ファイルの名前に、ファイル名に使えない文字がありました。\n使えない文字は  \\ / : ; , * ? \" < > |  "
                 "の11文字です。\n使えない文字を削除して再入力してください。");
}

}  // namespace
