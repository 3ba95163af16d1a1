// Entry of Drosvel.exe: arguments are extracted (or packed) and the program ends; without
// arguments the properties dialog runs.
#include <windows.h>
#include <cstdlib>

#include "dialogs.h"
#include "inputs.h"
#include "paths.h"
#include "settings.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    EnterProgramFolder();
    LoadSettings();
    if (__argc > 1)
        ProcessInputs(nullptr, nullptr, nullptr);
    else
        ShowPropertiesDialog(instance);
    return 0;
}
