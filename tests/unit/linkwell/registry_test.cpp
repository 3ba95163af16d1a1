// The association writer under a root of the test's own (HKCU\Software\QvTest\LinkwellClasses),
// key by key.
#include <gtest/gtest.h>
#include <windows.h>
#include <sddl.h>

#include <string>

#include "association_registry.h"
#include "association_table.h"
#include "qvtest.h"

using qvtest::KeyExists;
using qvtest::ReadDefaultValue;
using qvtest::WriteDefaultValue;

namespace {

// Every key these tests write lies below this HKCU key, which stands in for the classes root.
// guard_ is built from the same key name.
constexpr char kRootKey[] = "Software\\QvTest\\LinkwellClasses";
// The class keys are created under the test root. Whether they have a non-empty default value
// decides HasBuiltinFolderHandler.
constexpr char kCabClass[] = "CLSID\\{0CD7A5C0-9F37-11CE-AE65-08002B2E1262}";
constexpr char kZipClass[] = "CLSID\\{E88DCCE0-B7B3-11d1-A9F0-00AA0060FA31}";
constexpr char kLhaClass[] = "CLSID\\{0B95D640-10C3-4FB1-867E-22A640C5C7AA}";

std::string ModulePath()
{
    char path[MAX_PATH];
    // The string is cut to the returned length, not to the buffer size.
    DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    return std::string(path, length);
}

std::string Lower(std::string text)
{
    // The comparison needs lower case because the Open command is expected in lower case.
    // CharLowerA converts in place in the ANSI code page.
    CharLowerA(&text[0]);
    return text;
}

// The result keeps the trailing backslash: "C:\a\b.exe" gives "C:\a\". With no backslash, npos + 1
// wraps to 0 and the result is "".
std::string Folder(const std::string& path) { return path.substr(0, path.find_last_of('\\') + 1); }

// This is a linear search of the table, and an unknown id throws so that a bad id cannot pass
// silently.
const AssociationToggle& ToggleById(int id)
{
    for (const AssociationToggle& toggle : AssociationTable)
        if (toggle.id == id) return toggle;
    throw std::runtime_error("no toggle");
}

class Writer : public ::testing::Test {
protected:
    // The key is created if missing and opened otherwise. Each test starts from it and works
    // through root_.
    void SetUp() override
    {
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kRootKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &root_, nullptr),
                  ERROR_SUCCESS);
    }
    void TearDown() override
    {
        if (root_) RegCloseKey(root_);
    }
    std::string Value(const std::string& key) { return ReadDefaultValue(root_, key); }
    bool Exists(const std::string& key) { return KeyExists(root_, key); }
    // The failures of every extension's write; 0 when all were written.
    unsigned RegisterToggle(int id)
    {
        const AssociationToggle& t = ToggleById(id);
        unsigned failures = 0;
        for (int i = 0; i < t.extensionCount; ++i)
            failures |= RegisterAssociation(root_, t.extensions[i].extension, t.extensions[i].word, t.iconIndex, t.kind);
        return failures;
    }
    // The toggle's removal list is used, and it may name more extensions than it registers: the
    // Etc toggle also releases .imp and .ha.
    unsigned UnregisterToggle(int id)
    {
        const AssociationToggle& t = ToggleById(id);
        unsigned failures = 0;
        for (int i = 0; i < t.removalCount; ++i)
            failures |= UnregisterAssociation(root_, t.removals[i].extension, t.removals[i].word);
        return failures;
    }

    // guard_ is declared before root_. It is therefore built before SetUp opens the root and
    // destroyed only after TearDown has closed it.
    qvtest::RegistryGuard guard_{kRootKey};
    HKEY root_ = nullptr;
};

struct LayoutCase {
    const char* extension;
    const char* word;
    int icon;
    int kind;
    const char* description;
    const char* verb;
};

const LayoutCase kLayouts[] = {
    {".lzh", "LHa", 3, ASSOCIATION_ARCHIVE, "書庫 (LHa 形式) ファイル", "Drosvel で解凍する (&O)"},
    {".jak", "Jak", 1, ASSOCIATION_SPLIT_FILE, "分割 (Jak 形式) ファイル", "Drosvel で結合する (&O)"},
    {".kvx", "Kvx", 2, ASSOCIATION_PLUGIN, "Drosvel 拡張 DLL (KVX)", "KVX のバージョン情報を見る (&O)"},
};

// For each kind, the chain runs from the extension to Hoblin.<word>, then to its description, the
// Shell default "Open", the verb text, the quoted lower-case command with "%1", and an icon in
// this program's folder. A CLSID class key is written in none of these cases.
TEST_F(Writer, LayoutOfEachKind)
{
    for (const LayoutCase& c : kLayouts) {
        std::string id = std::string("Hoblin.") + c.word;
        ASSERT_EQ(RegisterAssociation(root_, c.extension, c.word, c.icon, c.kind), 0u) << c.extension;
        EXPECT_EQ(Value(c.extension), id);
        EXPECT_EQ(Value(id), c.description);
        EXPECT_EQ(Value(id + "\\Shell"), "Open");
        EXPECT_EQ(Value(id + "\\Shell\\Open"), c.verb);
        EXPECT_EQ(Value(id + "\\Shell\\Open\\Command"), "\"" + Lower(ModulePath()) + "\" \"%1\"");
        EXPECT_EQ(Value(id + "\\DefaultIcon"), Folder(ModulePath()) + "LINKWELL.KVX," + std::to_string(c.icon));
        EXPECT_FALSE(Exists(id + "\\Shell\\Explorer"));
        EXPECT_TRUE(IsAssociatedToUs(root_, c.extension, c.word));
    }
}

// A DefaultIcon that already holds a value is not overwritten when the extension is registered
// again.
TEST_F(Writer, DefaultIconIsWrittenOnceAndKept)
{
    ASSERT_EQ(RegisterAssociation(root_, ".rar", "Rar", 11, ASSOCIATION_ARCHIVE), 0u);
    ASSERT_TRUE(WriteDefaultValue(root_, "Hoblin.Rar\\DefaultIcon", "D:\\old\\LINKWELL.KVX,11"));
    ASSERT_EQ(RegisterAssociation(root_, ".rar", "Rar", 11, ASSOCIATION_ARCHIVE), 0u);
    EXPECT_EQ(Value("Hoblin.Rar\\DefaultIcon"), "D:\\old\\LINKWELL.KVX,11");
}

// The Explorer verb depends on the Cabinet class key having a value at the moment of registration,
// so the second registration adds it.
TEST_F(Writer, CabGetsTheExplorerVerbWhenWindowsHasItsClass)
{
    ASSERT_EQ(RegisterAssociation(root_, ".cab", "Cab", 5, ASSOCIATION_ARCHIVE), 0u);
    EXPECT_FALSE(Exists("Hoblin.Cab\\Shell\\Explorer"));   // no class, no verb

    ASSERT_TRUE(WriteDefaultValue(root_, kCabClass, "Cabinet Folder"));
    ASSERT_EQ(RegisterAssociation(root_, ".cab", "Cab", 5, ASSOCIATION_ARCHIVE), 0u);
    EXPECT_EQ(Value("Hoblin.Cab\\Shell\\Explorer"), "エクスプローラ(&X)");
    EXPECT_EQ(Value("Hoblin.Cab\\Shell\\Explorer\\Command"),
              "explorer /e,/root,{0CD7A5C0-9F37-11CE-AE65-08002B2E1262},%L");
}

TEST_F(Writer, ZipGetsNoExplorerVerbOnNt)
{
    ASSERT_TRUE(WriteDefaultValue(root_, kZipClass, "Compressed Folder"));
    // The Zip class is present and recognized as a built-in handler, yet no Explorer verb is
    // written for it.
    ASSERT_EQ(RegisterAssociation(root_, ".zip", "Zip", 4, ASSOCIATION_ARCHIVE), 0u);
    EXPECT_FALSE(Exists("Hoblin.Zip\\Shell\\Explorer"));
    EXPECT_TRUE(HasBuiltinFolderHandler(root_, ".zip", "Zip"));
}

// The answer depends on the pair of extension and word: .lzh with LHa finds the LZH class, while
// .lzs with the same word does not.
TEST_F(Writer, BuiltinHandlersByWordAndExtension)
{
    EXPECT_FALSE(HasBuiltinFolderHandler(root_, ".lzh", "LHa"));   // no class yet
    ASSERT_TRUE(WriteDefaultValue(root_, kLhaClass, "LZH Folder"));
    ASSERT_TRUE(WriteDefaultValue(root_, kZipClass, ""));
    EXPECT_TRUE(HasBuiltinFolderHandler(root_, ".lzh", "LHa"));
    EXPECT_FALSE(HasBuiltinFolderHandler(root_, ".lzs", "LHa"));
    EXPECT_FALSE(HasBuiltinFolderHandler(root_, ".zip", "Zip"));   // an empty default is none
    EXPECT_FALSE(HasBuiltinFolderHandler(root_, ".rar", "Rar"));
}

// With the LZH class present, removal gives .lzh the name of the built-in folder type. The
// toggle's other extensions lose their keys entirely.
TEST_F(Writer, LzhGoesBackToWindowsFolderAndTheOthersAreDeleted)
{
    ASSERT_TRUE(WriteDefaultValue(root_, kLhaClass, "LZH Folder"));
    ASSERT_EQ(RegisterToggle(1000), 0u);
    ASSERT_EQ(UnregisterToggle(1000), 0u);
    EXPECT_EQ(Value(".lzh"), "LzhCompressedFolder");
    EXPECT_FALSE(Exists(".lzs"));
    EXPECT_FALSE(Exists(".lha"));
    EXPECT_FALSE(Exists("Hoblin.LHa"));
    EXPECT_FALSE(IsAssociatedToUs(root_, ".lzh", "LHa"));
}

// For .cab, the value put back is the class key's own name rather than a type name.
TEST_F(Writer, CabRestoresTheClassKeyValue)
{
    ASSERT_TRUE(WriteDefaultValue(root_, kCabClass, "Cabinet Folder"));
    ASSERT_EQ(RegisterToggle(1002), 0u);
    ASSERT_EQ(UnregisterToggle(1002), 0u);
    EXPECT_EQ(Value(".cab"), kCabClass);
    EXPECT_FALSE(Exists("Hoblin.Cab"));
}

// The extension key is kept because of its subkey, and only the default value is cleared.
TEST_F(Writer, ExtensionWithSubkeysStaysWithAnEmptyValue)
{
    ASSERT_TRUE(WriteDefaultValue(root_, ".rar\\OpenWithProgids", ""));
    ASSERT_EQ(RegisterToggle(1008), 0u);
    ASSERT_EQ(UnregisterToggle(1008), 0u);
    EXPECT_TRUE(Exists(".rar"));
    EXPECT_EQ(Value(".rar"), "");
    EXPECT_TRUE(Exists(".rar\\OpenWithProgids"));
    EXPECT_FALSE(Exists("Hoblin.Rar"));
}

TEST_F(Writer, TarSharesOneIdentifierAndLeavesNothing)
{
    // All 17 extensions of this toggle point at one shared identifier.
    const AssociationToggle& tar = ToggleById(1003);
    ASSERT_EQ(tar.extensionCount, 17);
    ASSERT_EQ(RegisterToggle(1003), 0u);
    for (int i = 0; i < tar.extensionCount; ++i) EXPECT_EQ(Value(tar.extensions[i].extension), "Hoblin.Tar");
    // The table's entry for this extension is read back through a lower-case name, which still
    // finds it.
    EXPECT_EQ(Value(".z"), "Hoblin.Tar");   // key names ignore case
    ASSERT_EQ(UnregisterToggle(1003), 0u);
    for (int i = 0; i < tar.extensionCount; ++i) EXPECT_FALSE(Exists(tar.extensions[i].extension)) << i;
    EXPECT_FALSE(Exists("Hoblin.Tar"));
}

// .imp and .ha point at identifiers that are not Hoblin.Etc, so they do not count as associated to
// the Etc toggle. Unregistering still deletes them and their identifier keys.
TEST_F(Writer, EtcOffAlsoReleasesImpAndHa)
{
    ASSERT_TRUE(WriteDefaultValue(root_, ".imp", "Hoblin.Imp"));
    ASSERT_TRUE(WriteDefaultValue(root_, "Hoblin.Imp\\Shell\\Open\\Command", "x"));
    ASSERT_TRUE(WriteDefaultValue(root_, ".ha", "Hoblin.Ha"));
    ASSERT_EQ(RegisterToggle(1013), 0u);
    EXPECT_EQ(Value(".bel"), "Hoblin.Belon");
    EXPECT_EQ(Value(".yz2a6"), "Hoblin.Yz2");
    EXPECT_FALSE(IsAssociatedToUs(root_, ".imp", "Etc"));
    ASSERT_EQ(UnregisterToggle(1013), 0u);
    for (const char* key : {".imp", "Hoblin.Imp", ".ha", ".arc", ".bel", "Hoblin.Belon", ".yz2", ".yz2a6", "Hoblin.Yz2"})
        EXPECT_FALSE(Exists(key)) << key;
}

// An extension that names another program's type is not touched by removal, and neither is that
// type's command.
TEST_F(Writer, AnotherProgramsAssociationIsLeftAlone)
{
    ASSERT_TRUE(WriteDefaultValue(root_, ".zip", "QuorvanArchive.Zip"));
    ASSERT_TRUE(WriteDefaultValue(root_, "QuorvanArchive.Zip\\Shell\\Open\\Command", "\"q.exe\" \"%1\""));
    EXPECT_FALSE(IsAssociatedToUs(root_, ".zip", "Zip"));
    ASSERT_EQ(UnregisterToggle(1001), 0u);
    EXPECT_EQ(Value(".zip"), "QuorvanArchive.Zip");
    EXPECT_EQ(Value("QuorvanArchive.Zip\\Shell\\Open\\Command"), "\"q.exe\" \"%1\"");
}

// Ours means the exact text Hoblin.<word>. Lower case, a trailing blank, 1100 bytes of data, or a
// missing extension key all answer false.
TEST_F(Writer, OursIsExactAndCaseSensitive)
{
    ASSERT_TRUE(WriteDefaultValue(root_, ".arj", "hoblin.arj"));
    EXPECT_FALSE(IsAssociatedToUs(root_, ".arj", "Arj"));
    ASSERT_TRUE(WriteDefaultValue(root_, ".arj", "Hoblin.Arj "));
    EXPECT_FALSE(IsAssociatedToUs(root_, ".arj", "Arj"));
    ASSERT_TRUE(WriteDefaultValue(root_, ".arj", std::string(1100, 'H')));   // longer than the buffer
    EXPECT_FALSE(IsAssociatedToUs(root_, ".arj", "Arj"));
    EXPECT_FALSE(IsAssociatedToUs(root_, ".none", "Arj"));
}

TEST_F(Writer, OursWithoutATerminatorInTheData)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(root_, ".gca", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
    const char data[] = "Hoblin.Gca";
    // The byte count leaves out the terminating NUL, so the stored REG_SZ data has none.
    ASSERT_EQ(RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(data), sizeof data - 1), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_TRUE(IsAssociatedToUs(root_, ".gca", "Gca"));
}

// The extension's default value with its type and raw bytes; false when it does not read.
bool RawDefault(HKEY root, const char* subKey, DWORD* type, std::string* data)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    // Sixty-four bytes are plenty for these values. A longer value fails the query, and the
    // function then returns false.
    char buffer[64];
    DWORD size = sizeof buffer;
    LONG result = RegQueryValueExA(key, nullptr, nullptr, type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS) return false;
    data->assign(buffer, size);
    return true;
}

bool WriteRawDefault(HKEY root, const char* subKey, DWORD type, const std::string& data)
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(root, subKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    // The bytes are written exactly as given, with nothing appended.
    LONG result = RegSetValueExA(key, nullptr, 0, type, reinterpret_cast<const BYTE*>(data.data()),
                                 static_cast<DWORD>(data.size()));
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

struct ValueTypeCase {
    const char* name;
    DWORD type;
    std::string data;
    bool ours;
};

// The 11-byte strings carry the NUL after the ten characters of Hoblin.Cab. The other cases stop
// at the ten characters.
const ValueTypeCase kValueTypes[] = {
    {"text", REG_SZ, std::string("Hoblin.Cab", 11), true},
    {"text without its terminator", REG_SZ, "Hoblin.Cab", true},
    {"binary", REG_BINARY, std::string("Hoblin.Cab", 11), false},
    {"binary without a terminator", REG_BINARY, "Hoblin.Cab", false},
    {"expandable text", REG_EXPAND_SZ, std::string("Hoblin.Cab", 11), false},
};

// Only text names a file type: other data that reads the same is not ours and is not removed.
TEST_F(Writer, OursOnlyAsText)
{
    for (const ValueTypeCase& c : kValueTypes) {
        ASSERT_TRUE(WriteRawDefault(root_, ".cab", c.type, c.data)) << c.name;
        EXPECT_EQ(IsAssociatedToUs(root_, ".cab", "Cab"), c.ours) << c.name;
        // Removal must succeed in every case, whether or not the value was taken for ours.
        ASSERT_EQ(UnregisterToggle(1002), 0u) << c.name;
        DWORD type = REG_NONE;
        std::string data;
        if (c.ours) {
            EXPECT_FALSE(Exists(".cab")) << c.name;
            continue;
        }
        // A value that is not ours must survive with both its type and its bytes unchanged.
        ASSERT_TRUE(RawDefault(root_, ".cab", &type, &data)) << c.name;
        EXPECT_EQ(type, c.type) << c.name;
        EXPECT_EQ(data, c.data) << c.name;
        // The key is deleted so that the next case starts without it.
        RegDeleteKeyA(root_, ".cab");
    }
}

// Our value is cleared; what other programs keep in the extension's key stays, and so does
// the key.
TEST_F(Writer, OtherProgramsValuesKeepTheExtensionKey)
{
    // Content Type and PerceivedType are written after registering, so they come from outside the
    // writer.
    ASSERT_EQ(RegisterToggle(1008), 0u);
    ASSERT_TRUE(qvtest::SetRegString(root_, ".rar", "Content Type", "application/x-rar-compressed"));
    ASSERT_TRUE(qvtest::SetRegString(root_, ".rar", "PerceivedType", "compressed"));
    ASSERT_EQ(UnregisterToggle(1008), 0u);
    ASSERT_TRUE(Exists(".rar"));
    EXPECT_EQ(Value(".rar"), "");
    EXPECT_EQ(qvtest::RegString(root_, ".rar", "Content Type"), "application/x-rar-compressed");
    EXPECT_EQ(qvtest::RegString(root_, ".rar", "PerceivedType"), "compressed");
    EXPECT_FALSE(IsAssociatedToUs(root_, ".rar", "Rar"));
    EXPECT_FALSE(Exists("Hoblin.Rar"));
}

// A root that refuses every key (here: one deleted under its open handle) is reported.
TEST_F(Writer, ARefusedWriteIsReported)
{
    // The handle stays open after its key is deleted, and every write through it then fails.
    HKEY gone = nullptr;
    ASSERT_EQ(RegCreateKeyExA(root_, "gone", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &gone, nullptr), ERROR_SUCCESS);
    ASSERT_EQ(RegDeleteKeyA(root_, "gone"), ERROR_SUCCESS);
    EXPECT_EQ(RegisterAssociation(gone, ".yz1", "Yz1", 8, ASSOCIATION_ARCHIVE), ASSOCIATION_WRITE_REFUSED);
    // The same call through the live root succeeds, so the refusal comes from the dead handle
    // alone.
    EXPECT_EQ(RegisterAssociation(root_, ".yz1", "Yz1", 8, ASSOCIATION_ARCHIVE), 0u);
    RegCloseKey(gone);
}

// Gives the key a security descriptor that lets everyone read and delete it and nothing more,
// as the system's own class keys may be: full access is refused, reading is not.
bool MakeReadOnly(HKEY root, const char* subKey)
{
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // The new DACL replaces any inherited rights. The key is opened with WRITE_DAC alone, only to
    // set it.
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorA("D:P(A;;KRSD;;;WD)", SDDL_REVISION_1, &descriptor,
                                                              nullptr))
        return false;
    HKEY key = nullptr;
    LONG result = RegOpenKeyExA(root, subKey, 0, WRITE_DAC, &key);
    if (result == ERROR_SUCCESS) {
        result = RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor);
        RegCloseKey(key);
    }
    // The descriptor is freed whether or not the open or the set worked. The result reports
    // whichever step failed first.
    LocalFree(descriptor);
    return result == ERROR_SUCCESS;
}

// How an open of the key with `access` ends.
LONG OpenResult(HKEY root, const char* subKey, REGSAM access)
{
    HKEY key = nullptr;
    LONG result = RegOpenKeyExA(root, subKey, 0, access, &key);
    // The handle is closed at once, because only the result code is wanted.
    if (result == ERROR_SUCCESS) RegCloseKey(key);
    return result;
}

struct BuiltinCase {
    int toggle;
    const char* extension;
    const char* word;
    const char* classKey;
    // restored is the extension's default value once the toggle is removed.
    const char* restored;
    bool explorerVerb;   // where the class key opens with full access
};

const BuiltinCase kBuiltins[] = {
    {1001, ".zip", "Zip", kZipClass, "CompressedFolder", false},   // no verb on NT
    {1002, ".cab", "Cab", kCabClass, kCabClass, true},
    {1000, ".lzh", "LHa", kLhaClass, "LzhCompressedFolder", false},
};

// Windows' class keys are only read to tell that the built-in handler is there, so removing
// the association gives the extension back to Windows also where they refuse full access. The
// Explorer verb is written only where the class key opens with full access; where it grants
// only reading the verb is left out, and that is no failure.
TEST_F(Writer, ClassKeysThatRefuseFullAccessAreReadButGetNoExplorerVerb)
{
    for (bool readOnly : {false, true}) {
        // The descriptor allows delete, so the read-only class keys from the previous pass can be
        // cleared here. Each pass then starts from fresh keys.
        RegDeleteTreeA(root_, "CLSID");
        for (const BuiltinCase& c : kBuiltins) {
            const std::string name = std::string(c.extension) + (readOnly ? " read only" : " full access");
            ASSERT_TRUE(WriteDefaultValue(root_, c.classKey, "Compressed Folder")) << name;
            if (readOnly) {
                ASSERT_TRUE(MakeReadOnly(root_, c.classKey)) << name;
                // These two checks confirm the descriptor took effect before the writer is tested
                // against it.
                ASSERT_EQ(OpenResult(root_, c.classKey, KEY_ALL_ACCESS), ERROR_ACCESS_DENIED) << name;
                ASSERT_EQ(OpenResult(root_, c.classKey, KEY_READ), ERROR_SUCCESS) << name;
            }
            EXPECT_TRUE(HasBuiltinFolderHandler(root_, c.extension, c.word)) << name;
            ASSERT_EQ(RegisterToggle(c.toggle), 0u) << name;
            const std::string id = std::string("Hoblin.") + c.word;
            EXPECT_EQ(Value(c.extension), id) << name;
            EXPECT_EQ(Exists(id + "\\Shell\\Explorer"), c.explorerVerb && !readOnly) << name;
            EXPECT_EQ(Exists(id + "\\Shell\\Explorer\\Command"), c.explorerVerb && !readOnly) << name;
            ASSERT_EQ(UnregisterToggle(c.toggle), 0u) << name;
            EXPECT_EQ(Value(c.extension), c.restored) << name;
            EXPECT_FALSE(Exists(id)) << name;
        }
    }
    // Without this, read-only class keys would stay under the test root after the test.
    RegDeleteTreeA(root_, "CLSID");
}

// Another program's association of .kvx, with its open command.
bool WriteOtherKvx(HKEY root)
{
    // The value and command are written as another program would write them, so the test can check
    // that this association survives.
    return WriteDefaultValue(root, ".kvx", "Other.Kvx") &&
           WriteDefaultValue(root, "Other.Kvx\\Shell\\Open\\Command", "\"c:\\other\\viewer.exe\" \"%1\"");
}

// A refused write of the identifier's keys leaves the extension naming what it named: the
// other program's association still opens the file. What could be written is (and stays).
TEST_F(Writer, ARefusedIdentifierKeyLeavesAnotherProgramsAssociation)
{
    ASSERT_TRUE(WriteOtherKvx(root_));
    HKEY command = nullptr;
    ASSERT_EQ(RegCreateKeyExA(root_, "Hoblin.Kvx\\Shell\\Open\\Command", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &command, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(command);
    // Only the command key is made read-only. The identifier's other keys can still be written.
    ASSERT_TRUE(MakeReadOnly(root_, "Hoblin.Kvx\\Shell\\Open\\Command"));

    EXPECT_EQ(RegisterAssociation(root_, ".kvx", "Kvx", 2, ASSOCIATION_PLUGIN), ASSOCIATION_WRITE_REFUSED);
    EXPECT_EQ(Value(".kvx"), "Other.Kvx");
    EXPECT_FALSE(IsAssociatedToUs(root_, ".kvx", "Kvx"));
    EXPECT_EQ(Value("Other.Kvx\\Shell\\Open\\Command"), "\"c:\\other\\viewer.exe\" \"%1\"");
    EXPECT_EQ(Value("Hoblin.Kvx"), "Drosvel 拡張 DLL (KVX)");
    EXPECT_EQ(Value("Hoblin.Kvx\\Shell\\Open"), "KVX のバージョン情報を見る (&O)");
    // The read-only command key keeps the empty value it was created with.
    EXPECT_EQ(Value("Hoblin.Kvx\\Shell\\Open\\Command"), "");
    EXPECT_EQ(Value("Hoblin.Kvx\\DefaultIcon"), Folder(ModulePath()) + "LINKWELL.KVX,2");
}

// The same where the identifier's key takes no lasting subkey (a volatile one): only its
// description is written, and the extension keeps the other program's association.
TEST_F(Writer, AVolatileIdentifierLeavesAnotherProgramsAssociation)
{
    ASSERT_TRUE(WriteOtherKvx(root_));
    HKEY id = nullptr;
    // A volatile key cannot hold non-volatile subkeys, so Shell and everything below it fail to be
    // created.
    ASSERT_EQ(RegCreateKeyExA(root_, "Hoblin.Kvx", 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &id,
                              nullptr),
              ERROR_SUCCESS);
    RegCloseKey(id);

    EXPECT_EQ(RegisterAssociation(root_, ".kvx", "Kvx", 2, ASSOCIATION_PLUGIN), ASSOCIATION_WRITE_REFUSED);
    EXPECT_EQ(Value(".kvx"), "Other.Kvx");
    EXPECT_EQ(Value("Hoblin.Kvx"), "Drosvel 拡張 DLL (KVX)");
    EXPECT_FALSE(Exists("Hoblin.Kvx\\Shell"));
}

// An extension that is already ours stays ours when a write of the identifier's keys is
// refused; the rest is still rewritten, and its DefaultIcon is kept as always.
TEST_F(Writer, ARefusedWriteLeavesAnExtensionThatIsOursAsItWas)
{
    // The first registration makes .kvx ours before the old values are planted.
    ASSERT_EQ(RegisterAssociation(root_, ".kvx", "Kvx", 2, ASSOCIATION_PLUGIN), 0u);
    ASSERT_TRUE(WriteDefaultValue(root_, "Hoblin.Kvx", "old description"));
    ASSERT_TRUE(WriteDefaultValue(root_, "Hoblin.Kvx\\DefaultIcon", "D:\\old\\LINKWELL.KVX,2"));
    ASSERT_TRUE(WriteDefaultValue(root_, "Hoblin.Kvx\\Shell\\Open\\Command", "\"d:\\old\\drosvel.exe\" \"%1\""));
    ASSERT_TRUE(MakeReadOnly(root_, "Hoblin.Kvx\\Shell\\Open\\Command"));

    EXPECT_EQ(RegisterAssociation(root_, ".kvx", "Kvx", 2, ASSOCIATION_PLUGIN), ASSOCIATION_WRITE_REFUSED);
    EXPECT_EQ(Value(".kvx"), "Hoblin.Kvx");
    EXPECT_TRUE(IsAssociatedToUs(root_, ".kvx", "Kvx"));
    // The description is rewritten even though the command write is refused.
    EXPECT_EQ(Value("Hoblin.Kvx"), "Drosvel 拡張 DLL (KVX)");
    EXPECT_EQ(Value("Hoblin.Kvx\\Shell\\Open\\Command"), "\"d:\\old\\drosvel.exe\" \"%1\"");
    EXPECT_EQ(Value("Hoblin.Kvx\\DefaultIcon"), "D:\\old\\LINKWELL.KVX,2");
}

// Whether an extension is ours is still asked with full access: without the right to change
// the extension it is not taken for ours, so nothing is removed.
TEST_F(Writer, OursOnlyWithFullAccessToTheExtension)
{
    // The extension counts as ours while it is fully writable.
    ASSERT_TRUE(WriteDefaultValue(root_, ".ace", "Hoblin.Ace"));
    ASSERT_TRUE(IsAssociatedToUs(root_, ".ace", "Ace"));
    ASSERT_TRUE(MakeReadOnly(root_, ".ace"));
    EXPECT_FALSE(IsAssociatedToUs(root_, ".ace", "Ace"));
    // Removal reports no failure here, because it skips an extension that is not taken for ours.
    EXPECT_EQ(UnregisterAssociation(root_, ".ace", "Ace"), 0u);
    EXPECT_EQ(Value(".ace"), "Hoblin.Ace");
}

struct ProgramCase {
    const char* host;
    const char* command;
};

// A host named Linkwell.exe, in any case, gives DROSVEL.EXE in its folder, with only the folder
// lower-cased. Any other host path is lower-cased whole, and "Linkwell.exe.bak" does not count as
// the launcher.
const ProgramCase kPrograms[] = {
    {"C:\\Tools\\Drosvel.exe", "c:\\tools\\drosvel.exe"},
    {"C:\\Tools\\Linkwell.exe", "c:\\tools\\DROSVEL.EXE"},
    {"C:\\Tools\\LINKWELL.EXE", "c:\\tools\\DROSVEL.EXE"},
    {"C:\\表\\Linkwell.exe", "c:\\表\\DROSVEL.EXE"},
    {"C:\\Tools\\Linkwell.exe.bak", "c:\\tools\\linkwell.exe.bak"},
};

TEST(CommandProgram, HostPathLowerCasedOrDrosvelBesideTheLauncher)
{
    for (const ProgramCase& c : kPrograms) {
        char out[MAX_PATH];
        ASSERT_TRUE(CommandProgramPath(c.host, out, sizeof out)) << c.host;
        EXPECT_STREQ(out, c.command);
    }
    char small[8];
    // Eight bytes cannot hold the path, so the call fails instead of returning a cut-off path.
    EXPECT_FALSE(CommandProgramPath("C:\\Tools\\Linkwell.exe", small, sizeof small));
}

}  // namespace
