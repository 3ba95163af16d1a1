// The library table against the archiver stand-ins: recognition order, the command strings,
// result judging and logging, cached handles, versions, checks and settings dialogs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver_folder.h"
#include "engines.h"

namespace {

// Row numbers are 1-based positions in this list, so row 3 is 7-ZIP32.DLL and row 10 is
// JACK32.DLL; the same numbers are passed to the driver's verbs and index EngineTable.
const char* const kLibraries[] = {"UNLHA32.DLL", "UNZIP32.DLL", "7-ZIP32.DLL", "CAB32.DLL",
                                  "TAR32.DLL",   "BGA32.DLL",   "YZ1.DLL",     "UNRAR32.DLL",
                                  "XACRETT.DLL", "JACK32.DLL"};

std::string LibraryOf(int row)
{
    // Takes rows 1 to 10 only.
    return kLibraries[row - 1];
}

std::string Num(long long value)
{
    // Driver results are compared as text, so numbers are turned into their decimal strings.
    return std::to_string(value);
}

// A folder with the driver and the given libraries, each declining every check.
void AddDecliningLibraries(const DriverFolder& folder, const std::vector<int>& rows)
{
    // On a failed copy the ASSERT_TRUE returns from this helper alone; the test is already marked
    // failed but goes on running.
    for (int row : rows) {
        ASSERT_TRUE(folder.scratch().AddStandin(LibraryOf(row)));
        folder.scratch().SetStandin(LibraryOf(row), "Check", "0");
    }
}

// "LIB:mode" for every CheckArchive call of the last run, in order.
std::vector<std::string> CheckCalls(const DriverFolder& folder)
{
    // Keeps journal calls whose name ends in CheckArchive with something before it: for
    // "UnlhaCheckArchive" (17 characters) rfind gives 5, which is 17 - 12. arg(1) is the mode that
    // was passed.
    std::vector<std::string> calls;
    for (const qvtest::JournalLine& line : folder.scratch().Journal())
        if (line.call().size() > 12 && line.call().rfind("CheckArchive") == line.call().size() - 12)
            calls.push_back(line.dll() + ":" + line.arg(1));
    return calls;
}

const std::vector<int> kAllRows = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

// The trial after the first guess, with each library's check mode.
const std::vector<std::string> kTrial = {
    "JACK32.DLL:0", "UNRAR32.DLL:2", "YZ1.DLL:0",   "TAR32.DLL:0",   "BGA32.DLL:0",
    "CAB32.DLL:1",  "7-ZIP32.DLL:0", "UNZIP32.DLL:0", "UNLHA32.DLL:4", "XACRETT.DLL:0"};

std::vector<std::string> WithFirst(const std::string& first, size_t trialCalls = 10)
{
    // The guess comes first, then the trial in kTrial order, cut to trialCalls entries; a guessed
    // library that is also in the trial, as in WithFirst("UNRAR32.DLL:2"), therefore appears
    // twice.
    std::vector<std::string> calls = {first};
    calls.insert(calls.end(), kTrial.begin(), kTrial.begin() + trialCalls);
    return calls;
}

struct DetectCase {
    const char* name;
    const char* file;
    int accepting;                   // row whose check says yes, 0 for none
    std::vector<int> present;        // libraries in the folder
    // The row that detect reports, 0 when no library accepted.
    int expected;
    std::vector<std::string> calls;  // CheckArchive calls in order
};

TEST(EngineDetectTest, FirstGuessByExtensionThenFixedTrialOrder)
{
    // Trace of "wrong guess found in the trial": a.lzh is first offered to UNLHA32.DLL, which
    // declines, then the trial asks JACK32.DLL, UNRAR32.DLL and YZ1.DLL, which accepts as row 7,
    // so four calls. With 7-ZIP32.DLL absent, a zip's guess makes no call at all and the trial
    // stops at UNZIP32.DLL after six others.
    const DetectCase cases[] = {
        {"unknown extension, nobody accepts", "x.dat", 0, kAllRows, 0, WithFirst("JACK32.DLL:0")},
        {"no extension", "noext", 0, kAllRows, 0, WithFirst("JACK32.DLL:0")},
        {"lzh guessed", "a.LZH", 1, kAllRows, 1, {"UNLHA32.DLL:4"}},
        {"zip goes to 7-ZIP32 first", "a.zip", 3, kAllRows, 3, {"7-ZIP32.DLL:0"}},
        {"zip without 7-ZIP32 reaches UNZIP32 last but two", "a.zip", 2,
         {1, 2, 4, 5, 6, 7, 8, 9, 10}, 2,
         {"JACK32.DLL:0", "UNRAR32.DLL:2", "YZ1.DLL:0", "TAR32.DLL:0", "BGA32.DLL:0",
          "CAB32.DLL:1", "UNZIP32.DLL:0"}},
        {"cab", "a.cab", 4, kAllRows, 4, {"CAB32.DLL:1"}},
        {"tar family", "a.tar.gz", 5, kAllRows, 5, {"TAR32.DLL:0"}},
        {"zstd", "a.zstd", 5, kAllRows, 5, {"TAR32.DLL:0"}},
        {"gza", "a.gza", 6, kAllRows, 6, {"BGA32.DLL:0"}},
        {"yz1", "a.yz1", 7, kAllRows, 7, {"YZ1.DLL:0"}},
        {"rar", "a.rar", 8, kAllRows, 8, {"UNRAR32.DLL:2"}},
        {"wrong guess found in the trial", "a.lzh", 7, kAllRows, 7,
         {"UNLHA32.DLL:4", "JACK32.DLL:0", "UNRAR32.DLL:2", "YZ1.DLL:0"}},
        {"guessed row asked again in its turn", "a.rar", 9, kAllRows, 9, WithFirst("UNRAR32.DLL:2")},
        {"XACRETT last", "a.arc", 9, kAllRows, 9, WithFirst("JACK32.DLL:0")},
        {"unknown extension, JACK first", "a.001", 10, kAllRows, 10, {"JACK32.DLL:0"}},
    };
    for (const DetectCase& c : cases) {
        SCOPED_TRACE(c.name);
        DriverFolder folder;
        AddDecliningLibraries(folder, c.present);
        // A zero in accepting leaves every library declining, so detection runs the whole trial
        // and reports 0.
        if (c.accepting) folder.scratch().SetStandin(LibraryOf(c.accepting), "Check", "1");
        // Three bytes, the smallest size the next test shows being offered to the libraries.
        folder.scratch().Write(c.file, "abc");
        folder.Run({"detect", folder / c.file});
        EXPECT_EQ(folder.Value("detect"), Num(c.expected));
        std::vector<std::string> expectedCalls = c.calls;
        // Every call names the file as given.
        for (const qvtest::JournalLine& line : folder.scratch().Journal())
            EXPECT_EQ(line.arg(0), folder / c.file);
        EXPECT_EQ(CheckCalls(folder), expectedCalls);
    }
}

TEST(EngineDetectTest, TinyFilesAreNeverOfferedAndNoArDllLoadsNothing)
{
    DriverFolder folder;
    AddDecliningLibraries(folder, kAllRows);
    // Every library would accept, so an empty journal below can only mean the files were never
    // offered.
    for (int row : kAllRows) folder.scratch().SetStandin(LibraryOf(row), "Check", "1");
    folder.scratch().Write("two.lzh", "ab");
    folder.scratch().Write("empty.zip", "");
    folder.scratch().Write("three.lzh", "abc");

    // Files of two bytes and of none are turned down before any library is called.
    folder.Run({"detect", folder / "two.lzh", "detect", folder / "empty.zip"});
    EXPECT_EQ(folder.Value("detect", 0), "0");
    EXPECT_EQ(folder.Value("detect", 1), "0");
    EXPECT_TRUE(folder.scratch().Journal().empty());

    // noardll comes first in the run; the ten loaded queries after the detect then show that no
    // row was loaded.
    std::vector<std::string> args = {"noardll", "detect", folder / "three.lzh"};
    for (int row : kAllRows) {
        args.push_back("loaded");
        args.push_back(Num(row));
    }
    folder.Run(args);
    EXPECT_EQ(folder.Value("detect"), "0");
    // loaded results are numbered from 0 in the run, so index row stands for row + 1, which the
    // failure message prints.
    for (int row = 0; row < 10; ++row) EXPECT_EQ(folder.Value("loaded", row), "0") << row + 1;
    EXPECT_TRUE(folder.scratch().Journal().empty());

    // A file that cannot be opened is still asked about, whatever its size.
    folder.Run({"detect", folder / "missing.lzh"});
    // missing.lzh was never written; its guessed library, UNLHA32.DLL, is still asked and accepts,
    // so detect gives row 1.
    EXPECT_EQ(folder.Value("detect"), "1");
    for (const char* held : {"two.lzh", "three.lzh"}) {
        SCOPED_TRACE(held);
        // A share mode of 0 keeps the driver from opening the file while this handle is held.
        HANDLE exclusive = CreateFileA((folder / held).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(exclusive, INVALID_HANDLE_VALUE);
        folder.Run({"detect", folder / held});
        // Closed only after Run has returned, so the file stays locked for the whole driver
        // process; the two-byte file is then asked about too.
        CloseHandle(exclusive);
        EXPECT_EQ(folder.Value("detect"), "1");
    }
}

TEST(EngineCheckTest, OnlyTheLowByteCountsAndLibrariesStayLoaded)
{
    const std::pair<const char*, const char*> answers[] = {
        {"0", "0"}, {"1", "1"}, {"2", "1"}, {"0x100", "0"}, {"0x101", "1"}, {"-256", "0"}};
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.first);
        DriverFolder folder;
        folder.scratch().AddStandin("UNLHA32.DLL");
        folder.scratch().SetStandin("UNLHA32.DLL", "Check", answer.first);
        folder.scratch().Write("a.lzh", "abc");
        folder.Run({"check", "1", folder / "a.lzh", "loaded", "1"});
        EXPECT_EQ(folder.Value("check"), answer.second);
        // A check leaves the library loaded afterwards.
        EXPECT_EQ(folder.Value("loaded"), "1");
    }
    DriverFolder folder;
    folder.Run({"check", "1", folder / "a.lzh", "loaded", "1"});
    EXPECT_EQ(folder.Value("check"), "0");
    EXPECT_EQ(folder.Value("loaded"), "0");
}

TEST(EngineLoadTest, ALibraryThatFailedToLoadStaysAbsentForTheRun)
{
    DriverFolder folder;
    // Settings are made before UNLHA32.DLL is in the folder; the copy verb below puts it there
    // during the run.
    folder.scratch().SetStandin("UNLHA32.DLL", "Check", "1");
    folder.scratch().SetStandin("UNLHA32.DLL", "Result", "0");
    folder.scratch().SetStandin("UNLHA32.DLL", "Work", "0");
    folder.scratch().Write("a.lzh", "abc");
    const std::string archive = folder / "a.lzh";

    // Installed while the process runs, after the first attempt: still absent in it.
    folder.Run({"check", "1", archive, "copy", qvtest::StandinDir() + "\\UNLHA32.DLL",
                folder / "UNLHA32.DLL", "check", "1", archive, "detect", archive, "version", "1",
                "config", "1", "extract", "1", archive, folder / "out\\", "loaded", "1"});
    EXPECT_EQ(folder.Value("check", 0), "0");
    EXPECT_EQ(folder.Value("copy"), "1");
    EXPECT_EQ(folder.Value("check", 1), "0");
    EXPECT_EQ(folder.Value("detect"), "0");
    EXPECT_EQ(folder.Value("version"), "0");
    EXPECT_EQ(folder.Value("config"), "0");
    EXPECT_EQ(folder.Value("extract"), Num(ENGINE_NOT_RUN));
    EXPECT_EQ(folder.Value("loaded"), "0");
    EXPECT_TRUE(folder.scratch().Journal().empty());

    // The next process finds it; a row freed after its extraction is loaded again.
    folder.Run({"check", "1", archive, "extract", "1", archive, folder / "out\\", "loaded", "1",
                "check", "1", archive, "loaded", "1"});
    EXPECT_EQ(folder.Value("check", 0), "1");
    EXPECT_EQ(folder.Value("extract"), "0");
    EXPECT_EQ(folder.Value("loaded", 0), "0");
    EXPECT_EQ(folder.Value("check", 1), "1");
    EXPECT_EQ(folder.Value("loaded", 1), "1");
    std::vector<std::string> calls;
    for (const qvtest::JournalLine& line : folder.scratch().Journal()) calls.push_back(line.call());
    EXPECT_EQ(calls, (std::vector<std::string>{"UnlhaCheckArchive", "Unlha", "UnlhaCheckArchive"}));
}

struct CommandCase {
    int row;
    const char* archive;
    std::string commandLine;   // with A for the archive path and D for the destination
};

std::string Fill(std::string text, const std::string& archive, const std::string& destination)
{
    // Every 'A' and 'D' in the template is replaced, so a command text may hold no other capital A
    // or D; lowercase letters such as the d in -qedde pass through.
    std::string out;
    for (char c : text) {
        if (c == 'A')
            out += archive;
        else if (c == 'D')
            out += destination;
        else
            out += c;
    }
    return out;
}

TEST(EngineExtractTest, EveryRowSendsItsCommandAndIsFreedAfterwards)
{
    // Rows 1 to 9 only; JACK32.DLL takes a different call and has its own test. No archive file is
    // written, and each row's command is still sent.
    const CommandCase cases[] = {
        {1, "a.lzh", "x -jf0 -jsp1 -a1  \"A\" \"D\""},
        {2, "a.zip", "-x -qedde -qUdee  \"A\" \"D\""},
        {3, "a.7z", "x  \"A\" \"D\""},
        {4, "a.cab", "-x  \"A\" \"D\""},
        {5, "a.tgz", "-x -f  \"A\" -o \"D\""},
        {6, "a.gza", "x -a -r  \"A\" \"D\""},
        {7, "a.yz1", "x  \"A\" \"D\""},
        {8, "a.rar", "-x  \"A\" \"D\""},
        {9, "a.arc", "x  \"A\" \"D\""},
    };
    for (const CommandCase& c : cases) {
        const std::string library = LibraryOf(c.row);
        SCOPED_TRACE(library);
        DriverFolder folder;
        folder.scratch().AddStandin(library);
        folder.scratch().SetStandin(library, "Result", "0");
        folder.scratch().SetStandin(library, "Work", "0");
        // Only 表示 is made, so the destination's out folder does not exist before the run, and the
        // path carries non-ASCII characters through the command line and the log.
        folder.scratch().MakeDir("表示");
        const std::string archive = folder / c.archive;
        const std::string destination = folder / "表示\\out\\";
        // loaded after extract shows whether the row was freed once the call returned.
        folder.Run({"log", "extract", Num(c.row), archive, destination, "loaded", Num(c.row)});

        const std::string commandLine = Fill(c.commandLine, archive, destination);
        EXPECT_EQ(folder.Value("extract"), "0");
        EXPECT_EQ(folder.Value("loaded"), "0");
        // cwd is reported by the driver after the extraction; it must be the scratch folder again
        // even for 7-ZIP32.DLL, which runs in the destination.
        EXPECT_EQ(folder.Value("cwd"), folder.scratch().path());
        const std::vector<qvtest::JournalLine> journal = folder.scratch().Journal();
        ASSERT_EQ(journal.size(), 1u);
        EXPECT_EQ(journal[0].dll(), library);
        // EngineTable is indexed by the same row numbers as kLibraries.
        EXPECT_EQ(journal[0].call(), EngineTable[c.row].command);
        // The other arguments are fixed: 0, the filled command line, a null buffer and 0.
        EXPECT_EQ(journal[0].arg(0), "0");
        EXPECT_EQ(journal[0].arg(1), commandLine);
        EXPECT_EQ(journal[0].arg(2), "(null)");
        EXPECT_EQ(journal[0].arg(3), "0");
        // 7-ZIP32.DLL extracts into the current folder, which is the destination then.
        if (c.row == ENGINE_7ZIP32) {
            // The journal shows the destination without its trailing backslash, and the out folder
            // has been made by the driver.
            EXPECT_EQ(journal[0].cwd(), folder / "表示\\out");
            EXPECT_TRUE(folder.scratch().Exists("表示\\out"));
        } else {
            EXPECT_EQ(journal[0].cwd(), folder.scratch().path());
        }
        // Two log lines per row: the command sent, then the success line for result 0.
        const std::vector<std::string> expectedLog = {
            archive + " : [" + library + " cmd] <" + commandLine + ">",
            archive + " : [OK] Drosvel succeeded in processing of this file."};
        EXPECT_EQ(folder.LogLines(), expectedLog);
    }
}

TEST(EngineExtractTest, JackJoinsThroughJackCombine)
{
    DriverFolder folder;
    folder.scratch().AddStandin("JACK32.DLL");
    folder.scratch().SetStandin("JACK32.DLL", "Result", "0");
    folder.scratch().SetStandin("JACK32.DLL", "Work", "0");
    const std::string archive = folder / "a.001";
    const std::string destination = folder / "out\\";
    folder.Run({"log", "extract", "10", archive, destination, "loaded", "10"});
    EXPECT_EQ(folder.Value("extract"), "0");
    EXPECT_EQ(folder.Value("loaded"), "0");
    const std::vector<qvtest::JournalLine> journal = folder.scratch().Journal();
    ASSERT_EQ(journal.size(), 1u);
    // JACK32.DLL gets no command string: JackCombine receives the archive and the destination as
    // separate arguments, and the log shows the call in place of a command line.
    EXPECT_EQ(journal[0].call(), "JackCombine");
    EXPECT_EQ(journal[0].arg(0), archive);
    EXPECT_EQ(journal[0].arg(1), destination);
    const std::vector<std::string> expectedLog = {
        archive + " : [JACK32.DLL API] JackCombine(\"" + archive + "\",\"" + destination + "\");",
        archive + " : [OK] Drosvel succeeded in processing of this file."};
    EXPECT_EQ(folder.LogLines(), expectedLog);
}

struct ResultCase {
    int row;
    const char* result;
    const char* returned;
    const char* logLine;   // the line after the command line
};

TEST(EngineExtractTest, ResultsAreReturnedAndLoggedByClass)
{
    // Traced: row 1 with 0x7FFF returns 32767 and logs [NG?] with four hex digits; from 0x8000 up
    // the line is [NG] with the code's name, empty for 0x8003 and UNKNOWN for 0x9000; -1 prints as
    // 0xffffffff. Row 10's 7 is [NG] with 0x7, not the [NG?] count line of row 1.
    const ResultCase cases[] = {
        {1, "5", "5", " : [NG?] Drosvel failed in processing of this file. (0x0005 files can't extracted)"},
        {1, "0x7FFF", "32767", " : [NG?] Drosvel failed in processing of this file. (0x7fff files can't extracted)"},
        {1, "0x8000", "32768", " : [NG] Drosvel failed in processing of this file. (0x8000:ERROR_START)"},
        {1, "0x8003", "32771", " : [NG] Drosvel failed in processing of this file. (0x8003:)"},
        {1, "0x9000", "36864", " : [NG] Drosvel failed in processing of this file. (0x9000:UNKNOWN)"},
        {1, "-1", "-1", " : [NG] Drosvel failed in processing of this file. (0xffffffff:UNKNOWN)"},
        {3, "0x8019", "32793", " : [NG] Drosvel failed in processing of this file. (0x8019:ERROR_NOT_ARC_FILE)"},
        {10, "0x8019", "32793", " : [NG] Drosvel failed in processing of this file. (0x8019:ERROR_NOT_ARC_FILE)"},
        {10, "7", "7", " : [NG] Drosvel failed in processing of this file. (0x7:UNKNOWN)"},
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(std::string(LibraryOf(c.row)) + " " + c.result);
        DriverFolder folder;
        folder.scratch().AddStandin(LibraryOf(c.row));
        folder.scratch().SetStandin(LibraryOf(c.row), "Result", c.result);
        // a.arc serves every row, as the row comes from the extract verb and not from the name.
        const std::string archive = folder / "a.arc";
        folder.Run({"log", "extract", Num(c.row), archive, folder / "out\\", "loaded", Num(c.row)});
        EXPECT_EQ(folder.Value("extract"), c.returned);
        EXPECT_EQ(folder.Value("loaded"), "0");
        // The current folder is back after a failed 7-ZIP32.DLL call too.
        EXPECT_EQ(folder.Value("cwd"), folder.scratch().path());
        const std::vector<std::string> log = folder.LogLines();
        // The first line is the command line; only the outcome line differs between cases.
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[1], archive + c.logLine);
    }
}

TEST(EngineExtractTest, NothingRunIsNeverReportedAsSuccess)
{
    const std::string notRun = Num(ENGINE_NOT_RUN);
    {   // no library at all
        DriverFolder folder;
        folder.Run({"log", "extract", "1", folder / "a.lzh", folder / "out\\"});
        EXPECT_EQ(folder.Value("extract"), notRun);
        EXPECT_TRUE(folder.LogLines().empty());
    }
    {   // a library without its command export, and JACK32.DLL without JackCombine
        for (const char* library : {"UNLHA32.DLL", "JACK32.DLL"}) {
            SCOPED_TRACE(library);
            DriverFolder folder;
            folder.scratch().CopyIn(qvtest::StandinDir() + "\\nocommand\\" + library);
            const int row = std::string(library) == "JACK32.DLL" ? 10 : 1;
            folder.Run({"log", "extract", Num(row), folder / "a.lzh", folder / "out\\", "loaded", Num(row)});
            EXPECT_EQ(folder.Value("extract"), notRun);
            // The row does not stay loaded when its export is missing.
            EXPECT_EQ(folder.Value("loaded"), "0");
            EXPECT_TRUE(folder.LogLines().empty());
            EXPECT_TRUE(folder.scratch().Journal().empty());
        }
    }
    {   // 7-ZIP32.DLL whose destination cannot be made: a failure line naming the folder
        DriverFolder folder;
        folder.scratch().AddStandin("7-ZIP32.DLL");
        folder.scratch().SetStandin("7-ZIP32.DLL", "Result", "0");
        folder.scratch().Write("file.txt", "x");
        // file.txt is a file, so no folder can be made under it; the failure is logged, the
        // library is never called and the current folder is unchanged.
        const std::string destination = folder / "file.txt\\out\\";
        folder.Run({"log", "extract", "3", folder / "a.7z", destination});
        EXPECT_EQ(folder.Value("extract"), notRun);
        EXPECT_EQ(folder.Value("cwd"), folder.scratch().path());
        EXPECT_TRUE(folder.scratch().Journal().empty());
        EXPECT_EQ(folder.LogLines(), std::vector<std::string>{folder / "a.7z" +
                                         " : [NG] Drosvel failed in processing of this file. (the folder \"" +
                                         destination + "\" cannot be made)"});
    }
    {   // NoArDll: nothing is loaded
        DriverFolder folder;
        folder.scratch().AddStandin("UNLHA32.DLL");
        folder.scratch().SetStandin("UNLHA32.DLL", "Result", "0");
        folder.Run({"noardll", "extract", "1", folder / "a.lzh", folder / "out\\"});
        EXPECT_EQ(folder.Value("extract"), notRun);
        EXPECT_TRUE(folder.scratch().Journal().empty());
    }
    {   // a command line that would not fit is not cut and run
        DriverFolder folder;
        folder.scratch().AddStandin("UNLHA32.DLL");
        folder.scratch().SetStandin("UNLHA32.DLL", "Result", "0");
        // Three 200-character parts make the archive path over 600 characters and the destination
        // over 400, so the command line holding both runs past a thousand.
        const std::string part(200, 'a');
        const std::string longName = folder / (part + "\\" + part + "\\" + part + ".lzh");
        folder.Run({"extract", "1", longName, folder / (part + "\\" + part + "\\")});
        EXPECT_EQ(folder.Value("extract"), notRun);
        EXPECT_TRUE(folder.scratch().Journal().empty());
    }
}

struct NestedFreeCase {
    const char* name;
    const char* library;              // taken as 7-ZIP32.DLL, relative to the stand-ins
    std::vector<std::string> inner;   // verbs run while the settings dialog runs messages
    const char* innerCall;            // what they call in the library, or nullptr
};

// A library whose settings dialog runs the thread's messages can be called again from inside
// it; a free that such a call asks for happens once the dialog has returned, not under it.
TEST(EngineExtractTest, ARowIsFreedWhenTheLastCallIntoItHasReturned)
{
    // Two inner paths: an extraction that calls back into the library, and a sub-version query on
    // a library without that export, which makes no call but, like CAB32.DLL's query in the
    // version test, asks for the row to be freed.
    const NestedFreeCase cases[] = {
        {"extraction", "7-ZIP32.DLL", {"extract", "3", "<archive>", "<destination>"}, "SevenZip"},
        {"missing sub-version export", "nosubversion\\7-ZIP32.DLL", {"subversion", "3"}, nullptr},
    };
    for (const NestedFreeCase& c : cases) {
        SCOPED_TRACE(c.name);
        DriverFolder folder;
        ASSERT_TRUE(folder.scratch().CopyIn(qvtest::StandinDir() + "\\" + c.library, "7-ZIP32.DLL"));
        folder.scratch().SetStandin("7-ZIP32.DLL", "RunMessagesUntil", "release.txt");
        folder.scratch().SetStandin("7-ZIP32.DLL", "Result", "0");
        folder.scratch().SetStandin("7-ZIP32.DLL", "Work", "0");
        folder.scratch().Write("go.txt", "go");
        // The verbs from post up to end are those run while the settings dialog runs messages, so
        // the first loaded is answered inside config 3 and the second after it returns.
        std::vector<std::string> args = {"post", "copy", folder / "go.txt", folder / "release.txt"};
        for (const std::string& verb : c.inner)
            args.push_back(verb == "<archive>" ? folder / "a.zip" : verb == "<destination>" ? folder / "out\\" : verb);
        for (const char* verb : {"loaded", "3", "end", "config", "3", "loaded", "3"}) args.push_back(verb);
        folder.Run(args);

        EXPECT_EQ(folder.Value("post"), "1");
        EXPECT_EQ(folder.Value("config"), "1");
        EXPECT_EQ(folder.Value("loaded", 0), "1");   // the settings dialog is still open
        EXPECT_EQ(folder.Value("loaded", 1), "0");
        std::vector<std::string> calls;
        for (const qvtest::JournalLine& line : folder.scratch().Journal()) calls.push_back(line.call());
        // The dialog call comes first, then the inner call; the missing export adds nothing.
        std::vector<std::string> expected = {"SevenZipConfigDialog"};
        if (c.innerCall) expected.push_back(c.innerCall);
        EXPECT_EQ(calls, expected);
    }
}

TEST(EngineVersionTest, VersionsAndMissingExportsFreeTheRow)
{
    DriverFolder folder;
    folder.scratch().AddStandin("UNLHA32.DLL");
    folder.scratch().AddStandin("CAB32.DLL");
    folder.scratch().SetStandin("UNLHA32.DLL", "Version", "268");
    folder.scratch().SetStandin("UNLHA32.DLL", "SubVersion", "12");
    folder.scratch().SetStandin("CAB32.DLL", "Version", "98");
    // CAB32.DLL gets no SubVersion setting and UNZIP32.DLL (row 2) is not in the folder, so its
    // version reads 0.
    folder.Run({"version", "1", "subversion", "1", "loaded", "1",
                "version", "4", "loaded", "4", "subversion", "4", "loaded", "4",
                "version", "2"});
    EXPECT_EQ(folder.Value("version", 0), "268");
    EXPECT_EQ(folder.Value("subversion", 0), "12");
    EXPECT_EQ(folder.Value("loaded", 0), "1");
    EXPECT_EQ(folder.Value("version", 1), "98");
    EXPECT_EQ(folder.Value("loaded", 1), "1");
    // CAB32.DLL's row names no sub-version export: the query frees it.
    EXPECT_EQ(folder.Value("subversion", 1), "0");
    EXPECT_EQ(folder.Value("loaded", 2), "0");
    EXPECT_EQ(folder.Value("version", 2), "0");

    DriverFolder missing;
    missing.scratch().CopyIn(qvtest::StandinDir() + "\\noversion\\UNLHA32.DLL");
    // x.lzh is never written; the check only loads the row, so that the failed version query can
    // be seen to free it.
    missing.Run({"check", "1", missing / "x.lzh", "loaded", "1", "version", "1", "loaded", "1"});
    EXPECT_EQ(missing.Value("loaded", 0), "1");
    EXPECT_EQ(missing.Value("version"), "0");
    EXPECT_EQ(missing.Value("loaded", 1), "0");
}

TEST(EngineConfigTest, SettingsDialogOnlyWhereTheExportExists)
{
    DriverFolder folder;
    folder.scratch().AddStandin("UNLHA32.DLL");
    folder.scratch().AddStandin("XACRETT.DLL");
    // Rows 1, 1, 9 and 2: XACRETT.DLL is present but gives 0, and UNZIP32.DLL is absent.
    folder.Run({"config", "1", "config", "1", "config", "9", "config", "2"});
    EXPECT_EQ(folder.Value("config", 0), "1");
    EXPECT_EQ(folder.Value("config", 1), "1");
    EXPECT_EQ(folder.Value("config", 2), "0");
    EXPECT_EQ(folder.Value("config", 3), "0");
    const std::vector<qvtest::JournalLine> journal = folder.scratch().Journal();
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[0].call(), "UnlhaConfigDialog");
    EXPECT_EQ(journal[0].arg(0), "0");
    EXPECT_NE(journal[0].arg(1), "(null)");
    EXPECT_EQ(journal[0].arg(1), journal[1].arg(1));   // one buffer for the process
    EXPECT_EQ(journal[0].arg(2), "1");

    DriverFolder noConfig;
    // A library without the dialog export gives 0.
    noConfig.scratch().CopyIn(qvtest::StandinDir() + "\\noconfig\\UNLHA32.DLL");
    noConfig.Run({"config", "1"});
    EXPECT_EQ(noConfig.Value("config"), "0");
}

}  // namespace
