// Telling whether a path still names the same file: the archive is deleted after its
// extraction only while it is the file that was extracted.
#pragma once
#include <windows.h>

// What tells one file from another: its volume and file index, and what a write over it in
// place changes: its size, its time of last write and its change time. A writer can set the
// time of last write back (an extractor gives a member its stored time), but no call sets the
// change time back, so a file written since is told apart even with its old size and time.
struct FileIdentity {
    DWORD volume;
    DWORD indexHigh;
    DWORD indexLow;
    DWORD sizeHigh;
    DWORD sizeLow;
    FILETIME lastWrite;
    LONGLONG changeTime;
};

// The identity of the file at `path` (the name itself, a link and not what it points to).
// FALSE when the file cannot be opened or asked.
BOOL GetFileIdentity(const char* path, FileIdentity* identity);

// Deletes the file at `path` only while it has the identity taken before; the check and the
// deletion go through one handle, so no other file can take its place between them. TRUE
// when it was deleted.
BOOL DeleteSameFile(const char* path, const FileIdentity& identity);
