// A program the system starts by name (folder program, text editor, help viewer, library
// updater): it journals its command line and current folder and exits at once.
//   standin.ini [<own file name>]  ExitCode=<n>   exit code (default 0)
#include <windows.h>

#include "record.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    record::Journal("run", {GetCommandLineA()});
    return record::IniInt("ExitCode", 0);
}
