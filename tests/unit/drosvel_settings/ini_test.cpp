// Reading and writing the per-user INI file. The file lies in the program's own folder,
// so the cases run in a copy of this test program inside a scratch folder.
#include <gtest/gtest.h>

#include <shlobj.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "paths.h"
#include "qvtest.h"
#include "settings.h"

namespace {

// Set by the parent before it starts the copy, so the copy inherits it. Cleared afterwards, so the
// IniFile cases in the parent process skip.
constexpr char kChildVariable[] = "QV_DROSVEL_INI_CHILD";

// True when the variable exists, whatever its value.
bool InScratchCopy()
{
    char value[8] = {};
    return GetEnvironmentVariableA(kChildVariable, value, sizeof(value)) > 0;
}

// Copies this program into a scratch folder as ini_cases.exe and runs only the IniFile cases
// there, writing an XML report. The checks reject a run that failed, a filter that matched no
// case, any skipped case, and a report that lacks the save case.
TEST(IniSettings, CasesPassInOwnFolder)
{
    qvtest::Scratch scratch("ini");
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    ASSERT_TRUE(scratch.CopyIn(self, "ini_cases.exe"));
    SetEnvironmentVariableA(kChildVariable, "1");
    std::string report = scratch / "report.xml";
    auto run = qvtest::Run("\"" + (scratch / "ini_cases.exe") +
                               "\" --gtest_filter=IniFile.* --gtest_output=xml:" + report,
                           scratch.path());
    SetEnvironmentVariableA(kChildVariable, nullptr);
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0u) << qvtest::ReadFileBytes(report);
    std::string xml = qvtest::ReadFileBytes(report);
    // "tests=\"" must appear but "tests=\"0\"" must not, so at least one case ran.
    EXPECT_NE(xml.find("tests=\""), std::string::npos);
    EXPECT_EQ(xml.find("tests=\"0\""), std::string::npos) << "no INI case ran";
    // A case that skipped in the copy did not run there either.
    EXPECT_EQ(xml.find("<skipped"), std::string::npos) << xml;
    EXPECT_NE(xml.find("name=\"SaveWritesEveryKeyAndReadsBack\""), std::string::npos) << xml;
}

std::string Folder(int csidl)
{
    char out[DROSVEL_PATH_SIZE];
    return GetSpecialFolder(out, csidl);
}

std::string ProgramFolder()
{
    char out[DROSVEL_PATH_SIZE];
    return GetProgramFolder(out, sizeof(out));
}

// The same buffer is passed in and out to get the long form of the temp path, then a trailing
// backslash is ensured. This is the form the "//temp" destination is compared against.
std::string LongTempFolder()
{
    char temp[DROSVEL_PATH_SIZE] = {};
    GetTempPathA(sizeof(temp), temp);
    GetLongPathViaShell(temp, temp);
    return EnsureTrailingBackslash(temp);
}

std::string Explorer()
{
    char windows[MAX_PATH] = {};
    GetWindowsDirectoryA(windows, MAX_PATH);
    return std::string(windows) + "\\Explorer.exe";
}

// PACKEXP_SIZE leaves room for a 1038-character PackExp. The path getters use this buffer too.
std::string Text(char* (*getter)(char*, int))
{
    char out[PACKEXP_SIZE];
    return getter(out, sizeof(out));
}

// 169 characters long, as FirstStartCreatesEmptyFileAndTakesDefaults checks.
constexpr char kDefaultPackExp[] =
    "lzh,lzs,lha,zip,7z,jar,arj,cab,tar,tgz,gz,tbz,bz2,txz,xz,tlz,lzma,zst,zstd,tzst,tzs,"
    "taz,z,rpm,deb,bza,gza,yz1,gca,ace,rar,imp,zoo,arc,cpt,pit,arg,asd,bel,jam,exe,jak,kvx";

// Each case starts and ends without an INI file beside the program.
class IniFile : public ::testing::Test {
protected:
    // Outside the copy, each case skips before touching any file. Inside it, each case starts with
    // no INI file.
    void SetUp() override
    {
        if (!InScratchCopy()) {
            GTEST_SKIP() << "runs in the scratch copy only";
        }
        GetIniPath(ini_, sizeof(ini_));
        Remove();
    }
    void TearDown() override
    {
        // In the parent, SetUp skipped and ini_ is empty, so there is nothing to remove.
        if (InScratchCopy()) {
            Remove();
        }
    }
    void Remove()
    {
        // Attributes are cleared first because DeleteFileA fails on a read-only file, and some
        // cases leave the file read-only or hidden.
        SetFileAttributesA(ini_, FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(ini_);
    }
    void Put(const char* section, const char* key, const char* value)
    {
        // A failed ASSERT here returns from Put only; the calling case carries on.
        ASSERT_TRUE(WritePrivateProfileStringA(section, key, value, ini_));
    }
    std::string Stored(const char* section, const char* key)
    {
        char out[2048];
        // "<missing>" marks a key the file does not hold.
        GetPrivateProfileStringA(section, key, "<missing>", out, sizeof(out), ini_);
        return out;
    }
    // Loads the settings from a file holding just this one value (and Versions if given).
    void LoadWith(const char* section, const char* key, const char* value,
                  const char* versions = nullptr)
    {
        // The file is removed first, so only this key and an optional Versions are present. With
        // no Versions, the file reads as version 2230.
        Remove();
        if (versions) {
            Put("Global", "Versions", versions);
        }
        Put(section, key, value);
        LoadSettings();
    }

    char ini_[DROSVEL_PATH_SIZE] = {};
};

TEST_F(IniFile, PathIsUserNameInProgramFolder)
{
    char user[256] = {};
    DWORD size = sizeof(user);
    // The expected name is the user name, with characters not allowed in a file name replaced by
    // '_', plus ".ini", in the program's folder.
    ASSERT_TRUE(GetUserNameA(user, &size));
    SanitizeFileName(user, '_');
    EXPECT_EQ(std::string(ini_), ProgramFolder() + user + ".ini");
}

TEST_F(IniFile, FirstStartCreatesEmptyFileAndTakesDefaults)
{
    LoadSettings();
    ASSERT_TRUE(qvtest::FileExists(ini_));
    EXPECT_EQ(qvtest::ReadFileBytes(ini_), "");
    // No probe file named INI path plus ".$$$" is left behind by the writability check.
    EXPECT_FALSE(qvtest::FileExists(std::string(ini_) + ".$$$"));

    EXPECT_FALSE(GetReadOnly());
    EXPECT_EQ(GetIniVersion(), 2230);
    EXPECT_TRUE(GetAutoLang());
    EXPECT_EQ(GetDialogX(), -9999);
    EXPECT_EQ(GetDialogY(), -9999);
    EXPECT_FALSE(GetWriteLog());
    EXPECT_TRUE(GetAutoCmpl());
    EXPECT_EQ(Text(GetDestDir), Folder(CSIDL_DESKTOP));
    EXPECT_TRUE(GetOpenDir());
    EXPECT_EQ(Text(GetOpDirCm), Explorer());
    EXPECT_EQ(Text(GetOpDirOp), "");
    EXPECT_FALSE(GetSameDir());
    EXPECT_TRUE(GetOptmDirSingle());
    EXPECT_TRUE(GetOptmDirStrip());
    EXPECT_FALSE(GetNoMkDir());
    EXPECT_FALSE(GetDelArFl());
    EXPECT_FALSE(GetNoArDll());
    EXPECT_EQ(Text(GetPackExp), kDefaultPackExp);
    EXPECT_EQ(std::strlen(kDefaultPackExp), 169u);
    EXPECT_EQ(Text(GetPackKvx), "vantrope.kvx");
}

// Only the forms of zero in this table read as false. Empty text, "yes", "no" and "2" all read as
// true.
TEST_F(IniFile, BooleanValues)
{
    const struct {
        const char* value;
        bool expected;
    } cases[] = {{"1", true}, {"0", false}, {"yes", true}, {"2", true}, {"", true},
                 {"0x", false}, {"  0  ", false}, {"no", true}};
    for (const auto& c : cases) {
        LoadWith("UnPack", "OpenDir", c.value);
        EXPECT_EQ(GetOpenDir() != FALSE, c.expected) << "OpenDir=" << c.value;
        LoadWith("UnPack", "SameDir", c.value);
        EXPECT_EQ(GetSameDir() != FALSE, c.expected) << "SameDir=" << c.value;
        LoadWith("Global", "WriteLog", c.value);
        EXPECT_EQ(GetWriteLog() != FALSE, c.expected) << "WriteLog=" << c.value;
    }
}

// Non-numeric or empty text gives 0, and blanks around a number are ignored. Dialog_Y is absent
// from the file, so it keeps -9999.
TEST_F(IniFile, IntegerValues)
{
    const struct {
        const char* value;
        int expected;
    } cases[] = {{"120", 120}, {"-12", -12}, {"abc", 0}, {"", 0}, {" 7 ", 7}};
    for (const auto& c : cases) {
        LoadWith("Global", "Dialog_X", c.value);
        EXPECT_EQ(GetDialogX(), c.expected) << c.value;
        EXPECT_EQ(GetDialogY(), -9999);
    }
}

// A missing Versions reads as 2230. Versions up to 2115 force AutoCmpl on, and 2116 does not.
// Below 2261 the stored PackExp is dropped for the default. From 2261 on it is kept, lower-cased:
// "Zip,LZH" gives "zip,lzh".
TEST_F(IniFile, VersionUpgradeRules)
{
    const struct {
        const char* versions;   // nullptr: key missing
        int expectedVersion;
        bool autoCmplForced;
        bool packExpKept;
    } cases[] = {
        {nullptr, 2230, false, false}, {"2000", 2000, true, false}, {"2115", 2115, true, false},
        {"2116", 2116, false, false},  {"2260", 2260, false, false}, {"2261", 2261, false, true},
        {"3000", 3000, false, true},
    };
    for (const auto& c : cases) {
        Remove();
        if (c.versions) {
            Put("Global", "Versions", c.versions);
        }
        Put("Global", "AutoCmpl", "0");
        Put("UnPack", "PackExp", "Zip,LZH");
        LoadSettings();
        const char* label = c.versions ? c.versions : "missing";
        EXPECT_EQ(GetIniVersion(), c.expectedVersion) << label;
        EXPECT_EQ(GetAutoCmpl() != FALSE, c.autoCmplForced) << label;
        EXPECT_EQ(Text(GetPackExp), c.packExpKept ? "zip,lzh" : kDefaultPackExp) << label;
    }
}

TEST_F(IniFile, StoredPackExpIsCutTo1038Characters)
{
    // Versions 2261 is needed, or the stored PackExp would be replaced by the default.
    Put("Global", "Versions", "2261");
    Put("UnPack", "PackExp", std::string(1200, 'a').c_str());
    LoadSettings();
    EXPECT_EQ(Text(GetPackExp), std::string(1038, 'a'));
}

// "//desktop" and "//d" both give the Desktop. "//mydoc" and "//music" give Documents, or the
// Desktop when Documents is empty. An unknown name, or bare "//", gives the Desktop. Runs of
// trailing backslashes collapse to one, and a value without one gets one.
TEST_F(IniFile, DestinationValues)
{
    const std::string desktop = Folder(CSIDL_DESKTOP);
    const std::string mydoc = Folder(CSIDL_PERSONAL);
    const struct {
        const char* value;
        std::string expected;
    } cases[] = {
        {"//desktop", desktop},
        {"//d", desktop},
        {"//mydoc", mydoc.empty() ? desktop : mydoc},
        {"//music", mydoc.empty() ? desktop : mydoc},
        {"//temp", LongTempFolder()},
        {"//execdir", ProgramFolder()},
        {"//e", ProgramFolder()},
        {"//x", desktop},
        {"//", desktop},
        {"D:\\out\\\\", "D:\\out\\"},
        {"D:\\out", "D:\\out\\"},
        {"C:\\", "C:\\"},
        {"D:\\表", "D:\\表\\"},
        {"D:\\ソ\\\\\\", "D:\\ソ\\"},
        // A stored value, even an empty one, is not the missing value's Desktop default.
        {"", "\\"},
        {"a", "a\\"},
        {"b", "b\\"},
    };
    for (const auto& c : cases) {
        LoadWith("UnPack", "DestDir", c.value);
        EXPECT_EQ(Text(GetDestDir), c.expected) << c.value;
    }
}

// Only the exact word "Explorer", or an empty value, becomes the full path of Explorer.exe;
// "explorer" is kept as written. A save then writes that full path, not the word.
TEST_F(IniFile, FolderProgramValues)
{
    const struct {
        const char* value;
        std::string expected;
    } cases[] = {{"Explorer", Explorer()},
                 {"", Explorer()},
                 {"explorer", "explorer"},
                 {"C:\\tools\\filer.exe", "C:\\tools\\filer.exe"}};
    for (const auto& c : cases) {
        LoadWith("UnPack", "OpDirCm", c.value);
        EXPECT_EQ(Text(GetOpDirCm), c.expected) << c.value;
    }
    LoadWith("UnPack", "OpDirCm", "Explorer");
    SaveSettings(nullptr);
    EXPECT_EQ(Stored("UnPack", "OpDirCm"), Explorer());
}

// A path value longer than its 259 characters is never cut and used (cut, it could name
// another program): it reads as unset. One of exactly 259 characters is kept whole.
TEST_F(IniFile, PathValuesThatDoNotFitAreRefused)
{
    // 3 + 252 + 4 = 259 bytes, the longest value kept. longDbcs is 3 + 254 + 2 + 1 = 260 bytes. A
    // too-long value falls back to that key's missing-value default: Explorer, empty, the Desktop
    // or "vantrope.kvx".
    const std::string fits = "C:\\" + std::string(252, 'p') + ".exe";
    ASSERT_EQ(fits.size(), 259u);
    const std::string tooLong = fits + std::string(24, 'x');   // 283 bytes
    const std::string longDbcs = "C:\\" + std::string(254, 'p') + "表x";   // 260 bytes
    const struct {
        const char* section;
        const char* key;
        std::string value;
        char* (*getter)(char*, int);
        std::string expected;
    } cases[] = {
        {"UnPack", "OpDirCm", fits, GetOpDirCm, fits},
        {"UnPack", "OpDirCm", tooLong, GetOpDirCm, Explorer()},
        {"UnPack", "OpDirCm", longDbcs, GetOpDirCm, Explorer()},
        {"UnPack", "OpDirOp", tooLong, GetOpDirOp, ""},
        {"UnPack", "DestDir", tooLong + "\\", GetDestDir, Folder(CSIDL_DESKTOP)},
        {"Pack", "PackKvx", tooLong, GetPackKvx, "vantrope.kvx"},
    };
    for (const auto& c : cases) {
        LoadWith(c.section, c.key, c.value.c_str(), "2261");
        EXPECT_EQ(Text(c.getter), c.expected) << c.key << " of " << c.value.size() << " bytes";
    }
}

// A missing or empty OptmDir turns both optimisations on. NoMkDir=1 turns both off whatever
// OptmDir holds.
TEST_F(IniFile, OptimiseAndNoFolderFlags)
{
    const struct {
        const char* optmDir;   // nullptr: key missing
        const char* noMkDir;
        bool optimised;
        bool noMkDirSet;
    } cases[] = {{nullptr, nullptr, true, false}, {"0", nullptr, false, false},
                 {"1", nullptr, true, false},     {"", "0", true, false},
                 {"1", "1", false, true},         {"0", "1", false, true}};
    for (const auto& c : cases) {
        Remove();
        Put("Global", "Versions", "2261");
        if (c.optmDir) {
            Put("UnPack", "OptmDir", c.optmDir);
        }
        if (c.noMkDir) {
            Put("UnPack", "NoMkDir", c.noMkDir);
        }
        LoadSettings();
        EXPECT_EQ(GetOptmDirSingle() != FALSE, c.optimised) << c.optmDir << "/" << c.noMkDir;
        EXPECT_EQ(GetOptmDirStrip() != FALSE, c.optimised) << c.optmDir << "/" << c.noMkDir;
        EXPECT_EQ(GetNoMkDir() != FALSE, c.noMkDirSet) << c.optmDir << "/" << c.noMkDir;
    }
    // NoMkDir on: the optimisation is saved as off.
    LoadWith("UnPack", "NoMkDir", "1");
    SaveSettings(nullptr);
    EXPECT_EQ(Stored("UnPack", "OptmDir"), "0");
    EXPECT_EQ(Stored("UnPack", "NoMkDir"), "1");
}

// Every setter is changed from its default, saved and read back. NoArDll and PackKvx get no key in
// the file, so NoArDll is reset by hand before the reload, and PackKvx reloads as its default.
// DestDir is stored as given but reloads with a trailing backslash.
TEST_F(IniFile, SaveWritesEveryKeyAndReadsBack)
{
    LoadSettings();
    SetAutoLang(FALSE);
    SetWriteLog(TRUE);
    SetAutoCmpl(FALSE);
    SetDestDir("D:\\Out\\表");
    SetOpenDir(FALSE);
    SetOpDirCm("C:\\tools\\filer.exe");
    SetOpDirOp("/e,");
    SetSameDir(TRUE);
    SetOptmDirSingle(FALSE);
    SetOptmDirStrip(FALSE);
    SetDelArFl(TRUE);
    SetNoArDll(TRUE);
    SetPackExp("LZH,Zip,ア");
    SetPackKvx("Other.kvx");

    // A popup window's position is the screen point given here, 37,41, and the save writes it as
    // Dialog_X and Dialog_Y.
    HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 37, 41, 120, 80, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    SaveSettings(window);
    DestroyWindow(window);

    EXPECT_EQ(Stored("Global", "Versions"), "2261");
    EXPECT_EQ(Stored("Global", "AutoLang"), "0");
    EXPECT_EQ(Stored("Global", "Dialog_X"), "37");
    EXPECT_EQ(Stored("Global", "Dialog_Y"), "41");
    EXPECT_EQ(Stored("Global", "WriteLog"), "1");
    EXPECT_EQ(Stored("Global", "AutoCmpl"), "0");
    EXPECT_EQ(Stored("UnPack", "DestDir"), "D:\\Out\\表");
    EXPECT_EQ(Stored("UnPack", "OpenDir"), "0");
    EXPECT_EQ(Stored("UnPack", "OpDirCm"), "C:\\tools\\filer.exe");
    EXPECT_EQ(Stored("UnPack", "OpDirOp"), "/e,");
    EXPECT_EQ(Stored("UnPack", "SameDir"), "1");
    EXPECT_EQ(Stored("UnPack", "OptmDir"), "0");
    EXPECT_EQ(Stored("UnPack", "NoMkDir"), "0");
    EXPECT_EQ(Stored("UnPack", "DelArFl"), "1");
    EXPECT_EQ(Stored("UnPack", "PackExp"), "lzh,zip,ア");
    EXPECT_EQ(Stored("UnPack", "NoArDll"), "<missing>");
    EXPECT_EQ(Stored("Pack", "PackKvx"), "<missing>");

    SetNoArDll(FALSE);
    LoadSettings();
    EXPECT_EQ(GetIniVersion(), 2261);
    EXPECT_FALSE(GetAutoLang());
    EXPECT_EQ(GetDialogX(), 37);
    EXPECT_EQ(GetDialogY(), 41);
    EXPECT_TRUE(GetWriteLog());
    EXPECT_FALSE(GetAutoCmpl());
    EXPECT_EQ(Text(GetDestDir), "D:\\Out\\表\\");
    EXPECT_FALSE(GetOpenDir());
    EXPECT_EQ(Text(GetOpDirCm), "C:\\tools\\filer.exe");
    EXPECT_EQ(Text(GetOpDirOp), "/e,");
    EXPECT_TRUE(GetSameDir());
    EXPECT_FALSE(GetOptmDirSingle());
    EXPECT_FALSE(GetOptmDirStrip());
    EXPECT_TRUE(GetDelArFl());
    EXPECT_FALSE(GetNoArDll());
    EXPECT_EQ(Text(GetPackExp), "lzh,zip,ア");
    EXPECT_EQ(Text(GetPackKvx), "vantrope.kvx");
}

// Without a window to measure, the position held in memory is written.
TEST_F(IniFile, SaveWithoutWindowWritesHeldPosition)
{
    // Created and destroyed at once so its handle is stale. Both a null handle and a stale one
    // must make the save write the held position.
    HWND gone = CreateWindowExA(0, "STATIC", "", WS_POPUP, 5, 6, 20, 20, nullptr, nullptr,
                                nullptr, nullptr);
    ASSERT_NE(gone, nullptr);
    DestroyWindow(gone);
    const HWND windows[] = {nullptr, gone};
    for (HWND window : windows) {
        LoadSettings();
        SetDialogX(-9999);
        SetDialogY(250);
        SaveSettings(window);
        EXPECT_EQ(Stored("Global", "Dialog_X"), "-9999");
        EXPECT_EQ(Stored("Global", "Dialog_Y"), "250");
    }
}

TEST_F(IniFile, WellKnownDestinationsSavedSymbolically)
{
    const std::string desktop = Folder(CSIDL_DESKTOP);
    // The Desktop path without its last character, the trailing backslash, must still be saved as
    // "//desktop".
    std::string desktopTyped = desktop.substr(0, desktop.size() - 1);
    std::string desktopOtherCase = desktop;
    // XOR with 0x20 flips the case of the drive letter. That path is then stored literally, so the
    // comparison with the Desktop is case-sensitive.
    desktopOtherCase[0] = static_cast<char>(desktopOtherCase[0] ^ 0x20);
    const struct {
        std::string dest;
        std::string stored;
    } cases[] = {
        {desktop, "//desktop"},
        {desktopTyped, "//desktop"},
        {desktopOtherCase, desktopOtherCase},
        {LongTempFolder(), "//temp"},
        {Folder(CSIDL_PERSONAL), "//mydoc"},
        {ProgramFolder(), "//execdir"},
        {"D:\\out", "D:\\out"},
    };
    LoadSettings();
    for (const auto& c : cases) {
        SetDestDir(c.dest.c_str());
        SaveSettings(nullptr);
        EXPECT_EQ(Stored("UnPack", "DestDir"), c.stored) << c.dest;
    }
}

// The copy a save writes the keys into, beside the INI file: its name with '$' for its last
// character.
std::string SaveCopyOf(const std::string& ini)
{
    return ini.substr(0, ini.size() - 1) + "$";
}

// A save replaces the file by a whole new version: every line it does not write stays, in its
// place and order, and so do the file's attributes; no copy is left beside it.
TEST_F(IniFile, SaveKeepsEveryLineItDoesNotWrite)
{
    // Holds a comment, a key of another program, a comment inside a section and a section of the
    // user's own.
    const std::string handWritten =
        "; 表ソ能 written by hand\r\n"
        "[Global]\r\n"
        "Versions=2261\r\n"
        "Theirs=kept\r\n"
        "[UnPack]\r\n"
        "OpenDir=1\r\n"
        "; where it goes\r\n"
        "[Pack]\r\n"
        "PackKvx=Other.kvx\r\n"
        "[Mine]\r\n"
        "名前=表の値\r\n";
    ASSERT_TRUE(qvtest::WriteFileBytes(ini_, handWritten));
    // The profile functions of this process may still hold the file an earlier case left.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, ini_);
    // Set so the test can see that the save keeps the file's attributes.
    ASSERT_TRUE(SetFileAttributesA(ini_, FILE_ATTRIBUTE_HIDDEN));
    LoadSettings();
    SetOpenDir(FALSE);

    EXPECT_TRUE(SaveSettings(nullptr));

    const std::string saved = qvtest::ReadFileBytes(ini_);
    size_t at = 0;
    // Each line is searched from just past the previous match, so the lines must appear in this
    // order. Lines the save adds may sit between them. OpenDir must have been rewritten to 0 in
    // its place.
    for (const char* line : {"; 表ソ能 written by hand\r\n", "[Global]\r\n", "Versions=2261\r\n", "Theirs=kept\r\n",
                             "[UnPack]\r\n", "OpenDir=0\r\n", "; where it goes\r\n", "[Pack]\r\n",
                             "PackKvx=Other.kvx\r\n", "[Mine]\r\n", "名前=表の値\r\n"}) {
        const size_t found = saved.find(line, at);
        EXPECT_NE(found, std::string::npos) << line << " in\n" << saved;
        if (found != std::string::npos) at = found + 1;
    }
    // PackExp was absent from the hand-written file, so the save must have added it.
    EXPECT_EQ(Stored("UnPack", "PackExp"), Text(GetPackExp));
    EXPECT_EQ(GetFileAttributesA(ini_) & FILE_ATTRIBUTE_HIDDEN, static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN));
    EXPECT_FALSE(qvtest::FileExists(SaveCopyOf(ini_)));
}

// With the INI file gone since the start, a save makes it where it was.
TEST_F(IniFile, SaveWithoutAnIniFileMakesOne)
{
    LoadSettings();
    Remove();
    EXPECT_TRUE(SaveSettings(nullptr));
    EXPECT_EQ(Stored("Global", "Versions"), "2261");
    EXPECT_EQ(Stored("UnPack", "PackExp"), kDefaultPackExp);
    EXPECT_FALSE(qvtest::FileExists(SaveCopyOf(ini_)));
}

// A copy that cannot be written (a folder holds its name) is no save: the file stays as it was.
TEST_F(IniFile, SaveThatCannotBeMadeWholeLeavesTheFileAsItWas)
{
    Put("Global", "Versions", "2261");
    Put("UnPack", "OpenDir", "1");
    const std::string before = qvtest::ReadFileBytes(ini_);
    LoadSettings();
    SetOpenDir(FALSE);
    const std::string copy = SaveCopyOf(ini_);
    // A folder under the copy's name makes writing the copy fail. The save must then report
    // failure and leave the INI file's bytes unchanged.
    ASSERT_TRUE(CreateDirectoryA(copy.c_str(), nullptr));

    EXPECT_FALSE(SaveSettings(nullptr));

    EXPECT_EQ(qvtest::ReadFileBytes(ini_), before);
    RemoveDirectoryA(copy.c_str());
}

// A file made read-only after the settings were read is not saved: it stays as it was,
// read-only, with no copy beside it.
TEST_F(IniFile, SaveLeavesAFileMadeReadOnlySinceAsItWas)
{
    Put("Global", "Versions", "2261");
    Put("UnPack", "OpenDir", "1");
    LoadSettings();
    ASSERT_FALSE(GetReadOnly());
    SetOpenDir(FALSE);
    // Made read-only only after the load, while GetReadOnly still reports false. The save must
    // refuse anyway.
    ASSERT_TRUE(SetFileAttributesA(ini_, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
    const std::string before = qvtest::ReadFileBytes(ini_);

    EXPECT_FALSE(SaveSettings(nullptr));

    EXPECT_EQ(qvtest::ReadFileBytes(ini_), before);
    EXPECT_EQ(GetFileAttributesA(ini_) & FILE_ATTRIBUTE_READONLY, static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(qvtest::FileExists(SaveCopyOf(ini_)));
}

TEST_F(IniFile, ReadOnlyFileIsReported)
{
    LoadSettings();
    EXPECT_FALSE(GetReadOnly());
    EXPECT_TRUE(IsIniWritable());
    // The reload must notice the attribute. TearDown's Remove clears it again.
    ASSERT_TRUE(SetFileAttributesA(ini_, FILE_ATTRIBUTE_READONLY));
    LoadSettings();
    EXPECT_TRUE(GetReadOnly());
}

// A probe file that cannot be made (a folder holds its name) makes the settings read-only.
TEST_F(IniFile, FailedProbeIsReportedAsReadOnly)
{
    // The same probe name that FirstStartCreatesEmptyFileAndTakesDefaults checks. A folder there
    // makes the probe fail, and removing the folder restores writability.
    const std::string probe = std::string(ini_) + ".$$$";
    ASSERT_TRUE(CreateDirectoryA(probe.c_str(), nullptr));
    EXPECT_FALSE(IsIniWritable());
    LoadSettings();
    EXPECT_TRUE(GetReadOnly());
    RemoveDirectoryA(probe.c_str());
    EXPECT_TRUE(IsIniWritable());
    LoadSettings();
    EXPECT_FALSE(GetReadOnly());
}

}  // namespace
