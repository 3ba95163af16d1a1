// Asks IsEngineAvailable for every type from the folder this program lies in (the host
// folder). Exit code: bit n set when type n is available; bit 0 when the current folder changed.
#include <windows.h>

#include <cstring>

#include "engine_probe.h"

int main()
{
    char before[MAX_PATH] = {};
    char after[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof before, before);
    unsigned mask = 0;
    for (int type = 1; type <= 16; ++type)
        if (IsEngineAvailable(type)) mask |= 1u << type;
    GetCurrentDirectoryA(sizeof after, after);
    if (std::strcmp(before, after) != 0) mask |= 1;
    return static_cast<int>(mask);
}
