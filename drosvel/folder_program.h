// The folder program (OpDirCm) started on a folder: the flow's opening of the result and the
// properties dialog's opening of the destination.
#pragma once
#include <windows.h>
#include <cstddef>

// The folder program's parameters for `folder`: OpDirOp, a blank and the quoted folder.
void FormatFolderParameters(char* out, size_t size, const char* folder);

// The folder program `program` as a full path in `out` (DROSVEL_PATH_SIZE bytes), for opening
// `folder`. The shell would look for a bare name in the working folder first, which is the
// folder being opened and may just have received an archive's files: a bare name is looked
// up in the system folder, the Windows folder and the program's folder instead, in that
// order, skipping whichever of them is `folder`, with ".exe" tried when it has no extension.
// Any other relative path means the program folder. FALSE when nothing is found.
bool ResolveFolderProgram(char* out, const char* program, const char* folder);

// Starts the folder program on `folder` (the working folder as well), owned by `owner`.
// FALSE when nothing was started.
BOOL StartFolderProgram(HWND owner, const char* folder);
