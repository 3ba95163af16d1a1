// The paths Drosvel.exe is given: command-line arguments, dropped items and the packing
// list built from a drop.
#pragma once
#include <windows.h>
#include <cstddef>

// Result of ProcessInputs.
constexpr int INPUT_MISSING = 0;     // the item does not exist
constexpr int INPUT_EXTRACTED = 1;   // the item was an archive and went to extraction
constexpr int INPUT_PACK = 2;        // a folder or non-archive, or the items went to packing

// With neither `item` nor `readyList`: processes the command-line arguments.
// With `item`: processes that one path. With `readyList` (a base folder in quotes followed
// by the item list, as the drop handler builds it): packs those items.
int ProcessInputs(HWND owner, const char* item, const char* readyList);

// The path as a full path in `out` (DROSVEL_PATH_SIZE bytes): a full one as it stands, a
// relative one against the current folder, which is the program folder from start-up on.
// FALSE when the result does not fit.
bool GetFullItemPath(char* out, const char* path);

// TRUE when the path names an existing folder.
bool IsExistingFolder(const char* path);

// The folder of the item `path` with a trailing backslash, in `out` (DROSVEL_PATH_SIZE
// bytes). A bare file name lies in the current folder. FALSE when the folder does not fit.
bool GetItemFolder(char* out, const char* path);

// Size of each of the two strings handed to the packing plug-in.
constexpr size_t FILE_LIST_SIZE = 66816;

// A packing list being built. Nothing is ever cut: a part that does not fit marks the
// list as overflowed, and an overflowed list is not used.
struct FileListText {
    char text[FILE_LIST_SIZE];
    size_t length;
    bool overflow;
};
void ClearFileList(FileListText& list);
void AppendFileList(FileListText& list, const char* part);
// Appends the quoted name followed by a blank; a folder's name ends with "\*".
void AppendFileListEntry(FileListText& list, const char* name, bool folder);
// Appends the quoted folder of `path` (with its trailing backslash).
void AppendFileListBase(FileListText& list, const char* path);
