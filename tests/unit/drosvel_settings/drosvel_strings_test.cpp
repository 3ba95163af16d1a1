// Drosvel.exe's string table, in the code page of the test locale.
#include "ui_string_checks.h"

namespace {

TEST(DrosvelStrings, TableLoadsByteExact) { ExpectStringTable(kDrosvelStrings); }

TEST(DrosvelStrings, UiCodePageFollowsAutoLang) { ExpectUiCodePage(); }

TEST(DrosvelStrings, MissingIdGivesEmptyText)
{
    char buffer[UI_STRING_SIZE] = "unchanged";
    SetAutoLang(TRUE);
    EXPECT_STREQ(LoadUiString(buffer, 20999), "");
}

TEST(DrosvelStrings, ProgramVersion)
{
    EXPECT_EQ(GetProgramVersion(), 2261);
    EXPECT_EQ(GetProgramVersion(), INI_VERSION_CURRENT);
}

}  // namespace
