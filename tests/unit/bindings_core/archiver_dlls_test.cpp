// The library wrappers against the archiver stand-ins: present, absent, without the export,
// and the partner libraries; the journal shows exactly what reached each export.
//
// The stand-ins are copied into a scratch folder that this test process names as its DLL
// directory (SetDllDirectoryA), so the wrappers' bare-name loads find them there, the
// stand-ins read their standin.ini there and journal there; nothing beside the test program
// itself carries these names.
#include <gtest/gtest.h>
#include "archiver_dlls.h"
#include "qvtest.h"

namespace {

using PresentFn = bool (*)();
using VersionFn = WORD (*)();
using CommandFn = int (*)(HWND, const std::string&, char*, DWORD);
using CheckFn = bool (*)(const std::string&, int);

struct Library {
    const char* file;
    PresentFn present;
    VersionFn version = nullptr;
    const char* versionExport = nullptr;
    CommandFn command = nullptr;
    const char* commandExport = nullptr;
    CheckFn check = nullptr;
    const char* checkExport = nullptr;
    std::vector<const char*> partners = {};   // what version, command and check need as well
};

const Library Libraries[] = {
    {"UNLHA32.DLL", LhaDllPresent, LhaDllVersion, "UnlhaGetVersion", LhaDllCommand, "Unlha",
     LhaDllCheck, "UnlhaCheckArchive"},
    {"UNZIP32.DLL", UnzipDllPresent, UnzipDllVersion, "UnZipGetVersion", UnzipDllCommand, "UnZip",
     UnzipDllCheck, "UnZipCheckArchive"},
    {"ZIP32J.DLL", ZipDllPresent, ZipDllVersion, "ZipGetVersion", ZipDllCommand, "Zip", nullptr,
     nullptr, {"IZIP32J.DLL"}},
    {"IZIP32J.DLL", Izip32jDllPresent},
    {"ZIP32.DLL", Zip32DllPresent},
    {"ZCRYPT32.DLL", ZcryptDllPresent},
    {"UNARJ32J.DLL", ArjDllPresent, ArjDllVersion, "UnarjGetVersion", ArjDllCommand, "Unarj",
     ArjDllCheck, "UnarjCheckArchive"},
    {"CAB32.DLL", CabDllPresent, CabDllVersion, "CabGetVersion", CabDllCommand, "Cab", CabDllCheck,
     "CabCheckArchive"},
    {"TAR32.DLL", TarDllPresent, TarDllVersion, "TarGetVersion", TarDllCommand, "Tar", TarDllCheck,
     "TarCheckArchive"},
    {"BZ2LIB.DLL", Bz2DllPresent, Bz2DllVersion, "BZ2GetVersion"},
    {"BGA32.DLL", BgaDllPresent, BgaDllVersion, "BgaGetVersion", BgaDllCommand, "Bga", BgaDllCheck,
     "BgaCheckArchive"},
    {"JACK32.DLL", JackDllPresent, JackDllVersion, "JackGetVersion", JackDllCommand, "Jack",
     JackDllCheck, "JackCheckArchive"},
    {"UNRAR32.DLL", RarDllPresent, RarDllVersion, "UnrarGetVersion", RarDllCommand, "Unrar",
     RarDllCheck, "UnrarCheckArchive", {"UNRAR.DLL"}},
    {"UNRAR.DLL", RarCoreDllPresent},
    {"YZ1.DLL", Yz1DllPresent, Yz1DllVersion, "Yz1GetVersion", Yz1DllCommand, "Yz1", Yz1DllCheck,
     "Yz1CheckArchive"},
    {"ISH32.DLL", IshDllPresent, IshDllVersion, "IshGetVersion"},
    {"AISH32.DLL", AishDllPresent, AishDllVersion, "AishGetVersion"},
    {"UNKANJ.DLL", UnkanjDllPresent, UnkanjDllVersion, "ccGetVersion", UnkanjDllCommand, "ccCommand"},
    {"FTP32.DLL", Ftp32DllPresent, Ftp32DllVersion, "FtpGetVersion"},
};

const std::string CommandLine = "x -a1 \"C:\\表\\a b.lzh\" \"D:\\out\\\"";
const std::string ArchivePath = "C:\\data\\ソ能.lzh";

std::vector<std::string> Args(const qvtest::JournalLine& line)
{
    std::vector<std::string> args;
    for (size_t i = 2; i + 1 < line.fields.size(); ++i)
        args.push_back(line.fields[i]);
    return args;
}

class Wrappers : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(SetDllDirectoryA(scratch_.path().c_str())); }
    void TearDown() override { SetDllDirectoryA(nullptr); }

    void Add(const std::string& file, const std::string& variant = "")
    {
        const std::string from = qvtest::StandinDir() + (variant.empty() ? "" : "\\" + variant) + "\\" + file;
        ASSERT_TRUE(scratch_.CopyIn(from)) << from;
    }
    void Set(const std::string& file, const std::string& key, const std::string& value)
    {
        ASSERT_TRUE(scratch_.SetStandin(file, key, value));
    }
    // No wrapper keeps a library loaded after it returns.
    static void ExpectUnloaded(const char* file) { EXPECT_EQ(GetModuleHandleA(file), nullptr) << file; }
    // What every shape answers when its call cannot be made: version 0, command -1, check false.
    static void ExpectAbsentValues(const Library& l)
    {
        if (l.version) {
            EXPECT_EQ(l.version(), 0);
        }
        if (l.command) {
            EXPECT_EQ(l.command(nullptr, CommandLine, nullptr, 0), -1);
        }
        if (l.check) {
            EXPECT_FALSE(l.check(ArchivePath, 0));
        }
    }

    qvtest::Scratch scratch_{"dlls"};
};

TEST_F(Wrappers, AbsentLibrariesGiveTheAbsentValues)
{
    for (const Library& l : Libraries) {
        SCOPED_TRACE(l.file);
        EXPECT_FALSE(l.present());
        ExpectAbsentValues(l);
    }
    EXPECT_EQ(TarDllArchiveType(ArchivePath), 0);
    EXPECT_EQ(JackConfig(nullptr, nullptr, 0), -1);
    EXPECT_EQ(IshDllCommand(nullptr, CommandLine), -1);
}

TEST_F(Wrappers, PresentLibrariesAreCalledWithTheCallersArguments)
{
    WORD version = 101;
    for (const Library& l : Libraries) {
        Add(l.file);
        for (const char* partner : l.partners)
            if (!scratch_.Exists(partner)) Add(partner);
        Set(l.file, "Version", std::to_string(version++));
        Set(l.file, "Result", "32790");   // a library error code, handed back unchanged
        Set(l.file, "Check4", "1");
        Set(l.file, "Check0", "0");
    }
    version = 101;
    for (const Library& l : Libraries) {
        SCOPED_TRACE(l.file);
        scratch_.ClearJournal();
        EXPECT_TRUE(l.present());
        const WORD expectedVersion = version++;
        std::vector<std::vector<std::string>> expected;
        if (l.version) {
            EXPECT_EQ(l.version(), expectedVersion);
            expected.push_back({l.versionExport});
        }
        if (l.command) {
            EXPECT_EQ(l.command(nullptr, CommandLine, nullptr, 0), 32790);
            expected.push_back({l.commandExport, "0", CommandLine, "(null)", "0"});
        }
        if (l.check) {
            EXPECT_TRUE(l.check(ArchivePath, 4));
            EXPECT_FALSE(l.check(ArchivePath, 0));
            expected.push_back({l.checkExport, ArchivePath, "4"});
            expected.push_back({l.checkExport, ArchivePath, "0"});
        }
        ExpectUnloaded(l.file);
        std::vector<std::vector<std::string>> seen;
        for (const qvtest::JournalLine& line : scratch_.Journal()) {
            EXPECT_EQ(line.dll(), l.file);
            std::vector<std::string> call{line.call()};
            for (const std::string& a : Args(line)) call.push_back(a);
            seen.push_back(call);
        }
        EXPECT_EQ(seen, expected);
    }
}

TEST_F(Wrappers, VersionIsSixteenBitsAndCheckIsAnyNonZero)
{
    Add("CAB32.DLL");
    Set("CAB32.DLL", "Version", "65535");
    Set("CAB32.DLL", "Check", "2");
    EXPECT_EQ(CabDllVersion(), 65535);
    EXPECT_TRUE(CabDllCheck(ArchivePath, 0));
    Set("CAB32.DLL", "Result", "0");
    EXPECT_EQ(CabDllCommand(nullptr, CommandLine, nullptr, 0), 0);
}

TEST_F(Wrappers, TarArchiveTypeIsTheLowSixteenBits)
{
    Add("TAR32.DLL");
    Set("TAR32.DLL", "ArchiveType", "0x10006");
    EXPECT_EQ(TarDllArchiveType(ArchivePath), 6);
    const auto journal = scratch_.Journal();
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].call(), "TarGetArchiveType");
    EXPECT_EQ(Args(journal[0]), std::vector<std::string>{ArchivePath});
    ExpectUnloaded("TAR32.DLL");
}

TEST_F(Wrappers, JackSettingsAndIshCommand)
{
    Add("JACK32.DLL");
    Add("ISH32.DLL");
    Set("JACK32.DLL", "ConfigResult", "7");
    Set("ISH32.DLL", "Result", "5");
    EXPECT_EQ(JackConfig(nullptr, nullptr, 0), 7);
    EXPECT_EQ(IshDllCommand(nullptr, CommandLine), 5);
    const auto journal = scratch_.Journal();
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[0].call(), "JackConfigDialog");
    EXPECT_EQ(Args(journal[0]), (std::vector<std::string>{"0", "(null)", "0"}));
    EXPECT_EQ(journal[1].dll(), "ISH32.DLL");
    EXPECT_EQ(journal[1].call(), "Ish");
    EXPECT_EQ(Args(journal[1]), (std::vector<std::string>{"0", CommandLine}));
}

// A library file of the right name without the export counts as present; nothing is
// called through the missing entry and the command shapes say "not run" (-1).
TEST_F(Wrappers, MissingExportsGiveTheAbsentValues)
{
    // The partner libraries have no exports of their own: they come as they are.
    for (const Library& l : Libraries)
        if (l.version)
            Add(l.file, "noexport");
    for (const char* partner : {"IZIP32J.DLL", "ZIP32.DLL", "ZCRYPT32.DLL", "UNRAR.DLL"})
        Add(partner);
    for (const Library& l : Libraries) {
        SCOPED_TRACE(l.file);
        EXPECT_TRUE(l.present());
        ExpectAbsentValues(l);
        ExpectUnloaded(l.file);
    }
    EXPECT_EQ(TarDllArchiveType(ArchivePath), 0);
    EXPECT_EQ(JackConfig(nullptr, nullptr, 0), -1);
    EXPECT_EQ(IshDllCommand(nullptr, CommandLine), -1);
    EXPECT_TRUE(scratch_.Journal().empty());
}

TEST_F(Wrappers, OneMissingExportLeavesTheOthersWorking)
{
    Add("TAR32.DLL", "noarchivetype");
    Add("JACK32.DLL", "noconfig");
    Set("TAR32.DLL", "Version", "120");
    Set("JACK32.DLL", "Result", "0");
    EXPECT_EQ(TarDllArchiveType(ArchivePath), 0);
    EXPECT_EQ(TarDllVersion(), 120);
    EXPECT_EQ(JackConfig(nullptr, nullptr, 0), -1);
    EXPECT_EQ(JackDllCommand(nullptr, CommandLine, nullptr, 0), 0);
}

TEST_F(Wrappers, RarNeedsItsCoreLibrary)
{
    Add("UNRAR32.DLL");
    Set("UNRAR32.DLL", "Version", "250");
    Set("UNRAR32.DLL", "Check", "1");
    Set("UNRAR32.DLL", "Result", "0");
    EXPECT_TRUE(RarDllPresent());
    EXPECT_FALSE(RarCoreDllPresent());
    EXPECT_EQ(RarDllVersion(), 0);
    EXPECT_FALSE(RarDllCheck(ArchivePath, 0));
    EXPECT_EQ(RarDllCommand(nullptr, CommandLine, nullptr, 0), -1);
    EXPECT_TRUE(scratch_.Journal().empty());

    Add("UNRAR.DLL");
    EXPECT_EQ(RarDllVersion(), 250);
    EXPECT_TRUE(RarDllCheck(ArchivePath, 0));
    EXPECT_EQ(RarDllCommand(nullptr, CommandLine, nullptr, 0), 0);
    EXPECT_EQ(scratch_.Journal().size(), 3u);
}

TEST_F(Wrappers, ZipCommandNeedsAZipEngine)
{
    Add("ZIP32J.DLL");
    Set("ZIP32J.DLL", "Version", "290");
    Set("ZIP32J.DLL", "Result", "0");
    EXPECT_EQ(ZipDllVersion(), 290);
    EXPECT_EQ(ZipDllCommand(nullptr, CommandLine, nullptr, 0), -1);
    ASSERT_EQ(scratch_.Journal().size(), 1u);   // the version call only

    for (const char* engine : {"ZIP32.DLL", "IZIP32J.DLL"}) {
        qvtest::Scratch other("zip");
        ASSERT_TRUE(SetDllDirectoryA(other.path().c_str()));
        ASSERT_TRUE(other.CopyIn(qvtest::StandinDir() + "\\ZIP32J.DLL"));
        ASSERT_TRUE(other.CopyIn(qvtest::StandinDir() + "\\" + engine));
        ASSERT_TRUE(other.SetStandin("ZIP32J.DLL", "Result", "0"));
        EXPECT_EQ(ZipDllCommand(nullptr, CommandLine, nullptr, 0), 0) << engine;
        const auto journal = other.Journal();
        ASSERT_EQ(journal.size(), 1u) << engine;
        EXPECT_EQ(journal[0].call(), "Zip");
    }
}

TEST_F(Wrappers, TheWindowsExpansionLibraryIsPresent)
{
    EXPECT_TRUE(Lz32DllPresent());
}

}  // namespace
