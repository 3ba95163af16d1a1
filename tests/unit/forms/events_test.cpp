// The event rules of the controls, on real windows.
#include <windows.h>
#include <gtest/gtest.h>
#include <commctrl.h>
#include <string>
#include <vector>
#include "forms.h"
#include "gui_support.h"
#include "qvtest.h"

using namespace forms;
using formstest::Pump;

namespace {

// rbA, rbB and rbC have the group box as parent, and rbOther sits on the form, outside their
// group. sb1, sb2 and sb3 form speed-button group 1, and toggle is alone in group 2.
class EventForm : public TForm {
public:
    TGroupBox group{this};
    TRadioButton rbA{&group};
    TRadioButton rbB{&group};
    TRadioButton rbC{&group};
    TRadioButton rbOther{this};
    TCheckBox cb{this};
    TSpeedButton sb1{this};
    TSpeedButton sb2{this};
    TSpeedButton sb3{this};
    TSpeedButton toggle{this};
    TTrackBar track{this};
    TEdit ed{this};
    TMaskEdit med{this};
    TButton btnOK{this};

    EventForm() {
        SetClientSize(400, 300);
        group.SetBounds(8, 8, 150, 90);
        rbA.SetBounds(8, 16, 100, 17);
        rbB.SetBounds(8, 40, 100, 17);
        rbC.SetBounds(8, 64, 100, 17);
        rbOther.SetBounds(170, 8, 100, 17);
        cb.SetBounds(170, 32, 100, 17);
        // AllowAllUp is set on sb1 only, yet the tests expect it for the whole group: sb2 can go
        // up with the other two up, and clearing it on sb1 clears it on sb3.
        for (TSpeedButton* b : {&sb1, &sb2, &sb3}) b->SetGroupIndex(1);
        sb1.SetAllowAllUp(true);
        sb1.SetBounds(8, 110, 40, 20);
        sb2.SetBounds(50, 110, 40, 20);
        sb3.SetBounds(92, 110, 40, 20);
        toggle.SetGroupIndex(2);
        toggle.SetAllowAllUp(true);
        toggle.SetBounds(140, 110, 40, 20);
        track.SetBounds(8, 140, 200, 30);
        ed.SetBounds(8, 180, 120, 20);
        med.SetBounds(140, 180, 80, 20);
        btnOK.SetBounds(300, 260, 80, 24);
        btnOK.SetCaption("OK");
    }
};

// Records which handler ran, in order, with what the handler saw.
struct Log {
    std::vector<std::string> lines;
    void Add(const std::string& s) { lines.push_back(s); }
};

// SetChecked runs OnClick only when the mark really changes, also on a disabled box, and passes
// the box itself as sender.
TEST(CheckBoxRule, SettingTheMarkRunsClickOnlyOnChangeAlsoWhenDisabled) {
    EventForm f;
    int clicks = 0;
    f.cb.OnClick = [&](TObject* sender) {
        EXPECT_EQ(sender, &f.cb);
        ++clicks;
    };
    f.cb.SetChecked(false);
    EXPECT_EQ(clicks, 0);
    f.cb.SetChecked(true);
    EXPECT_EQ(clicks, 1);
    // BM_GETCHECK reads the native button, so this checks that the window follows the mark as well
    // as the object.
    EXPECT_EQ(SendMessageA(f.cb.Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
    f.cb.SetChecked(true);
    EXPECT_EQ(clicks, 1);
    f.cb.SetEnabled(false);
    f.cb.SetChecked(false);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(SendMessageA(f.cb.Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST(CheckBoxRule, UserClickTogglesAndRunsClick) {
    EventForm f;
    f.Show();
    std::vector<bool> seen;
    // The handler already sees the new mark: the first click reports true and the second false.
    f.cb.OnClick = [&](TObject*) { seen.push_back(f.cb.Checked()); };
    SendMessageA(f.cb.Handle(), BM_CLICK, 0, 0);
    SendMessageA(f.cb.Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

// Each handler logs who ran and the marks of A, B and C at that moment, so "B-b-" shows that A was
// already off when B's handler ran.
TEST(RadioRule, CheckingRunsClickAfterSiblingsAreOff) {
    EventForm f;
    Log log;
    for (TRadioButton* rb : {&f.rbA, &f.rbB, &f.rbC, &f.rbOther}) {
        rb->OnClick = [&, rb](TObject*) {
            std::string line = rb == &f.rbA ? "A" : rb == &f.rbB ? "B" : rb == &f.rbC ? "C" : "O";
            line += f.rbA.Checked() ? "a" : "-";
            line += f.rbB.Checked() ? "b" : "-";
            line += f.rbC.Checked() ? "c" : "-";
            log.Add(line);
        };
    }
    f.rbA.SetChecked(true);
    f.rbB.SetEnabled(false);
    f.rbB.SetChecked(true);    // disabled, still runs; A is off by then
    f.rbB.SetChecked(true);    // no change
    f.rbB.SetChecked(false);   // turning off runs nothing
    f.rbOther.SetChecked(true);  // another parent: the group keeps its state
    // Only the three changes to checked give a line. "O---" shows that B's turning off stood, with
    // no sibling checked again.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Aa--", "B-b-", "O---"}));
    EXPECT_FALSE(f.rbA.Checked());
    EXPECT_EQ(SendMessageA(f.rbA.Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST(RadioRule, UserClickChecksAndTurnsSiblingsOff) {
    EventForm f;
    f.Show();
    f.rbA.SetChecked(true);
    int clicks = 0;
    f.rbC.OnClick = [&](TObject*) { ++clicks; };
    SendMessageA(f.rbC.Handle(), BM_CLICK, 0, 0);
    SendMessageA(f.rbC.Handle(), BM_CLICK, 0, 0);  // already checked: no change
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(f.rbC.Checked());
    EXPECT_FALSE(f.rbA.Checked());
}

// Setting Min, Max or Position from code never runs OnChange. Position is kept in range: 20
// becomes 9 with Max 9, lowering Max to 4 pulls 9 down to 4, and -3 becomes the Min of 1.
TEST(TrackBarRule, CodeRunsNothingAndClampsUserMoveRunsChange) {
    EventForm f;
    f.Show();
    int changes = 0;
    f.track.OnChange = [&](TObject*) { ++changes; };
    f.track.SetMin(1);
    f.track.SetMax(4);
    f.track.SetPosition(2);
    f.track.SetMax(9);
    f.track.SetPosition(6);
    EXPECT_EQ(changes, 0);
    f.track.SetPosition(20);
    EXPECT_EQ(f.track.Position(), 9);
    f.track.SetMax(4);
    EXPECT_EQ(f.track.Position(), 4);
    f.track.SetPosition(-3);
    EXPECT_EQ(f.track.Position(), 1);
    EXPECT_EQ(SendMessageA(f.track.Handle(), TBM_GETPOS, 0, 0), 1);
    EXPECT_EQ(changes, 0);
    // The messages left waiting by the setters are handled here, and OnChange must still not have
    // run.
    Pump();
    EXPECT_EQ(changes, 0);
    // The user presses the right arrow key on the slider.
    f.track.SetFocus();
    // One step right moves the slider from 1 to 2; a move by the user runs OnChange once.
    SendMessageA(f.track.Handle(), WM_KEYDOWN, VK_RIGHT, 0);
    SendMessageA(f.track.Handle(), WM_KEYUP, VK_RIGHT, 0);
    Pump();
    EXPECT_EQ(f.track.Position(), 2);
    EXPECT_EQ(changes, 1);
}

// SetDown(true) on sb2 raises sb1 of the same group and runs no OnClick; toggle in group 2 stays
// down when sb3 goes down.
TEST(SpeedButtonRule, DownFromCodeRunsNothingAndReleasesGroup) {
    EventForm f;
    int clicks = 0;
    for (TSpeedButton* b : {&f.sb1, &f.sb2, &f.sb3}) b->OnClick = [&](TObject*) { ++clicks; };
    f.sb1.SetDown(true);
    f.sb2.SetDown(true);
    EXPECT_FALSE(f.sb1.Down());
    EXPECT_TRUE(f.sb2.Down());
    EXPECT_FALSE(f.sb3.Down());
    f.sb2.SetDown(false);  // all may be up
    EXPECT_FALSE(f.sb2.Down());
    EXPECT_EQ(clicks, 0);
    f.toggle.SetDown(true);  // another group
    f.sb3.SetDown(true);
    EXPECT_TRUE(f.toggle.Down());
}

// Each handler logs the group's state as it runs. Pressing sb2 and then sb3 leaves only the
// pressed one down, and pressing sb3 again while it is down, with AllowAllUp, raises it before its
// OnClick, giving "---".
TEST(SpeedButtonRule, PressingReleasesOthersAndPressedAllowAllUpReleasesBeforeClick) {
    EventForm f;
    f.Show();
    std::vector<std::string> seen;
    for (TSpeedButton* b : {&f.sb1, &f.sb2, &f.sb3}) {
        b->OnClick = [&, b](TObject* sender) {
            EXPECT_EQ(sender, b);
            seen.push_back(std::string(f.sb1.Down() ? "1" : "-") + (f.sb2.Down() ? "2" : "-") +
                           (f.sb3.Down() ? "3" : "-"));
        };
    }
    // Real presses with the mouse inside the button.
    auto press = [](TSpeedButton& b) {
        // Down and up both land at 5,5, inside the 40 by 20 button, so the pair counts as a click.
        SendMessageA(b.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        SendMessageA(b.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    };
    press(f.sb2);
    press(f.sb3);
    press(f.sb3);
    // Released outside the button: no click.
    SendMessageA(f.sb1.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // x 500 lies beyond sb1's width of 40, so this release adds no line.
    SendMessageA(f.sb1.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(500, 5));
    EXPECT_EQ(seen, (std::vector<std::string>{"-2-", "--3", "---"}));
}

// With AllowAllUp off, clicking a button that is down keeps it down and still runs OnClick each
// time, and SetDown(false) from code cannot raise it.
TEST(SpeedButtonRule, PressedButtonOfGroupWithoutAllUpStaysDown) {
    EventForm f;
    f.sb1.SetAllowAllUp(false);  // for the whole group
    EXPECT_FALSE(f.sb3.AllowAllUp());
    int clicks = 0;
    f.sb2.OnClick = [&](TObject*) { ++clicks; };
    f.sb2.Click();
    f.sb2.Click();
    EXPECT_TRUE(f.sb2.Down());
    EXPECT_EQ(clicks, 2);
    f.sb2.SetDown(false);
    EXPECT_TRUE(f.sb2.Down());
}

// The posted click is handled inside ShowModal's loop; the button's ModalResult is on the form
// before OnClick runs, and the run ends with mrOk and the form hidden.
TEST(ButtonRule, ModalResultIsSetBeforeTheClickHandlerRuns) {
    EventForm f;
    f.btnOK.SetModalResult(mrOk);
    TModalResult seenInHandler = mrNone;
    f.btnOK.OnClick = [&](TObject*) {
        seenInHandler = f.ModalResult();  // a handler that rejects the input does nothing more
    };
    PostMessageA(f.btnOK.Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(f.ShowModal(), mrOk);
    EXPECT_EQ(seenInHandler, mrOk);
    EXPECT_FALSE(f.Visible());
}

TEST(ButtonRule, HandlerCanOverrideResultAndCloseCancels) {
    EventForm f;
    f.btnOK.SetModalResult(mrOk);
    f.btnOK.OnClick = [&](TObject*) { f.SetModalResult(mrNone); };  // keeps the form open
    PostMessageA(f.btnOK.Handle(), BM_CLICK, 0, 0);
    // With the result cleared by the handler, only the queued WM_CLOSE ends the run, and a close
    // gives mrCancel.
    PostMessageA(f.Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(f.ShowModal(), mrCancel);
}

// A form shown without a modal run stays open when such a button is clicked, and the
// result left behind does not end its next modal run at once.
TEST(ButtonRule, ResultOfAFormNotRunModallyClosesNothing) {
    EventForm f;
    f.Show();
    f.btnOK.SetModalResult(mrOk);
    int clicks = 0;
    f.btnOK.OnClick = [&](TObject*) { ++clicks; };
    // Sent while no modal run is active: OnClick runs once but the form stays visible.
    SendMessageA(f.btnOK.Handle(), BM_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(f.Visible());
    f.Hide();
    // The run ends only through WM_CLOSE with mrCancel and no further click, so the mrOk set
    // before did not end it at once.
    PostMessageA(f.Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(f.ShowModal(), mrCancel);
    EXPECT_EQ(clicks, 1);
}

// The owner's state is read inside the dialog's click handler: disabled during the modal run,
// enabled again once ShowModal returns.
TEST(ButtonRule, ModalFormDisablesTheOtherForms) {
    EventForm owner;
    owner.Show();
    EventForm dialog;
    bool ownerEnabledDuring = true;
    dialog.btnOK.SetModalResult(mrOk);
    dialog.btnOK.OnClick = [&](TObject*) { ownerEnabledDuring = owner.Enabled(); };
    PostMessageA(dialog.btnOK.Handle(), BM_CLICK, 0, 0);
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_FALSE(ownerEnabledDuring);
    EXPECT_TRUE(owner.Enabled());
}

// SetText runs OnChange only when the text differs, so the repeated 表示 logs once; a character
// typed through WM_CHAR runs it too.
TEST(EditRule, SettingTextRunsChangeOncePerChangeAndTypingToo) {
    EventForm f;
    f.Show();
    std::vector<std::string> seen;
    f.ed.OnChange = [&](TObject*) { seen.push_back(f.ed.Text()); };
    f.ed.SetText("表示");
    f.ed.SetText("表示");
    f.ed.SetText("");
    f.ed.SetFocus();
    SendMessageA(f.ed.Handle(), WM_CHAR, 'x', 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"表示", "", "x"}));
}

TEST(EditRule, ChangeHandlerMayRewriteTheText) {
    EventForm f;
    int runs = 0;
    // Like a number field that rewrites its own text as the number it holds.
    f.med.OnChange = [&](TObject*) {
        ++runs;
        f.med.SetText(IntToStr(StrToIntDef(Trim(f.med.Text()), 1423)));
    };
    // "1423 " differs and runs the handler, which rewrites it to "1423"; that rewrite runs it a
    // second time, and the handler's next SetText gives the same text and runs nothing, so there
    // are two runs.
    f.med.SetText("1423 ");
    EXPECT_EQ(f.med.Text(), "1423");
    EXPECT_EQ(runs, 2);
}

TEST(MaskEdit, DigitMaskTakesDigitsOnlyUpToItsLength) {
    EventForm f;
    f.Show();
    // Each character is typed on its own; the letter and the dash are refused, and typing stops
    // after five digits, so 1a2-34567 gives 12345.
    f.med.SetEditMask("09999;1; ");
    f.med.SetFocus();
    for (char c : std::string("1a2-34567")) SendMessageA(f.med.Handle(), WM_CHAR, static_cast<unsigned char>(c), 0);
    EXPECT_EQ(f.med.Text(), "12345");
    f.med.SetText("");
    // With the mask cleared, letters are taken as well.
    f.med.SetEditMask("");
    for (char c : std::string("ab1")) SendMessageA(f.med.Handle(), WM_CHAR, static_cast<unsigned char>(c), 0);
    EXPECT_EQ(f.med.Text(), "ab1");
}

TEST(MaskEdit, PasswordCharacterHidesTheText) {
    EventForm f;
    f.med.SetPasswordChar('*');
    f.med.SetText("secret");
    // The native control shows '*' while Text still returns the real string.
    EXPECT_EQ(SendMessageA(f.med.Handle(), EM_GETPASSWORDCHAR, 0, 0), '*');
    EXPECT_EQ(f.med.Text(), "secret");
}

// Labels, panels, group boxes and the form itself report OnMouseDown with themselves as sender and
// the x,y the message carries. A double click adds ssDouble, a held Shift ssShift, and a right
// press has no ssLeft.
TEST(MouseDown, LabelsPanelsGroupBoxesAndFormReportLeftAndDouble) {
    class MouseForm : public TForm {
    public:
        TLabel label{this};
        TPanel panel{this};
        TGroupBox group{this};
        MouseForm() {
            SetClientSize(300, 200);
            label.SetBounds(8, 8, 80, 12);
            label.SetCaption("出力先：");
            panel.SetBounds(8, 30, 60, 20);
            group.SetBounds(100, 8, 150, 100);
        }
    } f;
    f.Show();
    std::vector<std::string> seen;
    auto record = [&](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
        std::string who = sender == &f.label ? "label" : sender == &f.panel ? "panel" : sender == &f.group ? "group" : "form";
        who += button == TMouseButton::mbLeft ? " left" : " right";
        if (shift.Contains(ssLeft)) who += " ssLeft";
        if (shift.Contains(ssDouble)) who += " ssDouble";
        if (shift.Contains(ssShift)) who += " ssShift";
        who += " " + std::to_string(x) + "," + std::to_string(y);
        seen.push_back(who);
    };
    // One handler serves the form and the three controls, and the sender tells them apart.
    for (TControl* c : std::vector<TControl*>{&f, &f.label, &f.panel, &f.group}) c->OnMouseDown = record;
    SendMessageA(f.label.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 4));
    // The ups add no line: only the four presses appear in seen.
    SendMessageA(f.label.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(3, 4));
    SendMessageA(f.panel.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON | MK_SHIFT, MAKELPARAM(5, 6));
    SendMessageA(f.panel.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 6));
    SendMessageA(f.group.Handle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(50, 50));
    SendMessageA(f.group.Handle(), WM_RBUTTONUP, 0, MAKELPARAM(50, 50));
    // 280,180 lies outside every control, so the form itself is the sender.
    SendMessageA(f.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(280, 180));
    SendMessageA(f.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(280, 180));
    EXPECT_EQ(seen, (std::vector<std::string>{"label left ssLeft 3,4", "panel left ssLeft ssDouble ssShift 5,6",
                                             "group right 50,50", "form left ssLeft 280,180"}));
    // Group boxes and labels take the mouse themselves instead of passing it through.
    EXPECT_EQ(SendMessageA(f.group.Handle(), WM_NCHITTEST, 0, 0), HTCLIENT);
    EXPECT_EQ(SendMessageA(f.label.Handle(), WM_NCHITTEST, 0, 0), HTCLIENT);
}

}  // namespace
