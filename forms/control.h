// The base of every window of the layer: a control object owns one Win32 window, knows its
// parent control, and receives the notifications its parent window gets for it (commands,
// scrolls, colours, owner drawing), so each control class handles its own events.
// As in the class library, the window is made when it is first needed: a control keeps its
// properties itself until then, and the first Handle() of any control of a form (or showing
// the form) makes the windows of the whole form with those properties. A program that never
// shows a form (a command-line run) makes no window at all.
// Event handlers are plain std::function values named like the events (OnClick, OnChange,
// OnMouseDown); Bind() attaches a member function of a form.
#pragma once
#include <windows.h>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace forms {

class TObject {
public:
    virtual ~TObject() = default;
};

// Colours: an RGB value, or a system colour (clSystemColor | COLOR_xxx).
using TColor = DWORD;
constexpr TColor clSystemColor = 0x80000000u;
constexpr TColor clBtnFace = clSystemColor | COLOR_BTNFACE;
constexpr TColor clWindow = clSystemColor | COLOR_WINDOW;
constexpr TColor clMenu = clSystemColor | COLOR_MENU;
constexpr TColor clWindowText = clSystemColor | COLOR_WINDOWTEXT;
constexpr TColor clBtnText = clSystemColor | COLOR_BTNTEXT;
constexpr TColor clGrayText = clSystemColor | COLOR_GRAYTEXT;
constexpr TColor clGray = RGB(128, 128, 128);
constexpr TColor clBlack = RGB(0, 0, 0);
COLORREF ColorToRGB(TColor color);

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// The keys and buttons held at a mouse press; ssDouble marks the second press of a double click.
enum TShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64 };
struct TShiftState {
    unsigned bits = 0;
    bool Contains(TShiftFlag flag) const { return (bits & flag) != 0; }
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;

// Bind(this, &TfrmMain::btnOKClick) for OnClick and the like, and the same for mouse handlers.
template <class F>
TNotifyEvent Bind(F* form, void (F::*handler)(TObject*)) {
    return [form, handler](TObject* sender) { (form->*handler)(sender); };
}
template <class F>
TMouseEvent Bind(F* form, void (F::*handler)(TObject*, TMouseButton, TShiftState, int, int)) {
    return [form, handler](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        (form->*handler)(s, b, sh, x, y);
    };
}

class TForm;

class TControl : public TObject {
public:
    ~TControl() override;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    // The window, made (with the whole form's) on first use.
    HWND Handle() const;
    bool HandleAllocated() const { return hwnd_ != nullptr; }
    TControl* Parent() const { return parent_; }
    // The child controls, in tab order.
    const std::vector<TControl*>& Controls() const { return children_; }
    TForm* ParentForm() const;                        // the form this control lies on
    static TControl* FromHandle(HWND hwnd);           // nullptr for foreign windows

    // Place relative to the parent's client area; for a form, the outer window on the screen.
    virtual void SetBounds(int left, int top, int width, int height);
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int left);
    void SetTop(int top);

    virtual std::string Caption() const;
    virtual void SetCaption(const std::string& text);
    // The accelerator letter of the caption (the character after a single '&'), upper-cased; 0 if none.
    char Accelerator() const;

    bool Enabled() const;
    virtual void SetEnabled(bool enabled);
    bool Visible() const;
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }

    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint);
    // Whether the hint is shown; follows the form's setting until set here.
    bool ShowHint() const;
    void SetShowHint(bool show);

    TColor Color() const { return color_; }
    void SetColor(TColor color);
    TColor FontColor() const { return fontColor_; }
    void SetFontColor(TColor color);

    // Keyboard focus: TabStop controls take part in Tab order; TabOrder places the control
    // among its siblings (0 first).
    bool TabStop() const;
    void SetTabStop(bool stop);
    int TabOrder() const;
    void SetTabOrder(int order);
    void SetFocus();
    bool Focused() const;
    virtual bool CanFocus() const { return true; }

    TMouseEvent OnMouseDown;
    TNotifyEvent OnClick;

    // Runs the click behaviour of the control as if the user had clicked it.
    virtual void Click();

    // Window procedure of the control; derived classes handle what they need and pass the
    // rest on.
    virtual LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam);

protected:
    // Parent is the form or a container control; nullptr only for forms.
    explicit TControl(TControl* parent);
    // The window the control will have, of a system class; made at once when the parent's
    // window exists already.
    void SetWindowClass(const char* className, DWORD style, DWORD exStyle = 0);
    // The same with a class of the layer's own (arrow cursor), registered with the first
    // window of it.
    void SetOwnWindowClass(const char* className, UINT classStyle, DWORD style, DWORD exStyle = 0);
    LRESULT DefaultHandler(UINT msg, WPARAM wParam, LPARAM lParam);
    // Hands what a derived control keeps to its new window; runs once the window is made.
    virtual void HandleCreated() {}
    // The place the window is to be made at.
    virtual RECT PlannedBounds() const;
    // Repaints the window, if there is one.
    void Invalidate() const;
    // The style the window has, or will have.
    DWORD Style() const;
    void SetStyle(DWORD style);

    // Notifications the parent window received for this control.
    virtual void CommandNotify(WORD /*code*/) {}
    virtual void ScrollNotify(WORD /*code*/) {}
    virtual bool DrawItem(const DRAWITEMSTRUCT& /*item*/) { return false; }
    // Background brush and text colour for WM_CTLCOLORxxx; nullptr leaves the default.
    virtual HBRUSH CtlColor(HDC dc);
    HBRUSH BackgroundBrush();                         // of Color()
    // The font the control draws its own text in: its form's.
    HGDIOBJ DrawingFont() const;

    // Runs an event handler; an exception from it is shown by the application.
    void Fire(const TNotifyEvent& event);
    void FireMouseDown(TMouseButton button, WPARAM keys, bool dbl, LPARAM pos);

    // The children, in tab order.
    std::vector<TControl*> children_;
    HWND hwnd_ = nullptr;

private:
    friend class TForm;
    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    // Makes this control's window under its parent's, then its children's.
    void CreateWindowTree();
    void ReorderSiblings();
    RECT CurrentBounds() const;
    void MoveTo(int left, int top);
    void UpdateToolTip();
    void RelayToToolTip(UINT msg, WPARAM wParam, LPARAM lParam);

    TControl* parent_ = nullptr;
    WNDPROC original_ = nullptr;
    // What the window is made with.
    const char* className_ = nullptr;
    std::optional<UINT> ownClassStyle_;  // set for the layer's own classes
    DWORD style_ = 0, exStyle_ = 0;
    RECT bounds_{};                      // left, top, right, bottom in the parent (screen for forms)
    std::string caption_;
    bool enabled_ = true;
    bool visible_ = true;
    std::string hint_;
    std::optional<bool> showHint_;
    TColor color_ = clBtnFace;
    TColor fontColor_ = clWindowText;
    HBRUSH brush_ = nullptr;
    COLORREF brushColor_ = 0;
};

}  // namespace forms
