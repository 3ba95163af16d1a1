// The test environment itself: code page, literals, scratch folders and the journal reader.
#include <gtest/gtest.h>
#include "qvtest.h"

using namespace qvtest;

TEST(Environment, JapaneseCodePageAndShiftJisLiterals) {
    // 932 is the Japanese Shift JIS code page; the other tests rely on it to compare names such as
    // 表 with their raw bytes.
    EXPECT_EQ(GetACP(), 932u);
    // The source literal must compile to the two Shift JIS bytes, which needs the matching
    // execution character set.
    EXPECT_EQ(std::string("表"), std::string("\x95\x5c"));
}

TEST(Scratch, WritesReadsAndRemovesItsFolder) {
    std::string where;
    {
        // The folder exists only inside this block; it is removed when s is destroyed.
        Scratch s("support");
        where = s.path();
        // The name's second byte is a backslash, yet the listing must show a single file, not an
        // extra folder.
        ASSERT_TRUE(s.Write("sub\\表.txt", "abc"));
        EXPECT_EQ(s.Read("sub\\表.txt"), "abc");
        EXPECT_EQ(ListDir(s / "sub"), std::vector<std::string>{"表.txt"});
    }
    EXPECT_FALSE(DirExists(where));
}

TEST(Journal, SplitsTabsAndKeepsTheCurrentFolderApart) {
    Scratch s("journal");
    // Fields are tab-separated: the library, the call, its arguments, and a final "cwd=" field.
    s.Write("journal.txt", "UNLHA32.DLL\tUnlha\t0\tx \"a b.lzh\"\t(null)\t0\tcwd=C:\\x\r\n"
                           "UNLHA32.DLL\tUnlhaGetVersion\tcwd=C:\\\r\n");
    auto j = s.Journal();
    ASSERT_EQ(j.size(), 2u);
    EXPECT_EQ(j[0].call(), "Unlha");
    // arg counts from the field after the call, so arg(0) is "0" and arg(1) is the command; the
    // cwd field is not counted as an argument.
    EXPECT_EQ(j[0].arg(1), "x \"a b.lzh\"");
    EXPECT_EQ(j[0].arg(3), "0");
    // Asking past the last argument gives an empty string.
    EXPECT_EQ(j[0].arg(4), "");
    EXPECT_EQ(j[0].cwd(), "C:\\x");
    // A line with no arguments still yields its folder, with the "cwd=" prefix removed.
    EXPECT_EQ(j[1].cwd(), "C:\\");
}

// HKEY_CLASSES_ROOT keys are saved, removed for the test, and put back whole.
TEST(ClassesGuard, RemovesAndRestoresKeysWithValuesAndSubkeys) {
    const std::string key = ".qvguardtest";
    // Clears anything left over from an earlier run, so the guard starts from a known state.
    RegDeleteTreeA(HKEY_CLASSES_ROOT, key.c_str());
    ASSERT_TRUE(WriteDefaultValue(HKEY_CLASSES_ROOT, key, "Before.Type"));
    ASSERT_TRUE(WriteDefaultValue(HKEY_CLASSES_ROOT, key + "\\ShellNew", "kept"));
    {
        // One listed key exists and one does not. The guard removes the existing one; at the end
        // of the block it puts the saved key back and deletes the one that was missing.
        ClassesGuard guard({key, ".qvguardmissing"});
        EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, key));
        ASSERT_TRUE(WriteDefaultValue(HKEY_CLASSES_ROOT, key, "During.Type"));
        ASSERT_TRUE(WriteDefaultValue(HKEY_CLASSES_ROOT, ".qvguardmissing", "x"));
    }
    EXPECT_EQ(ReadDefaultValue(HKEY_CLASSES_ROOT, key), "Before.Type");
    EXPECT_EQ(ReadDefaultValue(HKEY_CLASSES_ROOT, key + "\\ShellNew"), "kept");
    // A key that did not exist before the guard is removed again, even after the test wrote to it.
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, ".qvguardmissing"));
    RegDeleteTreeA(HKEY_CLASSES_ROOT, key.c_str());
}

// A key made read-only refuses an open for writing, also through a create, still reads, and
// goes with the tree above it.
TEST(DenyWritesTo, ReadsGoOnAndWritesAreRefused) {
    const char kTree[] = "Software\\QvTest\\SupportReadOnly";
    const std::string key = std::string(kTree) + "\\.lzh";
    RegDeleteTreeA(HKEY_CURRENT_USER, kTree);
    ASSERT_TRUE(WriteDefaultValue(HKEY_CURRENT_USER, key, "Before.Type"));
    // Only the .lzh key is made read-only, not the tree above it.
    ASSERT_TRUE(DenyWritesTo(HKEY_CURRENT_USER, key));
    HKEY h = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_ALL_ACCESS, &h), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr),
              ERROR_ACCESS_DENIED);
    EXPECT_EQ(ReadDefaultValue(HKEY_CURRENT_USER, key), "Before.Type");
    // Deleting the parent tree still succeeds, taking the read-only key with it.
    EXPECT_EQ(RegDeleteTreeA(HKEY_CURRENT_USER, kTree), ERROR_SUCCESS);
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kTree));
}

// The same list for a while: the key may be written again once it is put back, at Restore()
// or when the object goes.
TEST(ReadOnlyKey, RefusesWritesUntilPutBack) {
    const char kTree[] = "Software\\QvTest\\SupportReadOnlyKey";
    const std::string key = std::string(kTree) + "\\.zip";
    RegDeleteTreeA(HKEY_CURRENT_USER, kTree);
    ASSERT_TRUE(WriteDefaultValue(HKEY_CURRENT_USER, key, "Before.Type"));
    {
        ReadOnlyKey readOnly(HKEY_CURRENT_USER, key);
        ASSERT_TRUE(readOnly.applied());
        // While the key is read-only, WriteDefaultValue reports failure.
        EXPECT_FALSE(WriteDefaultValue(HKEY_CURRENT_USER, key, "Refused.Type"));
    }
    // Destroying the object put the key back, so writing works again.
    EXPECT_TRUE(WriteDefaultValue(HKEY_CURRENT_USER, key, "Between.Type"));
    {
        ReadOnlyKey readOnly(HKEY_CURRENT_USER, key);
        ASSERT_TRUE(readOnly.applied());
        // Restore() puts the key back early, and applied() then turns false.
        readOnly.Restore();
        EXPECT_FALSE(readOnly.applied());
        EXPECT_TRUE(WriteDefaultValue(HKEY_CURRENT_USER, key, "After.Type"));
    }
    EXPECT_EQ(ReadDefaultValue(HKEY_CURRENT_USER, key), "After.Type");
    // A key that does not exist cannot be made read-only, so applied() is false.
    EXPECT_FALSE(ReadOnlyKey(HKEY_CURRENT_USER, key + "\\missing").applied());
    EXPECT_EQ(RegDeleteTreeA(HKEY_CURRENT_USER, kTree), ERROR_SUCCESS);
}
