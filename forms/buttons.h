// Push buttons, check boxes, radio buttons and speed buttons, with the class library's rules:
// - a button's ModalResult is given to its form before OnClick runs;
// - setting Checked from code runs OnClick whenever the mark changes (disabled boxes too);
//   a radio button runs it when it becomes checked, after its siblings have been turned off;
// - the radio buttons of one parent form a group: an arrow key on one of them moves the focus
//   to the next enabled one of the group, round from the last to the first, and checks it as
//   a click does; Alt and its accelerator give a radio button the focus and check it; only
//   the checked one is a tab stop;
// - setting a speed button Down from code runs nothing; pressing one of a group releases the
//   others, and clicking the pressed one of an AllowAllUp group releases it before OnClick.
//   A speed button also takes a BN_CLICKED command as a press and answers BM_GETCHECK with
//   its down state, as a check box answers with its mark.
#pragma once
#include "form.h"

namespace forms {

class TButton : public TControl {
public:
    explicit TButton(TControl* parent);
    void SetDefault(bool isDefault);
    bool Default() const;
    void SetCancel(bool isCancel);
    bool Cancel() const;
    void SetModalResult(TModalResult result) { modalResult_ = result; }
    TModalResult ModalResult() const { return modalResult_; }
    void Click() override;

protected:
    void HandleCreated() override;
    void CommandNotify(WORD code) override;

private:
    TModalResult modalResult_ = mrNone;
};

class TCheckBox : public TControl {
public:
    explicit TCheckBox(TControl* parent);
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    void Click() override;               // toggles the mark

protected:
    void HandleCreated() override;
    void CommandNotify(WORD code) override;

private:
    bool checked_ = false;
};

class TRadioButton : public TControl {
public:
    explicit TRadioButton(TControl* parent);
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    void Click() override;               // checks the button
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    void HandleCreated() override;
    void CommandNotify(WORD code) override;

private:
    // The next enabled, visible radio button of the group in tab order (backwards when not
    // `forward`), or null when there is no other.
    TRadioButton* NextInGroup(bool forward) const;

    bool checked_ = false;
};

class TSpeedButton : public TControl {
public:
    explicit TSpeedButton(TControl* parent);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int index) { groupIndex_ = index; }
    bool AllowAllUp() const { return allowAllUp_; }
    // Shared by the whole group, as the class library keeps it.
    void SetAllowAllUp(bool allow);
    bool Down() const { return down_; }
    void SetDown(bool down);             // no OnClick
    void Click() override;               // the user's press: group rules, then OnClick
    bool CanFocus() const override { return false; }
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    void CommandNotify(WORD code) override;

private:
    void Paint(HDC dc);
    std::vector<TSpeedButton*> GroupMates() const;

    int groupIndex_ = 0;
    bool allowAllUp_ = false;
    bool down_ = false;
    bool pressing_ = false;              // left button held inside
};

}  // namespace forms
