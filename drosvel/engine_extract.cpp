// Extraction through a library row: the command line, the call, its log lines.
#include "engines.h"
#include "engine_procs.h"
#include "log.h"
#include "settings.h"

#include <cstdio>

namespace {

constexpr int kCurrentFolderSize = 2600;
constexpr int kCommandSize = 1024;

void LogLibraryResult(const char* archive, int result)
{
    switch (ClassifyEngineResult(result)) {
    case ENGINE_RESULT_SUCCESS:
        AppendLogF(DROSVEL_LOG_NAME, "%s : [OK] Drosvel succeeded in processing of this file.",
                   archive);
        break;
    case ENGINE_RESULT_PARTIAL:
        AppendLogF(DROSVEL_LOG_NAME,
                   "%s : [NG?] Drosvel failed in processing of this file. "
                   "(0x%04x files can't extracted)",
                   archive, static_cast<unsigned>(result));
        break;
    case ENGINE_RESULT_ERROR: {
        char name[ARCHIVER_ERROR_NAME_SIZE];
        GetArchiverErrorName(name, result);
        AppendLogF(DROSVEL_LOG_NAME,
                   "%s : [NG] Drosvel failed in processing of this file. (0x%04x:%s)", archive,
                   static_cast<unsigned>(result), name);
        break;
    }
    }
}

int JoinPieces(const char* archive, const char* destination)
{
    auto combine = GetEngineExport<EngineJackCombineProc>(ENGINE_JACK32,
                                                          EngineTable[ENGINE_JACK32].command);
    if (!combine) return ENGINE_NOT_RUN;
    const int result = combine(archive, destination);
    if (GetWriteLog()) {
        AppendLogF(DROSVEL_LOG_NAME, "%s : [%s API] JackCombine(\"%s\",\"%s\");", archive,
                   EngineTable[ENGINE_JACK32].library, archive, destination);
        if (result == 0) {
            LogLibraryResult(archive, result);
        } else {
            char name[ARCHIVER_ERROR_NAME_SIZE];
            GetArchiverErrorName(name, result);
            AppendLogF(DROSVEL_LOG_NAME,
                       "%s : [NG] Drosvel failed in processing of this file. (0x%x:%s)", archive,
                       static_cast<unsigned>(result), name);
        }
    }
    return result;
}

int RunCommand(HWND owner, const char* archive, const char* destination, int row)
{
    const EngineRow& entry = EngineTable[row];
    auto command = GetEngineExport<EngineCommandProc>(row, entry.command);
    if (!command) return ENGINE_NOT_RUN;

    const char* format = row == ENGINE_TAR32 ? "%s \"%s\" -o \"%s\"" : "%s \"%s\" \"%s\"";
    char commandLine[kCommandSize];
    const int length =
        std::snprintf(commandLine, sizeof commandLine, format, entry.commandPrefix, archive,
                      destination);
    // A cut command line would name another file or folder: run nothing.
    if (length < 0 || length >= kCommandSize) return ENGINE_NOT_RUN;

    // 7-ZIP32.DLL extracts into the current folder.
    if (row == ENGINE_7ZIP32) {
        CreateDirectoryA(destination, nullptr);
        if (!SetCurrentDirectoryA(destination)) return ENGINE_NOT_RUN;
    }

    const int result = command(owner, commandLine, nullptr, 0);
    if (GetWriteLog()) {
        AppendLogF(DROSVEL_LOG_NAME, "%s : [%s cmd] <%s>", archive, entry.library, commandLine);
        LogLibraryResult(archive, result);
    }
    return result;
}

}  // namespace

int RunEngineExtract(HWND owner, const char* archive, const char* destination, int row)
{
    if (!IsEngineRow(row)) return ENGINE_NOT_RUN;

    char currentFolder[kCurrentFolderSize];
    const DWORD folderLength = GetCurrentDirectoryA(sizeof currentFolder, currentFolder);
    const bool haveFolder = folderLength > 0 && folderLength < sizeof currentFolder;

    int result = ENGINE_NOT_RUN;
    if (LoadEngine(row)) {
        result = row == ENGINE_JACK32 ? JoinPieces(archive, destination)
                                      : RunCommand(owner, archive, destination, row);
    }

    if (haveFolder) SetCurrentDirectoryA(currentFolder);
    FreeEngine(row);
    return result;
}
