// The end-of-run question, answered by the robot: askshow_driver.exe writes one failure line
// and asks; one argument means "pause, then ask", two or more mean "open the log at once",
// and a process that finds another one's question mutex asks nothing.
#include <gtest/gtest.h>
#include "qvtest.h"
#include "robot.h"

namespace {

const std::string Caption = "Quorvanのログファイルの表示";
const std::string Question =
    "ファイルの処理が完全に成功しなかったみたいです。\n過去数分間のログファイルを表示しますか？";

class AskShow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scratch_.CopyIn(qvtest::TestDir() + "\\bindings_core\\askshow_driver.exe"));
        ASSERT_TRUE(scratch_.AddStandin("notepad.exe"));
    }
    std::string Driver(const std::string& args) const
    {
        return "\"" + (scratch_ / "askshow_driver.exe") + "\" " + args;
    }
    static HWND WaitQuestion(const qvtest::Process& process)
    {
        robot::WindowQuery query;
        query.caption = Caption;
        query.className = "#32770";
        query.processId = process.pid();
        return robot::WaitTopWindow(query, 30000);
    }
    // The viewer's journal lines, once `count` of them are there.
    std::vector<qvtest::JournalLine> ViewerRuns(size_t count) const
    {
        std::vector<qvtest::JournalLine> journal;
        for (int i = 0; i < 400 && journal.size() < count; ++i) {
            Sleep(50);
            journal = scratch_.Journal();
        }
        return journal;
    }
    // The pauses the drivers made before asking, as the driver notes them.
    std::string Pauses() const { return scratch_.Read("pause.txt"); }
    std::string ViewerCommandTail() const { return " \"" + (scratch_ / "QUORVLOG.TXT") + "\""; }
    static bool EndsWith(const std::string& text, const std::string& tail)
    {
        return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    }

    qvtest::RegistryGuard guard_{"Software\\Velkor\\Quorvan\\Output"};
    qvtest::Scratch scratch_{"ask"};
};

// No first, then Yes: only the Yes may start the viewer, so exactly one start shows up.
TEST_F(AskShow, OneArgumentAsksAndOnlyYesOpensTheLog)
{
    for (int answer : {IDNO, IDYES}) {
        qvtest::Process process(Driver("C:\\data\\a.xyz"), scratch_.path());
        ASSERT_TRUE(process.started());
        HWND box = WaitQuestion(process);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(robot::MessageBoxText(box), Question);
        ASSERT_TRUE(robot::AnswerMessageBox(box, answer));
        DWORD exitCode = 1;
        ASSERT_TRUE(process.Wait(30000, &exitCode));
        EXPECT_EQ(exitCode, 0u);
    }
    EXPECT_EQ(Pauses(), "3000\r\n3000\r\n");   // each waits for the batch before asking
    const auto journal = ViewerRuns(1);
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].dll(), "notepad.exe");
    EXPECT_TRUE(EndsWith(journal[0].arg(0), ViewerCommandTail())) << journal[0].arg(0);
    EXPECT_NE(scratch_.Read("QUORVLOG.TXT").find("] 未知の形式　　　　　: C:\\data\\表.xyz\r\n"),
              std::string::npos);
}

TEST_F(AskShow, ASecondProcessOfTheBatchAsksNothing)
{
    qvtest::Process first(Driver("C:\\data\\a.xyz"), scratch_.path());
    HWND box = WaitQuestion(first);
    ASSERT_NE(box, nullptr);
    // The second one finds the first one's mutex and ends without a question (a question
    // would keep it waiting for an answer).
    qvtest::Process second(Driver("C:\\data\\b.xyz"), scratch_.path());
    DWORD exitCode = 1;
    EXPECT_TRUE(second.Wait(30000, &exitCode));
    EXPECT_EQ(exitCode, 0u);
    EXPECT_TRUE(scratch_.Journal().empty());
    EXPECT_EQ(Pauses(), "3000\r\n3000\r\n");   // the second one waited too, then kept quiet

    ASSERT_TRUE(robot::AnswerMessageBox(box, IDYES));
    EXPECT_TRUE(first.Wait(30000));
    EXPECT_EQ(ViewerRuns(1).size(), 1u);
}

TEST_F(AskShow, TwoArgumentsOpenTheLogWithoutAQuestion)
{
    qvtest::Process process(Driver("C:\\data\\a.xyz -x"), scratch_.path());
    DWORD exitCode = 1;
    ASSERT_TRUE(process.Wait(30000, &exitCode));
    EXPECT_EQ(exitCode, 0u);
    const auto journal = ViewerRuns(1);
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_TRUE(EndsWith(journal[0].arg(0), ViewerCommandTail())) << journal[0].arg(0);
    EXPECT_EQ(Pauses(), "");   // opened at once, without the wait
}

}  // namespace
