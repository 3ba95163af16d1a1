// Shift_JIS, JIS and EUC-JP conversion and line ends.
#include "kanji.h"
#include <gtest/gtest.h>

using namespace standin;

// Worked trace for 0x95,0x5C: lead byte 0x95 minus 0x70 is 0x25, doubled to 0x4A; a trail byte
// below 0x9F means an odd row, giving 0x49; the column is 0x5C minus 0x1F, 0x3D. A trail byte of
// 0x80 or above loses one more, so 0x81,0x80 gives 0x60.
TEST(Kanji, ShiftJisAndJisPairsConvertBothWays) {
    struct Case {
        unsigned s1, s2, j1, j2;
    } const cases[] = {
        {0x81, 0x40, 0x21, 0x21},   // ideographic blank
        {0x95, 0x5C, 0x49, 0x3D},   // 表: second byte is a backslash
        {0x83, 0x5C, 0x25, 0x3D},   // ソ
        {0x94, 0x5C, 0x47, 0x3D},   // 能
        {0x88, 0x9F, 0x30, 0x21},   // 亜: first pair of the even row
        {0x81, 0x9E, 0x21, 0x7E},   // last cell of an odd row
        {0x81, 0x80, 0x21, 0x60},   // the trail byte after 0x7F
        {0xE0, 0x40, 0x5F, 0x21},   // first lead byte above the half-width katakana
        {0xEA, 0xA4, 0x74, 0x26},   // last character of JIS X 0208
    };
    // Each pair is run through both functions, so one table checks both directions.
    for (const Case& c : cases) {
        unsigned char j1, j2, s1, s2;
        ShiftJisToJis(static_cast<unsigned char>(c.s1), static_cast<unsigned char>(c.s2), j1, j2);
        EXPECT_EQ(j1, c.j1) << std::hex << c.s1 << c.s2;
        EXPECT_EQ(j2, c.j2) << std::hex << c.s1 << c.s2;
        JisToShiftJis(static_cast<unsigned char>(c.j1), static_cast<unsigned char>(c.j2), s1, s2);
        EXPECT_EQ(s1, c.s1);
        EXPECT_EQ(s2, c.s2);
    }
}

// Walks all 94 by 94 JIS cells, 8836 pairs, and checks that each lands on a legal Shift_JIS pair
// and comes back unchanged.
TEST(Kanji, EveryJisPairSurvivesTheRoundTrip) {
    for (unsigned j1 = 0x21; j1 <= 0x7E; ++j1)
        for (unsigned j2 = 0x21; j2 <= 0x7E; ++j2) {
            unsigned char s1, s2, b1, b2;
            JisToShiftJis(static_cast<unsigned char>(j1), static_cast<unsigned char>(j2), s1, s2);
            // ASSERT ends the test at the first bad cell rather than reporting thousands of
            // failures.
            ASSERT_TRUE((s1 >= 0x81 && s1 <= 0x9F) || (s1 >= 0xE0 && s1 <= 0xEF)) << j1 << " " << j2;
            ASSERT_TRUE(s2 >= 0x40 && s2 <= 0xFC && s2 != 0x7F);
            ShiftJisToJis(s1, s2, b1, b2);
            ASSERT_EQ(b1, j1);
            ASSERT_EQ(b2, j2);
        }
}

// "表示ｱ" then a CR LF and "ab": kanji, half-width katakana, ASCII.
const std::string kSjis = "\x95\x5C\x8E\xA6\xB1\r\nab";
const std::string kJis = "\x1B$B\x49\x3D\x3C\x28\x1B(I\x31\x1B(B\r\nab";
// EUC-JP sets the high bit on each JIS byte, so 0x49,0x3D becomes 0xC9,0xBD, and it puts 0x8E
// before a half-width katakana byte.
const std::string kEuc = "\xC9\xBD\xBC\xA8\x8E\xB1\r\nab";

// The six ordered pairs of the three codes, plus Shift_JIS to itself, which must return the text
// unchanged.
TEST(Kanji, ConvertsBetweenTheThreeCodes) {
    struct Case {
        const std::string* from;
        CharCode to;
        const std::string* expected;
    } const cases[] = {
        {&kSjis, CharCode::Jis, &kJis},      {&kSjis, CharCode::Euc, &kEuc},
        {&kJis, CharCode::ShiftJis, &kSjis}, {&kJis, CharCode::Euc, &kEuc},
        {&kEuc, CharCode::ShiftJis, &kSjis}, {&kEuc, CharCode::Jis, &kJis},
        {&kSjis, CharCode::ShiftJis, &kSjis},
    };
    for (const Case& c : cases) EXPECT_EQ(ConvertText(*c.from, c.to, LineEnd::Keep), *c.expected);
}

TEST(Kanji, DetectsTheInputCode) {
    EXPECT_EQ(DetectCharCode(kSjis), CharCode::ShiftJis);
    EXPECT_EQ(DetectCharCode(kJis), CharCode::Jis);
    EXPECT_EQ(DetectCharCode(kEuc), CharCode::Euc);
    // Text without kanji falls back to Shift_JIS.
    EXPECT_EQ(DetectCharCode("plain"), CharCode::ShiftJis);
}

TEST(Kanji, ConvertsLineEnds) {
    const std::string mixed = "a\r\nb\rc\nd";
    // A lone CR, a lone LF and a CR LF each count as one line end; d has none and gets none added.
    EXPECT_EQ(ConvertText(mixed, CharCode::Keep, LineEnd::CrLf), "a\r\nb\r\nc\r\nd");
    EXPECT_EQ(ConvertText(mixed, CharCode::Keep, LineEnd::Cr), "a\rb\rc\rd");
    EXPECT_EQ(ConvertText(mixed, CharCode::Keep, LineEnd::Lf), "a\nb\nc\nd");
    EXPECT_EQ(ConvertText(mixed, CharCode::Keep, LineEnd::Keep), mixed);
    // The code and the line ends convert in the same call.
    EXPECT_EQ(ConvertText(kSjis, CharCode::Euc, LineEnd::Lf), "\xC9\xBD\xBC\xA8\x8E\xB1\nab");
}
