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
    const std::string folder = qvtest::TestDir() + "\\";
    const struct {
        int size;
        std::string expected;
    } cases[] = {
        {1, ""},
        {2, "\\"},
        {4, folder.substr(0, 2) + "\\"},   // the drive and its backslash
        {static_cast<int>(folder.size()), folder.substr(0, folder.size() - 2) + "\\"},
        {static_cast<int>(folder.size()) + 1, folder},
    };
    for (const auto& c : cases) {
        char out[DROSVEL_PATH_SIZE + 1];
        std::memset(out, '#', sizeof(out));
        GetProgramFolder(out, c.size);
        EXPECT_EQ(std::string(out), c.expected) << c.size;
        EXPECT_EQ(out[c.size], '#') << c.size;
    }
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

// Points the user's music folder at another folder for the life of the object.
class MusicFolderRedirect {
public:
    explicit MusicFolderRedirect(const std::string& folder)
    {
        RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_,
                        nullptr);
        DWORD size = sizeof(old_);
        hadValue_ = RegQueryValueExA(key_, kValue, nullptr, nullptr,
                                     reinterpret_cast<BYTE*>(old_), &size) == ERROR_SUCCESS;
        Set(folder.c_str());
    }
    ~MusicFolderRedirect()
    {
        if (hadValue_) {
            Set(old_);
        } else {
            RegDeleteValueA(key_, kValue);
        }
        RegCloseKey(key_);
    }

private:
    void Set(const char* folder)
    {
        RegSetValueExA(key_, kValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(folder),
                       static_cast<DWORD>(std::strlen(folder) + 1));
    }
    static constexpr char kKey[] =
        "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
    static constexpr char kValue[] = "My Music";
    HKEY key_ = nullptr;
    char old_[1024] = {};
    bool hadValue_ = false;
};

// A folder path of 259 characters is given whole; the backslash does not fit beside it.
TEST(PathFolders, SpecialFolderOfFullLengthStaysWhole)
{
    qvtest::Scratch scratch("sf");
    const size_t nameLength = 259 - scratch.path().size() - 1;
    ASSERT_LT(nameLength, 250u);
    const std::string folder = scratch / std::string(nameLength, 'm');
    ASSERT_EQ(folder.size(), 259u);
    // Beyond the length the plain folder functions take, so through the long-path prefix.
    const std::wstring longForm = L"\\\\?\\" + std::wstring(folder.begin(), folder.end());
    ASSERT_TRUE(CreateDirectoryW(longForm.c_str(), nullptr)) << GetLastError();
    {
        MusicFolderRedirect redirect(folder);
        char out[DROSVEL_PATH_SIZE + 1];
        std::memset(out, '#', sizeof(out));
        GetSpecialFolder(out, CSIDL_MYMUSIC);
        EXPECT_EQ(std::string(out), folder);
        EXPECT_EQ(out[DROSVEL_PATH_SIZE], '#');
    }
    RemoveDirectoryW(longForm.c_str());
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
