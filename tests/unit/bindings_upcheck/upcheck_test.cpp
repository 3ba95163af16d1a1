// The update-checker record: version texts and the notice rule as tables; then program starts
// (upcheck_driver.exe in a scratch folder) against HKEY_CURRENT_USER\Software\Upcheck: nothing
// without the checker's key, the exact record with it, the notice by the counter, and wrongly
// typed values that end the step silently while the start goes on.
#include <gtest/gtest.h>
#include <climits>
#include "qvtest.h"
#include "robot.h"
#include "upcheck.h"
#include "upcheck_author.h"

namespace {

// The rows fit a major part of build / 1000 and two minor digits from (build % 1000) / 10. For
// example, 12345 gives 12 and 34, and 701 gives 0.70. The rows 1005 and 1009 are the only ones
// where a third digit, the units, is kept.
TEST(UpcheckVersionText, MajorAndMinorParts)
{
    const struct {
        int32_t build;
        const char* text;
    } cases[] = {{630, "Ver.0.63"}, {700, "Ver.0.70"}, {701, "Ver.0.70"},  {1000, "Ver.1.00"}, {1005, "Ver.1.005"},
                 {1009, "Ver.1.009"}, {1010, "Ver.1.01"}, {1050, "Ver.1.05"}, {1099, "Ver.1.09"}, {1999, "Ver.1.99"},
                 {0, "Ver.0.00"},   {12345, "Ver.12.34"}};
    for (const auto& c : cases) EXPECT_EQ(UpcheckVersionText(c.build), c.text) << c.build;
}

// Counters of 1 or less count as 1: the notice is shown whatever the draw, and 2 is stored. Above
// that, the rows fit showing when draw % counter is 1, storing counter + 1 when shown and keeping
// it otherwise. For example, counter 3 with draw 4 is shown and stores 4, while draw 5 is not
// shown and keeps 3. INT_MAX is never incremented past itself.
TEST(UpcheckDecide, ShownAtFirstThenRarely)
{
    const struct {
        int32_t counter;
        int draw;
        bool shown;
        int32_t stored;
    } cases[] = {{1, 0, true, 2},      {1, 32767, true, 2},   {0, 8, true, 2},      {-5, 8, true, 2},
                 {2, 7, true, 3},      {2, 8, false, 2},      {3, 4, true, 4},      {3, 5, false, 3},
                 {3, 1, true, 4},      {100, 32701, true, 101}, {100, 32700, false, 100},
                 {INT_MAX, 1, true, INT_MAX}, {INT_MAX, 2, false, INT_MAX}};
    for (const auto& c : cases) {
        const UpcheckNotice notice = UpcheckDecide(c.counter, c.draw);
        EXPECT_EQ(notice.shown, c.shown) << c.counter << " " << c.draw;
        EXPECT_EQ(notice.counter, c.stored) << c.counter << " " << c.draw;
    }
}

TEST(UpcheckSeededDraw, StaysInRange)
{
    for (int i = 0; i < 20; ++i) {
        const int draw = UpcheckSeededDraw();
        EXPECT_GE(draw, 0);
        EXPECT_LE(draw, 32767);
    }
}

// Every test starts from this key; the guard and the RegDeleteTreeA calls below work under it.
const std::string kUpcheckRoot = "Software\\Upcheck";
const std::string kAuthorPath = kUpcheckRoot + "\\" + kUpcheckAuthorKey;

struct Value {
    bool present = false;
    DWORD type = 0;
    std::string data;   // REG_SZ without its terminating zero; REG_DWORD as a decimal number
};

bool KeyExists(const std::string& subKey)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, subKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

// A missing key or value comes back with present false and type 0. A value larger than the
// 1024-byte buffer also fails the query and reads as missing.
Value ReadValue(const std::string& subKey, const char* name)
{
    Value value;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, subKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return value;
    char data[1024] = {};
    DWORD size = sizeof data;
    if (RegQueryValueExA(key, name, nullptr, &value.type, reinterpret_cast<BYTE*>(data), &size) == ERROR_SUCCESS) {
        value.present = true;
        // A REG_DWORD is read as signed, so stored values such as -5 and INT_MAX compare with
        // Number(); a DWORD of any other size is kept as raw bytes.
        if (value.type == REG_DWORD && size == 4) {
            int32_t number = 0;
            memcpy(&number, data, 4);
            value.data = std::to_string(number);
        } else {
            value.data.assign(data, size);
            // The terminating zero is dropped so that Text("3") matches what WriteText stored.
            if (value.type == REG_SZ && !value.data.empty() && value.data.back() == '\0') value.data.pop_back();
        }
    }
    RegCloseKey(key);
    return value;
}

Value Number(int32_t n) { return {true, REG_DWORD, std::to_string(n)}; }
Value Text(const std::string& s) { return {true, REG_SZ, s}; }
// Type takes part in equality, so a text "3" never equals Number(3); the wrongly typed cases
// depend on this.
bool operator==(const Value& a, const Value& b) { return a.present == b.present && a.type == b.type && a.data == b.data; }
// Lets gtest print a Value when an expectation fails.
std::ostream& operator<<(std::ostream& out, const Value& v)
{
    return out << (v.present ? "type " + std::to_string(v.type) + " [" + v.data + "]" : std::string("missing"));
}

// A failed RegCreateKeyExA ends the helper through ASSERT_EQ, before any value is set. Missing
// parent keys are created along the way.
void Write(const std::string& subKey, const char* name, DWORD type, const void* data, DWORD size)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, subKey.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    RegCloseKey(key);
}
void WriteNumber(const std::string& subKey, const char* name, int32_t n) { Write(subKey, name, REG_DWORD, &n, 4); }
void WriteText(const std::string& subKey, const char* name, const std::string& s)
{
    // The size includes the terminating zero, as REG_SZ data normally does.
    Write(subKey, name, REG_SZ, s.c_str(), static_cast<DWORD>(s.size() + 1));
}

struct Notice {
    std::string caption;
    std::string text;
    std::vector<std::string> buttons;
    // True when the box's owner window has the driver's window class, meaning the notice was given
    // the program's window as its owner.
    bool ownedByProgram = false;
};

struct Start {
    bool finished = false;
    DWORD exitCode = 0;
    bool continued = false;        // the start went on after the record
    std::vector<Notice> notices;   // every box, answered with OK
};

// SetUp copies the driver into a fresh scratch folder, so the FilePath the record holds is that
// copy's path.
class Upcheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scratch_.CopyIn(qvtest::TestDir() + "\\bindings_upcheck\\upcheck_driver.exe"));
    }
    std::string DriverPath() const { return scratch_ / "upcheck_driver.exe"; }
    std::string ProgramKey(const char* name) const { return kAuthorPath + "\\" + name; }

    // Starts the driver and answers every box it shows until it ends.
    Start Run(const std::string& args) const
    {
        // Removed first, so continued reports only this run.
        DeleteFileA((scratch_ / "continued.txt").c_str());
        Start start;
        qvtest::Process process("\"" + DriverPath() + "\" " + args, scratch_.path());
        if (!process.started()) return start;
        for (int i = 0; i < 600 && !start.finished; ++i) {
            if (process.Wait(100, &start.exitCode)) {
                start.finished = true;
                break;
            }
            robot::WindowQuery query;
            query.className = "#32770";
            query.processId = process.pid();
            HWND box = robot::FindTopWindow(query);
            if (!box) continue;
            Notice notice;
            notice.caption = robot::Text(box);
            notice.text = robot::MessageBoxText(box);
            for (const robot::Control& control : robot::Controls(box))
                if (control.className == "Button") notice.buttons.push_back(control.text);
            notice.ownedByProgram = robot::ClassName(GetWindow(box, GW_OWNER)) == "UpcheckDriverOwner";
            start.notices.push_back(notice);
            robot::AnswerMessageBox(box, IDOK);
            robot::WaitWindowGone(box, 5000);
        }
        // A driver still running after the polls is killed; finished stays false and the ASSERTs
        // in the tests fail.
        if (!start.finished) process.Kill();
        start.continued = scratch_.Exists("continued.txt");
        return start;
    }

    qvtest::RegistryGuard guard_{kUpcheckRoot};
    qvtest::Scratch scratch_{"upc"};
};

// Builds the expected notice body from the display name and the two version texts, in the same
// order as the notice itself.
std::string NoticeText(const std::string& name, const std::string& build, const std::string& latest)
{
    return name + "の最新バージョンが更新鳴子によって発見されました。\nあなたのお使いのバージョンは " + build +
           " ですが、\nインターネット上には " + latest +
           " という最新版が公開されています。\n\n不具合が解消されていたり機能拡張されていたりすることが多いので、\n"
           "最新版にアップデートすることをおすすめします。";
}

// With no Upcheck key at all, not even the root key may be created.
TEST_F(Upcheck, WithoutTheCheckerNothingIsWritten)
{
    const Start start = Run("quorvan");
    ASSERT_TRUE(start.finished);
    EXPECT_TRUE(start.continued);
    EXPECT_TRUE(start.notices.empty());
    EXPECT_FALSE(KeyExists(kUpcheckRoot));
}

TEST_F(Upcheck, TheRecordOfEachProgram)
{
    const struct {
        const char* which;
        const char* key;
        const char* name;
        int32_t build;
    } programs[] = {{"quorvan", "Quorvan", "Quorvan", 630}, {"brisk", "QuorvanBrisk", "Quorvan Brisk", 700}};
    for (const auto& p : programs) {
        SCOPED_TRACE(p.which);
        RegDeleteTreeA(HKEY_CURRENT_USER, kUpcheckRoot.c_str());
        // Any value under the root makes the checker present for the driver; "Tool" also checks
        // that the checker's own values survive the write.
        WriteText(kUpcheckRoot, "Tool", "checker");
        const Start start = Run(p.which);
        ASSERT_TRUE(start.finished);
        EXPECT_TRUE(start.continued);
        EXPECT_TRUE(start.notices.empty());
        EXPECT_EQ(ReadValue(kAuthorPath, "Author"), Text(kUpcheckAuthor));
        EXPECT_EQ(ReadValue(kAuthorPath, "InfoURL"), Text(kUpcheckInfoUrl));
        EXPECT_EQ(ReadValue(kAuthorPath, "InfoURL2"), Text(kUpcheckInfoUrl2));
        EXPECT_EQ(ReadValue(kAuthorPath, "DisplayHost"), Text(kUpcheckDisplayHost));
        const std::string key = ProgramKey(p.key);
        EXPECT_EQ(ReadValue(key, "DistinctName"), Text(p.name));
        EXPECT_EQ(ReadValue(key, "DisplayName"), Text(p.name));
        EXPECT_EQ(ReadValue(key, "Build"), Number(p.build));
        EXPECT_EQ(ReadValue(key, "FilePath"), Text(DriverPath()));
        // With no LatestBuild present, the counter is not written.
        EXPECT_FALSE(ReadValue(key, "LatestBuild_Checked").present);
        EXPECT_EQ(ReadValue(kUpcheckRoot, "Tool"), Text("checker")) << "the checker's own values stay";
    }
}

// Each row passes its draw as the driver's second argument, so the notice rule uses that fixed
// draw instead of a random one.
TEST_F(Upcheck, NoticeForANewerBuild)
{
    const struct {
        const char* title;
        const char* which;
        const char* key;
        int32_t latest;
        bool counterPresent;
        int32_t counter;
        int draw;
        bool shown;
        int32_t counterAfter;
        const char* name;
        const char* buildText;
        const char* latestText;
    } cases[] = {
        {"first sight of a newer build", "quorvan", "Quorvan", 631, false, 0, 8, true, 2, "Quorvan", "Ver.0.63", "Ver.0.63"},
        {"brisk, 701 reads as 0.70", "brisk", "QuorvanBrisk", 701, false, 0, 8, true, 2, "Quorvan Brisk", "Ver.0.70",
         "Ver.0.70"},
        {"counter 0 counts as 1", "quorvan", "Quorvan", 1050, true, 0, 8, true, 2, "Quorvan", "Ver.0.63", "Ver.1.05"},
        {"negative counter counts as 1", "quorvan", "Quorvan", 1005, true, -5, 8, true, 2, "Quorvan", "Ver.0.63",
         "Ver.1.005"},
        {"counter 3, draw 4", "quorvan", "Quorvan", 700, true, 3, 4, true, 4, "Quorvan", "Ver.0.63", "Ver.0.70"},
        {"counter 3, draw 5", "quorvan", "Quorvan", 700, true, 3, 5, false, 3, "", "", ""},
        {"largest counter is kept", "quorvan", "Quorvan", 700, true, INT_MAX, 1, true, INT_MAX, "Quorvan", "Ver.0.63",
         "Ver.0.70"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        RegDeleteTreeA(HKEY_CURRENT_USER, kUpcheckRoot.c_str());
        const std::string key = ProgramKey(c.key);
        WriteNumber(key, "LatestBuild", c.latest);
        // Rows without a counter test a first sight, which acts like counter 1: the notice is
        // shown and 2 is stored.
        if (c.counterPresent) WriteNumber(key, "LatestBuild_Checked", c.counter);
        const Start start = Run(std::string(c.which) + " " + std::to_string(c.draw));
        ASSERT_TRUE(start.finished);
        EXPECT_TRUE(start.continued);
        if (c.shown) {
            ASSERT_EQ(start.notices.size(), 1u);
            const Notice& notice = start.notices[0];
            EXPECT_EQ(notice.caption, std::string(c.name) + "の最新版へのアップデート推奨について");
            EXPECT_EQ(notice.text, NoticeText(c.name, c.buildText, c.latestText));
            EXPECT_EQ(notice.buttons, std::vector<std::string>{"OK"});
            EXPECT_TRUE(notice.ownedByProgram);
        } else {
            EXPECT_TRUE(start.notices.empty());
        }
        EXPECT_EQ(ReadValue(key, "LatestBuild_Checked"), Number(c.counterAfter));
    }
}

TEST_F(Upcheck, SameOrOlderLatestBuild)
{
    // Equal builds: the counter goes, so the next newer build is noticed at once; lower: untouched.
    RegDeleteTreeA(HKEY_CURRENT_USER, kUpcheckRoot.c_str());
    const std::string key = ProgramKey("Quorvan");
    WriteNumber(key, "LatestBuild", 630);
    WriteNumber(key, "LatestBuild_Checked", 4);
    // Draw 1 would show the notice at both counter 4 and counter 5 (1 % 4 == 1 and 1 % 5 == 1), so
    // the empty notice list can only come from the build comparison.
    Start start = Run("quorvan 1");
    ASSERT_TRUE(start.finished);
    EXPECT_TRUE(start.notices.empty());
    EXPECT_FALSE(ReadValue(key, "LatestBuild_Checked").present);

    WriteNumber(key, "LatestBuild", 629);
    WriteNumber(key, "LatestBuild_Checked", 5);
    start = Run("quorvan 1");
    ASSERT_TRUE(start.finished);
    EXPECT_TRUE(start.notices.empty());
    EXPECT_EQ(ReadValue(key, "LatestBuild_Checked"), Number(5));
}

// A LatestBuild stored as text leaves no counter at all. A counter stored as text stays as the
// same text, so the step ends before the counter is read or rewritten.
TEST_F(Upcheck, WronglyTypedValuesEndTheStepSilently)
{
    const std::string key = ProgramKey("QuorvanBrisk");
    const struct {
        const char* title;
        bool latestAsText;
        bool counterAsText;
        Value counterAfter;
    } cases[] = {{"LatestBuild as text", true, false, Value{}},
                 {"counter as text", false, true, Text("3")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        RegDeleteTreeA(HKEY_CURRENT_USER, kUpcheckRoot.c_str());
        if (c.latestAsText)
            WriteText(key, "LatestBuild", "701");
        else
            WriteNumber(key, "LatestBuild", 701);
        if (c.counterAsText) WriteText(key, "LatestBuild_Checked", "3");
        const Start start = Run("brisk 1");
        ASSERT_TRUE(start.finished);
        // The step's silent end must not change the driver's exit code.
        EXPECT_EQ(start.exitCode, 0u);
        EXPECT_TRUE(start.continued);
        EXPECT_TRUE(start.notices.empty());
        EXPECT_EQ(ReadValue(key, "LatestBuild_Checked"), c.counterAfter);
        EXPECT_EQ(ReadValue(key, "Build"), Number(700)) << "the record is written before the values are read";
    }
}

}  // namespace
