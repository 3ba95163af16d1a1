// The run log: keep-or-restart decision, header and line format (byte for byte in code
// page 932), counting, disabled logs, and when the viewer is started. A test clock stands in
// for the time of day and the pause; the log lies beside this test program.
#include <gtest/gtest.h>
#include <cstring>
#include <map>
#include <memory>
#include "job.h"
#include "qvtest.h"

namespace {

const char* const OutputKey = "Software\\Velkor\\Quorvan\\Output";
const std::string Header = "Quorvan for Windows // Notice //\r\n" + std::string(79, '=') + "\r\n";

SYSTEMTIME testNow;
DWORD pausedMs = 0;
const ErrFileClock TestClock{[](SYSTEMTIME* t) { *t = testNow; }, [](DWORD ms) { pausedMs += ms; }};

void SetNow(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second)
{
    testNow = SYSTEMTIME{};
    testNow.wYear = year; testNow.wMonth = month; testNow.wDay = day;
    testNow.wHour = hour; testNow.wMinute = minute; testNow.wSecond = second;
}

std::string LogPath() { return qvtest::TestDir() + "\\QUORVLOG.TXT"; }

HKEY OpenOutputKey()
{
    HKEY key = nullptr;
    RegCreateKeyExA(HKEY_CURRENT_USER, OutputKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    return key;
}

void SetStamp(const std::string& value)
{
    HKEY key = OpenOutputKey();
    RegSetValueExA(key, "LogFileDate", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
}

// The stored stamp, "<none>" when the value is missing. The stamp is a string value: any
// other type reads as "<type N>".
std::string Stamp()
{
    HKEY key = OpenOutputKey();
    char value[64] = "";
    DWORD size = sizeof value;
    DWORD type = REG_NONE;
    LONG rc = RegQueryValueExA(key, "LogFileDate", nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS)
        return "<none>";
    if (type != REG_SZ)
        return "<type " + std::to_string(type) + ">";
    return std::string(value, strnlen(value, size));
}

class RunLog : public ::testing::Test {
protected:
    void SetUp() override
    {
        Remove();
        options_.PerItemMode = true;
        pausedMs = 0;
        SetNow(2024, 3, 7, 10, 0, 30);
    }
    void TearDown() override { Remove(); }
    static void Remove()
    {
        SetFileAttributesA(LogPath().c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(LogPath().c_str());
        RemoveDirectoryA(LogPath().c_str());
    }
    static std::string Log() { return qvtest::ReadFileBytes(LogPath()); }

    qvtest::RegistryGuard guard_{OutputKey};
    JobOptions options_;
};

const std::string OldLog = "Quorvan for Windows // Notice //\r\nold line\r\n";

struct FreshnessCase {
    const char* stored;
    WORD hour, minute, second;
    bool keep;
};

TEST_F(RunLog, ContinuesOnlyAFreshLog)
{
    const FreshnessCase cases[] = {
        {"20240307095950", 10, 0, 30, true},    // minute 00 continues across the hour
        {"20240307095950", 10, 1, 10, false},   // more than "200" later and not minute 00
        {"20240307095950", 9, 59, 55, true},
        {"20240307095950", 9, 59, 50, true},
        {"20240307095950", 9, 59, 49, false},   // stamp in the future
        {"20240307100150", 10, 3, 50, true},    // exactly stored + 200
        {"20240307100150", 10, 3, 51, false},
        {"20240306120000", 13, 0, 10, true},    // minute 00: any older stamp continues
        {"20240308000000", 13, 0, 10, false},   // ...but not one in the future
        {"0", 10, 1, 10, false},
    };
    for (const FreshnessCase& c : cases) {
        ASSERT_TRUE(qvtest::WriteFileBytes(LogPath(), OldLog));
        SetStamp(c.stored);
        SetNow(2024, 3, 7, c.hour, c.minute, c.second);
        ErrFile log(options_, TestClock);
        EXPECT_TRUE(log.Enabled());
        if (c.keep) {
            EXPECT_EQ(Log(), OldLog) << c.stored << " at " << c.hour << ":" << c.minute << ":" << c.second;
            EXPECT_EQ(Stamp(), c.stored);
        } else {
            char now[32];
            snprintf(now, sizeof now, "20240307%02u%02u%02u", c.hour, c.minute, c.second);
            EXPECT_EQ(Log(), Header) << c.stored << " at " << c.hour << ":" << c.minute << ":" << c.second;
            EXPECT_EQ(Stamp(), now);
        }
    }
}

TEST_F(RunLog, BadOrMissingStampStartsANewLog)
{
    // Only plain digits are a time stamp: a sign or a blank makes it no number, however
    // old it would read (now is minute 00, which would continue any older log).
    for (const char* stored : {"<none>", "202403070959500", "2024030709595x", "", "-1",
                               "+2024030709595", " 2024030709595", "2024030709595 "}) {
        ASSERT_TRUE(qvtest::WriteFileBytes(LogPath(), OldLog));
        if (std::string(stored) == "<none>") {
            HKEY key = OpenOutputKey();
            RegDeleteValueA(key, "LogFileDate");
            RegCloseKey(key);
        } else {
            SetStamp(stored);
        }
        ErrFile log(options_, TestClock);
        EXPECT_TRUE(log.Enabled());
        EXPECT_EQ(Log(), Header) << stored;
        EXPECT_EQ(Stamp(), "20240307100030") << stored;
    }
}

TEST_F(RunLog, FirstRunCreatesTheOutputKeyAndStampsTheNewLog)
{
    HKEY key = nullptr;
    ASSERT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, OutputKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    ErrFile log(options_, TestClock);
    EXPECT_TRUE(log.Enabled());
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, OutputKey, 0, KEY_READ, &key), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(Stamp(), "20240307100030");
    EXPECT_EQ(Log(), Header);
}

TEST_F(RunLog, DeletedLogIsStartedAgainWithItsHeader)
{
    SetStamp("20240307100000");
    ErrFile log(options_, TestClock);
    EXPECT_TRUE(log.Enabled());
    EXPECT_EQ(Log(), Header);
    EXPECT_EQ(log.LogPath(), LogPath());
}

TEST_F(RunLog, ReadOnlyLogIsMadeWritableAndContinued)
{
    ASSERT_TRUE(qvtest::WriteFileBytes(LogPath(), OldLog));
    SetFileAttributesA(LogPath().c_str(), FILE_ATTRIBUTE_READONLY);
    SetStamp("20240307100000");
    ErrFile log(options_, TestClock);
    ASSERT_TRUE(log.Enabled());
    log.Write("more");
    EXPECT_EQ(Log().substr(0, OldLog.size()), OldLog);
    EXPECT_NE(Log().find("] more\r\n"), std::string::npos);
}

TEST_F(RunLog, LogThatCannotBeCreatedStaysDisabled)
{
    ASSERT_TRUE(CreateDirectoryA(LogPath().c_str(), nullptr));   // a folder takes the log's name
    ErrFile log(options_, TestClock);
    EXPECT_FALSE(log.Enabled());
    log.WriteError("x");
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(RunLog, EntryLinesAreDatedAndWrittenAsGiven)
{
    ErrFile log(options_, TestClock);
    ASSERT_TRUE(log.Enabled());
    SetNow(2024, 3, 7, 9, 5, 7);
    const std::string text = "読み込みエラー　　　: C:\\表\\ソ 100%d%s.lzh";
    log.Write(text);
    SetNow(2024, 12, 31, 23, 59, 58);
    log.WriteError("未知の形式　　　　　: C:\\能.xyz");
    // The time part follows the user's long time format; the Japanese one is H:mm:ss.
    char format[80] = "";
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, format, sizeof format);
    ASSERT_STREQ(format, "H:mm:ss");
    EXPECT_EQ(Log(), Header +
                     "[2024/03/07 9:05:07] " + text + "\r\n"
                     "[2024/12/31 23:59:58] 未知の形式　　　　　: C:\\能.xyz\r\n");
    EXPECT_EQ(Stamp(), "20241231235958");
}

TEST_F(RunLog, OnlyFailureLinesAreCounted)
{
    ErrFile log(options_, TestClock);
    log.Write("a");
    log.Write("b");
    EXPECT_EQ(log.ErrorCount(), 0);
    log.WriteError("c");
    log.WriteError("d");
    EXPECT_EQ(log.ErrorCount(), 2);
}

TEST_F(RunLog, DisabledLogTouchesNothing)
{
    options_.PerItemMode = false;
    ErrFile log(options_, TestClock);
    log.Write("a");
    log.WriteError("b");
    log.Show();
    log.AskShow(1);
    EXPECT_FALSE(log.Enabled());
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_EQ(log.LogPath(), "");
    EXPECT_FALSE(qvtest::FileExists(LogPath()));
    EXPECT_EQ(Stamp(), "<none>");
    EXPECT_EQ(pausedMs, 0u);
}

bool QuestionMutexExists()
{
    HANDLE mutex = OpenMutexA(SYNCHRONIZE, FALSE, "QUORVAN_MSG_APP");
    if (mutex)
        CloseHandle(mutex);
    return mutex != nullptr;
}

TEST_F(RunLog, AskShowWithoutFailuresNeitherWaitsNorAsks)
{
    ErrFile log(options_, TestClock);
    log.Write("fine");
    log.AskShow(1);
    EXPECT_EQ(pausedMs, 0u);
    EXPECT_FALSE(QuestionMutexExists());
}

TEST_F(RunLog, AskShowWithTheLogHiddenNeitherWaitsNorAsks)
{
    options_.ShowErrLog = false;
    ErrFile log(options_, TestClock);
    log.WriteError("failure");
    EXPECT_EQ(log.ErrorCount(), 1);
    log.AskShow(1);
    EXPECT_EQ(pausedMs, 0u);
    EXPECT_FALSE(QuestionMutexExists());
    EXPECT_NE(Log().find("] failure\r\n"), std::string::npos);
}

TEST_F(RunLog, LineIsDroppedWhenTheLogIsGoneButTheStampMoves)
{
    ErrFile log(options_, TestClock);
    ASSERT_TRUE(log.Enabled());
    ASSERT_TRUE(DeleteFileA(LogPath().c_str()));
    SetNow(2024, 3, 7, 10, 0, 45);
    log.WriteError("lost");
    EXPECT_FALSE(qvtest::FileExists(LogPath()));
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_EQ(Stamp(), "20240307100045");
}

// Show starts the text viewer only for a log that holds failures and may be shown. The cases
// that must start nothing run first; the one that starts the recorder comes last, so a
// wrong start would show up as a second journal line.
TEST_F(RunLog, ShowStartsTheViewerOnlyForFailures)
{
    qvtest::Scratch scratch("show");
    if (!qvtest::FileExists(qvtest::StandinDir() + "\\notepad.exe"))
        GTEST_SKIP() << "the notepad.exe recorder is not built";
    ASSERT_TRUE(scratch.AddStandin("notepad.exe"));
    options_.TextEditorProg = scratch / "notepad.exe";

    ErrFile log(options_, TestClock);
    log.Write("no failure yet");
    log.Show();
    log.WriteError("failure");
    options_.ShowErrLog = false;
    log.Show();
    options_.ShowErrLog = true;
    log.Show();

    std::vector<qvtest::JournalLine> journal;
    for (int i = 0; i < 200 && journal.empty(); ++i) {
        Sleep(50);
        journal = scratch.Journal();
    }
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].call(), "run");
    const std::string commandLine = journal[0].arg(0);
    const std::string expectedTail = " \"" + LogPath() + "\"";
    ASSERT_GE(commandLine.size(), expectedTail.size());
    EXPECT_EQ(commandLine.substr(commandLine.size() - expectedTail.size()), expectedTail);
}

// "p<digits>\<digits>.lzh" exactly, as the test driver names its lines.
bool IsDriverName(const std::string& name)
{
    size_t i = 0;
    auto digits = [&] {
        const size_t from = i;
        while (i < name.size() && name[i] >= '0' && name[i] <= '9') ++i;
        return i > from;
    };
    if (name.empty() || name[i++] != 'p' || !digits() || i >= name.size() || name[i++] != '\\' || !digits())
        return false;
    return name.compare(i, std::string::npos, ".lzh") == 0;
}

// Several processes of one batch start at the same moment with no time stamp (each alone would
// start a new log) and append thousands of failure lines: one header, and every line whole,
// on its own line, exactly once.
TEST(SharedRunLog, ParallelProcessesKeepEveryLineWhole)
{
    constexpr int kProcesses = 8;
    constexpr int kLines = 1500;
    qvtest::RegistryGuard guard(OutputKey);
    qvtest::Scratch scratch("shared");
    ASSERT_TRUE(scratch.CopyIn(qvtest::TestDir() + "\\bindings_core\\runlog_driver.exe"));
    const std::string event = "QvSharedRunLogGo" + std::to_string(GetCurrentProcessId());
    HANDLE go = CreateEventA(nullptr, TRUE, FALSE, event.c_str());
    ASSERT_NE(go, nullptr);
    std::vector<std::unique_ptr<qvtest::Process>> drivers;
    for (int k = 0; k < kProcesses; ++k) {
        drivers.push_back(std::make_unique<qvtest::Process>("\"" + (scratch / "runlog_driver.exe") + "\" " + event +
                                                            " p" + std::to_string(k) + " " + std::to_string(kLines),
                                                            scratch.path()));
        ASSERT_TRUE(drivers.back()->started());
    }
    SetEvent(go);
    for (auto& driver : drivers) {
        DWORD exitCode = 99;
        EXPECT_TRUE(driver->Wait(180000, &exitCode));
        EXPECT_EQ(exitCode, 0u);
    }
    CloseHandle(go);

    const std::string log = scratch.Read("QUORVLOG.TXT");
    ASSERT_EQ(log.substr(0, Header.size()), Header);
    const std::string label = "読み込みエラー　　　: C:\\表\\shared log\\";
    std::map<std::string, int> seen;
    size_t bad = 0, lines = 0;
    for (size_t pos = Header.size(); pos < log.size();) {
        size_t end = log.find("\r\n", pos);
        if (end == std::string::npos) end = log.size();
        const std::string line = log.substr(pos, end - pos);
        pos = end + 2;
        ++lines;
        // "[yyyy/mm/dd h:mm:ss] " + label + "p<k>\<i>.lzh", nothing more and nothing less.
        const size_t close = line.find("] ");
        const bool whole = line.size() > 12 && line[0] == '[' && line[5] == '/' && line[8] == '/' &&
                           close != std::string::npos && line.compare(close + 2, label.size(), label) == 0 &&
                           IsDriverName(line.substr(close + 2 + label.size()));
        if (!whole) {
            if (++bad <= 3) ADD_FAILURE() << "broken line: " << line;
            continue;
        }
        ++seen[line.substr(close + 2 + label.size())];
    }
    EXPECT_EQ(bad, 0u);
    EXPECT_EQ(lines, static_cast<size_t>(kProcesses * kLines));
    size_t missing = 0, doubled = 0;
    for (int k = 0; k < kProcesses; ++k) {
        for (int i = 0; i < kLines; ++i) {
            const auto it = seen.find("p" + std::to_string(k) + "\\" + std::to_string(i) + ".lzh");
            if (it == seen.end())
                ++missing;
            else if (it->second != 1)
                ++doubled;
        }
    }
    EXPECT_EQ(missing, 0u);
    EXPECT_EQ(doubled, 0u);
    EXPECT_EQ(Stamp().size(), 14u) << Stamp();
}

// The keep-or-restart decision and a new log's header are the turn of one process: while
// another holds the log's mutex, a starting process creates neither the log nor the time
// stamp; once the mutex is released it starts the log and writes its lines.
TEST(SharedRunLog, StartWaitsForTheTurnOnTheLog)
{
    qvtest::RegistryGuard guard(OutputKey);
    qvtest::Scratch scratch("turn");
    ASSERT_TRUE(scratch.CopyIn(qvtest::TestDir() + "\\bindings_core\\runlog_driver.exe"));
    const std::string tag = std::to_string(GetCurrentProcessId());
    HANDLE go = CreateEventA(nullptr, TRUE, TRUE, ("QvRunLogTurnGo" + tag).c_str());
    HANDLE started = CreateEventA(nullptr, FALSE, FALSE, ("QvRunLogTurnStarted" + tag).c_str());
    HANDLE turn = CreateMutexA(nullptr, TRUE, RunLogMutexName(scratch / "QUORVLOG.TXT").c_str());
    ASSERT_TRUE(go && started && turn);
    ASSERT_NE(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));

    qvtest::Process driver("\"" + (scratch / "runlog_driver.exe") + "\" QvRunLogTurnGo" + tag + " p0 3 QvRunLogTurnStarted" +
                               tag,
                           scratch.path());
    ASSERT_TRUE(driver.started());
    ASSERT_EQ(WaitForSingleObject(started, 60000), WAIT_OBJECT_0);
    const ULONGLONG since = GetTickCount64();
    // The driver is building its log now and waits for the turn. The log waits at most two
    // seconds before it goes ahead all the same, so what is seen counts only when this test was
    // not held up past that (a stalled test on a busy machine proves nothing either way).
    Sleep(500);
    const bool logMade = scratch.Exists("QUORVLOG.TXT");
    const std::string stamp = Stamp();
    const bool ended = driver.Wait(0);
    if (GetTickCount64() - since < 1500) {
        EXPECT_FALSE(logMade);
        EXPECT_EQ(stamp, "<none>");
        EXPECT_FALSE(ended);
    } else {
        RecordProperty("inconclusive", "the test was held up past the log's wait");
    }
    ReleaseMutex(turn);

    DWORD exitCode = 99;
    EXPECT_TRUE(driver.Wait(60000, &exitCode));
    EXPECT_EQ(exitCode, 0u);
    const std::string log = scratch.Read("QUORVLOG.TXT");
    EXPECT_EQ(log.substr(0, Header.size()), Header);
    EXPECT_EQ(Stamp().size(), 14u) << Stamp();
    CloseHandle(turn);
    CloseHandle(started);
    CloseHandle(go);
}

}  // namespace
