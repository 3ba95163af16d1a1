// Drosvel.exe's string table and version resource, in the code page of the test locale.
#include "ui_string_checks.h"

#include <cstring>
#include <string>
#include <vector>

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

TEST(DrosvelStrings, VersionResource)
{
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeA(self, &handle);
    ASSERT_GT(size, 0u);
    std::vector<char> data(size);
    ASSERT_TRUE(GetFileVersionInfoA(self, 0, size, data.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT len = 0;
    ASSERT_TRUE(VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &len));
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(2, 2));
    EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(1, 6));
    char* text = nullptr;
    ASSERT_TRUE(VerQueryValueA(data.data(), "\\StringFileInfo\\041104B0\\FileVersion",
                               reinterpret_cast<void**>(&text), &len));
    EXPECT_STREQ(text, "2.2.6.1");
}

}  // namespace
