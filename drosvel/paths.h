// Path and file-name functions of the Drosvel group (Drosvel.exe, QUILDORN.DLL,
// LINKWELL.KVX, Vantrope.exe). ANSI strings of the active code page; every scan
// for a separator steps over double-byte characters. Paths live in 260-byte
// buffers and no function writes past them.
#pragma once
#include <windows.h>

// Size of every fixed path buffer (259 characters and the terminator).
constexpr int DROSVEL_PATH_SIZE = 260;

// Appends '\' unless the last character already is one ("" becomes "\").
char* EnsureTrailingBackslash(char* path);
// Removes every trailing backslash; strings of 3 characters or fewer stay.
char* CollapseTrailingBackslashes(char* path);
// Overwrites each character a file name cannot hold by `replacement`.
void SanitizeFileName(char* name, char replacement);
// Cuts the path to its first component (a leading "\" or ".\" or "./" dropped).
char* FirstPathComponent(char* path);
// The file-name part: just behind the last \ / : * " < ? >.
const char* GetFileNamePart(const char* path);
char* GetFileNamePart(char* path);
// The part behind the last '.', or the whole string without one.
const char* GetExtensionPart(const char* name);
char* GetExtensionPart(char* name);
// Cuts the name before its last '.'.
char* StripExtension(char* name);
// Removes a trailing run of digits, '-', '.' and '_' ("tool-1.2.3" gives "tool"), unless what
// would remain, without the blanks around it, is a device name ("aux-1.0" stays).
char* StripVersionSuffix(char* name);
// Removes leading and trailing blanks and tabs.
char* TrimBlanks(char* text);
// Cuts the path to its folder part, ending with '\'.
char* CutToParentFolder(char* path);
// Sets `length` bytes to zero (nothing for 0 or less).
void ZeroFill(void* buffer, int length);

// Folder of the running program, with a trailing backslash; "" when its path is unknown
// (see GetModulePath), so that nothing is taken for it from another folder.
char* GetProgramFolder(char* out, int size);
// A shell special folder (CSIDL) with a trailing backslash, or "" (out holds 260 bytes).
char* GetSpecialFolder(char* out, int csidl);
// The path in the shell's canonical long form; out (260 bytes) may be `path` itself.
// FALSE leaves out unchanged; so does a long form of 259 bytes or more, which the shell
// may have cut, and one that names no existing item.
BOOL GetLongPathViaShell(const char* path, char* out);

// The path as a full, normal path in `out` (DROSVEL_PATH_SIZE bytes): a relative one
// against the current folder (the program folder from start-up on), a drive-relative one
// against that drive's current folder, "." and ".." resolved, '/' made '\'. FALSE when the
// path or the result does not fit.
bool GetFullItemPath(char* out, const char* path);

// The full path of a loaded module (null: the program) in `out` of `size` bytes; FALSE, with
// `out` empty, when the path is unknown or does not fit. A path of 260 bytes or more counts as
// unknown: Windows cuts such a path without an error, and the cut path names another place.
BOOL GetModulePath(HMODULE module, char* out, int size);
// The folder of a loaded module (null: the program) with a trailing backslash, in `out` of
// `size` bytes. FALSE when the module's path is unknown or the folder does not fit.
BOOL GetModuleFolder(HMODULE module, char* out, int size);

// Keeps the current folder out of the library search order (safe search mode and an empty
// DLL directory), where KERNEL32 offers the functions.
void HardenLibrarySearch();

// The first steps of a program of the group: its own folder becomes the current folder
// (relative paths on its command line are resolved there) and the library search is
// hardened. A folder whose ANSI path is unknown is entered by its UTF-16 path, so the current
// folder is still the program's and never the one it was started in.
void EnterProgramFolder();

// Enables a dialog's control when `enable` is nonzero, disables it otherwise.
void EnableDlgItem(HWND dialog, int controlId, BOOL enable);
