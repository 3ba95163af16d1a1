// Entry of Drosvel.exe: arguments are extracted (or packed) and the program ends; without
// arguments the properties dialog runs.
#include <windows.h>
#include <cstdio>
#include <cstdlib>

#include "dialogs.h"
#include "inputs.h"
#include "paths.h"
#include "settings.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    char folder[DROSVEL_PATH_SIZE];
    GetProgramFolder(folder, sizeof folder);
    SetCurrentDirectoryA(folder);
    HardenLibrarySearch();
    LoadSettings();
    if (__argc > 1)
        ProcessInputs(nullptr, nullptr, nullptr);
    else
        ShowPropertiesDialog(instance);
    return 0;
}
