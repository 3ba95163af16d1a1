// The lead-byte test follows the active code page: the test locale decides.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "paths.h"

namespace {

// The locale the test was started with must have given its code page.
TEST(CodePage, MatchesTheTestLocale)
{
    char locale[64] = {};
    GetEnvironmentVariableA("QV_LC_ALL", locale, sizeof(locale));
    const bool japaneseLocale = locale[0] == '\0' || std::strncmp(locale, "ja_JP", 5) == 0;
    EXPECT_EQ(GetACP(), japaneseLocale ? 932u : 1252u) << locale;
}

TEST(CodePage, TrailBackslashOnlyUnderShiftJis)
{
    const bool japanese = GetACP() == 932;
    char buffer[DROSVEL_PATH_SIZE];
    std::strcpy(buffer, "C:\\表");   // 0x95 0x5C
    EnsureTrailingBackslash(buffer);
    EXPECT_EQ(std::string(buffer), japanese ? "C:\\表\\" : "C:\\表");
    EXPECT_EQ(std::string(GetFileNamePart("a\\表x")), japanese ? "表x" : "x");
}

}  // namespace
