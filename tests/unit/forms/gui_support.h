// Helpers of the form layer's window tests: message pumping and a watcher that answers the
// message boxes the code under test shows (it records their caption and text).
#pragma once
#include <windows.h>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace formstest {

// Handles every waiting message through the application's loop rules.
void Pump();

struct SeenBox {
    std::string caption;
    std::string text;
};

// While alive, closes every message box of this process with its first button and keeps
// what it showed.
class BoxWatcher {
public:
    BoxWatcher();
    ~BoxWatcher();
    std::vector<SeenBox> Seen();

private:
    void Loop();
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<SeenBox> seen_;
    std::thread thread_;
};

}  // namespace formstest
