// The registry class on its own keys under HKCU\Software\QvFormsTest.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "forms.h"
#include "qvtest.h"

using namespace forms;

namespace {

// The leading backslash makes OpenKey start from the root key, and the trailing one lets tests
// append subkey names.
const char kBase[] = "\\Software\\QvFormsTest\\";

// Fixture; gtest builds a new one for each test, so every test starts with a fresh TRegistry. The
// tests compare paths against HKEY_CURRENT_USER, showing that is reg's default root.
class RegistryTest : public ::testing::Test {
protected:
    // Declared before reg, so the guard is destroyed after reg.
    qvtest::RegistryGuard guard{"Software\\QvFormsTest"};
    TRegistry reg;

    // A value of any type written with the plain API, for the type checks.
    static void RawSet(const char* name, DWORD type, const void* data, DWORD size) {
        // Writes under the Raw subkey through the plain API, so tests can store types and sizes
        // TRegistry itself does not produce. The RegSetValueExA result is not checked.
        HKEY k;
        // In a void helper, a failing ASSERT_EQ returns only from RawSet; the calling test goes
        // on.
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\QvFormsTest\\Raw", 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &k, nullptr),
                  ERROR_SUCCESS);
        RegSetValueExA(k, name, 0, type, static_cast<const BYTE*>(data), size);
        RegCloseKey(k);
    }
};

TEST_F(RegistryTest, OpenWithCreateMakesTheKeyAndParents) {
    // Checked first, so the later KeyExists proves OpenKey created the whole chain.
    EXPECT_FALSE(reg.KeyExists(std::string(kBase) + "Velkor\\Quorvan"));
    ASSERT_TRUE(reg.OpenKey(std::string(kBase) + "Velkor\\Quorvan\\FilePack\\", true));
    // CurrentPath has no leading or trailing backslash, even though the argument had both.
    EXPECT_EQ(reg.CurrentPath(), "Software\\QvFormsTest\\Velkor\\Quorvan\\FilePack");
    EXPECT_TRUE(reg.KeyExists(std::string(kBase) + "Velkor\\Quorvan\\FilePack"));
    // A relative key is taken from the current key.
    ASSERT_TRUE(reg.OpenKey("Sub", true));
    EXPECT_EQ(reg.CurrentPath(), "Software\\QvFormsTest\\Velkor\\Quorvan\\FilePack\\Sub");
    // A leading backslash starts again from the root.
    ASSERT_TRUE(reg.OpenKey(std::string(kBase) + "Velkor\\Quorvan\\Output\\", true));
    EXPECT_EQ(reg.CurrentPath(), "Software\\QvFormsTest\\Velkor\\Quorvan\\Output");
}

// Names ending in a double-byte character whose second byte is 0x5C keep that byte.
TEST_F(RegistryTest, KeyNamesEndingInA5CByteAreWhole) {
    // key is passed to OpenKey and path is the expected name. One or two trailing backslashes are
    // stripped, but a character's own trailing byte stays.
    const struct {
        const char* key;
        const char* path;  // below the test key
    } cases[] = {{"表", "表"}, {"表\\", "表"}, {"ソ\\能", "ソ\\能"}, {"ソ\\能\\\\", "ソ\\能"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const std::string path = std::string("Software\\QvFormsTest\\") + c.path;
        ASSERT_TRUE(reg.OpenKey(std::string(kBase) + c.key, true));
        EXPECT_EQ(reg.CurrentPath(), path);
        HKEY probe = nullptr;
        // Opening the exact name with the plain API proves that name, not a shortened one, was
        // created.
        ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &probe), ERROR_SUCCESS);
        RegCloseKey(probe);
        reg.CloseKey();
        EXPECT_TRUE(reg.KeyExists(std::string(kBase) + c.key));
        EXPECT_TRUE(reg.DeleteKey(std::string(kBase) + c.key));
        // "\\" plus the path gives the root-based form, confirming the exact name is gone.
        EXPECT_FALSE(reg.KeyExists("\\" + path));
    }
}

// After a failed open there is no current key. Writes throw, reads give empty results, and a
// relative open fails, instead of landing on "Child" or on the root.
TEST_F(RegistryTest, AFailedOpenLeavesNoKeyForTheNextReadsAndWrites) {
    ASSERT_TRUE(reg.OpenKey(kBase, true));
    reg.WriteString("Kept", "before");
    // "Child" becomes the current key, so a leaked write would have a real key to reach.
    ASSERT_TRUE(reg.OpenKey("Child", true));
    EXPECT_FALSE(reg.OpenKey(std::string(kBase) + "Missing", false));
    EXPECT_FALSE(reg.HasUsableKey());
    EXPECT_EQ(reg.CurrentKey(), nullptr);
    EXPECT_EQ(reg.CurrentPath(), "");
    EXPECT_FALSE(reg.KeyExists(std::string(kBase) + "Missing"));
    // Nothing meant for the missing key reaches the key opened before, nor the root.
    EXPECT_THROW(reg.WriteString("", "QuorvanArchive.Lzh"), ERegistryException);
    EXPECT_THROW(reg.WriteInteger("PackFileExp", 5), ERegistryException);
    // "Kept" does exist on the base key; false shows reads go nowhere.
    EXPECT_FALSE(reg.ValueExists("Kept"));
    EXPECT_EQ(reg.ReadString("Kept"), "");
    EXPECT_FALSE(reg.DeleteValue("Kept"));
    // This fails even with create set, since there is no key to be relative to.
    EXPECT_FALSE(reg.OpenKey("Child", true));   // relative to nothing
    EXPECT_FALSE(reg.KeyExists("Child"));
    ASSERT_TRUE(reg.OpenKey(std::string(kBase) + "Child", false));   // a path from the root works
    EXPECT_TRUE(reg.HasUsableKey());
    EXPECT_FALSE(reg.ValueExists(""));
    ASSERT_TRUE(reg.OpenKey(kBase, false));
    EXPECT_EQ(reg.ReadString("Kept"), "before");
    // Relative to the base key, "Child\\Child" does not exist.
    EXPECT_FALSE(reg.KeyExists("Child\\Child"));
}

TEST_F(RegistryTest, ReadOnlyOpenReadsCreatesNothingAndRefusesWrites) {
    ASSERT_TRUE(reg.OpenKey(kBase, true));
    reg.WriteString("Shown", "値");
    reg.CloseKey();
    // A read-only open never creates the key; the KeyExists check confirms it.
    EXPECT_FALSE(reg.OpenKeyReadOnly(std::string(kBase) + "Missing"));
    EXPECT_FALSE(reg.KeyExists(std::string(kBase) + "Missing"));
    ASSERT_TRUE(reg.OpenKeyReadOnly(kBase));
    EXPECT_EQ(reg.ReadString("Shown"), "値");
    EXPECT_THROW(reg.WriteString("Other", "x"), ERegistryException);
    // The refused write stored nothing.
    EXPECT_FALSE(reg.ValueExists("Other"));
}

// Each check runs twice, so the second round shows the first created nothing. A missing value
// gives rdUnknown and size -1.
TEST_F(RegistryTest, ExistsChecksCreateNothing) {
    ASSERT_TRUE(reg.OpenKey(kBase, true));
    EXPECT_FALSE(reg.ValueExists("PackFileExp"));
    EXPECT_FALSE(reg.KeyExists("Child"));
    EXPECT_FALSE(reg.HasSubKeys());
    EXPECT_FALSE(reg.ValueExists("PackFileExp"));
    EXPECT_FALSE(reg.KeyExists("Child"));
    EXPECT_EQ(reg.GetDataType("PackFileExp"), TRegDataType::rdUnknown);
    EXPECT_EQ(reg.GetDataSize("PackFileExp"), -1);
}

// Every value's name, the default's among them; a name of double-byte characters takes two
// bytes for each, also when it is the longest. A key that did not open has none.
TEST_F(RegistryTest, ValueNamesOfTheCurrentKey) {
    ASSERT_TRUE(reg.OpenKey(kBase, true));
    EXPECT_TRUE(reg.GetValueNames().empty());
    // Eighteen double-byte characters, so any name buffer must be sized in bytes, not characters.
    const std::string longest = "表ソ能表ソ能表ソ能表ソ能表ソ能表ソ能";
    for (const std::string& name : {std::string(), std::string("Content Type"), longest}) reg.WriteString(name, "x");
    std::vector<std::string> names = reg.GetValueNames();
    // Enumeration order is not fixed, so names are sorted before comparing.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"", "Content Type", longest}));
    EXPECT_FALSE(reg.OpenKey(std::string(kBase) + "Missing", false));
    // After the failed open, the base key's names are not listed.
    EXPECT_TRUE(reg.GetValueNames().empty());
}

TEST_F(RegistryTest, TypedValuesRoundTrip) {
    ASSERT_TRUE(reg.OpenKey(kBase, true));
    reg.WriteString("DestDir", "C:\\表\\ソフト");
    reg.WriteInteger("PackFileExp", -5);
    reg.WriteBool("MakeSFX", true);
    reg.WriteBool("ZipPw", false);
    // Zero and 0xFF bytes make sure binary data is not handled as text.
    const unsigned char blob[] = {0, 1, 2, 0xFF, 0};
    reg.WriteBinaryData("Password", blob, sizeof blob);
    EXPECT_EQ(reg.ReadString("DestDir"), "C:\\表\\ソフト");
    EXPECT_EQ(reg.ReadInteger("PackFileExp"), -5);
    EXPECT_TRUE(reg.ReadBool("MakeSFX"));
    EXPECT_FALSE(reg.ReadBool("ZipPw"));
    EXPECT_EQ(reg.GetDataType("DestDir"), TRegDataType::rdString);
    EXPECT_EQ(reg.GetDataType("PackFileExp"), TRegDataType::rdInteger);
    EXPECT_EQ(reg.GetDataType("Password"), TRegDataType::rdBinary);
    EXPECT_EQ(reg.GetDataSize("Password"), 5);
    // The size of a string value includes its terminating zero.
    EXPECT_EQ(reg.GetDataSize("DestDir"), static_cast<int>(std::string("C:\\表\\ソフト").size() + 1));
    unsigned char back[8] = {};
    // Returns the bytes copied: 5 into the 8-byte buffer. With a 2-byte buffer it returns 2,
    // capping at the buffer size rather than throwing.
    EXPECT_EQ(reg.ReadBinaryData("Password", back, sizeof back), 5);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(back), 5), std::string(reinterpret_cast<const char*>(blob), 5));
    EXPECT_EQ(reg.ReadBinaryData("Password", back, 2), 2);
}

TEST_F(RegistryTest, ReadsFollowTheStoredDataRules) {
    const DWORD seven = 7;
    RawSet("Seven", REG_DWORD, &seven, sizeof seven);
    RawSet("NoZero", REG_SZ, "abc", 3);           // text without its terminating zero
    RawSet("Inner", REG_SZ, "ab\0cd", 6);         // text up to the first zero
    RawSet("Empty", REG_SZ, "", 0);
    ASSERT_TRUE(reg.OpenKey(std::string(kBase) + "Raw", false));
    EXPECT_TRUE(reg.ReadBool("Seven"));           // any non-zero number is true
    EXPECT_EQ(reg.ReadString("NoZero"), "abc");
    EXPECT_EQ(reg.ReadString("Inner"), "ab");
    EXPECT_EQ(reg.ReadString("Empty"), "");
    // A missing string reads as empty without throwing, unlike ReadInteger and ReadBool.
    EXPECT_EQ(reg.ReadString("Missing"), "");
}

TEST_F(RegistryTest, TypeMismatchesAndMissingNumbersThrow) {
    const DWORD one = 1;
    RawSet("Number", REG_DWORD, &one, sizeof one);
    RawSet("Text", REG_SZ, "1", 2);
    RawSet("Blob", REG_BINARY, "\1\0\0\0", 4);
    RawSet("Long", REG_QWORD, "\1\0\0\0\0\0\0\0", 8);
    ASSERT_TRUE(reg.OpenKey(std::string(kBase) + "Raw", false));
    char buf[8];
    EXPECT_THROW(reg.ReadInteger("Text"), ERegistryException);
    // A 4-byte binary value is still refused by ReadBool.
    EXPECT_THROW(reg.ReadBool("Blob"), ERegistryException);
    EXPECT_THROW(reg.ReadInteger("Long"), ERegistryException);
    EXPECT_THROW(reg.ReadInteger("Missing"), ERegistryException);
    EXPECT_THROW(reg.ReadBool("Missing"), ERegistryException);
    EXPECT_THROW(reg.ReadString("Number"), ERegistryException);
    EXPECT_THROW(reg.ReadBinaryData("Text", buf, sizeof buf), ERegistryException);
    EXPECT_THROW(reg.ReadBinaryData("Missing", buf, sizeof buf), ERegistryException);
    // The exception message includes the value's name, here "Text".
    try {
        reg.ReadInteger("Text");
    } catch (const Exception& e) {
        EXPECT_NE(e.Message().find("Text"), std::string::npos);
    }
}

// The root is set to a handle opened with KEY_READ and no subkey is open, so both writes are
// refused and throw. The test closes the handle it opened itself.
TEST_F(RegistryTest, RefusedWriteThrows) {
    ASSERT_TRUE(reg.OpenKey(kBase, true));
    reg.CloseKey();
    // A key opened for reading only refuses the write.
    HKEY readOnly;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\QvFormsTest", 0, KEY_READ, &readOnly), ERROR_SUCCESS);
    reg.SetRootKey(readOnly);
    EXPECT_THROW(reg.WriteString("x", "y"), ERegistryException);
    EXPECT_THROW(reg.WriteInteger("x", 1), ERegistryException);
    RegCloseKey(readOnly);
}

TEST_F(RegistryTest, DeleteValueAndKeyTree) {
    ASSERT_TRUE(reg.OpenKey(std::string(kBase) + "Tree\\A\\B", true));
    reg.WriteString("v", "1");
    ASSERT_TRUE(reg.OpenKey(std::string(kBase) + "Tree", true));
    reg.WriteInteger("n", 1);
    // True because subkey "A" exists under "Tree".
    EXPECT_TRUE(reg.HasSubKeys());
    EXPECT_TRUE(reg.DeleteValue("n"));
    EXPECT_FALSE(reg.ValueExists("n"));
    EXPECT_FALSE(reg.DeleteValue("n"));
    reg.CloseKey();
    // Deletes "Tree" with its nested "A\\B" and that key's value; a second delete returns false
    // and the base key stays.
    EXPECT_TRUE(reg.DeleteKey(std::string(kBase) + "Tree"));
    EXPECT_FALSE(reg.KeyExists(std::string(kBase) + "Tree"));
    EXPECT_FALSE(reg.DeleteKey(std::string(kBase) + "Tree"));
    EXPECT_TRUE(reg.KeyExists(kBase));
}

TEST_F(RegistryTest, OtherRootKeys) {
    reg.SetRootKey(HKEY_CLASSES_ROOT);
    EXPECT_EQ(reg.RootKey(), HKEY_CLASSES_ROOT);
    // Neither check creates the key under HKEY_CLASSES_ROOT; the open passes false for create.
    EXPECT_FALSE(reg.KeyExists("\\.qvformstest-none\\"));
    EXPECT_FALSE(reg.OpenKey("\\.qvformstest-none\\", false));
}

}  // namespace
