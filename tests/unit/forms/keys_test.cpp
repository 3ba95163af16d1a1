// Keyboard rules of a form: Enter, Esc and Alt+letter, as keyboard messages arrive through
// the message loop.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "forms.h"
#include "gui_support.h"

using namespace forms;
using formstest::Pump;

namespace {

// Form with accelerator captions, a default OK button and a cancel button. Each OnClick appends to
// `log`, so the tests compare both order and count.
class KeyForm : public TForm {
public:
    TEdit ed{this};
    TButton btnDesktopDir{this};
    TCheckBox cbNotepad{this};
    TRadioButton rbButton1{this};
    TSpeedButton sbLzh{this};
    TButton btnOK{this};
    TButton btnCancel{this};
    std::vector<std::string> log;

    KeyForm() {
        SetClientSize(300, 200);
        ed.SetBounds(8, 8, 100, 20);
        btnDesktopDir.SetBounds(8, 40, 20, 20);
        btnDesktopDir.SetCaption("&D");
        cbNotepad.SetBounds(40, 40, 120, 17);
        cbNotepad.SetCaption("メモ帳(&N)");
        rbButton1.SetBounds(8, 70, 140, 17);
        rbButton1.SetCaption("ボタン[&1] に設定");
        sbLzh.SetBounds(8, 100, 40, 20);
        sbLzh.SetCaption("&lzh");
        // Group index 1 with AllowAllUp lets the single speed button toggle down and back up on
        // its own.
        sbLzh.SetGroupIndex(1);
        sbLzh.SetAllowAllUp(true);
        btnOK.SetBounds(120, 160, 80, 24);
        btnOK.SetCaption("OK");
        btnOK.SetDefault(true);
        btnCancel.SetBounds(210, 160, 80, 24);
        btnCancel.SetCaption("キャンセル");
        btnCancel.SetCancel(true);
        btnOK.OnClick = [this](TObject*) { log.push_back("OK"); };
        btnCancel.OnClick = [this](TObject*) { log.push_back("Cancel"); };
        btnDesktopDir.OnClick = [this](TObject*) { log.push_back("D"); };
        cbNotepad.OnClick = [this](TObject*) { log.push_back(cbNotepad.Checked() ? "N on" : "N off"); };
        rbButton1.OnClick = [this](TObject*) { log.push_back("1"); };
        sbLzh.OnClick = [this](TObject*) { log.push_back(sbLzh.Down() ? "lzh down" : "lzh up"); };
    }
};

// Posts rather than sends, so the keys pass through the message loop where the form applies its
// keyboard rules. The key-up lParam has repeat count 1 plus the previous-state and transition
// bits.
void PostKey(HWND to, WPARAM vk) {
    PostMessageA(to, WM_KEYDOWN, vk, 1);
    PostMessageA(to, WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001u));
}

void PostAlt(HWND to, char letter) {
    // Repeat count 1 with bit 29, the context bit that marks Alt as held.
    const LPARAM altDown = 1 | (1 << 29);
    PostMessageA(to, WM_SYSKEYDOWN, static_cast<WPARAM>(letter), altDown);
    PostMessageA(to, WM_SYSKEYUP, static_cast<WPARAM>(letter), static_cast<LPARAM>(0xE0000001u));
}

TEST(Keyboard, EnterClicksDefaultEscClicksCancel) {
    KeyForm f;
    f.Show();
    f.ed.SetFocus();
    PostKey(f.ed.Handle(), VK_RETURN);
    PostKey(f.ed.Handle(), VK_ESCAPE);
    Pump();
    EXPECT_EQ(f.log, (std::vector<std::string>{"OK", "Cancel"}));
}

TEST(Keyboard, EnterOnAFocusedButtonClicksThatButton) {
    KeyForm f;
    f.Show();
    f.btnDesktopDir.SetFocus();
    PostKey(f.btnDesktopDir.Handle(), VK_RETURN);
    Pump();
    EXPECT_EQ(f.log, (std::vector<std::string>{"D"}));
}

TEST(Keyboard, DisabledOrHiddenDefaultAndCancelButtonsAreNotClicked) {
    KeyForm f;
    f.Show();
    f.ed.SetFocus();
    f.btnOK.SetEnabled(false);
    f.btnCancel.Hide();
    PostKey(f.ed.Handle(), VK_RETURN);
    PostKey(f.ed.Handle(), VK_ESCAPE);
    Pump();
    // Neither key clicks anything: one button is disabled, the other hidden.
    EXPECT_TRUE(f.log.empty());
}

TEST(Keyboard, EscEndsAModalRunWithTheCancelButtonsResult) {
    KeyForm f;
    f.btnCancel.SetModalResult(mrCancel);
    f.btnOK.SetModalResult(mrOk);
    // Esc is posted from OnShow, so it arrives once ShowModal's loop is running. The cancel
    // button's mrCancel becomes ShowModal's result.
    f.OnShow = [&](TObject*) { PostKey(f.Handle(), VK_ESCAPE); };
    EXPECT_EQ(f.ShowModal(), mrCancel);
    EXPECT_EQ(f.log, (std::vector<std::string>{"Cancel"}));
}

TEST(Keyboard, AltLetterPressesTheControlWithThatAccelerator) {
    KeyForm f;
    f.Show();
    f.ed.SetFocus();
    PostAlt(f.ed.Handle(), 'D');
    PostAlt(f.ed.Handle(), 'N');
    PostAlt(f.ed.Handle(), '1');
    PostAlt(f.ed.Handle(), 'L');
    PostAlt(f.ed.Handle(), 'Q');  // nobody's
    Pump();
    // Alt+N turns the check box on and Alt+L puts the speed button down; Q matches nothing.
    EXPECT_EQ(f.log, (std::vector<std::string>{"D", "N on", "1", "lzh down"}));
}

TEST(Keyboard, AltLetterSkipsDisabledControls) {
    KeyForm f;
    f.Show();
    f.btnDesktopDir.SetEnabled(false);
    f.ed.SetFocus();
    PostAlt(f.ed.Handle(), 'D');
    Pump();
    EXPECT_TRUE(f.log.empty());
}

TEST(Keyboard, AcceleratorIsTheLetterAfterASingleAmpersand) {
    KeyForm f;
    struct Case {
        const char* caption;
        char accel;
    } cases[] = {{"&D", 'D'}, {"ボタン[&1] に設定", '1'}, {"a&&b", 0}, {"&&a&x", 'X'}, {"表&", 0}, {"no", 0}};
    for (const Case& c : cases) {
        f.btnDesktopDir.SetCaption(c.caption);
        EXPECT_EQ(f.btnDesktopDir.Accelerator(), c.accel) << c.caption;
    }
}

TEST(Keyboard, TheActiveControlHasTheFocusWhenTheFormOpens) {
    KeyForm f;
    f.btnOK.SetModalResult(mrOk);
    f.SetActiveControl(&f.ed);
    HWND focusedAtOpen = nullptr;
    std::string typed;
    f.ed.OnChange = [&](TObject*) { typed = f.ed.Text(); };
    f.btnDesktopDir.OnClick = [&](TObject*) {
        focusedAtOpen = GetFocus();
        SendMessageA(GetFocus(), WM_CHAR, 'a', 0);
        f.SetModalResult(mrOk);
    };
    // Alt+D (focus does not move: the shortcut button is clicked where it is).
    PostAlt(f.Handle(), 'D');
    EXPECT_EQ(f.ShowModal(), mrOk);
    EXPECT_EQ(focusedAtOpen, f.ed.Handle());
    // The WM_CHAR sent to the focused window reaches the edit, so OnChange sees "a".
    EXPECT_EQ(typed, "a");
}

TEST(Keyboard, FocusFollowsTheUserAndReturnsAfterAnotherWindow) {
    KeyForm f;
    f.Show();
    f.cbNotepad.SetFocus();
    EXPECT_EQ(f.ActiveControl(), &f.cbNotepad);
    // Focusing the form itself must hand the focus back to its active control.
    SetFocus(f.Handle());  // as when the form is activated again
    EXPECT_EQ(GetFocus(), f.cbNotepad.Handle());
}

// Real key presses through the input system, as far as the display delivers them.
TEST(Keyboard, SentInputReachesTheDefaultButton) {
    KeyForm f;
    f.Show();
    f.BringToFront();
    f.ed.SetFocus();
    Pump();
    // SendInput reaches only the foreground window, so the test is skipped when the form could not
    // become foreground.
    if (GetForegroundWindow() != f.Handle()) GTEST_SKIP() << "the form did not become the foreground window";
    INPUT keys[2] = {};
    keys[0].type = keys[1].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = keys[1].ki.wVk = VK_RETURN;
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ASSERT_EQ(SendInput(2, keys, sizeof(INPUT)), 2u);
    // Up to 50 tries with 10 ms sleeps for the key presses to arrive.
    for (int i = 0; i < 50 && f.log.empty(); ++i) {
        Pump();
        Sleep(10);
    }
    EXPECT_EQ(f.log, (std::vector<std::string>{"OK"}));
}

}  // namespace
