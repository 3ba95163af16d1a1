// The two strings handed to a packing plug-in (KvxFileList): building them from items,
// shared by Drosvel.exe and Vantrope.exe.
#pragma once
#include <windows.h>
#include <cstddef>
#include <memory>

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
// An empty list of its own, for one call that may run while another call's list is still in
// use (a plug-in may run the thread's messages, and a drop arrives); null without the memory.
std::unique_ptr<FileListText> NewFileList();
void ClearFileList(FileListText& list);
void AppendFileList(FileListText& list, const char* part);
// Appends the quoted name followed by a blank; a folder's name ends with "\*".
void AppendFileListEntry(FileListText& list, const char* name, bool folder);
// Appends the quoted folder of `path` (with its trailing backslash).
void AppendFileListBase(FileListText& list, const char* path);

// Told of an argument that is left out of the list because it is too long for a path.
using RefusedArgument = void (*)(const char* argument);

// The file list of command-line arguments, all named relative to the first one's folder.
// Each argument is made a full, normal path first (a relative one against the current
// folder), so the base is never relative: the quoted parent folder of the first argument's
// long form and a blank. Each item is the quoted file-name part of its long form (of its
// full path when the shell cannot resolve it), with "\*" for an existing folder, and a
// blank. An argument too long for a path is left out and handed to `refused`; the others
// are listed. FALSE when no argument is listed or the lists do not fit; nothing is ever cut.
bool BuildArgumentFileList(int count, char** arguments, RefusedArgument refused, FileListText& items,
                           FileListText& base);
