// Loading libraries by bare name from the host program's folder and the system folders only.
#pragma once
#include <windows.h>

// Makes the system folder the current folder and keeps the current folder out of the
// library search order for the life of the object; the host's current folder comes back
// when it ends, the hardened search order stays.
class SystemFolderScope {
public:
    SystemFolderScope();
    ~SystemFolderScope();
    SystemFolderScope(const SystemFolderScope&) = delete;
    SystemFolderScope& operator=(const SystemFolderScope&) = delete;

private:
    char saved_[MAX_PATH + 1] = "";
};
