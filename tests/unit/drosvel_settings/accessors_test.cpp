// Setters and getters keep within their buffers; the archive-extension list.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "paths.h"
#include "settings.h"

namespace {

// Each of the four string setters gets 400 characters. The getter returns only the first 259.
// Given a 6-byte buffer, it returns 5 characters and the terminator.
TEST(SettingsAccessors, StringSettersKeep259Characters)
{
    const std::string longText(400, 'x');
    char out[DROSVEL_PATH_SIZE];
    using Setter = void (*)(const char*);
    using Getter = char* (*)(char*, int);
    const struct {
        Setter set;
        Getter get;
    } fields[] = {{SetDestDir, GetDestDir}, {SetOpDirCm, GetOpDirCm}, {SetOpDirOp, GetOpDirOp},
                  {SetPackKvx, GetPackKvx}};
    for (const auto& f : fields) {
        f.set(longText.c_str());
        EXPECT_EQ(std::string(f.get(out, sizeof(out))), std::string(259, 'x'));
        char small[6];
        EXPECT_STREQ(f.get(small, sizeof(small)), "xxxxx");
    }
}

// Of 2000 upper-case letters, the first 1038 are kept and come back lower-cased.
TEST(SettingsAccessors, PackExpHolds1038Characters)
{
    SetPackExp(std::string(2000, 'Z').c_str());
    char out[2000];
    EXPECT_EQ(std::string(GetPackExp(out, sizeof(out))), std::string(1038, 'z'));
}

TEST(SettingsAccessors, GettersLowerCaseOnlySingleByteLetters)
{
    // ア is 0x83 0x41: its trail byte is an 'A' that must stay.
    SetPackKvx("Vantrope.KVX_アA");
    char out[DROSVEL_PATH_SIZE];
    EXPECT_STREQ(GetPackKvx(out, sizeof(out)), "vantrope.kvx_アa");
    SetPackExp("LZH,ZIP,ア");
    EXPECT_STREQ(GetPackExp(out, sizeof(out)), "lzh,zip,ア");
    // DestDir comes back as written: only PackKvx and PackExp are lower-cased by their getters.
    SetDestDir("C:\\Out\\");
    EXPECT_STREQ(GetDestDir(out, sizeof(out)), "C:\\Out\\");
}

TEST(SettingsAccessors, ScalarsRoundTrip)
{
    // -9999 is also the dialog position that a fresh INI file gives.
    SetDialogX(-9999);
    SetDialogY(123);
    SetIniVersion(2000);
    SetNoArDll(TRUE);
    EXPECT_EQ(GetDialogX(), -9999);
    EXPECT_EQ(GetDialogY(), 123);
    EXPECT_EQ(GetIniVersion(), 2000);
    EXPECT_TRUE(GetNoArDll());
    SetNoArDll(FALSE);
    EXPECT_FALSE(GetNoArDll());
}

// An empty list accepts every extension, even an empty one. Matching ignores letter case, and each
// comma-separated piece is compared whole. Blanks are not trimmed, so "zip, rar" holds the piece "
// rar", not "rar". An empty piece, from ",," or a trailing comma, accepts the empty extension.
TEST(PackExtensions, ListMatching)
{
    const struct {
        const char* list;
        const char* extension;
        bool accepted;
    } cases[] = {
        {"", "txt", true},
        {"", "", true},
        {"LZH", "lzh", true},
        {"lzh", "LZH", true},
        {"zip,lzh", "lzh", true},
        {"zip,lzh", "zi", false},
        {"zip,lzh", "zipx", false},
        {"zip, rar", "rar", false},
        {"zip, rar", " rar", true},
        {"zip,,rar", "", true},
        {"zip,", "", true},
        {"zip,rar", "", false},
        {"ア,zip", "ア", true},
        {"ア,zip", "ヂ", false},   // 0x83 0x61: a lower-cased ア must not match it
    };
    for (const auto& c : cases) {
        SetPackExp(c.list);
        // Compared against FALSE because the function returns a BOOL, not a bool.
        EXPECT_EQ(IsPackExpExtension(c.extension) != FALSE, c.accepted)
            << "list '" << c.list << "' extension '" << c.extension << "'";
    }
}

// An extension is compared whole, however long: no piece matches just its beginning.
TEST(PackExtensions, LongExtensionComparedWhole)
{
    const std::string piece(1038, 'a');
    // 1038 is the longest list PackExp keeps. A 1039-character extension does not match it, and a
    // 300-character extension does not match a 259-character piece.
    SetPackExp(piece.c_str());
    EXPECT_TRUE(IsPackExpExtension(std::string(1038, 'A').c_str()));
    EXPECT_FALSE(IsPackExpExtension((piece + "a").c_str()));
    SetPackExp(std::string(259, 'a').c_str());
    EXPECT_FALSE(IsPackExpExtension(std::string(300, 'a').c_str()));
}

}  // namespace
