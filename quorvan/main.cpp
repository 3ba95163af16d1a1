// Entry of QUORVAN.EXE: with arguments the main form's creation processes them and ends the
// process; without, the settings dialog runs until it is closed.
#include <windows.h>
#include <memory>
#include "dll_search.h"
#include "folder_config.h"
#include "forms.h"
#include "main_form.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    // Started by the shell, the current folder is the archive's: libraries loaded and programs
    // started by bare name must come from the program's folder or the system's, never from there.
    HardenDllSearch();
    HardenProgramSearch();
    try {
        forms::Application.Initialize();
        forms::Application.SetTitle("Quorvan");
        forms::Application.SetHelpFile("");
        std::unique_ptr<TfrmQuorvanMain> mainForm(frmQuorvanMain = new TfrmQuorvanMain());
        std::unique_ptr<TfrmFolderConfig> folderConfig(frmFolderConfig = new TfrmFolderConfig());
        forms::Application.Run();
    } catch (const forms::Exception& e) {
        forms::Application.ShowException(e);
    }
    return 0;
}
