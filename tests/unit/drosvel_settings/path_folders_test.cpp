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

// The shell cuts a long form of more than 259 characters and still reports success: the cut
// path ends in the buffer's last byte or, with double-byte characters, fills it with no
// terminator. A long form that fills the buffer is therefore never taken, whole or cut. The
// file is named by its short form; its long form is `length` bytes.
struct LongFormCase {
    const char* name;
    const char* tail;   // the end of the file's name
    bool longName;      // 'n's before the tail make up the length (else the folder's 'f's do)
    size_t length;
    bool taken;
};

void PrintTo(const LongFormCase& c, std::ostream* os) { *os << c.name; }

const LongFormCase kLongForms[] = {
    {"fits", ".txt", true, 258, true},
    {"fills_the_buffer", ".txt", true, 259, false},
    {"cut_in_the_name", ".txt", true, 266, false},
    {"cut_behind_the_folder", "item.txt", false, 267, false},   // the cut path names the folder
    {"double_byte_fits", "表ソ能.txt", true, 250, true},
    {"double_byte_too_long_for_the_buffer", "表ソ能.txt", true, 262, false},
    {"double_byte_cut", "表ソ能表ソ能.txt", true, 270, false},
};

class LongForms : public ::testing::TestWithParam<LongFormCase> {};

TEST_P(LongForms, AreTakenOnlyWhole)
{
    const LongFormCase& c = GetParam();
    qvtest::Scratch scratch("lf");
    qvtest::LongPaths made;
    const size_t tail = std::strlen(c.tail);
    const size_t folderLength = c.longName ? scratch.path().size() + 101 : c.length - 1 - tail;
    const std::string folder = scratch / std::string(folderLength - scratch.path().size() - 1, 'f');
    const std::string file = folder + "\\" + std::string(c.length - folderLength - 1 - tail, 'n') + c.tail;
    ASSERT_EQ(file.size(), c.length);
    ASSERT_TRUE(made.MakeDir(folder));
    ASSERT_TRUE(made.MakeFile(file));
    const std::string shortForm = qvtest::ShortPathOf(file);
    ASSERT_FALSE(shortForm.empty());
    ASSERT_LT(shortForm.size(), 100u);

    char out[DROSVEL_PATH_SIZE + 1];
    std::memset(out, '#', sizeof out);
    std::strcpy(out, "unchanged");
    EXPECT_EQ(GetLongPathViaShell(shortForm.c_str(), out) != FALSE, c.taken);
    EXPECT_EQ(std::string(out), c.taken ? file : "unchanged");
    EXPECT_EQ(out[DROSVEL_PATH_SIZE], '#');
}

INSTANTIATE_TEST_SUITE_P(PathFolders, LongForms, ::testing::ValuesIn(kLongForms),
                         [](const ::testing::TestParamInfo<LongFormCase>& info) { return std::string(info.param.name); });

// A long form is taken only when it names an existing item: the shell resolves a parent step
// at the end of a path wrongly (to a name below the folder), and then the path is not taken.
TEST(PathFolders, LongPathNamesAnExistingItem)
{
    qvtest::Scratch scratch("lp");
    ASSERT_TRUE(scratch.MakeDir("in\\first"));
    for (const char* path : {"in\\first\\..", "in\\first\\."}) {
        char out[DROSVEL_PATH_SIZE] = "unchanged";
        if (GetLongPathViaShell((scratch / path).c_str(), out)) {
            EXPECT_NE(GetFileAttributesA(out), INVALID_FILE_ATTRIBUTES) << path << ": " << out;
        } else {
            EXPECT_STREQ(out, "unchanged") << path;
        }
    }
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
