// Extraction through a library row: the command line, the call, its log lines.
#include "engines.h"
#include "ansi_text.h"
#include "engine_procs.h"
#include "log.h"
#include "settings.h"

#include <cstdio>
#include <cstring>

namespace {

// Buffers for folder paths hold up to 2599 characters; a command line holds up to 1023.
constexpr int kCurrentFolderSize = 2600;
constexpr int kCommandSize = 1024;

// Makes the folder and every missing folder above it; TRUE when it exists afterwards.
bool MakeFolderPath(const char* folder)
{
    char path[kCurrentFolderSize];
    // A longer folder fails instead of being cut.
    if (std::strlen(folder) >= sizeof path) return false;
    std::strcpy(path, folder);
    // Every real backslash ends a folder, except one right after the drive, the start or
    // another backslash.
    char previous = '\0';
    for (char* p = path; *p; p += CharLength(p)) {
        // Example "C:\a\b": the backslash after ':' is skipped, so "C:\a" is made and then the
        // whole path at the end. Checking CharLength keeps a trail byte equal to '\\' from
        // counting.
        const bool ends = *p == '\\' && CharLength(p) == 1 && previous != '\0' && previous != ':' &&
                          previous != '\\';
        previous = CharLength(p) == 1 ? *p : 'x';
        if (!ends) continue;
        *p = '\0';
        // Failures are ignored here (the folder may already exist); only the final attribute test
        // decides.
        CreateDirectoryA(path, nullptr);
        *p = '\\';
    }
    CreateDirectoryA(path, nullptr);
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void LogLibraryResult(const char* archive, int result)
{
    // Only the three classes are logged; any other class writes nothing.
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

int JoinPieces(const char* archive, const char* destination, const char* logPath)
{
    // JACK32's join function is looked up under its row's command export name.
    auto combine = GetEngineExport<EngineJackCombineProc>(ENGINE_JACK32,
                                                          EngineTable[ENGINE_JACK32].command);
    if (!combine) return ENGINE_NOT_RUN;
    const int result = combine(archive, destination);
    if (GetWriteLog()) {
        AppendLogF(DROSVEL_LOG_NAME, "%s : [%s API] JackCombine(\"%s\",\"%s\");", logPath,
                   EngineTable[ENGINE_JACK32].library, archive, destination);
        // Zero is logged as success; every other result is logged as NG in plain hex, without
        // classifying it.
        if (result == 0) {
            LogLibraryResult(logPath, result);
        } else {
            char name[ARCHIVER_ERROR_NAME_SIZE];
            GetArchiverErrorName(name, result);
            AppendLogF(DROSVEL_LOG_NAME,
                       "%s : [NG] Drosvel failed in processing of this file. (0x%x:%s)", logPath,
                       static_cast<unsigned>(result), name);
        }
    }
    return result;
}

// TRUE when `folder` is the current folder as GetCurrentDirectoryA names it. Setting the
// folder that is still current would only open it once more.
bool IsCurrentFolder(const char* folder)
{
    char current[kCurrentFolderSize];
    const DWORD length = GetCurrentDirectoryA(sizeof current, current);
    // A length at or above the buffer size means the name did not fit, and it counts as not
    // current.
    return length > 0 && length < sizeof current && std::strcmp(current, folder) == 0;
}

int RunCommand(HWND owner, const char* archive, const char* destination, int row,
               const char* logPath)
{
    const EngineRow& entry = EngineTable[row];
    auto command = GetEngineExport<EngineCommandProc>(row, entry.command);
    if (!command) return ENGINE_NOT_RUN;

    // TAR32 takes the destination after -o; the other libraries take it as a third quoted
    // argument.
    const char* format = row == ENGINE_TAR32 ? "%s \"%s\" -o \"%s\"" : "%s \"%s\" \"%s\"";
    char commandLine[kCommandSize];
    const int length =
        std::snprintf(commandLine, sizeof commandLine, format, entry.commandPrefix, archive,
                      destination);
    // A cut command line would name another file or folder: run nothing.
    if (length < 0 || length >= kCommandSize) return ENGINE_NOT_RUN;

    // 7-ZIP32.DLL extracts into the current folder, and makes no folder itself.
    if (row == ENGINE_7ZIP32 && (!MakeFolderPath(destination) || !SetCurrentDirectoryA(destination))) {
        if (GetWriteLog())
            AppendLogF(DROSVEL_LOG_NAME,
                       "%s : [NG] Drosvel failed in processing of this file. "
                       "(the folder \"%s\" cannot be made)",
                       logPath, destination);
        return ENGINE_NOT_RUN;
    }

    // Called with no output buffer (null, size 0).
    const int result = command(owner, commandLine, nullptr, 0);
    if (GetWriteLog()) {
        AppendLogF(DROSVEL_LOG_NAME, "%s : [%s cmd] <%s>", logPath, entry.library, commandLine);
        LogLibraryResult(logPath, result);
    }
    return result;
}

}  // namespace

int RunEngineExtract(HWND owner, const char* archive, const char* destination, int row,
                     const char* logPath)
{
    // An invalid row returns before anything is loaded or the current folder is read.
    if (!IsEngineRow(row)) return ENGINE_NOT_RUN;
    if (logPath == nullptr) logPath = archive;

    char currentFolder[kCurrentFolderSize];
    // The current folder is saved because the 7-ZIP32 path changes it.
    const DWORD folderLength = GetCurrentDirectoryA(sizeof currentFolder, currentFolder);
    const bool haveFolder = folderLength > 0 && folderLength < sizeof currentFolder;

    int result = ENGINE_NOT_RUN;
    {
        // The EngineCall object lives only around the load and the call, so it is gone before the
        // folder is restored and the library freed.
        const EngineCall call(row);
        if (LoadEngine(row)) {
            result = row == ENGINE_JACK32 ? JoinPieces(archive, destination, logPath)
                                          : RunCommand(owner, archive, destination, row, logPath);
        }
    }

    if (haveFolder && !IsCurrentFolder(currentFolder)) SetCurrentDirectoryA(currentFolder);
    // FreeEngine runs even when LoadEngine failed.
    FreeEngine(row);
    return result;
}
