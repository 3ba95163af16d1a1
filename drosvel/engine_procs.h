// Signatures of the archiver-library exports Drosvel calls, and the lookup of a row's export.
#pragma once
#include <windows.h>
#include "engines.h"
#include "module_proc.h"

typedef DWORD(WINAPI* EngineGetVersionProc)(void);
typedef BOOL(WINAPI* EngineCheckArchiveProc)(const char* path, int mode);
typedef BOOL(WINAPI* EngineConfigDialogProc)(HWND owner, char* options, int mode);
typedef HANDLE(WINAPI* EngineOpenArchiveProc)(HWND owner, const char* path, DWORD mode);
typedef int(WINAPI* EngineCloseArchiveProc)(HANDLE archive);
typedef int(WINAPI* EngineFindFirstProc)(HANDLE archive, const char* wildcard, void* entry);
typedef int(WINAPI* EngineFindNextProc)(HANDLE archive, void* entry);
typedef int(WINAPI* EngineGetFileNameProc)(HANDLE archive, char* buffer, int size);
typedef int(WINAPI* EngineCommandProc)(HWND owner, const char* commandLine, char* output,
                                       DWORD outputSize);
typedef int(WINAPI* EngineJackCombineProc)(const char* firstPiece, const char* destination);

// TRUE for the rows 1 to ENGINE_COUNT.
bool IsEngineRow(int row);

// A call into the row's library, from before its exports are looked up until the last of
// them has returned: the library cannot be freed under it, also not by a call made from
// inside it while it runs the thread's messages (a free asked for meanwhile waits for it).
class EngineCall {
public:
    explicit EngineCall(int row);
    ~EngineCall();
    EngineCall(const EngineCall&) = delete;
    EngineCall& operator=(const EngineCall&) = delete;

private:
    int row_;
};

// The export `name` of the row's library (loading it first) as a Proc; nullptr when the
// row, the library or the export is missing.
template <typename Proc>
Proc GetEngineExport(int row, const char* name)
{
    if (!name || !LoadEngine(row)) return nullptr;
    return LookupProc<Proc>(EngineTable[row].handle, name);
}
