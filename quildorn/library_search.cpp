// Loading libraries by bare name from the host program's folder and the system folders only.
#include "library_search.h"

#include "paths.h"

SystemFolderScope::SystemFolderScope()
{
    DWORD length = GetCurrentDirectoryA(sizeof saved_, saved_);
    if (length == 0 || length >= sizeof saved_) saved_[0] = '\0';
    char system[MAX_PATH];
    UINT systemLength = GetSystemDirectoryA(system, sizeof system);
    if (systemLength == 0 || systemLength >= sizeof system) return;
    SetCurrentDirectoryA(system);
    HardenLibrarySearch();
}

SystemFolderScope::~SystemFolderScope()
{
    if (saved_[0] != '\0') SetCurrentDirectoryA(saved_);
}
