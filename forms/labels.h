// Labels, panels and group boxes: the controls that show text and hold other controls.
// All of them report mouse presses (OnMouseDown) and show hints, also while disabled.
#pragma once
#include "control.h"

namespace forms {

// A label sizes itself to its text (AutoSize), keeping its left and top; without AutoSize
// it keeps its size and clips what does not fit on its one line.
class TLabel : public TControl {
public:
    explicit TLabel(TControl* parent);
    void SetAutoSize(bool autoSize);
    bool AutoSize() const { return autoSize_; }
    void SetCaption(const std::string& text) override;
    void SetBounds(int left, int top, int width, int height) override;
    bool CanFocus() const override { return false; }
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    HBRUSH CtlColor(HDC dc) override;

private:
    void AdjustSize();
    bool autoSize_ = true;
};

enum class TPanelBevel { bvNone, bvLowered, bvRaised };

// A raised panel with a centred caption; it may hold controls.
class TPanel : public TControl {
public:
    explicit TPanel(TControl* parent);
    void SetBevelOuter(TPanelBevel bevel);
    void SetCaption(const std::string& text) override;
    bool CanFocus() const override { return false; }
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint(HDC dc);
    TPanelBevel bevel_ = TPanelBevel::bvRaised;
};

// A framed group with a caption; its radio buttons form one group.
class TGroupBox : public TControl {
public:
    explicit TGroupBox(TControl* parent);
    bool CanFocus() const override { return false; }
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace forms
