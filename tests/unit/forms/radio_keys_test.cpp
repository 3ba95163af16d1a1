// Radio buttons driven by the keyboard: the arrow keys choose within the group (the radio
// buttons of one parent), an accelerator chooses and focuses, Tab lands on the checked one.
// Keys arrive at the focused control through the message loop, as the keyboard gives them.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "forms.h"
#include "gui_support.h"

using namespace forms;
using formstest::Pump;

namespace {

// A group laid out as a packing group is: caption panels in front of the rows (one holding
// another panel), a check box among the radios and a disabled radio near the end.
class RadioForm : public TForm {
public:
    TCheckBox cbBefore{this};
    TGroupBox gbPack{this};
    TPanel Panel3{&gbPack};
    TRadioButton rbLh5{&gbPack};
    TRadioButton rbLh6{&gbPack};
    TPanel Panel4{&gbPack};
    TPanel Panel6{&Panel4};
    TRadioButton rbTarTGZ{&gbPack};
    TCheckBox cbPasswd{&gbPack};
    TPanel Panel5{&gbPack};
    TRadioButton rbTenbrisk{&gbPack};
    TRadioButton rbBza{&gbPack};
    TGroupBox GroupBox1{this};
    TRadioButton rbButton1{&GroupBox1};
    TRadioButton rbButton2{&GroupBox1};
    TButton btnOk{this};
    TButton btnCancel{this};
    std::vector<std::string> log;

    RadioForm() {
        SetClientSize(360, 240);
        cbBefore.SetBounds(8, 8, 120, 17);
        cbBefore.SetCaption("before");
        gbPack.SetBounds(8, 30, 200, 130);
        Panel3.SetBounds(8, 16, 33, 17);
        Panel3.SetCaption(".lzh");
        rbLh5.SetBounds(48, 16, 49, 17);
        rbLh5.SetCaption("-lh5-");
        rbLh6.SetBounds(96, 16, 49, 17);
        rbLh6.SetCaption("-lh6-");
        Panel4.SetBounds(8, 40, 33, 17);
        Panel6.SetBounds(0, 0, 33, 17);
        Panel6.SetCaption(".tar");
        rbTarTGZ.SetBounds(48, 40, 73, 17);
        rbTarTGZ.SetCaption("tgz形式");
        cbPasswd.SetBounds(128, 40, 70, 17);
        cbPasswd.SetCaption("パスワード");
        Panel5.SetBounds(8, 64, 33, 17);
        Panel5.SetCaption("etc.");
        rbTenbrisk.SetBounds(48, 64, 140, 17);
        rbTenbrisk.SetCaption("拡張された圧縮設定");
        rbTenbrisk.SetEnabled(false);
        rbBza.SetBounds(48, 88, 73, 17);
        rbBza.SetCaption("bza形式");
        GroupBox1.SetBounds(8, 166, 345, 41);
        rbButton1.SetBounds(8, 16, 105, 17);
        rbButton1.SetCaption("ボタン[&1] に設定");
        rbButton2.SetBounds(120, 16, 105, 17);
        rbButton2.SetCaption("ボタン[&2] に設定");
        btnOk.SetBounds(200, 214, 75, 20);
        btnOk.SetCaption("OK");
        btnOk.SetDefault(true);
        btnCancel.SetBounds(280, 214, 75, 20);
        btnCancel.SetCaption("Cancel");
        btnCancel.SetCancel(true);
        rbLh5.SetChecked(true);
        for (TRadioButton* rb : Radios()) {
            rb->OnClick = [this, rb](TObject*) {
                // What a click handler sees: its own radio checked, the group's others off.
                std::string line = rb->Caption();
                for (TRadioButton* other : Radios())
                    if (other != rb && other->Parent() == rb->Parent() && other->Checked()) line += " +" + other->Caption();
                log.push_back(line);
            };
        }
        btnOk.OnClick = [this](TObject*) { log.push_back("OK"); };
        btnCancel.OnClick = [this](TObject*) { log.push_back("Cancel"); };
    }
    std::vector<TRadioButton*> Radios() {
        return {&rbLh5, &rbLh6, &rbTarTGZ, &rbTenbrisk, &rbBza, &rbButton1, &rbButton2};
    }
};

// A key press at the focused control, as the keyboard delivers it.
void PressKey(WPARAM vk) {
    HWND focus = GetFocus();
    PostMessageA(focus, WM_KEYDOWN, vk, 1);
    PostMessageA(focus, WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001u));
    Pump();
}

void PressAlt(char letter) {
    HWND focus = GetFocus();
    PostMessageA(focus, WM_SYSKEYDOWN, static_cast<WPARAM>(letter), 1 | (1 << 29));
    PostMessageA(focus, WM_SYSKEYUP, static_cast<WPARAM>(letter), static_cast<LPARAM>(0xE0000001u));
    Pump();
}

TEST(RadioKeys, AnArrowChecksTheNextEnabledRadioOfTheGroupAsAClickDoes) {
    struct Case {
        const char* from;
        WPARAM key;
        const char* to;
    } cases[] = {
        {"-lh5-", VK_RIGHT, "-lh6-"},
        {"-lh5-", VK_DOWN, "-lh6-"},
        {"-lh6-", VK_RIGHT, "tgz形式"},     // past a panel that holds a panel
        {"tgz形式", VK_DOWN, "bza形式"},    // past a check box, a panel and a disabled radio
        {"bza形式", VK_RIGHT, "-lh5-"},     // round to the first
        {"-lh5-", VK_LEFT, "bza形式"},
        {"-lh5-", VK_UP, "bza形式"},
        {"bza形式", VK_UP, "tgz形式"},
        {"tgz形式", VK_LEFT, "-lh6-"},
    };
    RadioForm f;
    f.Show();
    const auto byCaption = [&](const std::string& caption) {
        for (TRadioButton* rb : f.Radios())
            if (rb->Caption() == caption) return rb;
        return static_cast<TRadioButton*>(nullptr);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " key " + std::to_string(c.key));
        TRadioButton* from = byCaption(c.from);
        TRadioButton* to = byCaption(c.to);
        from->SetChecked(true);
        from->SetFocus();
        f.rbButton1.SetChecked(true);
        f.log.clear();
        PressKey(c.key);
        EXPECT_TRUE(to->Checked());
        EXPECT_EQ(SendMessageA(to->Handle(), BM_GETCHECK, 0, 0), BST_CHECKED);
        EXPECT_FALSE(from->Checked());
        EXPECT_TRUE(to->Focused());
        EXPECT_TRUE(to->TabStop());
        EXPECT_FALSE(from->TabStop());
        EXPECT_EQ(f.log, std::vector<std::string>{c.to});
        EXPECT_TRUE(f.rbButton1.Checked());   // the other group is left alone
        EXPECT_FALSE(f.cbPasswd.Checked());
    }
}

TEST(RadioKeys, AnArrowWithNoOtherEnabledRadioLeavesTheChoice) {
    RadioForm f;
    f.Show();
    for (TRadioButton* rb : {&f.rbLh6, &f.rbTarTGZ, &f.rbBza}) rb->SetEnabled(false);
    f.rbLh5.SetFocus();
    f.log.clear();
    PressKey(VK_RIGHT);
    PressKey(VK_UP);
    EXPECT_TRUE(f.rbLh5.Checked());
    EXPECT_TRUE(f.rbLh5.Focused());
    EXPECT_TRUE(f.log.empty());
}

TEST(RadioKeys, AnAcceleratorChecksAndFocusesSoEnterPressesTheDefaultButton) {
    RadioForm f;
    f.Show();
    f.btnOk.SetEnabled(false);
    f.rbButton2.OnClick = [&](TObject*) {
        f.log.push_back(f.rbButton2.Checked() ? "2 checked" : "2 not checked");
        f.btnOk.SetEnabled(true);
    };
    f.btnCancel.SetFocus();
    PressAlt('2');
    EXPECT_TRUE(f.rbButton2.Checked());
    EXPECT_TRUE(f.rbButton2.Focused());
    EXPECT_EQ(f.ActiveControl(), &f.rbButton2);
    PressKey(VK_RETURN);
    EXPECT_EQ(f.log, (std::vector<std::string>{"2 checked", "OK"}));
}

TEST(RadioKeys, AnAcceleratorOnTheCheckedRadioRunsNoClickHandler) {
    RadioForm f;
    f.Show();
    f.rbButton1.SetChecked(true);
    f.btnCancel.SetFocus();
    f.log.clear();
    PressAlt('1');
    EXPECT_TRUE(f.rbButton1.Checked());
    EXPECT_TRUE(f.rbButton1.Focused());
    EXPECT_TRUE(f.log.empty());
}

TEST(RadioKeys, TabLandsOnTheCheckedRadioOfEachGroup) {
    RadioForm f;
    f.Show();
    f.rbTarTGZ.SetChecked(true);
    f.rbButton2.SetChecked(true);
    f.cbBefore.SetFocus();
    const std::vector<TControl*> expected = {&f.rbTarTGZ, &f.cbPasswd, &f.rbButton2, &f.btnOk};
    for (TControl* next : expected) {
        PressKey(VK_TAB);
        EXPECT_EQ(TControl::FromHandle(GetFocus()), next);
    }
    // A group with nothing checked is passed over.
    f.rbButton2.SetChecked(false);
    f.cbBefore.SetFocus();
    PressKey(VK_TAB);
    PressKey(VK_TAB);
    PressKey(VK_TAB);
    EXPECT_EQ(TControl::FromHandle(GetFocus()), &f.btnOk);
}

}  // namespace
