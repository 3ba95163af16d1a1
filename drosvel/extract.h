// The extraction flow of one archive: recognition, destination naming, the extraction
// call, opening the result and deleting the archive.
#pragma once
#include <windows.h>

// Recognised kind of a file.
constexpr int KIND_NONE = 0;              // not recognised
                                          // 1 to 10: the EngineTable row that accepted it
constexpr int KIND_PLUGIN_BASE = 100;     // 101 to 108: the plug-in slot that accepted it
constexpr int KIND_PLUGIN_FILE = 10000;   // the file is itself a KVX plug-in

// Size of a destination buffer (259 characters, a backslash and the terminator).
constexpr int DESTINATION_SIZE = 261;

// Extracts one archive (a full path) into its destination (SameDir or DestDir, optimised).
// The log names the archive as `logPath`, the path as the user gave it (nullptr: the
// archive); a destination too long for a path buffer is logged and nothing is extracted.
void ExtractOne(HWND owner, const char* archive, const char* logPath = nullptr);

// Appends the per-archive folder to `destination` (DESTINATION_SIZE bytes). A name that is
// empty, only dots or holds a separator or a colon makes no folder: the archive then goes
// into the destination itself. FALSE when the result with its trailing backslash would not
// fit a path buffer (DROSVEL_PATH_SIZE); the destination is then unusable.
BOOL MakeDestinationPath(char* destination, const char* archive);

// TRUE when every entry of the archive lies under one top folder (libraries first, then
// plug-ins, whose answer counts only with a plain folder name); the folder's name goes into
// `out` when one is given.
BOOL HasSingleTopFolder(const char* archive, char* out, int size);

// The recognised kind of the file; logs the recognition line (naming the file as
// `logPath`, nullptr: the path). A .kvx file counts as a plug-in file only when it is one of
// the plug-ins of the program folder.
int RecognizeArchive(const char* path, const char* logPath = nullptr);

// Recognises and extracts the archive into `destination`, opens the result and deletes the
// archive when that was asked for and the extraction fully succeeded, and only while the file
// at its path is still the archive (not a member of its own name extracted over it).
void ExtractArchiveTo(HWND owner, const char* archive, const char* destination,
                      const char* logPath = nullptr);

// Starts the folder program on an existing folder. FALSE when nothing was started.
BOOL OpenFolderWithCommand(const char* folder);
