// The test environment itself: code page, literals, scratch folders and the journal reader.
#include <gtest/gtest.h>
#include "qvtest.h"

using namespace qvtest;

TEST(Environment, JapaneseCodePageAndShiftJisLiterals) {
    EXPECT_EQ(GetACP(), 932u);
    EXPECT_EQ(std::string("表"), std::string("\x95\x5c"));
}

TEST(Scratch, WritesReadsAndRemovesItsFolder) {
    std::string where;
    {
        Scratch s("support");
        where = s.path();
        ASSERT_TRUE(s.Write("sub\\表.txt", "abc"));
        EXPECT_EQ(s.Read("sub\\表.txt"), "abc");
        EXPECT_EQ(ListDir(s / "sub"), std::vector<std::string>{"表.txt"});
    }
    EXPECT_FALSE(DirExists(where));
}

TEST(Journal, SplitsTabsAndKeepsTheCurrentFolderApart) {
    Scratch s("journal");
    s.Write("journal.txt", "UNLHA32.DLL\tUnlha\t0\tx \"a b.lzh\"\t(null)\t0\tcwd=C:\\x\r\n"
                           "UNLHA32.DLL\tUnlhaGetVersion\tcwd=C:\\\r\n");
    auto j = s.Journal();
    ASSERT_EQ(j.size(), 2u);
    EXPECT_EQ(j[0].call(), "Unlha");
    EXPECT_EQ(j[0].arg(1), "x \"a b.lzh\"");
    EXPECT_EQ(j[0].arg(3), "0");
    EXPECT_EQ(j[0].arg(4), "");
    EXPECT_EQ(j[0].cwd(), "C:\\x");
    EXPECT_EQ(j[1].cwd(), "C:\\");
}

// HKEY_CLASSES_ROOT keys are saved, removed for the test, and put back whole.
TEST(ClassesGuard, RemovesAndRestoresKeysWithValuesAndSubkeys) {
    const std::string key = ".qvguardtest";
    RegDeleteTreeA(HKEY_CLASSES_ROOT, key.c_str());
    ASSERT_TRUE(WriteDefaultValue(HKEY_CLASSES_ROOT, key, "Before.Type"));
    ASSERT_TRUE(WriteDefaultValue(HKEY_CLASSES_ROOT, key + "\\ShellNew", "kept"));
    {
        ClassesGuard guard({key, ".qvguardmissing"});
        EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, key));
        ASSERT_TRUE(WriteDefaultValue(HKEY_CLASSES_ROOT, key, "During.Type"));
        ASSERT_TRUE(WriteDefaultValue(HKEY_CLASSES_ROOT, ".qvguardmissing", "x"));
    }
    EXPECT_EQ(ReadDefaultValue(HKEY_CLASSES_ROOT, key), "Before.Type");
    EXPECT_EQ(ReadDefaultValue(HKEY_CLASSES_ROOT, key + "\\ShellNew"), "kept");
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, ".qvguardmissing"));
    RegDeleteTreeA(HKEY_CLASSES_ROOT, key.c_str());
}
