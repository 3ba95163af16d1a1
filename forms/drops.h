// Drops onto a form, handled one at a time. A library that shows its progress runs the
// thread's messages during its call, so a drop can arrive while the form is still handling an
// earlier one; it is kept and handled when that one has ended, in the order the drops came,
// each with its own drop handle. Drops still kept when the program ends (its main form was
// closed meanwhile) are released unhandled.
#pragma once
#include <windows.h>
#include <deque>
#include <functional>

namespace forms {

class TDropQueue {
public:
    using THandler = std::function<void(HDROP drop)>;

    // Hands `drop` to `handle` now, or keeps it until the drops before it are done. An
    // exception from one drop is shown, and the next one is handled all the same.
    void Deliver(HDROP drop, const THandler& handle);

private:
    std::deque<HDROP> waiting_;
    bool handling_ = false;
};

}  // namespace forms
