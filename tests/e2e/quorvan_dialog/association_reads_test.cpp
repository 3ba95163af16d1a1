// What the association buttons read under HKEY_CLASSES_ROOT without needing to write it: keys
// that grant only reading where nothing is due, and extension defaults that are no text, at
// the start, at OK and at the erase button. None of them ends a handler or costs the options.
#include <gtest/gtest.h>
#include <windows.h>
#include "dialog_env.h"

using namespace qvdialog;

namespace {

constexpr char kErase[] = "設定全消去";
constexpr char kOldCommand[] = "\"D:\\old\\QUORVAN.EXE\" \"%1\"";

struct Default {
    const char* key;
    const char* value;
};

struct Stored {
    const char* key;
    const char* name;
    int number;
};

struct NoWriteCase {
    const char* name;
    Default readOnly;   // a key that grants only reading and holds what no write need change
};

void PrintTo(const NoWriteCase& c, std::ostream* os) { *os << c.name; }

const NoWriteCase kNoWriteCases[] = {
    {"JarOfAnotherProgram", {".jar", "jarfile"}},
    {"IconSetBefore", {"QuorvanArchive.Zip\\DefaultIcon", "D:\\old\\QUORVAN.EXE,4"}},
};

class ReadOnlyKeysNeedingNoWrite : public DialogTest, public ::testing::WithParamInterface<NoWriteCase> {};

// ZIP and then TAR claimed, with a pack format chosen: OK goes through to its end.
TEST_P(ReadOnlyKeysNeedingNoWrite, LetOkSaveEverything)
{
    const NoWriteCase& c = GetParam();
    qvtest::Scratch s("qvnowrite");
    Prepare(s, AllLibraries());
    ASSERT_TRUE(qvtest::SetRegString(HKEY_CLASSES_ROOT, c.readOnly.key, "", c.readOnly.value));
    qvtest::ReadOnlyKey readOnly(HKEY_CLASSES_ROOT, c.readOnly.key);
    ASSERT_TRUE(readOnly.applied());
    Dialog d(s);
    ASSERT_TRUE(d.ok());
    ASSERT_TRUE(d.Click("-lh7-"));
    ASSERT_TRUE(ToggleAssociation(d, ".zip"));
    ASSERT_TRUE(ToggleAssociation(d, ".tar"));
    ASSERT_TRUE(d.Settle());
    ASSERT_TRUE(d.Ok());
    EXPECT_EQ(qvtest::RegString(HKEY_CLASSES_ROOT, c.readOnly.key, ""), c.readOnly.value);
    EXPECT_EQ(qvtest::RegString(HKEY_CLASSES_ROOT, ".zip", ""), "QuorvanArchive.Zip");
    EXPECT_EQ(qvtest::RegString(HKEY_CLASSES_ROOT, ".z", ""), "QuorvanArchive.Tar");
    EXPECT_EQ(qvtest::RegString(HKEY_CLASSES_ROOT, "QuorvanArchive.Zip\\Shell\\ArchExtract\\Command", ""),
              "\"" + s / "QUORVAN.EXE" + "\" \"%1\"");
    EXPECT_EQ(RegNumber(kFilePack, "PackFileExp"), 7);
}

INSTANTIATE_TEST_SUITE_P(Table, ReadOnlyKeysNeedingNoWrite, ::testing::ValuesIn(kNoWriteCases),
                         [](const ::testing::TestParamInfo<NoWriteCase>& info) { return std::string(info.param.name); });

struct NoTextCase {
    const char* name;
    const char* extension;        // its default is no text
    DWORD type;
    std::string data;
    std::vector<Default> before;  // text defaults under HKEY_CLASSES_ROOT
    bool zipDown;                 // the ZIP button at the start
    std::vector<std::string> associations;   // buttons toggled, by caption
    std::vector<std::string> clicks;         // then these controls
    const char* button;                      // "OK" or the erase button
    std::vector<Stored> saved;               // read after OK
    std::vector<const char*> gone;           // keys under HKEY_CLASSES_ROOT that the button removed
};

void PrintTo(const NoTextCase& c, std::ostream* os) { *os << c.name; }

const NoTextCase kNoTextCases[] = {
    // UNZIP32.DLL is there, so the start reads .zip; OK with nothing changed stores what was stored.
    {"DwordZipAtTheStart", ".zip", REG_DWORD, std::string("\1\0\0\0", 4), {}, false, {}, {}, "OK",
     {{kOutput, "MakeDir", 0}, {kOutput, "OpenFolder", 0}, {kFilePack, "PackFileExp", 13}}, {}},
    // TAR's button is up: OK reads .gz among the tar family, releases .z after it and goes on
    // to store the options.
    {"BinaryGzAtOk", ".gz", REG_BINARY, "QuorvanArchive.Tar", {{".z", "QuorvanArchive.Tar"}}, false, {".lzh"},
     {"-lh7-", "JIS"}, "OK",
     {{kOutput, "MakeDir", 0}, {kFilePack, "PackFileExp", 7}, {kTextConv, "CharCode", 1}}, {".z"}},
    // The erase reads .gz too, late in its order, and goes on to remove the file types.
    {"MultiStringGzAtTheEraseButton", ".gz", REG_MULTI_SZ, std::string("QuorvanArchive.Tar\0\0", 20),
     {{".zip", "QuorvanArchive.Zip"}, {"QuorvanArchive.Zip\\Shell\\ArchExtract\\Command", kOldCommand}}, true, {}, {},
     kErase, {}, {".zip", "QuorvanArchive.Zip"}},
};

class DefaultsThatAreNoText : public DialogTest, public ::testing::WithParamInterface<NoTextCase> {};

// The user's options are loaded, shown and stored as always, and the extension stays as it is.
TEST_P(DefaultsThatAreNoText, NameNoTypeOfTheProgram)
{
    const NoTextCase& c = GetParam();
    qvtest::Scratch s("qvnotext");
    Prepare(s, AllLibraries());
    ASSERT_TRUE(s.MakeDir("out"));
    ASSERT_TRUE(SetRegNumber(kOutput, "MakeDir", 0));
    ASSERT_TRUE(SetRegNumber(kOutput, "OpenFolder", 0));
    ASSERT_TRUE(SetRegNumber(kFilePack, "PackFileExp", 13));
    ASSERT_TRUE(qvtest::SetRegString(HKEY_CURRENT_USER, kOutput, "DestDir", s / "out"));
    ASSERT_EQ(RegSetKeyValueA(HKEY_CLASSES_ROOT, c.extension, nullptr, c.type, c.data.data(),
                              static_cast<DWORD>(c.data.size())),
              ERROR_SUCCESS);
    for (const Default& v : c.before) ASSERT_TRUE(qvtest::SetRegString(HKEY_CLASSES_ROOT, v.key, "", v.value)) << v.key;
    const std::vector<std::string> extension = qvtest::KeyTreeLines(HKEY_CLASSES_ROOT, c.extension);

    Dialog d(s);
    ASSERT_TRUE(d.ok());
    EXPECT_EQ(d.Read("フォルダ自動生成").checked, robot::Check::Unchecked);
    EXPECT_EQ(d.Read("解凍先を開く").checked, robot::Check::Unchecked);
    EXPECT_EQ(d.Read("拡張された圧縮設定").checked, robot::Check::Checked);
    HWND zip = AssociationButton(d, ".zip");
    ASSERT_NE(zip, nullptr);
    EXPECT_TRUE(robot::Describe(zip).enabled);
    EXPECT_EQ(robot::Describe(zip).checked, c.zipDown ? robot::Check::Checked : robot::Check::Unchecked);
    for (const std::string& caption : c.associations) ASSERT_TRUE(ToggleAssociation(d, caption)) << caption;
    for (const std::string& caption : c.clicks) {
        ASSERT_TRUE(d.Settle());
        ASSERT_TRUE(d.Click(caption)) << caption;
    }
    ASSERT_TRUE(d.Settle());
    ASSERT_TRUE(d.Click(c.button));
    ASSERT_TRUE(d.Exited());

    EXPECT_EQ(qvtest::KeyTreeLines(HKEY_CLASSES_ROOT, c.extension), extension);
    for (const char* key : c.gone) EXPECT_FALSE(qvtest::KeyExists(HKEY_CLASSES_ROOT, key)) << key;
    if (std::string(c.button) == kErase) {
        EXPECT_FALSE(qvtest::KeyExists(HKEY_CURRENT_USER, kTree));
        return;
    }
    for (const Stored& v : c.saved) EXPECT_EQ(RegNumber(v.key, v.name), v.number) << v.name;
    EXPECT_EQ(qvtest::RegString(HKEY_CURRENT_USER, kOutput, "DestDir"), s / "out");
}

INSTANTIATE_TEST_SUITE_P(Table, DefaultsThatAreNoText, ::testing::ValuesIn(kNoTextCases),
                         [](const ::testing::TestParamInfo<NoTextCase>& info) { return std::string(info.param.name); });

}  // namespace
