// Forms and the application object: creation, placement, messages, hints, message boxes.
#include <windows.h>
#include <gtest/gtest.h>
#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>
#include "forms.h"
#include "gui_support.h"
#include "qvtest.h"

using namespace forms;
using formstest::Pump;

namespace {

// Test form whose constructor lays out two labels, a disabled button and a group box, and sets
// hints on them. `steps` records the order in which OnCreate, OnShow and the end of the
// constructor run. `dropped` collects the file names taken from WM_DROPFILES.
class DialogForm : public TForm {
public:
    TLabel Label1{this};
    TButton btnUserDestDir1{this};
    TGroupBox GroupBox1{this};
    // Label3's parent is GroupBox1, not the form, so its colour request goes to the group box and
    // it must still receive the form's font through that nesting.
    TLabel Label3{&GroupBox1};
    std::vector<std::string> steps;
    std::vector<std::string> dropped;

    // failInCreate makes OnCreate throw after its first step, so a test can check that the throw
    // is reported and the constructor still reaches "constructed".
    explicit DialogForm(bool failInCreate = false) {
        SetCaption("出力先の詳細設定");
        SetClientSize(359, 101);
        SetPosition(TPosition::poScreenCenter);
        SetShowHintAll(true);
        Label1.SetBounds(8, 12, 42, 12);
        Label1.SetCaption("出力先：");
        Label1.SetHint("ラベルの説明");
        btnUserDestDir1.SetBounds(105, 40, 20, 20);
        btnUserDestDir1.SetCaption("&1");
        btnUserDestDir1.SetHint("出力先を「ユーザーフォルダ１」に設定");
        btnUserDestDir1.SetEnabled(false);
        GroupBox1.SetBounds(150, 8, 200, 80);
        GroupBox1.SetCaption("DLL情報");
        Label3.SetBounds(8, 16, 92, 12);
        Label3.SetCaption("UNLHA32.DLL ........");
        // The handlers are assigned before DoCreate runs at the end of the constructor; the
        // expected steps show that DoCreate is what calls OnCreate.
        OnCreate = [this, failInCreate](TObject*) {
            steps.push_back("create");
            if (failInCreate) throw ERegistryException("値 'PackFileExp' のデータ型が正しくありません");
            steps.push_back("create done");
        };
        // DragAcceptFiles is what sets WS_EX_ACCEPTFILES on the form, which
        // DispatchReceivesDroppedFiles checks.
        OnShow = [this](TObject*) {
            steps.push_back(Visible() ? "show (visible)" : "show");
            DragAcceptFiles(Handle(), TRUE);
        };
        DoCreate();
        steps.push_back("constructed");
    }

protected:
    // Only WM_DROPFILES is taken here; every other message goes on to TForm::Dispatch so the
    // normal form behaviour is kept.
    void Dispatch(TMessage& m) override {
        if (m.Msg == WM_DROPFILES) {
            auto drop = reinterpret_cast<HDROP>(m.WParam);
            // Passing index 0xFFFFFFFF with no buffer makes DragQueryFileA return the number of
            // files instead of copying a name.
            const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
            for (UINT i = 0; i < count; ++i) {
                char path[255] = {};
                DragQueryFileA(drop, i, path, sizeof path);
                dropped.push_back(path);
            }
            // DragFinish frees the drop handle, so the code that sent the message must not free it
            // again.
            DragFinish(drop);
            m.Result = 0;
            return;
        }
        TForm::Dispatch(m);
    }
};

// A drop handle as the shell makes it: DROPFILES followed by the ANSI names.
HGLOBAL MakeDrop(const std::vector<std::string>& paths) {
    // Builds a double-null-terminated list: each path followed by '\0', then one more '\0'. For
    // example, {"a","b"} gives "a\0b\0\0", which is 5 bytes.
    std::string names;
    for (const std::string& p : paths) names += p + '\0';
    names += '\0';
    // GMEM_ZEROINIT leaves the drop point and fNC at zero. pFiles is the offset of the name list
    // from the start of the block, placing it right after the header.
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + names.size());
    auto* df = static_cast<DROPFILES*>(GlobalLock(mem));
    df->pFiles = sizeof(DROPFILES);
    // fWide FALSE marks the names as ANSI, matching the DragQueryFileA readers.
    df->fWide = FALSE;
    std::memcpy(reinterpret_cast<char*>(df) + sizeof(DROPFILES), names.data(), names.size());
    GlobalUnlock(mem);
    return mem;
}

TEST(Form, CreationHandlerRunsInsideConstructionAndShowBeforeVisible) {
    DialogForm f;
    EXPECT_EQ(f.steps, (std::vector<std::string>{"create", "create done", "constructed"}));
    EXPECT_FALSE(f.Visible());
    f.Show();
    EXPECT_TRUE(f.Visible());
    // "show" rather than "show (visible)" proves Visible() was still false while OnShow ran.
    EXPECT_EQ(f.steps.back(), "show");
}

// A form that is never shown makes no window; its properties set before then are what the
// windows are made with, whichever control's handle is asked for first.
class PlannedForm : public TForm {
public:
    TGroupBox gbPack{this};
    TRadioButton rbLh5{&gbPack};
    TRadioButton rbZip{&gbPack};
    TCheckBox cbMakeDir{this};
    TMaskEdit medPasswd{this};
    TDirectoryListBox DirLB{this};
    TDriveComboBox DrvCB{this};
    TButton btnOK{this};

    // Every property is set while no window exists yet. DrvCB is tied to DirLB so the combo
    // follows the list's drive.
    PlannedForm() {
        SetCaption("計画");
        SetClientSize(300, 200);
        gbPack.SetBounds(8, 8, 150, 60);
        rbLh5.SetBounds(8, 16, 60, 17);
        rbZip.SetBounds(8, 36, 60, 17);
        rbZip.SetChecked(true);
        cbMakeDir.SetBounds(170, 8, 100, 17);
        cbMakeDir.SetCaption("フォルダ作成");
        cbMakeDir.SetChecked(true);
        cbMakeDir.SetEnabled(false);
        medPasswd.SetBounds(170, 30, 100, 20);
        medPasswd.SetPasswordChar('*');
        medPasswd.SetText("pw");
        DirLB.SetBounds(8, 80, 150, 100);
        DrvCB.SetBounds(170, 80, 100, 18);
        DrvCB.SetDirList(&DirLB);
        btnOK.SetBounds(170, 170, 75, 25);
        btnOK.SetDefault(true);
        btnOK.SetVisible(false);
        DoCreate();
    }
};

TEST(Form, WindowsAreMadeWhenFirstNeededWithThePropertiesSetBefore) {
    const qvtest::Scratch scratch{"planned"};
    ASSERT_TRUE(scratch.MakeDir("sub"));
    PlannedForm f;
    // No window exists after construction, not even the form's own.
    for (const TControl* c : std::initializer_list<const TControl*>{&f, &f.rbZip, &f.cbMakeDir, &f.DirLB, &f.DrvCB})
        EXPECT_FALSE(c->HandleAllocated());
    // SetDirectory fills the item list without making a window. The last item is the folder
    // created just above.
    f.DirLB.SetDirectory(scratch.path());
    EXPECT_EQ(f.DirLB.GetItemPath(f.DirLB.ItemCount() - 1), scratch / "sub");  // listed without a window
    EXPECT_EQ(f.ClientWidth(), 300);
    EXPECT_FALSE(f.DirLB.HandleAllocated());

    HWND check = f.cbMakeDir.Handle();  // one control's handle makes the whole form's windows
    EXPECT_TRUE(f.HandleAllocated() && f.rbZip.HandleAllocated() && f.DrvCB.HandleAllocated());
    EXPECT_EQ(GetParent(check), f.Handle());
    // Making the handles does not show the form.
    EXPECT_FALSE(IsWindowVisible(f.Handle()));
    EXPECT_EQ(f.ClientWidth(), 300);
    EXPECT_EQ(f.ClientHeight(), 200);
    // The checked and disabled states were stored before the window existed and are applied when
    // it is made.
    EXPECT_EQ(SendMessageA(check, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_FALSE(IsWindowEnabled(check));
    EXPECT_EQ(f.cbMakeDir.Caption(), "フォルダ作成");
    EXPECT_EQ(SendMessageA(f.rbZip.Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageA(f.rbLh5.Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(f.rbZip.Left(), 8);
    EXPECT_EQ(f.rbZip.Top(), 36);
    EXPECT_EQ(f.medPasswd.Text(), "pw");
    EXPECT_EQ(SendMessageA(f.medPasswd.Handle(), EM_GETPASSWORDCHAR, 0, 0), '*');
    // The list box window receives the same items the control held while it had no window.
    EXPECT_EQ(SendMessageA(f.DirLB.Handle(), LB_GETCOUNT, 0, 0), f.DirLB.ItemCount());
    EXPECT_EQ(f.DrvCB.Drive(), f.DirLB.Drive());
    EXPECT_GE(SendMessageA(f.DrvCB.Handle(), CB_GETCURSEL, 0, 0), 0);
    // SetVisible(false) keeps the button hidden, and SetDefault gives it the BS_DEFPUSHBUTTON
    // style.
    EXPECT_FALSE(IsWindowVisible(f.btnOK.Handle()));
    EXPECT_TRUE(GetWindowLongA(f.btnOK.Handle(), GWL_STYLE) & BS_DEFPUSHBUTTON);
    EXPECT_NE(f.ToolTip(), nullptr);
}

TEST(Form, ExceptionInCreationIsShownAndConstructionGoesOn) {
    // The title is set so the caption of the error box can be checked.
    Application.SetTitle("Quorvan");
    // The watcher must exist before the form so it answers the box DoCreate shows; otherwise that
    // box would wait for a click.
    formstest::BoxWatcher boxes;
    DialogForm f(true);
    // "create done" is missing because the throw ended OnCreate, yet the constructor still ran to
    // its end.
    EXPECT_EQ(f.steps, (std::vector<std::string>{"create", "constructed"}));
    const auto seen = boxes.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Quorvan");
    // The shown text is the exception message with a period appended.
    EXPECT_EQ(seen[0].text, "値 'PackFileExp' のデータ型が正しくありません.");
}

TEST(Form, CaptionClientSizeDialogBorderAndCentre) {
    DialogForm f;
    f.Show();
    EXPECT_EQ(f.Caption(), "出力先の詳細設定");
    EXPECT_EQ(f.ClientWidth(), 359);
    EXPECT_EQ(f.ClientHeight(), 101);
    const LONG style = GetWindowLongA(f.Handle(), GWL_STYLE);
    // Dialog border: a system menu, but neither a sizing frame nor a maximize box.
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    // poScreenCenter gives Left = (screen width − outer width) / 2. For example, a 1920-wide
    // screen and a 375-wide form give 772; the tolerance of 1 covers rounding.
    EXPECT_NEAR(f.Left(), (GetSystemMetrics(SM_CXSCREEN) - f.Width()) / 2, 1);
    EXPECT_NEAR(f.Top(), (GetSystemMetrics(SM_CYSCREEN) - f.Height()) / 2, 1);
    EXPECT_EQ(f.WindowState(), TWindowState::wsNormal);
}

TEST(Form, ExplicitPositionStayOnTopAndOwner) {
    DialogForm f;
    // poDesigned keeps the hand-set Left and Top instead of centring the form.
    f.SetPosition(TPosition::poDesigned);
    f.SetLeft(16);
    f.SetTop(16);
    f.SetFormStyle(TFormStyle::fsStayOnTop);
    f.Show();
    EXPECT_EQ(f.Left(), 16);
    EXPECT_EQ(f.Top(), 16);
    // fsStayOnTop shows up as WS_EX_TOPMOST in the extended style.
    EXPECT_TRUE(GetWindowLongA(f.Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST);
    // The application window owns every form, so it alone carries the taskbar text.
    EXPECT_EQ(GetWindow(f.Handle(), GW_OWNER), Application.Handle());
}

TEST(Form, FontIsJapaneseWithTheRequestedCharacterHeight) {
    DialogForm f;
    f.SetFont("ＭＳ Ｐゴシック", 12);
    LOGFONTA lf{};
    GetObjectA(f.Font(), sizeof lf, &lf);
    // A size of 12 becomes lfHeight −12; the negative value asks GDI for that character height
    // rather than that cell height.
    EXPECT_EQ(lf.lfHeight, -12);
    EXPECT_EQ(lf.lfCharSet, SHIFTJIS_CHARSET);
    EXPECT_EQ(std::string(lf.lfFaceName), "ＭＳ Ｐゴシック");
    // Every control got the form's font.
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(f.Label3.Handle(), WM_GETFONT, 0, 0)), f.Font());
}

TEST(Form, DispatchReceivesDroppedFiles) {
    DialogForm f;
    f.Show();
    // SendMessageA runs Dispatch before it returns, and Dispatch frees the handle with DragFinish.
    HGLOBAL drop = MakeDrop({"C:\\data\\a.lzh", "C:\\表\\ソフト.zip"});
    SendMessageA(f.Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
    EXPECT_EQ(f.dropped, (std::vector<std::string>{"C:\\data\\a.lzh", "C:\\表\\ソフト.zip"}));
    EXPECT_TRUE(GetWindowLongA(f.Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
}

// A form whose drop handler lets other drops in while it runs, as a library that runs the
// thread's messages during its call does: the drop of "1" brings the drops of "2" and "3".
class NestingDropForm : public TForm {
public:
    std::vector<std::string> steps;

protected:
    // Reads only the first file of each drop.
    void Dispatch(TMessage& m) override {
        if (m.Msg != WM_DROPFILES) {
            TForm::Dispatch(m);
            return;
        }
        auto drop = reinterpret_cast<HDROP>(m.WParam);
        char path[MAX_PATH] = {};
        DragQueryFileA(drop, 0, path, sizeof path);
        steps.push_back(std::string("begin ") + path);
        // While the drop of "1" is still being handled, two more drops are sent to the same
        // window.
        if (std::string(path) == "1") {
            for (const char* inner : {"2", "3"})
                SendMessageA(Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({inner})), 0);
        }
        steps.push_back(std::string("end ") + path);
        DragFinish(drop);
    }
};

// The expected order requires the form layer to hold drops that arrive during a drop and deliver
// them after it ends, in arrival order, instead of nesting them.
TEST(Form, ADropThatComesDuringADropIsHandledAfterIt) {
    NestingDropForm f;
    f.Show();
    SendMessageA(f.Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop({"1"})), 0);
    EXPECT_EQ(f.steps, (std::vector<std::string>{"begin 1", "end 1", "begin 2", "end 2", "begin 3", "end 3"}));
}

// Width of a text in the form's font.
int TextWidth(const TForm& f, const std::string& text) {
    // Selects the form's font into the window's DC to measure the text, then puts the old object
    // back before releasing the DC.
    HDC dc = GetDC(f.Handle());
    HGDIOBJ old = SelectObject(dc, f.Font());
    SIZE size{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(f.Handle(), dc);
    return size.cx;
}

TEST(Form, LabelsSizeThemselvesToTheirText) {
    DialogForm f;
    EXPECT_GE(f.Label1.Width(), 36);  // four full-width characters of a 12-pixel font
    EXPECT_EQ(f.Label1.Width(), TextWidth(f, "出力先："));
    EXPECT_EQ(f.Label1.Left(), 8);
    EXPECT_EQ(f.Label1.Top(), 12);
    // Label3 has sized itself to its long caption, so a shorter caption must make it narrower.
    const int wide = f.Label3.Width();
    f.Label3.SetCaption("UNLHA32.DLL");
    EXPECT_LT(f.Label3.Width(), wide);
    // With AutoSize off, the size given to SetBounds is kept exactly: 92 by 12.
    f.Label3.SetAutoSize(false);
    f.Label3.SetBounds(8, 16, 92, 12);
    EXPECT_EQ(f.Label3.Width(), 92);
    EXPECT_EQ(f.Label3.Height(), 12);
}

TEST(Form, ControlsPaintWithTheirTextAndBackgroundColours) {
    DialogForm f;
    f.Label3.SetFontColor(clGray);
    TEdit ed{&f};
    ed.SetColor(clMenu);
    HDC dc = GetDC(f.Handle());
    // The parent asks for the colours of its children.
    SendMessageA(f.GroupBox1.Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(f.Label3.Handle()));
    EXPECT_EQ(GetTextColor(dc), RGB(128, 128, 128));
    // The edit gets no font colour, so its text stays the system window-text colour. Its clMenu
    // background maps to COLOR_MENU.
    SendMessageA(f.Handle(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(ed.Handle()));
    EXPECT_EQ(GetBkColor(dc), GetSysColor(COLOR_MENU));
    EXPECT_EQ(GetTextColor(dc), GetSysColor(COLOR_WINDOWTEXT));
    ReleaseDC(f.Handle(), dc);
}

TEST(Form, TabOrderIsTheWindowOrder) {
    DialogForm f;
    // Label1 comes first with order 0. Moving the button to 0 pushes Label1 to 1 and makes the
    // button the first child window.
    EXPECT_EQ(f.btnUserDestDir1.TabOrder(), 1);
    f.btnUserDestDir1.SetTabOrder(0);
    EXPECT_EQ(f.btnUserDestDir1.TabOrder(), 0);
    EXPECT_EQ(f.Label1.TabOrder(), 1);
    EXPECT_EQ(GetWindow(f.Handle(), GW_CHILD), f.btnUserDestDir1.Handle());
}

// Looks up the tool the form registered for a control, keyed by the form's window and the
// control's window as uId. Returns "(none)" when no such tool exists.
std::string ToolText(HWND tip, HWND form, HWND control) {
    char text[512] = {};
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = form;
    ti.uId = reinterpret_cast<UINT_PTR>(control);
    ti.lpszText = text;
    if (!SendMessageA(tip, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&ti))) return "(none)";
    SendMessageA(tip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&ti));
    return text;
}

TEST(Hints, LabelsAndDisabledControlsHaveTheirHints) {
    DialogForm f;
    EXPECT_EQ(ToolText(f.ToolTip(), f.Handle(), f.Label1.Handle()), "ラベルの説明");
    EXPECT_FALSE(f.btnUserDestDir1.Enabled());
    // A disabled button still keeps its hint.
    EXPECT_EQ(ToolText(f.ToolTip(), f.Handle(), f.btnUserDestDir1.Handle()), "出力先を「ユーザーフォルダ１」に設定");
    // With no hint text, no tool is registered for Label3.
    EXPECT_EQ(ToolText(f.ToolTip(), f.Handle(), f.Label3.Handle()), "(none)");
    f.Label3.SetHint(".lzh(.lzs)形式の解凍/圧縮に使います。");
    EXPECT_EQ(ToolText(f.ToolTip(), f.Handle(), f.Label3.Handle()), ".lzh(.lzs)形式の解凍/圧縮に使います。");
    // SetShowHint(false) removes the tool even though the text is still set and the form shows
    // hints for all controls.
    f.Label3.SetShowHint(false);
    EXPECT_EQ(ToolText(f.ToolTip(), f.Handle(), f.Label3.Handle()), "(none)");
}

TEST(Hints, HoveringADisabledButtonShowsItsHint) {
    DialogForm f;
    f.Show();
    // The mouse moves over the disabled button: the form gets the move and passes it on.
    POINT inButton{5, 5};
    MapWindowPoints(f.btnUserDestDir1.Handle(), f.Handle(), &inButton, 1);
    // The cursor is first moved away, then onto the button's point, so the real cursor position
    // matches the move message sent below.
    SetCursorPos(0, 0);
    POINT screen = inButton;
    ClientToScreen(f.Handle(), &screen);
    SetCursorPos(screen.x, screen.y);
    SendMessageA(f.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(inButton.x, inButton.y));
    // The tip appears after the tool tip's own delay.
    char text[512] = {};
    TOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    ti.lpszText = text;
    bool shown = false;
    // Polls up to 300 times with 10 ms sleeps, about 3 s, until the tip reports a current tool.
    for (int i = 0; i < 300 && !shown; ++i) {
        Pump();
        shown = SendMessageA(f.ToolTip(), TTM_GETCURRENTTOOLA, 0, reinterpret_cast<LPARAM>(&ti)) != 0;
        if (!shown) Sleep(10);
    }
    ASSERT_TRUE(shown);
    EXPECT_EQ(reinterpret_cast<HWND>(ti.uId), f.btnUserDestDir1.Handle());
    EXPECT_TRUE(IsWindowVisible(f.ToolTip()));
}

TEST(Application, TitleIsTheOwnerWindowTextAndTheHelpFileIsKept) {
    EXPECT_EQ(Application.HelpFile(), "");
    Application.SetHelpFile("C:\\QUORVAN.HLP");
    EXPECT_EQ(Application.HelpFile(), "C:\\QUORVAN.HLP");
    // An empty name is accepted and reads back empty again.
    Application.SetHelpFile("");
    EXPECT_EQ(Application.HelpFile(), "");
    Application.SetTitle("Quorvan ->C:\\TEMP");
    EXPECT_EQ(Application.Title(), "Quorvan ->C:\\TEMP");
    char text[256] = {};
    GetWindowTextA(Application.Handle(), text, sizeof text);
    EXPECT_STREQ(text, "Quorvan ->C:\\TEMP");
    // A long title is read back whole.
    const std::string longTitle = "Quorvan ->C:\\" + std::string(600, 'x') + "\\表";
    // The title is over 600 characters, well past the 256-byte buffer above, so Title() must not
    // be capped at that size.
    Application.SetTitle(longTitle);
    EXPECT_EQ(Application.Title(), longTitle);
}

TEST(Application, MessageBoxesCarryTheTitleAndTheExceptionTextAPeriod) {
    Application.SetTitle("QuorvanBrisk");
    formstest::BoxWatcher boxes;
    ShowMessage("圧縮をキャンセルしました。");
    // "Invalid value" gains a period; the Japanese text already ends in "。", so it gets none.
    Application.ShowException(Exception("Invalid value"));
    Application.ShowException(Exception("書き込めませんでした。"));
    // MessageBox uses its own caption instead of the title. The watcher presses the first button,
    // OK, so the result is IDOK.
    EXPECT_EQ(Application.MessageBox("本文", "題", MB_OK | MB_ICONINFORMATION), IDOK);
    const auto seen = boxes.Seen();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].caption, "QuorvanBrisk");
    EXPECT_EQ(seen[0].text, "圧縮をキャンセルしました。");
    EXPECT_EQ(seen[1].text, "Invalid value.");
    EXPECT_EQ(seen[2].text, "書き込めませんでした。");
    EXPECT_EQ(seen[3].caption, "題");
    EXPECT_EQ(seen[3].text, "本文");
}

TEST(Application, ExceptionFromAUserEventIsShownNotPropagated) {
    formstest::BoxWatcher boxes;
    DialogForm f;
    f.Show();
    TButton b{&f};
    b.SetBounds(8, 60, 60, 20);
    b.OnClick = [](TObject*) { throw ERegistryException("値 'x' を書き込めませんでした"); };
    // BM_CLICK runs OnClick, which throws. The form layer must catch the exception and show it in
    // a box rather than let it escape SendMessageA.
    SendMessageA(b.Handle(), BM_CLICK, 0, 0);
    Pump();
    const auto seen = boxes.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "値 'x' を書き込めませんでした.");
}

}  // namespace
