// Appends numbered entries to a Desktop log through the product's append function:
//   drosvel_log_driver.exe <log name> <writer tag> <count> <start event>
// It waits for the named event first, so that all writers of a test begin together.
// Entry i is "<tag> <i> " followed by i % 97 filler characters; every odd entry begins
// with CR LF, as the log's recognition lines do.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "log.h"

int main(int argc, char** argv)
{
    if (argc != 5) return 2;
    const std::string tag = argv[2];
    const int count = std::atoi(argv[3]);
    HANDLE start = OpenEventA(SYNCHRONIZE, FALSE, argv[4]);
    if (start == nullptr) return 3;
    WaitForSingleObject(start, 60000);
    CloseHandle(start);
    for (int i = 0; i < count; ++i) {
        std::string entry = (i % 2 ? "\r\n" : "") + tag + " " + std::to_string(i) + " ";
        entry.append(static_cast<size_t>(i % 97), static_cast<char>('a' + i % 26));
        AppendLog(argv[1], entry.c_str());
    }
    return 0;
}
