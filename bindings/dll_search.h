// Keeps the current folder out of the DLL search: programs call this first thing, so a
// library planted beside a double-clicked archive is never loaded. Where the system offers it,
// the search is limited to the program's folder, the system folder, the Windows folder and
// the Windows folder's System folder.
#pragma once
#include <windows.h>

void HardenDllSearch();

// Loads a library given by its bare file name from the first of the program's folder, the
// system folder, the Windows folder's System folder and the Windows folder that holds it (the
// standard search order without the current folder and the PATH), whatever order the system
// would search those folders in; a file of that name that is no library for the program's
// machine (one built for another, a folder) is passed over. The libraries it imports are
// taken from its own folder and then from those folders in the same order. What it reads of
// a file is used again at later loads while the file's size and last-write time stay as they
// were. Null when no folder holds it or the one found does not load.
HMODULE LoadInstalledLibrary(const char* file);

// Keeps the current folder out of the search for programs started by bare name (the folder
// program, the text editor, the help viewer): the program's own folder and the system
// folders are still searched, a program planted beside the archive is not.
void HardenProgramSearch();
