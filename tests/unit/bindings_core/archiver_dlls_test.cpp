// The library wrappers against the archiver stand-ins: present, absent, without the export,
// and the partner libraries; the journal shows exactly what reached each export.
//
// The wrappers look for libraries in the program's folder and the system's folders only, so
// the calls are made by wrappers_driver.exe, copied into a scratch folder together with the
// stand-ins; they read their standin.ini there and journal there.
#include <gtest/gtest.h>
#include "qvtest.h"
#include "wrapper_table.h"

namespace {

using wrappers::kLibraries;
using wrappers::Library;

const std::string CommandLine = "x -a1 \"C:\\表\\a b.lzh\" \"D:\\out\\\"";
const std::string ArchivePath = "C:\\data\\ソ能.lzh";

// One wrapper call and the result it must give.
struct Expected {
    std::string file;
    std::string shape;   // present, version, command, check, archivetype, jackconfig, ishcommand
    long long result;
    int mode = 0;
};

std::vector<std::string> Args(const qvtest::JournalLine& line)
{
    std::vector<std::string> args;
    for (size_t i = 2; i + 1 < line.fields.size(); ++i)
        args.push_back(line.fields[i]);
    return args;
}

// A journal line as export and arguments, the library's file name first.
using Call = std::vector<std::string>;
std::vector<Call> Calls(const std::vector<qvtest::JournalLine>& journal)
{
    std::vector<Call> calls;
    for (const qvtest::JournalLine& line : journal) {
        Call call{line.dll(), line.call()};
        for (const std::string& a : Args(line))
            call.push_back(a);
        calls.push_back(call);
    }
    return calls;
}

// What every wrapper answers when its call cannot be made, each library `present` or not:
// version 0, command -1, check false, archive type 0.
std::vector<Expected> AbsentValues(bool present)
{
    std::vector<Expected> calls;
    for (const Library& l : kLibraries) {
        calls.push_back({l.file, "present", present});
        if (l.version)
            calls.push_back({l.file, "version", 0});
        if (l.command)
            calls.push_back({l.file, "command", -1});
        if (l.check)
            calls.push_back({l.file, "check", 0});
    }
    calls.push_back({"TAR32.DLL", "archivetype", 0});
    calls.push_back({"JACK32.DLL", "jackconfig", -1});
    calls.push_back({"ISH32.DLL", "ishcommand", -1});
    return calls;
}

class Wrappers : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Prepare(scratch_)); }

    static bool Prepare(const qvtest::Scratch& folder)
    {
        return folder.CopyIn(qvtest::TestDir() + "\\bindings_core\\wrappers_driver.exe");
    }
    void Add(const std::string& file, const std::string& variant = "") const { AddTo(scratch_, file, variant); }
    static void AddTo(const qvtest::Scratch& folder, const std::string& file, const std::string& variant = "")
    {
        const std::string from = qvtest::StandinDir() + (variant.empty() ? "" : "\\" + variant) + "\\" + file;
        ASSERT_TRUE(folder.CopyIn(from)) << from;
    }
    void Set(const std::string& file, const std::string& key, const std::string& value) const
    {
        ASSERT_TRUE(scratch_.SetStandin(file, key, value));
    }
    // Makes the calls in one run of the driver in `folder` and checks each result; no wrapper
    // keeps a library loaded after it returns (Windows' own library is loaded by the driver
    // itself, `unloaded` false).
    static void ExpectResults(const qvtest::Scratch& folder, const std::vector<Expected>& calls,
                              bool unloaded = true)
    {
        std::string list;
        for (const Expected& c : calls) {
            const std::string text = c.shape == "command" || c.shape == "ishcommand" ? CommandLine : ArchivePath;
            list += c.file + "\t" + c.shape + "\t" + text + "\t" + std::to_string(c.mode) + "\r\n";
        }
        ASSERT_TRUE(folder.Write("calls.txt", list));
        DeleteFileA((folder / "results.txt").c_str());
        const qvtest::RunResult run = qvtest::Run("\"" + (folder / "wrappers_driver.exe") + "\"", folder.path());
        ASSERT_TRUE(run.finished);
        ASSERT_EQ(run.exitCode, 0u);
        const std::string results = folder.Read("results.txt");
        size_t pos = 0;
        for (const Expected& c : calls) {
            SCOPED_TRACE(c.file + " " + c.shape + " " + std::to_string(c.mode));
            const size_t end = results.find('\n', pos);
            ASSERT_NE(end, std::string::npos) << "no result";
            const std::string line = results.substr(pos, end - pos);
            pos = end + 1;
            const size_t tab = line.find('\t');
            ASSERT_NE(tab, std::string::npos) << line;
            EXPECT_EQ(std::stoll(line.substr(0, tab)), c.result);
            if (unloaded) {
                EXPECT_EQ(line.substr(tab + 1), "unloaded");
            }
        }
        EXPECT_EQ(pos, results.size()) << "more results than calls";
    }
    void ExpectResults(const std::vector<Expected>& calls) const { ExpectResults(scratch_, calls); }

    qvtest::Scratch scratch_{"dlls"};
};

TEST_F(Wrappers, AbsentLibrariesGiveTheAbsentValues)
{
    ExpectResults(AbsentValues(false));
}

TEST_F(Wrappers, PresentLibrariesAreCalledWithTheCallersArguments)
{
    WORD version = 101;
    for (const Library& l : kLibraries) {
        Add(l.file);
        for (const char* partner : l.partners)
            if (!scratch_.Exists(partner)) Add(partner);
        Set(l.file, "Version", std::to_string(version++));
        Set(l.file, "Result", "32790");   // a library error code, handed back unchanged
        Set(l.file, "Check4", "1");
        Set(l.file, "Check0", "0");
    }
    version = 101;
    std::vector<Expected> calls;
    std::vector<Call> journal;
    for (const Library& l : kLibraries) {
        calls.push_back({l.file, "present", 1});
        const WORD expectedVersion = version++;
        if (l.version) {
            calls.push_back({l.file, "version", expectedVersion});
            journal.push_back({l.file, l.versionExport});
        }
        if (l.command) {
            calls.push_back({l.file, "command", 32790});
            journal.push_back({l.file, l.commandExport, "0", CommandLine, "(null)", "0"});
        }
        if (l.check) {
            calls.push_back({l.file, "check", 1, 4});
            calls.push_back({l.file, "check", 0, 0});
            journal.push_back({l.file, l.checkExport, ArchivePath, "4"});
            journal.push_back({l.file, l.checkExport, ArchivePath, "0"});
        }
    }
    ExpectResults(calls);
    EXPECT_EQ(Calls(scratch_.Journal()), journal);
}

TEST_F(Wrappers, VersionIsSixteenBitsAndCheckIsAnyNonZero)
{
    Add("CAB32.DLL");
    Set("CAB32.DLL", "Version", "65535");
    Set("CAB32.DLL", "Check", "2");
    Set("CAB32.DLL", "Result", "0");
    ExpectResults({{"CAB32.DLL", "version", 65535}, {"CAB32.DLL", "check", 1}, {"CAB32.DLL", "command", 0}});
}

TEST_F(Wrappers, TarArchiveTypeIsTheLowSixteenBits)
{
    Add("TAR32.DLL");
    Set("TAR32.DLL", "ArchiveType", "0x10006");
    ExpectResults({{"TAR32.DLL", "archivetype", 6}});
    EXPECT_EQ(Calls(scratch_.Journal()), (std::vector<Call>{{"TAR32.DLL", "TarGetArchiveType", ArchivePath}}));
}

TEST_F(Wrappers, JackSettingsAndIshCommand)
{
    Add("JACK32.DLL");
    Add("ISH32.DLL");
    Set("JACK32.DLL", "ConfigResult", "7");
    Set("ISH32.DLL", "Result", "5");
    ExpectResults({{"JACK32.DLL", "jackconfig", 7}, {"ISH32.DLL", "ishcommand", 5}});
    EXPECT_EQ(Calls(scratch_.Journal()), (std::vector<Call>{{"JACK32.DLL", "JackConfigDialog", "0", "(null)", "0"},
                                                             {"ISH32.DLL", "Ish", "0", CommandLine}}));
}

// A library file of the right name without the export counts as present; nothing is
// called through the missing entry and the command shapes say "not run" (-1).
TEST_F(Wrappers, MissingExportsGiveTheAbsentValues)
{
    // The partner libraries have no exports of their own: they come as they are.
    for (const Library& l : kLibraries)
        if (l.version)
            Add(l.file, "noexport");
    for (const char* partner : {"IZIP32J.DLL", "ZIP32.DLL", "ZCRYPT32.DLL", "UNRAR.DLL"})
        Add(partner);
    ExpectResults(AbsentValues(true));
    EXPECT_TRUE(scratch_.Journal().empty());
}

TEST_F(Wrappers, OneMissingExportLeavesTheOthersWorking)
{
    Add("TAR32.DLL", "noarchivetype");
    Add("JACK32.DLL", "noconfig");
    Set("TAR32.DLL", "Version", "120");
    Set("JACK32.DLL", "Result", "0");
    ExpectResults({{"TAR32.DLL", "archivetype", 0},
                   {"TAR32.DLL", "version", 120},
                   {"JACK32.DLL", "jackconfig", -1},
                   {"JACK32.DLL", "command", 0}});
}

TEST_F(Wrappers, RarNeedsItsCoreLibrary)
{
    Add("UNRAR32.DLL");
    Set("UNRAR32.DLL", "Version", "250");
    Set("UNRAR32.DLL", "Check", "1");
    Set("UNRAR32.DLL", "Result", "0");
    ExpectResults({{"UNRAR32.DLL", "present", 1},
                   {"UNRAR.DLL", "present", 0},
                   {"UNRAR32.DLL", "version", 0},
                   {"UNRAR32.DLL", "check", 0},
                   {"UNRAR32.DLL", "command", -1}});
    EXPECT_TRUE(scratch_.Journal().empty());

    Add("UNRAR.DLL");
    ExpectResults({{"UNRAR32.DLL", "version", 250}, {"UNRAR32.DLL", "check", 1}, {"UNRAR32.DLL", "command", 0}});
    EXPECT_EQ(scratch_.Journal().size(), 3u);
}

TEST_F(Wrappers, ZipCommandNeedsAZipEngine)
{
    Add("ZIP32J.DLL");
    Set("ZIP32J.DLL", "Version", "290");
    Set("ZIP32J.DLL", "Result", "0");
    ExpectResults({{"ZIP32J.DLL", "version", 290}, {"ZIP32J.DLL", "command", -1}});
    ASSERT_EQ(scratch_.Journal().size(), 1u);   // the version call only

    for (const char* engine : {"ZIP32.DLL", "IZIP32J.DLL"}) {
        SCOPED_TRACE(engine);
        qvtest::Scratch other("zip");
        ASSERT_TRUE(Prepare(other));
        AddTo(other, "ZIP32J.DLL");
        AddTo(other, engine);
        ASSERT_TRUE(other.SetStandin("ZIP32J.DLL", "Result", "0"));
        ExpectResults(other, {{"ZIP32J.DLL", "command", 0}});
        EXPECT_EQ(Calls(other.Journal()), (std::vector<Call>{{"ZIP32J.DLL", "Zip", "0", CommandLine, "(null)", "0"}}));
    }
}

TEST_F(Wrappers, TheWindowsExpansionLibraryIsPresent)
{
    ExpectResults(scratch_, {{"LZ32.DLL", "present", 1}}, false);
}

}  // namespace
