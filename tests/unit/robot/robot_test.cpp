// The robot against real windows of other processes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "qvtest.h"
#include "robot.h"

namespace {

constexpr DWORD kWaitMs = 15000;

const std::string kAskText =
    "ファイルの処理が完全に成功しなかったみたいです。\n過去数分間のログファイルを表示しますか？";
const std::string kAskCaption = "Quorvanのログファイルの表示";
const std::string kTargetCaption = "ロボットの的 表";

// Wraps the path to a program in the test folder in quotes, so a folder with spaces stays one
// argument; callers append further arguments after the closing quote.
std::string Helper(const std::string& name) { return "\"" + qvtest::TestDir() + "\\" + name + "\""; }

// Polls until `done` holds; false when it never does.
bool WaitUntil(const std::function<bool()>& done) {
    // The unsigned subtraction below gives the right elapsed time even if the tick count wraps
    // between polls; a condition that never holds costs the whole kWaitMs, polled every 50 ms.
    DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start >= kWaitMs) return false;
        Sleep(50);
    }
    return true;
}

// ---- message boxes ----------------------------------------------------------------

struct AnswerCase {
    // The button id handed to AnswerMessageBox; exitCode is what the helper must end with, and it
    // equals the id because the helper returns MessageBoxA's result.
    int button;
    DWORD exitCode;
};

class AnswerTest : public ::testing::TestWithParam<AnswerCase> {};

// Each run starts its own helper, finds the box by caption, dialog class "#32770" and process id
// together, checks its text and buttons, answers, then checks the exit code and that the window
// went away.
TEST_P(AnswerTest, FindsTheBoxReadsItsTextAndAnswers) {
    qvtest::Process ask(Helper("robot_ask_helper.exe"));
    ASSERT_TRUE(ask.started());
    robot::WindowQuery q;
    q.caption = kAskCaption;
    q.className = "#32770";
    q.processId = ask.pid();
    // WaitTopWindow gives nullptr when nothing matches before the timeout, and the ASSERT then
    // ends the test.
    HWND box = robot::WaitTopWindow(q, kWaitMs);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(robot::Text(box), kAskCaption);
    EXPECT_EQ(robot::MessageBoxText(box), kAskText);
    // Yes and No only: no OK or Cancel button in this box.
    EXPECT_NE(robot::FindControl(box, IDYES), nullptr);
    EXPECT_NE(robot::FindControl(box, IDNO), nullptr);
    EXPECT_EQ(robot::FindControl(box, IDOK), nullptr);

    ASSERT_TRUE(robot::AnswerMessageBox(box, GetParam().button));
    DWORD code = 0;
    ASSERT_TRUE(ask.Wait(kWaitMs, &code));
    EXPECT_EQ(code, GetParam().exitCode);
    EXPECT_TRUE(robot::WaitWindowGone(box, kWaitMs));
}

// Two cases, No and Yes; their order does not matter since every case runs its own helper process.
INSTANTIATE_TEST_SUITE_P(Buttons, AnswerTest,
                         ::testing::Values(AnswerCase{IDNO, IDNO}, AnswerCase{IDYES, IDYES}));

TEST(RobotFind, AnswerWithAMissingButtonFailsAndLeavesTheBoxOpen) {
    qvtest::Process ask(Helper("robot_ask_helper.exe"));
    robot::WindowQuery q{kAskCaption, "#32770", ask.pid()};
    HWND box = robot::WaitTopWindow(q, kWaitMs);
    ASSERT_NE(box, nullptr);
    // The box has only Yes and No, so Cancel must fail without closing it; the box is then
    // answered No so the helper exits instead of being left running.
    EXPECT_FALSE(robot::AnswerMessageBox(box, IDCANCEL));
    EXPECT_TRUE(IsWindow(box));
    ASSERT_TRUE(robot::AnswerMessageBox(box, IDNO));
    EXPECT_TRUE(ask.Wait(kWaitMs));
}

// A message box has no edit to carry the barrier, and a wait that found nothing settles nothing.
TEST(RobotSettle, NeedsAnEditInTheWindowsThread) {
    qvtest::Process ask(Helper("robot_ask_helper.exe"));
    // Braced initialization fills caption, class name and process id in that order.
    HWND box = robot::WaitTopWindow({kAskCaption, "#32770", ask.pid()}, kWaitMs);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(robot::Settle(box));
    EXPECT_FALSE(robot::Settle(nullptr));
    ASSERT_TRUE(robot::AnswerMessageBox(box, IDNO));
    EXPECT_TRUE(ask.Wait(kWaitMs));
}

TEST(RobotFind, QueriesThatMatchNothingGiveNull) {
    qvtest::Process ask(Helper("robot_ask_helper.exe"));
    robot::WindowQuery exact{kAskCaption, "#32770", ask.pid()};
    HWND box = robot::WaitTopWindow(exact, kWaitMs);
    ASSERT_NE(box, nullptr);
    // Each query differs from the exact one in one field, so each miss is tied to that field; 200
    // ms is enough because the box already exists.
    const robot::WindowQuery misses[] = {
        {kAskCaption.substr(0, kAskCaption.size() - 2), "#32770", ask.pid()},   // caption must be whole
        {kAskCaption, "RobotTarget", ask.pid()},                               // other class
        {kAskCaption, "#32770", ask.pid() + 4},                                // other process
    };
    // The caption is streamed so a failure shows which query wrongly matched.
    for (const robot::WindowQuery& q : misses) EXPECT_EQ(robot::WaitTopWindow(q, 200), nullptr) << q.caption;
    // The exact query finds exactly one window, so the three fields together pick out the box.
    EXPECT_EQ(robot::FindTopWindows(exact).size(), 1u);
    // What a timed-out wait gives names no window: the box is not found through it, nor clicked.
    EXPECT_EQ(robot::FindControl(nullptr, kAskCaption), nullptr);
    EXPECT_EQ(robot::FindControl(nullptr, 0), nullptr);
    EXPECT_TRUE(robot::Controls(nullptr).empty());
    EXPECT_FALSE(robot::AnswerMessageBox(nullptr, IDNO));
    EXPECT_TRUE(IsWindow(box));
    // Its result is not checked here; the Wait below is what shows the helper ended.
    robot::AnswerMessageBox(box, IDNO);
    EXPECT_TRUE(ask.Wait(kWaitMs));
}

// ---- a window with controls ---------------------------------------------------------

class TargetTest : public ::testing::Test {
protected:
    // Starts the target helper with the path of the file it writes dropped paths into, then waits
    // for its main window; a failed ASSERT here skips the test body.
    void SetUp() override {
        dropFile_ = scratch_ / "drop.txt";
        target_ = std::make_unique<qvtest::Process>(Helper("robot_target_helper.exe") + " \"" + dropFile_ + "\"");
        ASSERT_TRUE(target_->started());
        window_ = robot::WaitTopWindow({kTargetCaption, "RobotTarget", target_->pid()}, kWaitMs);
        ASSERT_NE(window_, nullptr);
    }
    void TearDown() override {
        // With no process there is nothing to close or wait for.
        if (!target_) return;
        // Closing is asked for first; a helper that does not exit within kWaitMs is killed, so
        // none outlives its test.
        robot::Close(window_);
        if (!target_->Wait(kWaitMs)) target_->Kill();
    }
    // The returned pointer points into `all`, so it is valid only while that vector lives
    // unchanged; null when no control has the id.
    const robot::Control* Find(const std::vector<robot::Control>& all, int id) {
        for (const robot::Control& c : all)
            if (c.id == id) return &c;
        return nullptr;
    }

    // Members are built in declaration order, so scratch_ exists before SetUp builds dropFile_
    // from it.
    qvtest::Scratch scratch_{"robot"};
    std::string dropFile_;
    std::unique_ptr<qvtest::Process> target_;
    HWND window_ = nullptr;
};

TEST_F(TargetTest, ReadsEveryKindOfControl) {
    std::vector<robot::Control> all = robot::Controls(window_);
    struct Expected {
        int id;
        const char* className;
        const char* text;
        bool enabled;
        robot::Check checked;
        int selected;
        std::vector<std::string> items;
    };
    // One row per control of the target window, keyed by id; selected is -1 where nothing is
    // selected, and list view rows join their columns with a tab.
    const Expected table[] = {
        {101, "Button", "押す(&P)", true, robot::Check::None, -1, {}},
        {102, "Button", "表示する", true, robot::Check::Checked, -1, {}},
        {103, "Button", "ソート", true, robot::Check::Unchecked, -1, {}},
        {104, "ComboBox", "表.zip", true, robot::Check::None, 1, {"LZH", "表.zip", "CAB"}},
        {105, "ListBox", "", true, robot::Check::None, -1, {"一", "能力"}},
        {106, "SysListView32", "", true, robot::Check::None, 1, {"UNLHA32.DLL\t2.67", "表.kvx\tVer.2.26.1"}},
        {107, "Edit", "", true, robot::Check::None, -1, {}},
        {108, "Button", "無効", false, robot::Check::None, -1, {}},
    };
    for (const Expected& e : table) {
        const robot::Control* c = Find(all, e.id);
        ASSERT_NE(c, nullptr) << e.id;
        // Class names are compared ignoring case, as Windows does when looking up a window class.
        EXPECT_EQ(lstrcmpiA(c->className.c_str(), e.className), 0) << e.id << " " << c->className;
        EXPECT_EQ(c->text, e.text) << e.id;
        EXPECT_EQ(c->enabled, e.enabled) << e.id;
        EXPECT_TRUE(c->visible) << e.id;
        EXPECT_EQ(c->checked, e.checked) << e.id;
        EXPECT_EQ(c->selected, e.selected) << e.id;
        EXPECT_EQ(c->items, e.items) << e.id;
        EXPECT_EQ(c->parent, window_) << e.id;
    }
}

TEST_F(TargetTest, ClicksButtonsByTextAndIdButNotDisabledOnes) {
    HWND edit = robot::FindControl(window_, 107);
    ASSERT_NE(edit, nullptr);
    // Control 108 is disabled, so clicking it must fail; the last check of the edit text confirms
    // nothing reached it.
    EXPECT_FALSE(robot::ClickId(window_, 108));
    EXPECT_FALSE(robot::ClickText(window_, "見つからない"));
    ASSERT_TRUE(robot::ClickText(window_, "押す(P)"));   // the mnemonic marker may be left out
    EXPECT_TRUE(WaitUntil([&] { return robot::Text(edit) == "clicked"; }));

    // Emptying the edit lets the second "clicked" be told apart from the first.
    ASSERT_TRUE(robot::SetEditText(edit, ""));
    ASSERT_TRUE(robot::ClickId(window_, 101));
    EXPECT_TRUE(WaitUntil([&] { return robot::Text(edit) == "clicked"; }));

    // A check box changes its own mark.
    HWND check = robot::FindControl(window_, "表示する");
    ASSERT_NE(check, nullptr);
    ASSERT_TRUE(robot::Click(check));
    // The check box starts Checked, so one click makes it Unchecked; control 103 starts Unchecked
    // and turns Checked.
    EXPECT_TRUE(WaitUntil([&] { return robot::Describe(check).checked == robot::Check::Unchecked; }));
    ASSERT_TRUE(robot::ClickId(window_, 103));
    EXPECT_TRUE(WaitUntil([&] { return robot::Describe(robot::FindControl(window_, 103)).checked == robot::Check::Checked; }));
    EXPECT_NE(robot::Text(edit), "disabled button clicked");
}

// Clicks still queued behind a busy handler when Settle is called have all been handled when
// it returns, so the mark is at once what their number makes it; the edit that carried the
// barrier keeps its limit and its text. Each figure is read with one sent message, which the
// window answers before anything still queued.
TEST_F(TargetTest, SettleReturnsOnceEveryPostedClickIsHandled) {
    HWND check = robot::FindControl(window_, "表示する");
    HWND edit = robot::FindControl(window_, 107);
    ASSERT_NE(check, nullptr);
    ASSERT_TRUE(robot::SetEditText(edit, "kept"));
    // A sent message is answered before any posted one still queued; SMTO_ABORTIFHUNG bounds the
    // wait, and answer stays 0 if the send gives up.
    const auto ask = [](HWND window, UINT message) {
        DWORD_PTR answer = 0;
        SendMessageTimeoutA(window, message, 0, 0, SMTO_ABORTIFHUNG, kWaitMs, &answer);
        return answer;
    };
    // Read before the clicks so the end can show the barrier left the limit as it was.
    const DWORD_PTR limit = ask(edit, EM_GETLIMITTEXT);
    DWORD_PTR expected = ask(check, BM_GETCHECK);
    // An odd count flips the mark, an even count restores it: from Checked, 1, 2, 3, 16 and 33
    // clicks give Unchecked, Unchecked, Checked, Checked, Unchecked.
    for (int clicks : {1, 2, 3, 16, 33}) {
        // Button 109 keeps the target's handler busy, so the clicks posted next pile up in its
        // queue.
        ASSERT_TRUE(robot::ClickId(window_, 109));   // busy while the clicks queue up
        for (int i = 0; i < clicks; ++i) ASSERT_TRUE(robot::Click(check));
        if (clicks % 2) expected = expected == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
        // Checked at once with no polling: any click still unhandled would leave the wrong mark.
        ASSERT_TRUE(robot::Settle(window_)) << clicks;
        EXPECT_EQ(ask(check, BM_GETCHECK), expected) << clicks;
    }
    EXPECT_EQ(ask(edit, EM_GETLIMITTEXT), limit);
    EXPECT_EQ(robot::Text(edit), "kept");
}

// A window that looks at its queue again only after longer than Windows calls it hung is
// waited for: a busy machine makes a program slow, not gone.
TEST_F(TargetTest, SettleWaitsForAWindowBusyForLong) {
    HWND check = robot::FindControl(window_, "表示する");
    ASSERT_NE(check, nullptr);
    const robot::Check before = robot::Describe(check).checked;
    // Button 110 keeps the target busy past the hung threshold; the click queued behind it must
    // still be handled by the time Settle returns.
    ASSERT_TRUE(robot::ClickId(window_, 110));
    ASSERT_TRUE(robot::Click(check));
    ASSERT_TRUE(robot::Settle(window_));
    EXPECT_NE(robot::Describe(check).checked, before);
}

// Real key presses: what is typed lands in the focused edit, with the Shift each character
// needs; Tab and Shift+Tab move the focus, and Alt with the underlined letter clicks.
TEST_F(TargetTest, KeysReachTheFocusedControlAsPressed) {
    HWND edit = robot::FindControl(window_, 107);
    HWND push = robot::FindControl(window_, 101);
    // Typed keys go to the focused control, so the edit must hold focus first.
    ASSERT_TRUE(WaitUntil([&] { return robot::FocusedControl(window_) == edit; }));
    // Capitals, ':', '_' and '!' need Shift while the rest do not, so a wrong Shift state shows in
    // the text read back.
    const std::string text = "D:\\apps\\My_Tool-1.2 x86!.txt";
    ASSERT_TRUE(robot::TypeText(window_, text));
    EXPECT_TRUE(WaitUntil([&] { return robot::Text(edit) == text; })) << robot::Text(edit);

    // Tab moves focus from the edit to button 101 and Shift+Tab back; Alt+P then presses button
    // 101 by its mnemonic, which writes "clicked" into the edit.
    ASSERT_TRUE(robot::PressKey(window_, VK_TAB));
    EXPECT_TRUE(WaitUntil([&] { return robot::FocusedControl(window_) == push; }));
    ASSERT_TRUE(robot::PressKey(window_, VK_TAB, robot::kShift));
    EXPECT_TRUE(WaitUntil([&] { return robot::FocusedControl(window_) == edit; }));
    ASSERT_TRUE(robot::PressKey(window_, 'P', robot::kAlt));
    EXPECT_TRUE(WaitUntil([&] { return robot::Text(edit) == "clicked"; }));

    EXPECT_FALSE(robot::PressKey(nullptr, VK_TAB));
    EXPECT_EQ(robot::FocusedControl(nullptr), nullptr);
}

TEST_F(TargetTest, SetsEditTextByteExact) {
    HWND edit = robot::FindControl(window_, 107);
    // Multibyte characters between backslashes: reading back the same bytes shows nothing was
    // altered on the way in or out.
    const std::string text = "C:\\表\\ソ能.txt";
    ASSERT_TRUE(robot::SetEditText(edit, text));
    EXPECT_EQ(robot::Text(edit), text);
    EXPECT_FALSE(robot::SetEditText(nullptr, text));
}

TEST_F(TargetTest, DropArrivesThroughDragQueryFile) {
    ASSERT_TRUE(scratch_.Write("表.txt", "x"));
    ASSERT_TRUE(scratch_.MakeDir("ソ\\能"));
    // The third path does not exist, showing paths are delivered as given, unchecked on disk.
    const std::vector<std::string> paths = {scratch_ / "表.txt", scratch_ / "ソ\\能", "D:\\not there.lzh"};
    ASSERT_TRUE(robot::DropFiles(window_, paths, POINT{12, 34}));
    // The file can exist before it is complete, so its contents are polled separately.
    ASSERT_TRUE(WaitUntil([&] { return qvtest::FileExists(dropFile_); }));
    // The target writes the drop point, then each path, each line ending in CRLF.
    std::string expected = "pt=12,34\r\n";
    for (const std::string& p : paths) expected += p + "\r\n";
    EXPECT_TRUE(WaitUntil([&] { return qvtest::ReadFileBytes(dropFile_) == expected; }))
        << qvtest::ReadFileBytes(dropFile_);
}

TEST_F(TargetTest, RefusesDropsItCannotDeliver) {
    // An empty list, an empty path among others and a null window each make the drop fail.
    EXPECT_FALSE(robot::DropFiles(window_, {}));
    EXPECT_FALSE(robot::DropFiles(window_, {"C:\\a.txt", ""}));
    EXPECT_FALSE(robot::DropFiles(nullptr, {"C:\\a.txt"}));
}

TEST_F(TargetTest, SavesAPictureOfTheWindowAndOfTheScreen) {
    RECT r{};
    ASSERT_TRUE(GetWindowRect(window_, &r));
    struct Shot {
        HWND window;
        LONG width, height;
    };
    // A null window asks for the whole primary screen.
    const Shot shots[] = {
        {window_, r.right - r.left, r.bottom - r.top},
        {nullptr, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)},
    };
    for (const Shot& s : shots) {
        std::string path = scratch_ / "shot.bmp";
        ASSERT_TRUE(robot::SaveScreenshot(s.window, path));
        std::string bmp = qvtest::ReadFileBytes(path);
        // The file must be larger than both headers so the casts below stay inside the buffer.
        ASSERT_GT(bmp.size(), sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER));
        const auto* file = reinterpret_cast<const BITMAPFILEHEADER*>(bmp.data());
        const auto* info = reinterpret_cast<const BITMAPINFOHEADER*>(bmp.data() + sizeof(BITMAPFILEHEADER));
        EXPECT_EQ(bmp.substr(0, 2), "BM");
        EXPECT_EQ(file->bfSize, bmp.size());
        EXPECT_EQ(info->biWidth, s.width);
        EXPECT_EQ(info->biHeight, s.height);
        EXPECT_EQ(info->biBitCount, 24);
        // Each 24-bit row is 3 bytes per pixel padded to a multiple of 4: a width of 101 gives 303
        // bytes, rounded to 304.
        LONG stride = (s.width * 3 + 3) & ~3;
        // The pixel data is the padded row size times the height, starting at bfOffBits and
        // running to the end of the file.
        EXPECT_EQ(bmp.size(), file->bfOffBits + static_cast<size_t>(stride * s.height));
    }
}

// Wine draws the title-bar buttons and scroll arrows with the Marlett symbol font; without it
// in the prefix, screenshots show the letters "0 1 r" instead (also under code page 932).
TEST(Screenshots, TitleBarSymbolFontIsThere) {
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    LOGFONTW font{};
    // A negative height asks for a character height of 13 rather than a cell height.
    font.lfHeight = -13;
    font.lfCharSet = SYMBOL_CHARSET;
    lstrcpyW(font.lfFaceName, L"Marlett");
    HFONT marlett = CreateFontIndirectW(&font);
    HGDIOBJ old = SelectObject(dc, marlett);
    wchar_t face[LF_FACESIZE] = L"";
    // If the face were missing the font mapper would choose another, so the face and charset read
    // back from the DC show whether Marlett itself was chosen.
    GetTextFaceW(dc, LF_FACESIZE, face);
    EXPECT_STREQ(face, L"Marlett");
    EXPECT_EQ(GetTextCharset(dc), SYMBOL_CHARSET);
    // The old font goes back into the DC before the new one is deleted, since a font still
    // selected should not be deleted.
    SelectObject(dc, old);
    DeleteObject(marlett);
    DeleteDC(dc);
}

TEST_F(TargetTest, CommandLineProgramDrivesTheSameWindow) {
    std::string robotExe = Helper("robot.exe");
    std::string where = " --caption \"" + kTargetCaption + "\" --pid " + std::to_string(target_->pid());
    // Exit codes: 0 on success, 1 when the action fails or nothing matches, 2 for an unknown
    // command.
    EXPECT_EQ(qvtest::Run(robotExe + " wait" + where).exitCode, 0u);
    EXPECT_EQ(qvtest::Run(robotExe + " click #108" + where).exitCode, 1u);
    EXPECT_EQ(qvtest::Run(robotExe + " settext #107 typed" + where).exitCode, 0u);
    EXPECT_EQ(robot::Text(robot::FindControl(window_, 107)), "typed");
    ASSERT_TRUE(scratch_.Write("表.txt", "x"));
    EXPECT_EQ(qvtest::Run(robotExe + " drop \"" + (scratch_ / "表.txt") + "\"" + where).exitCode, 0u);
    // A drop from the command line gives no point, so the target records 0,0.
    EXPECT_TRUE(WaitUntil([&] { return qvtest::ReadFileBytes(dropFile_) == "pt=0,0\r\n" + (scratch_ / "表.txt") + "\r\n"; }));
    EXPECT_EQ(qvtest::Run(robotExe + " wait --caption nothing-like-this --timeout 100").exitCode, 1u);
    EXPECT_EQ(qvtest::Run(robotExe + " bogus" + where).exitCode, 2u);
}

}  // namespace
