// Test program for the end-of-run question: a logging context with one failure line asks
// the way QUORVAN.EXE does at the end of a command-line run. The text editor is the
// notepad.exe lying beside this program; every pause before the question is noted in
// pause.txt beside it ("<milliseconds>\r\n" per pause).
#include <windows.h>
#include <string>
#include "job.h"
#include "path_names.h"

namespace {

std::string ProgramDir()
{
    char self[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    return DirOf(self);
}

void NotePause(DWORD milliseconds)
{
    const std::string line = std::to_string(milliseconds) + "\r\n";
    HANDLE file = CreateFileA((ProgramDir() + "\\pause.txt").c_str(), FILE_APPEND_DATA,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
        CloseHandle(file);
    }
    Sleep(milliseconds);
}

const ErrFileClock NotingClock{[](SYSTEMTIME* t) { GetLocalTime(t); }, NotePause};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    BindingContext context(true);
    context.State.ErrorLog = ErrFile(context.Options, NotingClock);
    context.Options.TextEditorProg = ProgramDir() + "\\notepad.exe";
    context.State.ErrorLog.WriteError("未知の形式　　　　　: C:\\data\\表.xyz");
    context.State.ErrorLog.AskShow(__argc - 1);
    return 0;
}
