// Test program for the end-of-run question: a logging context with one failure line asks
// the way QUORVAN.EXE does at the end of a command-line run. The text editor is the
// notepad.exe lying beside this program.
#include <windows.h>
#include <string>
#include "job.h"
#include "path_names.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    BindingContext context(true);
    char self[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    context.Options.TextEditorProg = DirOf(self) + "\\notepad.exe";
    context.State.ErrorLog.WriteError("未知の形式　　　　　: C:\\data\\表.xyz");
    context.State.ErrorLog.AskShow();
    return 0;
}
