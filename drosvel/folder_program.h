// The folder program (OpDirCm) started on a folder: the flow's opening of the result and the
// properties dialog's opening of the destination.
#pragma once
#include <windows.h>

// Starts the folder program on `folder` (the working folder as well), owned by `owner`. A
// bare program name is never looked up in `folder`, which may just have received an
// archive's files. FALSE when nothing was started.
BOOL StartFolderProgram(HWND owner, const char* folder);
