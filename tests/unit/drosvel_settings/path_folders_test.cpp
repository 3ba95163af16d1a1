// Program folder, shell special folders, the shell's long form of a path, dialog items.
#include <gtest/gtest.h>

#include <shlobj.h>

#include <cstring>
#include <string>

#include "paths.h"
#include "qvtest.h"

namespace {

TEST(PathFolders, ProgramFolderIsTheTestProgramsFolder)
{
    char out[DROSVEL_PATH_SIZE];
    GetProgramFolder(out, sizeof(out));
    EXPECT_EQ(std::string(out), qvtest::TestDir() + "\\");
}

TEST(PathFolders, ProgramFolderKeepsWithinSmallBuffer)
{
    char out[8];
    std::memset(out, '#', sizeof(out));
    GetProgramFolder(out, 5);
    EXPECT_LE(std::strlen(out), 4u);
    EXPECT_EQ(out[std::strlen(out) - 1], '\\');
    EXPECT_EQ(out[5], '#');
}

TEST(PathFolders, SpecialFolderHasTrailingBackslash)
{
    char desktop[DROSVEL_PATH_SIZE];
    GetSpecialFolder(desktop, CSIDL_DESKTOP);
    char expected[MAX_PATH] = {};
    ASSERT_TRUE(SHGetSpecialFolderPathA(nullptr, expected, CSIDL_DESKTOP, FALSE));
    EXPECT_EQ(std::string(desktop), std::string(expected) + "\\");
    EXPECT_TRUE(qvtest::DirExists(desktop));
}

TEST(PathFolders, SpecialFolderWithoutPathIsEmpty)
{
    char out[DROSVEL_PATH_SIZE] = "unchanged";
    GetSpecialFolder(out, CSIDL_DRIVES);   // "My Computer" has no file-system path
    EXPECT_STREQ(out, "");
    std::strcpy(out, "unchanged");
    GetSpecialFolder(out, 0x7F);           // no such folder
    EXPECT_STREQ(out, "");
}

TEST(PathFolders, LongPathFromShortName)
{
    qvtest::Scratch scratch("lp");
    ASSERT_TRUE(scratch.MakeDir("表ソ能ポ long folder name"));
    std::string longPath = scratch / "表ソ能ポ long folder name";
    char shortPath[MAX_PATH] = {};
    ASSERT_NE(GetShortPathNameA(longPath.c_str(), shortPath, MAX_PATH), 0u);
    char longScratch[MAX_PATH] = {};
    ASSERT_NE(GetLongPathNameA(longPath.c_str(), longScratch, MAX_PATH), 0u);

    char out[DROSVEL_PATH_SIZE] = {};
    ASSERT_TRUE(GetLongPathViaShell(shortPath, out));
    EXPECT_STREQ(out, longScratch);

    // Same buffer in and out; a trailing backslash goes.
    char inPlace[DROSVEL_PATH_SIZE];
    std::strcpy(inPlace, (std::string(shortPath) + "\\").c_str());
    ASSERT_TRUE(GetLongPathViaShell(inPlace, inPlace));
    EXPECT_STREQ(inPlace, longScratch);
}

TEST(PathFolders, LongPathFailureLeavesOutputUnchanged)
{
    char out[DROSVEL_PATH_SIZE] = "unchanged";
    EXPECT_FALSE(GetLongPathViaShell("C:\\no such folder here\\nor this.lzh", out));
    EXPECT_STREQ(out, "unchanged");
}

TEST(DialogItems, EnableDlgItemFollowsTheFlag)
{
    HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
    HWND child = CreateWindowExA(0, "BUTTON", "b", WS_CHILD, 0, 0, 10, 10, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(1003)), nullptr,
                                 nullptr);
    ASSERT_NE(child, nullptr);
    EnableDlgItem(parent, 1003, FALSE);
    EXPECT_FALSE(IsWindowEnabled(child));
    EnableDlgItem(parent, 1003, 2);
    EXPECT_TRUE(IsWindowEnabled(child));
    EnableDlgItem(parent, 4711, FALSE);   // no such control: nothing happens
    EXPECT_TRUE(IsWindowEnabled(child));
    DestroyWindow(parent);
}

}  // namespace
