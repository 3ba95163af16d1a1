// The association writer and eraser on the real registry: HKEY_CLASSES_ROOT, which under
// Wine is HKLM\Software\Classes. Every key the program touches is saved before and put back
// after each test.
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>
#include "association_tables.h"
#include "associations.h"
#include "qvtest.h"

using namespace quorvan;

namespace {

using Lines = std::vector<std::string>;

const char kProgram[] = "C:\\Program Files\\表ソフト\\QUORVAN.EXE";
const char kZipClass[] = "CLSID\\{E88DCCE0-B7B3-11d1-A9F0-00AA0060FA31}";
const char kLzhClass[] = "CLSID\\{0B95D640-10C3-4FB1-867E-22A640C5C7AA}";
const char kCabClass[] = "CLSID\\{0CD7A5C0-9F37-11CE-AE65-08002B2E1262}";

std::vector<std::string> TouchedKeys() {
    std::vector<std::string> keys;
    for (const ExtensionClaim& c : ExtensionClaims()) keys.push_back(c.extension);
    for (const std::string& t : EraseTypeKeys()) keys.push_back(t);
    for (const char* k : {"CompressedFolder", "LzhCompressedFolder", kZipClass, kLzhClass, kCabClass})
        keys.push_back(k);
    return keys;
}

// Every value below a key of HKEY_CLASSES_ROOT, in the registry's own order.
Lines Dump(const std::string& key) { return qvtest::KeyTreeLines(HKEY_CLASSES_ROOT, key); }

std::string DefaultOf(const std::string& key, bool* exists = nullptr) {
    return qvtest::RegString(HKEY_CLASSES_ROOT, key, "", exists);
}

bool Exists(const std::string& key) { return qvtest::KeyExists(HKEY_CLASSES_ROOT, key); }

void Set(const std::string& key, const std::string& value, const std::string& name = "") {
    ASSERT_TRUE(qvtest::SetRegString(HKEY_CLASSES_ROOT, key, name, value)) << key;
}

class AssociationsTest : public ::testing::Test {
protected:
    qvtest::ClassesGuard guard{TouchedKeys()};
    forms::TRegistry classes;
    void SetUp() override { classes.SetRootKey(HKEY_CLASSES_ROOT); }
    void Write(std::set<ArchiveType> down) { EXPECT_EQ(WriteAssociations(classes, kProgram, down), ""); }
};

// A root of the test's own under HKEY_CURRENT_USER, for writes the registry refuses: keys
// that cannot hold what is asked, or that grant only reading.
class RefusedWrites : public ::testing::Test {
protected:
    static constexpr char kRoot[] = "Software\\QvTest\\QuorvanClasses";
    void SetUp() override
    {
        RegDeleteTreeA(HKEY_CURRENT_USER, kRoot);
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kRoot, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &root_, nullptr),
                  ERROR_SUCCESS);
    }
    void TearDown() override
    {
        if (root_) RegCloseKey(root_);
        RegDeleteTreeA(HKEY_CURRENT_USER, kRoot);
    }
    HKEY root_ = nullptr;
};

// A root deleted under its open handle refuses every key: the writing ends at the first
// record's key. The erase finds nothing to release there, and its deletions that fail are
// not told.
TEST_F(RefusedWrites, AGoneRootEndsTheWritingAtTheFirstRecord)
{
    HKEY gone = nullptr;
    ASSERT_EQ(RegCreateKeyExA(root_, "gone", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &gone, nullptr), ERROR_SUCCESS);
    ASSERT_EQ(RegDeleteKeyA(root_, "gone"), ERROR_SUCCESS);
    forms::TRegistry classes;
    classes.SetRootKey(gone);
    EXPECT_EQ(WriteAssociations(classes, kProgram, {ArchiveType::Tar}), "QuorvanArchive.Lzh");
    EXPECT_EQ(EraseAssociations(classes), "");
    RegCloseKey(gone);
}

// A volatile file-type key cannot hold the lasting subkeys of its record: the writing ends
// in that record, after its description, and nothing after it is written.
TEST_F(RefusedWrites, ARefusedKeyEndsTheWritingInItsRecord)
{
    HKEY lzh = nullptr;
    ASSERT_EQ(RegCreateKeyExA(root_, "QuorvanArchive.Lzh", 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr,
                              &lzh, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(lzh);
    forms::TRegistry classes;
    classes.SetRootKey(root_);
    EXPECT_EQ(WriteAssociations(classes, kProgram, {ArchiveType::Lzh}), "QuorvanArchive.Lzh");
    EXPECT_EQ(qvtest::ReadDefaultValue(root_, "QuorvanArchive.Lzh"), "Archive file (LZH)");
    EXPECT_FALSE(qvtest::KeyExists(root_, "QuorvanArchive.Lzh\\DefaultIcon"));
    EXPECT_FALSE(qvtest::KeyExists(root_, "QuorvanArchive.Lzh\\Shell"));
    EXPECT_FALSE(qvtest::KeyExists(root_, "QuorvanArchive.Zip"));
    EXPECT_FALSE(qvtest::KeyExists(root_, ".lzh"));
}

// An extension to release that the registry lets read but not write ends the writing there:
// it keeps what it names, the extensions written before it are released or claimed, and
// none after it, of its own button or a later one, is touched. For .zip the handler that
// would be put back after its release is not written either.
TEST_F(RefusedWrites, ARefusedReleaseEndsTheWriting)
{
    struct Case {
        const char* extension;
        ArchiveType type;
        std::vector<const char*> releasedBefore;   // the button's extensions before it, naming its type
        std::vector<const char*> keptAfter;        // and after it
        std::set<ArchiveType> down;
        std::pair<const char*, const char*> claimedBefore;   // by an earlier button: extension, type
        const char* notClaimedAfter;                         // by a later button
    };
    const Case cases[] = {
        {".lzh", ArchiveType::Lzh, {}, {".lha", ".lzs"}, {ArchiveType::Tar}, {}, ".tar"},
        {".gz", ArchiveType::Tar, {".tar", ".tgz"}, {".z"}, {ArchiveType::Zip}, {".zip", "QuorvanArchive.Zip"}, nullptr},
        {".zip", ArchiveType::Zip, {}, {".jar"}, {ArchiveType::Lzh, ArchiveType::Cab}, {".lzh", "QuorvanArchive.Lzh"},
         ".cab"},
    };
    for (const Case& c : cases) {
        RegDeleteTreeA(root_, nullptr);
        for (const char* key : {"CompressedFolder", kZipClass}) ASSERT_TRUE(qvtest::WriteDefaultValue(root_, key, ""));
        const std::string type = FileTypeName(c.type);
        ASSERT_TRUE(qvtest::WriteDefaultValue(root_, c.extension, type));
        ASSERT_TRUE(qvtest::DenyWritesTo(root_, c.extension));
        for (const char* e : c.releasedBefore) ASSERT_TRUE(qvtest::WriteDefaultValue(root_, e, type));
        for (const char* e : c.keptAfter) ASSERT_TRUE(qvtest::WriteDefaultValue(root_, e, type));
        forms::TRegistry classes;
        classes.SetRootKey(root_);
        EXPECT_EQ(WriteAssociations(classes, kProgram, c.down), c.extension);
        EXPECT_EQ(qvtest::ReadDefaultValue(root_, c.extension), type) << c.extension;
        for (const char* e : c.releasedBefore) EXPECT_FALSE(qvtest::KeyExists(root_, e)) << c.extension << ": " << e;
        for (const char* e : c.keptAfter) EXPECT_EQ(qvtest::ReadDefaultValue(root_, e), type) << c.extension << ": " << e;
        if (c.claimedBefore.first) {
            EXPECT_EQ(qvtest::ReadDefaultValue(root_, c.claimedBefore.first), c.claimedBefore.second) << c.extension;
        }
        if (c.notClaimedAfter) {
            EXPECT_FALSE(qvtest::KeyExists(root_, c.notClaimedAfter)) << c.extension;
        }
    }
}

// The erase ends at a release the registry refuses: the extensions before it are released,
// those after it and every file type's key stay.
TEST_F(RefusedWrites, ARefusedReleaseEndsTheEraseBeforeAnyTypeIsDeleted)
{
    ASSERT_TRUE(qvtest::WriteDefaultValue(root_, ".lzh", "QuorvanArchive.Lzh"));
    ASSERT_TRUE(qvtest::WriteDefaultValue(root_, ".zip", "QuorvanArchive"));
    ASSERT_TRUE(qvtest::DenyWritesTo(root_, ".zip"));
    ASSERT_TRUE(qvtest::WriteDefaultValue(root_, ".jar", "QuorvanArchive.Zip"));
    const std::vector<std::string> types = {"QuorvanArchive", "QuorvanArchive.Lzh", "QuorvanArchive.Zip"};
    for (const std::string& t : types) ASSERT_TRUE(qvtest::WriteDefaultValue(root_, t + "\\Shell", "ArchExtract"));
    forms::TRegistry classes;
    classes.SetRootKey(root_);
    EXPECT_EQ(EraseAssociations(classes), ".zip");
    EXPECT_FALSE(qvtest::KeyExists(root_, ".lzh"));
    EXPECT_EQ(qvtest::ReadDefaultValue(root_, ".zip"), "QuorvanArchive");
    EXPECT_EQ(qvtest::ReadDefaultValue(root_, ".jar"), "QuorvanArchive.Zip");
    for (const std::string& t : types) EXPECT_TRUE(qvtest::KeyExists(root_, t + "\\Shell")) << t;
}

// A key that grants only reading stops the writing only where a write to it is due: a .jar
// that names another program's type and an icon set before need none, and everything after
// them is written; the same keys left empty take their write, which the registry refuses.
TEST_F(RefusedWrites, AKeyThatGrantsOnlyReadingEndsTheWritingOnlyWhenAWriteIsDue)
{
    struct Case {
        const char* key;
        const char* value;
        const char* refused;
        bool recordWritten;   // the ZIP record after its icon, and .zip, which comes before .jar
    };
    const Case cases[] = {
        {".jar", "jarfile", "", true},
        {"QuorvanArchive.Zip\\DefaultIcon", "D:\\old\\QUORVAN.EXE,4", "", true},
        {".jar", "", ".jar", true},
        {"QuorvanArchive.Zip\\DefaultIcon", "", "QuorvanArchive.Zip", false},
    };
    const std::string command = std::string("\"") + kProgram + "\" \"%1\"";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        RegDeleteTreeA(root_, nullptr);
        ASSERT_TRUE(qvtest::WriteDefaultValue(root_, c.key, c.value));
        ASSERT_TRUE(qvtest::DenyWritesTo(root_, c.key));
        forms::TRegistry classes;
        classes.SetRootKey(root_);
        EXPECT_EQ(WriteAssociations(classes, kProgram, {ArchiveType::Zip, ArchiveType::Tar}), c.refused);
        EXPECT_EQ(qvtest::ReadDefaultValue(root_, c.key), c.value);
        EXPECT_EQ(qvtest::ReadDefaultValue(root_, "QuorvanArchive.Zip\\Shell\\ArchExtract\\Command"),
                  c.recordWritten ? command : "");
        EXPECT_EQ(qvtest::ReadDefaultValue(root_, ".zip"), c.recordWritten ? "QuorvanArchive.Zip" : "");
        // The last claim of all.
        EXPECT_EQ(qvtest::ReadDefaultValue(root_, ".z"), std::string(c.refused).empty() ? "QuorvanArchive.Tar" : "");
    }
}

TEST_F(AssociationsTest, ClaimingLzhWritesTenRecordsAndThreeExtensions) {
    Write({ArchiveType::Lzh});
    const std::string command = std::string("\"") + kProgram + "\" \"%1\"";
    EXPECT_EQ(Dump("QuorvanArchive.Lzh"),
              (Lines{"QuorvanArchive.Lzh |  = Archive file (LZH)",
                     std::string("QuorvanArchive.Lzh\\DefaultIcon |  = ") + kProgram + ",3",
                     "QuorvanArchive.Lzh\\Shell |  = ArchExtract",
                     "QuorvanArchive.Lzh\\Shell\\ArchExtract |  = Quorvanで解凍",
                     "QuorvanArchive.Lzh\\Shell\\ArchExtract\\Command |  = " + command}));
    struct Record { const char* key; const char* description; int icon; const char* verb; };
    for (const Record& r : {Record{"QuorvanArchive.Zip", "Archive file (ZIP)", 4, "Quorvanで解凍"},
                            Record{"QuorvanArchive.Arj", "Archive file (ARJ)", 5, "Quorvanで解凍"},
                            Record{"QuorvanArchive.Cab", "Archive file (CAB)", 6, "Quorvanで解凍"},
                            Record{"QuorvanArchive.Tar", "Archive file (TAR)", 7, "Quorvanで解凍"},
                            Record{"QuorvanArchive.Bga", "Archive file (BGA)", 12, "Quorvanで解凍"},
                            Record{"QuorvanArchive.Jak", "Divided file (JAK)", 14, "Quorvanで結合"},
                            Record{"QuorvanArchive.Rar", "Archive file (RAR)", 8, "Quorvanで解凍"},
                            Record{"QuorvanArchive.Yz1", "Archive file (YZ1)", 10, "Quorvanで解凍"},
                            Record{"QuorvanArchive.Ish", "Archive file (ISH)", 11, "Quorvanで復元"}}) {
        const std::string k = r.key;
        EXPECT_EQ(Dump(k), (Lines{k + " |  = " + r.description,
                                  k + "\\DefaultIcon |  = " + kProgram + "," + std::to_string(r.icon),
                                  k + "\\Shell |  = ArchExtract", k + "\\Shell\\ArchExtract |  = " + r.verb,
                                  k + "\\Shell\\ArchExtract\\Command |  = " + command}));
    }
    EXPECT_EQ(Dump(".lzh"), (Lines{".lzh |  = QuorvanArchive.Lzh", ".lzh | Content Type = application/x-lzh-compressed"}));
    EXPECT_EQ(Dump(".lha"), (Lines{".lha |  = QuorvanArchive.Lzh", ".lha | Content Type = application/x-lzh-compressed"}));
    EXPECT_EQ(Dump(".lzs"), (Lines{".lzs |  = QuorvanArchive.Lzh", ".lzs | Content Type = application/x-lzs-compressed"}));
    // The up buttons' extensions named nothing of this program: examined, left empty.
    EXPECT_EQ(Dump(".zip"), Lines{".zip"});
    EXPECT_FALSE(Exists("QuorvanArchive"));
    EXPECT_TRUE(IsAssociated(classes, ArchiveType::Lzh));
    EXPECT_FALSE(IsAssociated(classes, ArchiveType::Zip));
}

TEST_F(AssociationsTest, EveryClaimWithItsContentType) {
    std::set<ArchiveType> all;
    for (const FileTypeRecord& r : FileTypeRecords()) all.insert(r.type);
    Write(all);
    Lines seen;
    for (const ExtensionClaim& c : ExtensionClaims())
        for (const std::string& line : Dump(c.extension)) seen.push_back(line);
    EXPECT_EQ(seen, (Lines{".lzh |  = QuorvanArchive.Lzh", ".lzh | Content Type = application/x-lzh-compressed",
                           ".lha |  = QuorvanArchive.Lzh", ".lha | Content Type = application/x-lzh-compressed",
                           ".lzs |  = QuorvanArchive.Lzh", ".lzs | Content Type = application/x-lzs-compressed",
                           ".zip |  = QuorvanArchive.Zip", ".zip | Content Type = application/x-zip-compressed",
                           ".jar |  = QuorvanArchive.Zip",
                           ".arj |  = QuorvanArchive.Arj", ".arj | Content Type = application/x-arj-compressed",
                           ".rar |  = QuorvanArchive.Rar", ".rar | Content Type = application/x-rar-compressed",
                           ".yz1 |  = QuorvanArchive.Yz1", ".yz1 | Content Type = application/x-yz1-compressed",
                           ".gza |  = QuorvanArchive.Bga", ".gza | Content Type = application/x-gza-compressed",
                           ".bza |  = QuorvanArchive.Bga", ".bza | Content Type = application/x-bza-compressed",
                           ".jak |  = QuorvanArchive.Jak", ".jak | Content Type = application/x-jak-divided",
                           ".ish |  = QuorvanArchive.Ish", ".ish | Content Type = application/x-ish",
                           ".cab |  = QuorvanArchive.Cab", ".cab | Content Type = application/x-cab-compressed",
                           ".tar |  = QuorvanArchive.Tar", ".tar | Content Type = application/x-tar",
                           ".tgz |  = QuorvanArchive.Tar", ".tgz | Content Type = application/x-compressed",
                           ".taz |  = QuorvanArchive.Tar", ".taz | Content Type = application/x-compressed",
                           ".bz2 |  = QuorvanArchive.Tar", ".tbz |  = QuorvanArchive.Tar",
                           ".gz |  = QuorvanArchive.Tar", ".z |  = QuorvanArchive.Tar",
                           ".z | Content Type = application/x-compress"}));
    for (const FileTypeRecord& r : FileTypeRecords()) EXPECT_TRUE(IsAssociated(classes, r.type)) << r.suffix;
}

TEST_F(AssociationsTest, JarNamingAnotherTypeIsNotClaimed) {
    Set(".jar", "JavaArchive");
    Write({ArchiveType::Zip});
    EXPECT_EQ(Dump(".jar"), Lines{".jar |  = JavaArchive"});
    EXPECT_EQ(DefaultOf(".zip"), "QuorvanArchive.Zip");
}

// A default value of another type than text names none of this program's types: the probe
// does not see its type there, an up button leaves it, .jar is not claimed over it, an icon
// of that kind stays and the erase passes it by; a down button claims it with its text.
TEST_F(AssociationsTest, ADefaultThatIsNoTextNamesNoType) {
    struct Kind {
        const char* name;
        DWORD type;
        std::string data;
    };
    const Kind kinds[] = {
        {"REG_DWORD", REG_DWORD, std::string("\1\0\0\0", 4)},
        {"REG_BINARY", REG_BINARY, std::string("QuorvanArchive.Zip", 18)},
        {"REG_MULTI_SZ", REG_MULTI_SZ, std::string("QuorvanArchive.Tar\0\0", 20)},
    };
    const std::vector<std::string> others = {".jar", ".gz", "QuorvanArchive.Zip\\DefaultIcon"};
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        for (const std::string& key : TouchedKeys()) RegDeleteTreeA(HKEY_CLASSES_ROOT, key.c_str());
        std::vector<std::string> keys = others;
        keys.push_back(".zip");
        std::map<std::string, Lines> before;
        for (const std::string& key : keys) {
            ASSERT_EQ(RegSetKeyValueA(HKEY_CLASSES_ROOT, key.c_str(), nullptr, k.type, k.data.data(),
                                      static_cast<DWORD>(k.data.size())),
                      ERROR_SUCCESS)
                << key;
            before[key] = Dump(key);
        }
        EXPECT_FALSE(IsAssociated(classes, ArchiveType::Zip));
        Write({ArchiveType::Zip});
        EXPECT_EQ(Dump(".zip"), (Lines{".zip |  = QuorvanArchive.Zip", ".zip | Content Type = application/x-zip-compressed"}));
        EXPECT_TRUE(IsAssociated(classes, ArchiveType::Zip));
        for (const std::string& key : others) EXPECT_EQ(Dump(key), before[key]) << key;
        EXPECT_EQ(EraseAssociations(classes), "");
        EXPECT_FALSE(Exists(".zip"));
        EXPECT_FALSE(Exists("QuorvanArchive.Zip"));
        for (const char* key : {".jar", ".gz"}) EXPECT_EQ(Dump(key), before[key]) << key;
    }
}

TEST_F(AssociationsTest, ExplorerVerbsOnlyWithTheirFolderHandlers) {
    Write({});
    EXPECT_FALSE(Exists("QuorvanArchive.Zip\\Shell\\ShellExtract"));
    EXPECT_FALSE(Exists("QuorvanArchive.Cab\\Shell\\ShellExtract"));
    EXPECT_FALSE(Exists(kZipClass));   // tested, never made
    Set(kZipClass, "");
    Set(kCabClass, "");
    Write({});
    EXPECT_EQ(Dump("QuorvanArchive.Zip\\Shell\\ShellExtract"),
              (Lines{"QuorvanArchive.Zip\\Shell\\ShellExtract |  = Explorerで開く(&O)",
                     "QuorvanArchive.Zip\\Shell\\ShellExtract\\Command |  = "
                     "explorer /e,/root,{E88DCCE0-B7B3-11d1-A9F0-00AA0060FA31},%L"}));
    EXPECT_EQ(Dump("QuorvanArchive.Cab\\Shell\\ShellExtract"),
              (Lines{"QuorvanArchive.Cab\\Shell\\ShellExtract |  = Explorerで開く(&O)",
                     "QuorvanArchive.Cab\\Shell\\ShellExtract\\Command |  = "
                     "explorer /root,{0CD7A5C0-9F37-11CE-AE65-08002B2E1262},%1"}));
    EXPECT_FALSE(Exists("QuorvanArchive.Lzh\\Shell\\ShellExtract"));
}

TEST_F(AssociationsTest, ASecondWriteKeepsAnIconSetBefore) {
    Set("QuorvanArchive.Lzh\\DefaultIcon", "D:\\old\\QUORVAN.EXE,3");
    Set("QuorvanArchive.Zip\\DefaultIcon", "");
    Write({});
    EXPECT_EQ(DefaultOf("QuorvanArchive.Lzh\\DefaultIcon"), "D:\\old\\QUORVAN.EXE,3");
    EXPECT_EQ(DefaultOf("QuorvanArchive.Zip\\DefaultIcon"), std::string(kProgram) + ",4");   // empty is filled
    WriteAssociations(classes, "E:\\moved\\QUORVAN.EXE", {});
    EXPECT_EQ(DefaultOf("QuorvanArchive.Zip\\DefaultIcon"), std::string(kProgram) + ",4");
    EXPECT_EQ(DefaultOf("QuorvanArchive.Zip\\Shell\\ArchExtract\\Command"), "\"E:\\moved\\QUORVAN.EXE\" \"%1\"");
}

TEST_F(AssociationsTest, ReleasingZipPutsBackWindowsHandlerAndKeepsSubkeys) {
    Set("CompressedFolder", "Compressed (zipped) Folder");
    Set(kZipClass, "");
    Set(".zip", "QuorvanArchive.Zip");
    Set(".zip", "application/x-zip-compressed", "Content Type");
    Set(".zip\\CompressedFolder\\ShellNew", "", "Data");
    Set(".jar", "QuorvanArchive.Zip");
    Write({});
    EXPECT_EQ(DefaultOf(".zip"), "CompressedFolder");
    EXPECT_TRUE(Exists(".zip\\CompressedFolder\\ShellNew"));
    EXPECT_FALSE(Exists(".jar"));   // released and, holding no subkeys, deleted
}

TEST_F(AssociationsTest, ReleasingZipWithoutTheHandlerLeavesAnEmptyKeyWithItsSubkeys) {
    Set("CompressedFolder", "Compressed (zipped) Folder");   // the class id is missing
    Set(".zip", "QuorvanArchive.Zip");
    Set(".zip\\OpenWithProgids", "");
    Write({});
    bool exists = false;
    EXPECT_EQ(DefaultOf(".zip", &exists), "");
    EXPECT_TRUE(exists);
    EXPECT_TRUE(Exists(".zip\\OpenWithProgids"));
}

TEST_F(AssociationsTest, ReleasingCabPutsBackItsHandler) {
    Set(kCabClass, "");
    Set(".cab", "QuorvanArchive.Cab");
    Write({});
    EXPECT_EQ(DefaultOf(".cab"), "CLSID\\{0CD7A5C0-9F37-11CE-AE65-08002B2E1262}");
}

TEST_F(AssociationsTest, ReleasingTarLeavesForeignExtensionsAlone) {
    for (const char* e : {".tar", ".tgz", ".taz", ".bz2", ".tbz", ".z"}) Set(e, "QuorvanArchive.Tar");
    Set(".gz", "OtherArchiver.gz");
    Set(".lzh", "Hoblin.lzh");   // another program's type
    Write({ArchiveType::Zip});
    for (const char* e : {".tar", ".tgz", ".taz", ".bz2", ".tbz", ".z"}) EXPECT_FALSE(Exists(e)) << e;
    EXPECT_EQ(Dump(".gz"), Lines{".gz |  = OtherArchiver.gz"});
    EXPECT_EQ(Dump(".lzh"), Lines{".lzh |  = Hoblin.lzh"});
    EXPECT_FALSE(IsAssociated(classes, ArchiveType::Lzh));
}

// Releasing, by OK and by the erase button, keeps a key that holds a value this program does
// not write there (Windows' perceived type, another program's own value, a content type of
// another text or where this program writes none), with its default emptied and its values;
// a key that holds only what the program writes, whatever the case of the names, goes.
TEST_F(AssociationsTest, ReleasingKeepsAKeyThatHoldsOtherProgramsValues) {
    struct Value {
        const char* name;
        const char* data;
    };
    struct Case {
        const char* extension;
        std::vector<Value> values;   // besides the default, which names this program's type
        bool kept;
    };
    const Case cases[] = {
        {".tar", {{"Content Type", "application/x-tar"}, {"PerceivedType", "compressed"}, {"OtherArchiver.Seen", "1"}}, true},
        {".tgz", {{"Content Type", "application/gzip"}}, true},
        {".gz", {{"Content Type", "application/x-compressed"}}, true},
        {".taz", {{"content type", "application/x-compressed"}}, false},
        {".bz2", {}, false},
    };
    for (bool erase : {false, true}) {
        SCOPED_TRACE(erase ? "erase" : "OK");
        for (const Case& c : cases) {
            RegDeleteTreeA(HKEY_CLASSES_ROOT, c.extension);
            Set(c.extension, "QuorvanArchive.Tar");
            for (const Value& v : c.values) Set(c.extension, v.data, v.name);
        }
        if (erase) {
            EXPECT_EQ(EraseAssociations(classes), "");
        } else {
            Write({});
        }
        for (const Case& c : cases) {
            if (!c.kept) {
                EXPECT_FALSE(Exists(c.extension)) << c.extension;
                continue;
            }
            Lines expected = {std::string(c.extension) + " |  = "};
            for (const Value& v : c.values) expected.push_back(std::string(c.extension) + " | " + v.name + " = " + v.data);
            Lines seen = Dump(c.extension);
            std::sort(expected.begin(), expected.end());
            std::sort(seen.begin(), seen.end());
            EXPECT_EQ(seen, expected) << c.extension;
        }
    }
}

TEST_F(AssociationsTest, OlderTypesAreOnlyReleasedByTheEraseButton) {
    Set(".cab", "QuorvanArchive.2");
    Write({});
    EXPECT_EQ(DefaultOf(".cab"), "QuorvanArchive.2");
}

TEST_F(AssociationsTest, EraseReleasesOldAndCurrentTypesAndDeletesTheTypeKeys) {
    Set(kCabClass, "");
    Set(".cab", "QuorvanArchive.2");
    Set(".lzh", "QuorvanArchive");
    Set(".lzs", "QuorvanArchive.Lzh");
    Set(".lha", "Hoblin.lzh");
    Set(".ish", "QuorvanArchive.4");
    Set(".tar", "QuorvanArchive.3");
    Set(".tar\\PersistentHandler", "");
    Set(".rar", "QuorvanArchive.Rar");
    Set(".rar", "application/x-rar-compressed", "Content Type");
    Set(".gz", "QuorvanArchive");   // an old type that never named .gz
    for (const char* t : {"QuorvanArchive", "QuorvanArchive.2", "QuorvanArchive.3", "QuorvanArchive.4"})
        Set(std::string(t) + "\\Shell\\Open\\Command", "old");
    EXPECT_EQ(EraseAssociations(classes), "");
    EXPECT_EQ(DefaultOf(".cab"), "CLSID\\{0CD7A5C0-9F37-11CE-AE65-08002B2E1262}");
    for (const char* e : {".lzh", ".lzs", ".ish", ".rar"}) EXPECT_FALSE(Exists(e)) << e;
    EXPECT_EQ(Dump(".gza"), Lines{".gza"});   // examined: an empty key is left
    EXPECT_EQ(Dump(".lha"), Lines{".lha |  = Hoblin.lzh"});
    bool tarExists = false;
    EXPECT_EQ(DefaultOf(".tar", &tarExists), "");
    EXPECT_TRUE(tarExists);
    EXPECT_TRUE(Exists(".tar\\PersistentHandler"));
    EXPECT_EQ(DefaultOf(".gz"), "QuorvanArchive");
    for (const std::string& t : EraseTypeKeys()) EXPECT_FALSE(Exists(t)) << t;
}

TEST_F(AssociationsTest, EraseOnAnEmptySystemLeavesEmptyExtensionKeysOnly) {
    EXPECT_EQ(EraseAssociations(classes), "");
    for (const EraseRow& row : EraseRows()) EXPECT_EQ(Dump(row.extension), Lines{row.extension});
    for (const std::string& t : EraseTypeKeys()) EXPECT_FALSE(Exists(t)) << t;
    EXPECT_FALSE(Exists(".zip") && !DefaultOf(".zip").empty());
}

TEST(AssociationTables, TypeNamesVerbsAndIcons) {
    EXPECT_EQ(FileTypeName(ArchiveType::Lzh), "QuorvanArchive.Lzh");
    EXPECT_EQ(FileTypeName(ArchiveType::Yz1), "QuorvanArchive.Yz1");
    EXPECT_EQ(VerbCommand("C:\\a b\\QUORVAN.EXE"), "\"C:\\a b\\QUORVAN.EXE\" \"%1\"");
    EXPECT_EQ(IconValue("C:\\Q.EXE", 14), "C:\\Q.EXE,14");
    Lines order;
    for (const FileTypeRecord& r : FileTypeRecords()) order.push_back(r.suffix);
    EXPECT_EQ(order, (Lines{"Lzh", "Zip", "Arj", "Cab", "Tar", "Bga", "Jak", "Rar", "Yz1", "Ish"}));
    EXPECT_EQ(ExtensionClaims().size(), 20u);
    EXPECT_EQ(EraseRows().size(), 20u);
    EXPECT_EQ(EraseTypeKeys().size(), 14u);
    EXPECT_EQ(WindowsHandlerOf(".lzh"), nullptr);
}

}  // namespace
