// The library table, cached loading and freeing, version queries, the check and the
// libraries' own settings dialogs.
#include "engines.h"
#include "engine_procs.h"
#include "settings.h"

EngineRow EngineTable[ENGINE_COUNT + 1] = {
    {},
    {"UNLHA32.DLL", "Unlha", "UnlhaGetVersion", "UnlhaGetSubVersion", "UnlhaCheckArchive",
     "UnlhaConfigDialog", "UnlhaOpenArchive", "UnlhaCloseArchive", "UnlhaFindFirst",
     "UnlhaFindNext", "UnlhaGetFileName", 4, "x -jf0 -jsp1 -a1 ", nullptr, false},
    {"UNZIP32.DLL", "UnZip", "UnZipGetVersion", "UnZipGetSubVersion", "UnZipCheckArchive",
     "UnZipConfigDialog", "UnZipOpenArchive", "UnZipCloseArchive", "UnZipFindFirst",
     "UnZipFindNext", "UnZipGetFileName", 0, "-x -qedde -qUdee ", nullptr, false},
    {"7-ZIP32.DLL", "SevenZip", "SevenZipGetVersion", "SevenZipGetSubVersion",
     "SevenZipCheckArchive", "SevenZipConfigDialog", "SevenZipOpenArchive",
     "SevenZipCloseArchive", "SevenZipFindFirst", "SevenZipFindNext", "SevenZipGetFileName", 0,
     "x ", nullptr, false},
    {"CAB32.DLL", "Cab", "CabGetVersion", nullptr, "CabCheckArchive", "CabConfigDialog",
     "CabOpenArchive", "CabCloseArchive", "CabFindFirst", "CabFindNext", "CabGetFileName", 1,
     "-x ", nullptr, false},
    {"TAR32.DLL", "Tar", "TarGetVersion", nullptr, "TarCheckArchive", "TarConfigDialog",
     "TarOpenArchive", "TarCloseArchive", "TarFindFirst", "TarFindNext", "TarGetFileName", 0,
     "-x -f ", nullptr, false},
    {"BGA32.DLL", "Bga", "BgaGetVersion", nullptr, "BgaCheckArchive", "BgaConfigDialog",
     "BgaOpenArchive", "BgaCloseArchive", "BgaFindFirst", "BgaFindNext", "BgaGetFileName", 0,
     "x -a -r ", nullptr, false},
    {"YZ1.DLL", "Yz1", "Yz1GetVersion", nullptr, "Yz1CheckArchive", "Yz1ConfigDialog",
     "Yz1OpenArchive", "Yz1CloseArchive", "Yz1FindFirst", "Yz1FindNext", "Yz1GetFileName", 0,
     "x ", nullptr, false},
    {"UNRAR32.DLL", "Unrar", "UnrarGetVersion", nullptr, "UnrarCheckArchive",
     "UnrarConfigDialog", "UnrarOpenArchive", "UnrarCloseArchive", "UnrarFindFirst",
     "UnrarFindNext", "UnrarGetFileName", 2, "-x ", nullptr, false},
    {"XACRETT.DLL", "XacRett", "XacRettGetVersion", "XacRettGetSubVersion",
     "XacRettCheckArchive", nullptr, "XacRettOpenArchive", "XacRettCloseArchive",
     "XacRettFindFirst", "XacRettFindNext", "XacRettGetFileName", 0, "x ", nullptr, false},
    {"JACK32.DLL", "JackCombine", "JackGetVersion", nullptr, "JackCheckArchive",
     "JackConfigDialog", "JackOpenArchive", "JackCloseArchive", "JackFindFirst", "JackFindNext",
     nullptr, 0, nullptr, nullptr, false},
};

// Option buffer handed to every library's settings dialog; kept for the process.
static char g_engineOptions[1024];

bool IsEngineRow(int row)
{
    return row >= 1 && row <= ENGINE_COUNT;
}

// Loading is paid once per row: a loaded library stays cached until it is freed, and a
// library that could not be loaded is taken as absent until the dialog asks for a new try.
// Without that mark every check would search the whole library path again for each missing
// library, and an archive is recognised three times while it is processed.
BOOL LoadEngine(int row)
{
    if (!IsEngineRow(row) || GetNoArDll()) return FALSE;
    EngineRow& entry = EngineTable[row];
    if (entry.handle) return TRUE;
    if (entry.absent) return FALSE;
    entry.handle = LoadLibraryA(entry.library);
    entry.absent = entry.handle == nullptr;
    return !entry.absent;
}

void RetryAbsentEngines()
{
    for (int row = 1; row <= ENGINE_COUNT; ++row) EngineTable[row].absent = false;
}

static BOOL FreeHandle(EngineRow& entry)
{
    if (!FreeLibrary(entry.handle)) return FALSE;
    entry.handle = nullptr;
    return TRUE;
}

BOOL FreeEngine(int row)
{
    if (!IsEngineRow(row) || GetNoArDll()) return FALSE;
    EngineRow& entry = EngineTable[row];
    if (!entry.handle) return FALSE;
    if (entry.runningCalls > 0) {
        entry.freeWhenIdle = true;
        return TRUE;
    }
    return FreeHandle(entry);
}

EngineCall::EngineCall(int row) : row_(IsEngineRow(row) ? row : ENGINE_NONE)
{
    if (row_ != ENGINE_NONE) ++EngineTable[row_].runningCalls;
}

EngineCall::~EngineCall()
{
    if (row_ == ENGINE_NONE) return;
    EngineRow& entry = EngineTable[row_];
    if (--entry.runningCalls > 0 || !entry.freeWhenIdle) return;
    entry.freeWhenIdle = false;
    if (entry.handle) FreeHandle(entry);
}

// Low 16 bits of a version export; a missing export frees the row.
static int QueryVersion(int row, const char* exportName)
{
    const EngineCall call(row);
    if (!LoadEngine(row)) return 0;
    auto query = GetEngineExport<EngineGetVersionProc>(row, exportName);
    if (!query) {
        FreeEngine(row);
        return 0;
    }
    return static_cast<int>(query() & 0xFFFF);
}

int GetEngineVersion(int row)
{
    return IsEngineRow(row) ? QueryVersion(row, EngineTable[row].getVersion) : 0;
}

int GetEngineSubVersion(int row)
{
    return IsEngineRow(row) ? QueryVersion(row, EngineTable[row].getSubVersion) : 0;
}

BOOL EngineCheckArchive(const char* path, int row)
{
    if (!IsEngineRow(row)) return FALSE;
    const EngineCall call(row);
    auto check = GetEngineExport<EngineCheckArchiveProc>(row, EngineTable[row].checkArchive);
    if (!check) return FALSE;
    return (check(path, EngineTable[row].checkMode) & 0xFF) != 0;
}

BOOL ShowEngineConfig(HWND owner, int row)
{
    if (!IsEngineRow(row)) return FALSE;
    const EngineCall call(row);
    auto config = GetEngineExport<EngineConfigDialogProc>(row, EngineTable[row].configDialog);
    if (!config) return FALSE;
    config(owner, g_engineOptions, 1);
    return TRUE;
}
