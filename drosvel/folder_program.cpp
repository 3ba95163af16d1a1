// Starting the folder program: its parameters and where a bare program name is found.
#include "folder_program.h"

#include <shellapi.h>
#include <cstdio>
#include <cstring>
#include <string>

#include "paths.h"
#include "settings.h"

namespace {

// TRUE when both paths name one existing folder, whatever their spelling.
bool SameFolder(const char* a, const char* b)
{
    BY_HANDLE_FILE_INFORMATION info[2];
    const char* paths[2] = {a, b};
    for (int i = 0; i < 2; ++i) {
        HANDLE folder = CreateFileA(paths[i], 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (folder == INVALID_HANDLE_VALUE) return false;
        BOOL known = GetFileInformationByHandle(folder, &info[i]);
        CloseHandle(folder);
        if (!known) return false;
    }
    return info[0].dwVolumeSerialNumber == info[1].dwVolumeSerialNumber &&
           info[0].nFileIndexHigh == info[1].nFileIndexHigh && info[0].nFileIndexLow == info[1].nFileIndexLow;
}

// The file `name` (".exe" added when it has no extension) in `folder`, as a full path. The
// folder is taken as one name, also when it holds a ';'.
bool FindInFolder(char* out, const char* folder, const char* name)
{
    // A '.' is never the second byte of a double-byte character.
    const char* extension = std::strchr(name, '.') != nullptr ? "" : ".exe";
    char file[DROSVEL_PATH_SIZE * 2];
    if (std::strlen(folder) >= DROSVEL_PATH_SIZE) return false;
    EnsureTrailingBackslash(std::strcpy(file, folder));
    const size_t used = std::strlen(file);
    const int joined = std::snprintf(file + used, sizeof file - used, "%s%s", name, extension);
    if (joined < 0 || static_cast<size_t>(joined) >= sizeof file - used) return false;
    const DWORD length = GetFullPathNameA(file, DROSVEL_PATH_SIZE, out, nullptr);
    if (length == 0 || length >= DROSVEL_PATH_SIZE) return false;
    const DWORD attributes = GetFileAttributesA(out);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The folder named by one PATH entry (its quotes dropped), normalised into `out`
// (DROSVEL_PATH_SIZE bytes). Only a full path counts: a drive with its root or a server share.
// An empty entry, '.' or any other relative one names the current folder or a folder found
// from it, and is skipped.
bool PathEntryFolder(char* out, const std::string& entry)
{
    const char* text = entry.c_str();
    const bool letter = (text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z');
    const bool driveRoot = letter && text[1] == ':' && (text[2] == '\\' || text[2] == '/');
    const bool server = (text[0] == '\\' || text[0] == '/') && (text[1] == '\\' || text[1] == '/');
    if (!driveRoot && !server) return false;
    const DWORD length = GetFullPathNameA(text, DROSVEL_PATH_SIZE, out, nullptr);
    return length > 0 && length < DROSVEL_PATH_SIZE;
}

// The file `name` in the first folder of the PATH that holds it, skipping `folder` and the
// current folder wherever they appear, however they are spelt.
bool FindOnPath(char* out, const char* name, const char* folder)
{
    const DWORD size = GetEnvironmentVariableA("PATH", nullptr, 0);
    if (size == 0) return false;
    std::string path(size, '\0');
    const DWORD length = GetEnvironmentVariableA("PATH", &path[0], size);
    if (length == 0 || length >= size) return false;
    path.resize(length);
    // Entries are separated by ';' outside double quotes; neither character is ever the
    // second byte of a double-byte character.
    size_t next = 0;
    while (next <= path.size()) {
        std::string entry;
        bool quoted = false;
        for (; next < path.size() && (quoted || path[next] != ';'); ++next) {
            if (path[next] == '"')
                quoted = !quoted;
            else
                entry += path[next];
        }
        ++next;
        char place[DROSVEL_PATH_SIZE];
        if (PathEntryFolder(place, entry) && !SameFolder(place, folder) && !SameFolder(place, ".") &&
            FindInFolder(out, place, name))
            return true;
    }
    return false;
}

// The folder program's parameters for `folder`: OpDirOp, a blank and the quoted folder.
void FormatFolderParameters(char* out, size_t size, const char* folder)
{
    char options[DROSVEL_PATH_SIZE];
    GetOpDirOp(options, sizeof options);
    std::snprintf(out, size, "%s \"%s\"", options, folder);
}

// The folder program `program` as a full path in `out` (DROSVEL_PATH_SIZE bytes), for opening
// `folder`. The shell would look for a bare name in the working folder first, which is the
// folder being opened and may just have received an archive's files: a bare name is looked
// up in the system folder, the Windows folder, the program's folder and then the folders of
// the PATH instead, in that order, skipping whichever of them is `folder` (and, on the PATH,
// the current folder), with ".exe" tried when it has no extension. Any other relative path
// means the program folder. FALSE when nothing is found.
bool ResolveFolderProgram(char* out, const char* program, const char* folder)
{
    if (program[0] == '\0') return false;
    if (GetFileNamePart(program) != program) return GetFullItemPath(out, program);
    char places[3][DROSVEL_PATH_SIZE];
    const UINT system = GetSystemDirectoryA(places[0], DROSVEL_PATH_SIZE);
    const UINT windows = GetWindowsDirectoryA(places[1], DROSVEL_PATH_SIZE);
    GetProgramFolder(places[2], DROSVEL_PATH_SIZE);
    const bool known[3] = {system > 0 && system < DROSVEL_PATH_SIZE, windows > 0 && windows < DROSVEL_PATH_SIZE,
                           places[2][0] != '\0'};
    for (int i = 0; i < 3; ++i) {
        if (known[i] && !SameFolder(places[i], folder) && FindInFolder(out, places[i], program)) return true;
    }
    return FindOnPath(out, program, folder);
}

}  // namespace

BOOL StartFolderProgram(HWND owner, const char* folder)
{
    char setting[DROSVEL_PATH_SIZE];
    char program[DROSVEL_PATH_SIZE];
    char parameters[DROSVEL_PATH_SIZE * 3];
    GetOpDirCm(setting, sizeof setting);
    if (!ResolveFolderProgram(program, setting, folder)) return FALSE;
    FormatFolderParameters(parameters, sizeof parameters, folder);
    HINSTANCE started = ShellExecuteA(owner, "open", program, parameters, folder, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(started) > 32;
}
