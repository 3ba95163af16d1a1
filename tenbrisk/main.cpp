// TENBRISK.EXE, the compression companion: without paths the settings window is the main
// window and takes drops; with paths only the archive-name window exists and packs them.
#include <windows.h>
#include <memory>
#include "archive_name_window.h"
#include "dll_search.h"
#include "forms.h"
#include "settings_window.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // Started through Send To, the current folder is the items' folder: libraries and the
    // programs started by bare name come from the program's folder or the system's.
    HardenDllSearch();
    HardenProgramSearch();
    std::unique_ptr<TfrmTenbriskMain> settingsWindow;
    std::unique_ptr<TfrmArchFileName> nameWindow;
    try {
        forms::Application.Initialize();
        forms::Application.SetTitle("QuorvanBrisk");
        if (forms::ParamCount() == 0) {
            settingsWindow = std::make_unique<TfrmTenbriskMain>();
            frmTenbriskMain = settingsWindow.get();
        }
        nameWindow = std::make_unique<TfrmArchFileName>();
        frmArchFileName = nameWindow.get();
        forms::Application.Run();
    } catch (...) {
        forms::Application.HandleException();
    }
    frmArchFileName = nullptr;
    frmTenbriskMain = nullptr;
    return 0;
}
