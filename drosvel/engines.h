// The archiver libraries Drosvel extracts with: the ten-row library table, cached loading,
// version queries, recognition of an archive, the extraction call and the single-top-folder
// test through the libraries' listing exports.
#pragma once
#include <windows.h>

// Rows of EngineTable; the row number is also the recognised kind of an archive.
enum : int {
    ENGINE_NONE = 0,
    ENGINE_UNLHA32 = 1,
    ENGINE_UNZIP32 = 2,
    ENGINE_7ZIP32 = 3,
    ENGINE_CAB32 = 4,
    ENGINE_TAR32 = 5,
    ENGINE_BGA32 = 6,
    ENGINE_YZ1 = 7,
    ENGINE_UNRAR32 = 8,
    ENGINE_XACRETT = 9,
    ENGINE_JACK32 = 10,
    ENGINE_COUNT = 10
};

// Longest export name a row holds (without the terminator).
constexpr int ENGINE_EXPORT_NAME_MAX = 31;

// One library: its file name, the names of the exports used (nullptr: the library has
// none), the mode for its check export, the fixed start of its extraction command
// (nullptr for JACK32.DLL, which joins through JackCombine), the cached handle, whether
// loading the library has failed, how many calls into the library are running (a library
// that runs the thread's messages can be called again from inside its own call) and whether
// the handle is to be freed once the last of them has returned.
struct EngineRow {
    const char* library;
    const char* command;   // main command export, or "JackCombine"
    const char* getVersion;
    const char* getSubVersion;
    const char* checkArchive;
    const char* configDialog;
    const char* openArchive;
    const char* closeArchive;
    const char* findFirst;
    const char* findNext;
    const char* getFileName;
    int checkMode;
    const char* commandPrefix;
    HMODULE handle;
    bool absent;
    int runningCalls = 0;
    bool freeWhenIdle = false;
};

// Rows 1 to ENGINE_COUNT; row 0 is never used.
extern EngineRow EngineTable[ENGINE_COUNT + 1];

// Result of RunEngineExtract when nothing was run: a row out of range, the library is
// missing or lacks the export, 7-ZIP32.DLL's destination could not be made the current
// folder, or the command line would not fit its buffer. It is negative, so it falls into
// the error class.
constexpr int ENGINE_NOT_RUN = static_cast<int>(0x80000000u);

// How a library's command result is judged.
enum EngineResultClass : int {
    ENGINE_RESULT_SUCCESS = 0,   // 0
    ENGINE_RESULT_PARTIAL = 1,   // 1 to 0x7FFF: that many files were not processed
    ENGINE_RESULT_ERROR = 2      // 0x8000 and above, or negative (ENGINE_NOT_RUN included)
};
EngineResultClass ClassifyEngineResult(int result);

// Loads the row's library by bare name and caches the handle. FALSE for row 0, rows out of
// range, while NoArDll is on, or when loading fails; a row that failed to load is not tried
// again until RetryAbsentEngines.
BOOL LoadEngine(int row);
// Frees the row's cached handle; while calls into the library are running, the free happens
// when the last of them has returned (TRUE then too). FALSE for row 0, under NoArDll, or when
// nothing was freed.
BOOL FreeEngine(int row);
// Lets every row whose library failed to load be tried again on its next use: a library may
// have been installed since, while the dialog stays open.
void RetryAbsentEngines();

// Low 16 bits of the row's GetVersion / GetSubVersion export; 0 when unavailable.
// A missing export frees the row.
int GetEngineVersion(int row);
int GetEngineSubVersion(int row);

// TRUE when the row's check export accepts the file (low byte nonzero).
BOOL EngineCheckArchive(const char* path, int row);

// The row that recognises the file (first guess by extension, then the fixed trial order),
// or ENGINE_NONE.
int DetectEngineKind(const char* path);

// Extracts `archive` (a full path) into `destination` (a full path ending with a backslash)
// with the row's library and returns its result, or ENGINE_NOT_RUN when nothing was called.
// The log lines name the archive as `logPath` (the path as the user gave it; nullptr: the
// archive). Frees the row afterwards.
int RunEngineExtract(HWND owner, const char* archive, const char* destination, int row,
                     const char* logPath = nullptr);

// Name of a library error code (0x8000 to 0x804F), "UNKNOWN" for any other code.
constexpr int ARCHIVER_ERROR_NAME_SIZE = 32;
void GetArchiverErrorName(char* buffer, int code);

// Opens the row's own settings dialog. FALSE when the library or its export is missing.
BOOL ShowEngineConfig(HWND owner, int row);

// Path of the current entry of an open archive into `buffer` (at most size-1 characters),
// through the row's GetFileName export or, without one, from the entry record.
constexpr int ARCHIVE_ENTRY_INFO_SIZE = 560;
void GetEntryName(HANDLE archive, char* buffer, int size, int row, const void* entryRecord);

// TRUE when every entry of the archive lies under one top folder; its name goes into `out`
// (at most size-1 characters; `out` may be nullptr with size 0). Listings with empty,
// absolute, UNC or drive-qualified names, ".." components or a top folder "." never count.
BOOL EngineHasSingleTopFolder(const char* path, char* out, int size);
