// Test program for a run log shared by several processes: runlog_driver <event> <tag> <count>
// [<started>] waits until the named event is set (so that all copies start their logs at
// once), sets the named event <started> when given, builds a logging context (its log lies
// beside this program) and writes <count> failure lines through the bindings' own line
// helper, each naming <tag> and its number.
#include <windows.h>
#include <cstdlib>
#include <string>
#include "job.h"
#include "log_line.h"

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5)
        return 2;
    HANDLE go = OpenEventA(SYNCHRONIZE, FALSE, argv[1]);
    if (!go || WaitForSingleObject(go, 60000) != WAIT_OBJECT_0)
        return 3;
    CloseHandle(go);
    if (argc == 5) {
        HANDLE started = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[4]);
        if (!started || !SetEvent(started))
            return 5;
        CloseHandle(started);
    }
    BindingContext context(true);
    if (!context.State.ErrorLog.Enabled())
        return 4;
    const int count = std::atoi(argv[3]);
    for (int i = 0; i < count; ++i)
        LogError(context, "読み込みエラー　　　: ",
                 "C:\\表\\shared log\\" + std::string(argv[2]) + "\\" + std::to_string(i) + ".lzh");
    return 0;
}
