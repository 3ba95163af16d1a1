// A horizontal track bar. OnChange runs only when the user moves the slider; setting the
// position or the range from code runs nothing, and the position is kept inside the range.
#pragma once
#include "control.h"

namespace forms {

class TTrackBar : public TControl {
public:
    explicit TTrackBar(TControl* parent);
    int Min() const { return min_; }
    int Max() const { return max_; }
    int Position() const { return position_; }
    void SetMin(int value);
    void SetMax(int value);
    void SetPosition(int value);
    void SetFrequency(int value);        // one tick every value steps
    TNotifyEvent OnChange;

protected:
    void HandleCreated() override;
    void ScrollNotify(WORD code) override;

private:
    void ApplyRange();

    int min_ = 0, max_ = 10, position_ = 0, frequency_ = 1;
    bool applying_ = false;
};

}  // namespace forms
