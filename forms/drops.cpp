#include "drops.h"

#include <shellapi.h>
#include "application.h"

namespace forms {

void TDropQueue::Deliver(HDROP drop, const THandler& handle) {
    waiting_.push_back(drop);
    if (handling_) return;   // the drop being handled is still running: this one comes after it
    handling_ = true;
    while (!waiting_.empty()) {
        const HDROP next = waiting_.front();
        waiting_.pop_front();
        if (Application.Terminated()) {
            DragFinish(next);
            continue;
        }
        try {
            handle(next);
        } catch (...) {
            Application.HandleException();
        }
    }
    handling_ = false;
}

}  // namespace forms
