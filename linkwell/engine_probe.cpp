#include "engine_probe.h"

#include <windows.h>

#include <cstdio>

#include "paths.h"

namespace {

// The machine field of a loaded image's file header. A library loaded as a data file is the
// file mapped as it lies, under a handle with its low bits set; its headers sit at the same
// places, and the loader has checked that they are there.
WORD ImageMachine(HMODULE module)
{
    auto base = reinterpret_cast<const BYTE*>(reinterpret_cast<ULONG_PTR>(module) & ~static_cast<ULONG_PTR>(3));
    auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    auto nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    return nt->FileHeader.Machine;
}

// A library of another machine (a 32-bit one beside a 64-bit host) cannot be loaded for use.
bool ProbeIn(const char* folder, const char* name)
{
    char path[MAX_PATH];
    int length = std::snprintf(path, sizeof path, "%s%s", folder, name);
    if (length < 0 || length >= static_cast<int>(sizeof path)) return false;
    HMODULE module = LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (module == nullptr) return false;
    const bool fits = ImageMachine(module) == ImageMachine(GetModuleHandleA(nullptr));
    FreeLibrary(module);
    return fits;
}

bool ProbeType(int type)
{
    switch (type) {
    case 1: return ProbeLibraryFile("UNLHA32.DLL");
    case 2: return ProbeLibraryFile("UNZIP32.DLL") || ProbeLibraryFile("7-ZIP32.DLL");
    case 3: return ProbeLibraryFile("7-ZIP32.DLL");
    case 4: return ProbeLibraryFile("CAB32.DLL");
    case 5: return ProbeLibraryFile("TAR32.DLL");
    case 6: return ProbeLibraryFile("BGA32.DLL");
    case 7: return ProbeLibraryFile("YZ1.DLL");
    case 8: return ProbeLibraryFile("JACK32.DLL");
    case 11:
    case 12:
    case 13:
    case 14: return ProbeLibraryFile("PELLWORT.KVX");
    case 15: return ProbeLibraryFile("XACRETT.KVX") && ProbeLibraryFile("PELLWORT.KVX");
    case 16: return true;
    default: return false;
    }
}

bool IsKnownType(int type) { return (type >= 1 && type <= 8) || (type >= 11 && type <= 16); }

}  // namespace

bool ProbeLibraryFile(const char* name)
{
    char folder[DROSVEL_PATH_SIZE];
    if (GetModuleFolder(nullptr, folder, sizeof folder) && ProbeIn(folder, name)) return true;
    char system[MAX_PATH];
    UINT length = GetSystemDirectoryA(system, sizeof system);
    if (length == 0 || length + 1 >= sizeof system) return false;
    EnsureTrailingBackslash(system);
    return ProbeIn(system, name);
}

bool IsEngineAvailable(int type)
{
    if (!IsKnownType(type)) return false;
    HardenLibrarySearch();
    if (ProbeType(type)) return true;
    // XacRett opens every type but 7-Zip and the rare ones.
    return type != 3 && type != 15 && ProbeLibraryFile("XacRett.kvx");
}
