// One-line edits. Setting Text from code runs OnChange when the text changes, as typing does.
#pragma once
#include "control.h"

namespace forms {

class TEdit : public TControl {
public:
    explicit TEdit(TControl* parent);
    std::string Text() const { return Caption(); }
    void SetText(const std::string& text);
    void SetCaption(const std::string& text) override { SetText(text); }
    void SetReadOnly(bool readOnly);
    bool ReadOnly() const;
    void SetMaxLength(int length);
    TNotifyEvent OnChange;

protected:
    void HandleCreated() override;
    void CommandNotify(WORD code) override;
    void SetPasswordChar(char c);        // 0 shows the text itself

private:
    bool settingText_ = false;
    int maxLength_ = 0;
    char passwordChar_ = 0;
};

// An edit with an input mask. Supported masks: none (any text), and digit masks of
// '0' (required digit) and '9' (optional digit) positions with the ";1; " suffix, such as
// "09999;1; ": input is limited to the mask's length and to digits and blanks.
class TMaskEdit : public TEdit {
public:
    explicit TMaskEdit(TControl* parent);
    void SetEditMask(const std::string& mask);
    const std::string& EditMask() const { return mask_; }
    using TEdit::SetPasswordChar;
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    std::string mask_;
    bool digitsOnly_ = false;
};

}  // namespace forms
