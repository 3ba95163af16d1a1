// Vantrope.exe: hands its arguments to the packing plug-in named in Drosvel's INI file, or
// opens that plug-in's settings when it has none.
#include <windows.h>

#include <cstdlib>

#include "pack_inputs.h"
#include "paths.h"
#include "settings.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    EnterProgramFolder();
    LoadSettings();
    if (__argc > 1)
        ProcessPackInputs();
    else
        OpenPackPluginSettings();
    return 0;
}
