// A top-level form. The first form constructed is the application's main form; closing it
// ends the program. A derived form constructs its controls as members, sets their
// properties in its constructor and ends it with DoCreate(), which runs OnCreate (an
// exception from it is shown with the standard exception box and construction goes on).
// Override Dispatch to receive window messages such as WM_DROPFILES before the layer does;
// drops reach it one at a time, each after the one before has been handled (drops.h).
#pragma once
#include <optional>
#include "control.h"
#include "drops.h"

namespace forms {

enum class TPosition { poDesigned, poScreenCenter };
enum class TFormStyle { fsNormal, fsStayOnTop };
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
enum class TFormBorderStyle { bsSizeable, bsDialog };

// Modal results.
using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = IDOK;
constexpr TModalResult mrCancel = IDCANCEL;
constexpr TModalResult mrYes = IDYES;
constexpr TModalResult mrNo = IDNO;

// A window message as Dispatch sees it; Result is what the window procedure returns.
struct TMessage {
    UINT Msg;
    WPARAM WParam;
    LPARAM LParam;
    LRESULT Result;
};

class TButton;

class TForm : public TControl {
public:
    TForm();
    ~TForm() override;

    void SetClientSize(int width, int height);
    void SetBounds(int left, int top, int width, int height) override;
    int ClientWidth() const;
    int ClientHeight() const;

    void SetBorderStyle(TFormBorderStyle style);       // default bsDialog
    void SetBorderIcons(bool systemMenu, bool minimize, bool maximize);
    void SetPosition(TPosition position);              // applied when the form is first shown
    TPosition Position() const { return position_; }
    void SetFormStyle(TFormStyle style);
    TWindowState WindowState() const;

    // Font of the form and every control on it; the character set is SHIFTJIS_CHARSET.
    // height is the character height in pixels (cell height minus internal leading).
    void SetFont(const std::string& face, int height);
    HFONT Font() const;

    // Default hint setting of the controls on the form.
    void SetShowHintAll(bool show);
    bool ShowHintAll() const { return showHints_; }

    // Buttons that Enter and Esc click (also set through TButton::SetDefault/SetCancel).
    TButton* DefaultButton() const { return defaultButton_; }
    TButton* CancelButton() const { return cancelButton_; }
    void SetDefaultButton(TButton* button);
    void SetCancelButton(TButton* button);

    // The control that gets the focus when the form is shown or activated again; it
    // follows the focus while the form is active.
    void SetActiveControl(TControl* control);
    TControl* ActiveControl() const { return activeControl_; }

    void SetVisible(bool visible) override;
    // Runs the form modally: the other forms are disabled until ModalResult is set
    // (by a button's ModalResult, by code, or by Close, which sets mrCancel).
    TModalResult ShowModal();
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult result) { modalResult_ = result; }
    // Closes the form: ends the modal run, hides the form, or, for the main form, ends the program.
    void Close();
    void BringToFront();

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;

    // Keyboard rules of the form: Enter clicks the default button (or the focused button),
    // Esc the cancel button, Alt+letter the enabled visible control with that accelerator.
    // Returns true when the message was used.
    bool HandleKey(const MSG& msg);

    HWND ToolTip() const;

    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) final;

protected:
    // Ends the construction of a derived form: runs OnCreate.
    void DoCreate();
    void HandleCreated() override;
    RECT PlannedBounds() const override;
    // Message entry of the form; the inherited one does the layer's handling.
    virtual void Dispatch(TMessage& message);

private:
    friend class TControl;
    void ApplyStyle();
    RECT FrameFor(int width, int height) const;
    void ApplyTopMost();
    void ApplyFont(TControl& control);
    void ApplyFontToAll(TControl& control);
    TControl* FindAccelerator(TControl& within, char letter);
    void FocusActiveControl();
    void Forget(TControl* control);   // a control of the form is going away

    LOGFONTA logFont_{};
    mutable HFONT font_ = nullptr;
    HWND toolTip_ = nullptr;
    std::optional<SIZE> clientSize_;     // the size asked for, until the window has it
    TPosition position_ = TPosition::poDesigned;
    TFormBorderStyle borderStyle_ = TFormBorderStyle::bsDialog;
    bool systemMenu_ = true, minimize_ = false, maximize_ = false;
    bool stayOnTop_ = false;
    bool shownOnce_ = false;
    bool showHints_ = false;
    bool modal_ = false;
    TModalResult modalResult_ = mrNone;
    TButton* defaultButton_ = nullptr;
    TButton* cancelButton_ = nullptr;
    TControl* activeControl_ = nullptr;
    TDropQueue drops_;
};

}  // namespace forms
