// The format buttons and the level scale: every position of every button, the default
// positions, the stored-code view and the extension labels.
#include <gtest/gtest.h>
#include "format_table.h"
#include "library_label.h"

namespace {

using B = FormatButton;

// One button's slider: its number of positions, its default position and the choice at each
// position.
struct ScaleCase {
    B button;
    int max;
    int defaultPosition;
    std::vector<LevelChoice> positions;   // positions 1..max
};

TEST(FormatTable, EveryPositionOfEveryButton) {
    // Codes follow the families: LZH uses the method number, ZIP is 10 plus the level, gzip 40,
    // bzip2 50, GZA 60 and BZA 70 plus the level, and Jack is 80. CAB breaks the order: LZX/15 to
    // LZX/19 are 25 to 29, but LZX/20 is 22 and LZX/21 is 21.
    const std::vector<ScaleCase> cases = {
        {B::Lzh, 4, 2, {{"LZH -lh1-", 1}, {"LZH -lh5-", 5}, {"LZH -lh6-", 6}, {"LZH -lh7-", 7}}},
        {B::Zip, 9, 6, {{"ZIP Level1", 11}, {"ZIP Level2", 12}, {"ZIP Level3", 13}, {"ZIP Level4", 14},
                        {"ZIP Level5", 15}, {"ZIP Level6", 16}, {"ZIP Level7", 17}, {"ZIP Level8", 18},
                        {"ZIP Level9", 19}}},
        {B::Cab, 8, 1, {{"CAB MSZIP", 20}, {"CAB LZX/15", 25}, {"CAB LZX/16", 26}, {"CAB LZX/17", 27},
                        {"CAB LZX/18", 28}, {"CAB LZX/19", 29}, {"CAB LZX/20", 22}, {"CAB LZX/21", 21}}},
        {B::Tar, 9, 6, {{"gzip Level1", 41}, {"gzip Level2", 42}, {"gzip Level3", 43}, {"gzip Level4", 44},
                        {"gzip Level5", 45}, {"gzip Level6", 46}, {"gzip Level7", 47}, {"gzip Level8", 48},
                        {"gzip Level9", 49}}},
        {B::Bz2, 9, 9, {{"bzip2 Level1", 51}, {"bzip2 Level2", 52}, {"bzip2 Level3", 53}, {"bzip2 Level4", 54},
                        {"bzip2 Level5", 55}, {"bzip2 Level6", 56}, {"bzip2 Level7", 57}, {"bzip2 Level8", 58},
                        {"bzip2 Level9", 59}}},
        {B::Gza, 9, 9, {{"GZA Level1", 61}, {"GZA Level2", 62}, {"GZA Level3", 63}, {"GZA Level4", 64},
                        {"GZA Level5", 65}, {"GZA Level6", 66}, {"GZA Level7", 67}, {"GZA Level8", 68},
                        {"GZA Level9", 69}}},
        {B::Bza, 9, 9, {{"BZA Level1", 71}, {"BZA Level2", 72}, {"BZA Level3", 73}, {"BZA Level4", 74},
                        {"BZA Level5", 75}, {"BZA Level6", 76}, {"BZA Level7", 77}, {"BZA Level8", 78},
                        {"BZA Level9", 79}}},
        {B::Jak, 1, 1, {{"Jack Divide", 80}}},
    };
    for (const ScaleCase& c : cases) {
        // The button is shown as its numeric value in any failure message.
        SCOPED_TRACE(static_cast<int>(c.button));
        EXPECT_EQ(ScaleOf(c.button).max, c.max);
        EXPECT_EQ(ScaleOf(c.button).defaultPosition, c.defaultPosition);
        // Checking the count first makes positions[p - 1] valid for every p from 1 to max.
        ASSERT_EQ(c.positions.size(), static_cast<size_t>(c.max));
        for (int p = 1; p <= c.max; ++p) EXPECT_EQ(ChoiceAt(c.button, p), c.positions[p - 1]) << "position " << p;
        // The default choice is the choice at the default position; for Lzh, position 2 gives "LZH
        // -lh5-" with code 5.
        EXPECT_EQ(DefaultChoice(c.button), c.positions[c.defaultPosition - 1]);
    }
}

// A position below 1 or above max gives the button's default: Lzh position 5 is past its 4
// positions, so it gives position 2, lh5.
TEST(FormatTable, PositionsOutsideTheTableGiveTheDefault) {
    const struct {
        B button;
        int position;
        LevelChoice expected;
    } cases[] = {
        {B::Lzh, 0, {"LZH -lh5-", 5}},   {B::Lzh, 5, {"LZH -lh5-", 5}},    {B::Cab, 0, {"CAB MSZIP", 20}},
        {B::Cab, 9, {"CAB MSZIP", 20}},  {B::Zip, 10, {"ZIP Level6", 16}}, {B::Tar, -1, {"gzip Level6", 46}},
        {B::Bz2, 0, {"bzip2 Level9", 59}}, {B::Bza, 12, {"BZA Level9", 79}},
    };
    for (const auto& c : cases) EXPECT_EQ(ChoiceAt(c.button, c.position), c.expected) << c.position;
}

// The returned array is indexed by the FormatButton value, so the enum's order must match the
// array's.
std::array<bool, kFormatButtonCount> AllUsable() {
    std::array<bool, kFormatButtonCount> usable{};
    usable.fill(true);
    return usable;
}

// Only the given button is marked unusable.
std::array<bool, kFormatButtonCount> Without(B button) {
    auto usable = AllUsable();
    usable[static_cast<int>(button)] = false;
    return usable;
}

// A stored code shows on its family's button at the matching position. A code with no position of
// its own shows a fixed position: 23 and 24 give CAB position 1, 30 gives gzip 6 and 31 gives
// bzip2 6. A family whose button is unusable, or any unknown code such as 40, 0 or -1, falls back
// to LZH position 2.
TEST(StoredCode, IsShownOnItsButtonOrAsLzh) {
    const struct {
        int code;
        std::array<bool, kFormatButtonCount> usable;
        B button;
        int max;
        int position;
        const char* label;
    } cases[] = {
        {13, AllUsable(), B::Zip, 9, 3, "ZIP Level3"},
        {16, Without(B::Zip), B::Lzh, 4, 2, "LZH -lh5-"},
        {20, AllUsable(), B::Cab, 8, 1, "CAB MSZIP"},
        {21, AllUsable(), B::Cab, 8, 8, "CAB LZX/21"},
        {22, AllUsable(), B::Cab, 8, 7, "CAB LZX/20"},
        {23, AllUsable(), B::Cab, 8, 1, "CAB MSZIP"},
        {24, AllUsable(), B::Cab, 8, 1, "CAB MSZIP"},
        {27, AllUsable(), B::Cab, 8, 4, "CAB LZX/17"},
        {30, AllUsable(), B::Tar, 9, 6, "gzip Level6"},
        {43, AllUsable(), B::Tar, 9, 3, "gzip Level3"},
        {31, AllUsable(), B::Bz2, 9, 6, "bzip2 Level6"},
        {31, Without(B::Bz2), B::Lzh, 4, 2, "LZH -lh5-"},
        {52, AllUsable(), B::Bz2, 9, 2, "bzip2 Level2"},
        {64, AllUsable(), B::Gza, 9, 4, "GZA Level4"},
        {75, AllUsable(), B::Bza, 9, 5, "BZA Level5"},
        {80, AllUsable(), B::Jak, 1, 1, "Jack Divide"},
        {80, Without(B::Jak), B::Lzh, 4, 2, "LZH -lh5-"},
        {1, AllUsable(), B::Lzh, 4, 1, "LZH -lh1-"},
        {6, AllUsable(), B::Lzh, 4, 3, "LZH -lh6-"},
        {7, AllUsable(), B::Lzh, 4, 4, "LZH -lh7-"},
        {0, AllUsable(), B::Lzh, 4, 2, "LZH -lh5-"},
        {40, AllUsable(), B::Lzh, 4, 2, "LZH -lh5-"},
        {100, AllUsable(), B::Lzh, 4, 2, "LZH -lh5-"},
        {-1, AllUsable(), B::Lzh, 4, 2, "LZH -lh5-"},
    };
    for (const auto& c : cases) {
        const StoredFormatView view = ViewOfStoredCode(c.code, c.usable);
        EXPECT_EQ(view.button, c.button) << c.code;
        EXPECT_EQ(view.max, c.max) << c.code;
        EXPECT_EQ(view.position, c.position) << c.code;
        EXPECT_EQ(view.label, c.label) << c.code;
    }
}

// The LZH fallback ignores the usable flags, so even with every button off, and for a ZIP code,
// LZH is shown.
TEST(StoredCode, LzhIsShownEvenWhenItsButtonIsDisabled) {
    std::array<bool, kFormatButtonCount> none{};
    EXPECT_EQ(ViewOfStoredCode(6, none).button, B::Lzh);
    EXPECT_EQ(ViewOfStoredCode(13, none).button, B::Lzh);
}

// Code 80 gives no label, so the current label stays. 30 and 31 give tgz and tbz, while the bare
// bases 40, 50, 60 and 70 give lzh.
TEST(ExtensionLabel, ByCode) {
    const struct {
        int code;
        const char* label;   // nullptr: the label stays
    } cases[] = {
        {5, "( .lzh )"},  {1, "( .lzh )"},  {11, "( .zip )"}, {19, "( .zip )"}, {20, "( .cab )"}, {29, "( .cab )"},
        {30, "( .tgz )"}, {41, "( .tgz )"}, {49, "( .tgz )"}, {31, "( .tbz )"}, {51, "( .tbz )"}, {59, "( .tbz )"},
        {61, "( .gza )"}, {69, "( .gza )"}, {71, "( .bza )"}, {79, "( .bza )"}, {80, nullptr},    {40, "( .lzh )"},
        {50, "( .lzh )"}, {60, "( .lzh )"}, {70, "( .lzh )"}, {0, "( .lzh )"},  {81, "( .lzh )"}, {-5, "( .lzh )"},
    };
    for (const auto& c : cases) {
        const auto label = ExtensionLabelOfCode(c.code);
        if (c.label)
            EXPECT_EQ(label.value_or("(none)"), c.label) << c.code;
        else
            EXPECT_FALSE(label.has_value()) << c.code;
    }
    EXPECT_STREQ(kSelfExtractorLabel, "( .exe )");
}

TEST(ExtensionLabel, ByButton) {
    // The labels are listed in enum order, one for each of the eight buttons.
    const char* const expected[] = {"( .lzh )", "( .zip )", "( .cab )", "( .tgz )",
                                    "( .tbz )", "( .gza )", "( .bza )", "( .jak )"};
    for (int i = 0; i < kFormatButtonCount; ++i)
        EXPECT_EQ(ExtensionLabelOfButton(static_cast<B>(i)), expected[i]);
}

// The number counts hundredths: 1210 gives 12 and 10, and 105 keeps the zero in "1.05"; every
// label starts with a space.
TEST(LibraryVersionLabel, HundredthsWithALeadingZero) {
    EXPECT_EQ(LibraryVersionLabel(152), " Ver.1.52");
    EXPECT_EQ(LibraryVersionLabel(105), " Ver.1.05");
    EXPECT_EQ(LibraryVersionLabel(50), " Ver.0.50");
    EXPECT_EQ(LibraryVersionLabel(0), " Ver.0.00");
    EXPECT_EQ(LibraryVersionLabel(1210), " Ver.12.10");
}

}  // namespace
