// The first form is the main form: the message loop ends when it is closed. This program
// holds that one test, because the loop ends only once per process.
#include <gtest/gtest.h>
#include "forms.h"

using namespace forms;

namespace {

class MainForm : public TForm {
public:
    TButton btnCancel{this};
    MainForm() {
        SetClientSize(200, 100);
        btnCancel.SetBounds(100, 60, 80, 24);
        btnCancel.SetCaption("キャンセル");
        btnCancel.OnClick = [this](TObject*) { Close(); };
    }
};

class OtherForm : public TForm {};

TEST(MainForm, RunShowsTheMainFormAndClosingItEndsTheLoop) {
    MainForm main;
    OtherForm other;
    EXPECT_EQ(Application.MainForm(), &main);
    bool shownInLoop = false;
    main.OnShow = [&](TObject*) {
        shownInLoop = true;
        // Closing a form that is not the main one only hides it.
        other.Show();
        other.Close();
        PostMessageA(main.btnCancel.Handle(), BM_CLICK, 0, 0);
    };
    Application.Run();
    EXPECT_TRUE(shownInLoop);
    EXPECT_FALSE(other.Visible());
    EXPECT_TRUE(Application.Terminated());
    EXPECT_FALSE(main.Visible());
}

}  // namespace
