// One archive from recognition to the opened result: destination naming, the library or
// plug-in call, opening the destination and deleting the archive.
#include "extract.h"

#include <shlobj.h>
#include <cstring>

#include "ansi_text.h"
#include "engines.h"
#include "file_identity.h"
#include "folder_program.h"
#include "inputs.h"
#include "log.h"
#include "paths.h"
#include "plugins.h"
#include "settings.h"

namespace {

// Names of the library rows in the recognition line (index = row).
const char* const kKindNames[ENGINE_COUNT + 1] = {
    "",
    "LHa archive",
    "Zip archive",
    "Zip/7z archive",
    "MS Cabinet archive",
    "Tape ARchive (TAR)",
    "Gza and Bza archive",
    "YZ1 archive",
    "RAR archive",
    "XacRett archive",
    "jack form ripped",
};

bool IsLibraryKind(int kind) { return kind >= ENGINE_UNLHA32 && kind <= ENGINE_COUNT; }
bool IsPluginKind(int kind) { return kind > KIND_PLUGIN_BASE && kind <= KIND_PLUGIN_BASE + KVX_MAX_PLUGINS; }

// The folder an archive is extracted into before the per-archive folder is added, as a full
// path; FALSE when it does not fit a path buffer. An empty destination setting (which would
// leave only the root of the current drive) falls back to the Desktop, the default. A
// relative DestDir means the program folder, the current folder from start-up on.
bool StartDestination(char* destination, const char* archive)
{
    if (GetSameDir()) {
        if (!GetItemFolder(destination, archive)) return false;
    } else {
        GetDestDir(destination, DROSVEL_PATH_SIZE);
    }
    if (destination[0] == '\0' || std::strcmp(destination, "\\") == 0)
        GetSpecialFolder(destination, CSIDL_DESKTOP);
    char full[DROSVEL_PATH_SIZE];
    if (!GetFullItemPath(full, destination)) return false;
    std::strcpy(destination, full);
    return true;
}

// A name that can be made a folder right below the destination: not empty, not only dots
// ("..." would be taken for the parent), and without a separator or a drive colon.
bool IsUsableFolderName(const char* name)
{
    if (std::strspn(name, ".") == std::strlen(name)) return false;
    for (const char* p = name; *p; p += CharLength(p))
        if (CharLength(p) == 1 && (*p == '\\' || *p == '/' || *p == ':')) return false;
    return true;
}

// A plug-in file given as input is opened only when it is one of the program's own plug-ins
// (a slot in the program folder); any other .kvx could run its code inside this process.
bool IsOwnPluginFile(const char* path)
{
    char folder[DROSVEL_PATH_SIZE];
    char own[DROSVEL_PATH_SIZE];
    if (!GetItemFolder(folder, path)) return false;
    GetProgramFolder(own, sizeof own);
    return lstrcmpiA(folder, own) == 0 && FindPluginByName(GetFileNamePart(path)) > 0;
}

// The file-name part of the archive's long form into `name` (DROSVEL_PATH_SIZE bytes), or of
// the path as given when the shell cannot resolve it. A name that is already the one the
// file system stores is its own long form, and the path as given ends in it as well, so the
// shell's lookup (the dearest step of naming a destination) is left out for it.
void GetLongFileName(const char* archive, char* name)
{
    const char* given = GetFileNamePart(archive);
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(archive, &found);
    if (search != INVALID_HANDLE_VALUE) {
        FindClose(search);
        if (std::strcmp(found.cFileName, given) == 0) {
            CopyText(name, given, DROSVEL_PATH_SIZE);
            return;
        }
    }
    char longForm[DROSVEL_PATH_SIZE];
    if (!GetLongPathViaShell(archive, longForm)) CopyText(longForm, archive, static_cast<int>(sizeof longForm));
    CopyText(name, GetFileNamePart(longForm), DROSVEL_PATH_SIZE);
}

// Opens the extracted result: the archive's own top folder when it has one and the
// destination was optimised for it, else the destination.
void OpenResult(const char* archive, const char* destination)
{
    char folder[DESTINATION_SIZE * 2];
    CopyText(folder, destination, static_cast<int>(sizeof folder));
    if (GetOptmDirSingle()) {
        char top[DESTINATION_SIZE];
        ZeroFill(top, sizeof top);
        if (HasSingleTopFolder(archive, top, DROSVEL_PATH_SIZE)) {
            EnsureTrailingBackslash(folder);
            if (std::strlen(folder) + std::strlen(top) < DROSVEL_PATH_SIZE)
                std::strcat(folder, top);
        }
    }
    OpenFolderWithCommand(folder);
}

}  // namespace

void ExtractOne(HWND owner, const char* archive, const char* logPath)
{
    if (logPath == nullptr) logPath = archive;
    char destination[DESTINATION_SIZE];
    if (!StartDestination(destination, archive) || !MakeDestinationPath(destination, archive)) {
        if (GetWriteLog())
            AppendLogF(DROSVEL_LOG_NAME, "\r\n%s : [NG] The destination path is too long.", logPath);
        return;
    }
    ExtractArchiveTo(owner, archive, destination, logPath);
}

BOOL MakeDestinationPath(char* destination, const char* archive)
{
    if (DetectEngineKind(archive) == ENGINE_JACK32) return TRUE;   // pieces join into it
    // Every path ends with a backslash, within one path buffer.
    if (std::strlen(destination) >= DROSVEL_PATH_SIZE - 1) return FALSE;
    EnsureTrailingBackslash(destination);

    char name[DROSVEL_PATH_SIZE];
    GetLongFileName(archive, name);

    StripExtension(name);
    size_t length = std::strlen(name);
    if (length > 4 && _stricmp(name + length - 4, ".tar") == 0) StripExtension(name);
    if (GetOptmDirStrip()) StripVersionSuffix(name);
    TrimBlanks(name);
    if (GetOptmDirSingle() && HasSingleTopFolder(archive, nullptr, 0)) name[0] = '\0';
    if (GetNoMkDir()) name[0] = '\0';

    if (!IsUsableFolderName(name)) return TRUE;   // into the destination itself
    if (std::strlen(destination) + std::strlen(name) + 1 >= DROSVEL_PATH_SIZE) return FALSE;
    std::strcat(destination, name);
    EnsureTrailingBackslash(destination);
    return TRUE;
}

BOOL HasSingleTopFolder(const char* archive, char* out, int size)
{
    if (EngineHasSingleTopFolder(archive, out, size)) return TRUE;
    // A plug-in's answer is checked like a listing: it counts only with the name of a
    // folder right below the destination.
    char top[DESTINATION_SIZE];
    ZeroFill(top, sizeof top);
    if (!FindSingleDirPlugin(archive, top, DROSVEL_PATH_SIZE) || !IsUsableFolderName(top)) return FALSE;
    if (out != nullptr && size > 0) CopyText(out, top, size);
    return TRUE;
}

int RecognizeArchive(const char* path, const char* logPath)
{
    if (logPath == nullptr) logPath = path;
    int kind = KIND_NONE;
    if (!GetNoArDll()) kind = DetectEngineKind(path);
    if (kind == KIND_NONE) {
        int slot = FindUnpackPlugin(path);
        if (slot > 0)
            kind = KIND_PLUGIN_BASE + slot;
        else if (IsPluginFile(path) && IsOwnPluginFile(path))
            kind = KIND_PLUGIN_FILE;
    }
    if (GetWriteLog()) {
        if (kind == KIND_NONE)
            AppendLogF(DROSVEL_LOG_NAME, "\r\n%s : [NG] This file has not been recognized.", logPath);
        else if (IsLibraryKind(kind))
            AppendLogF(DROSVEL_LOG_NAME, "\r\n%s : [OK] This file has been recognized to be %s.", logPath,
                       kKindNames[kind]);
        else
            AppendLogF(DROSVEL_LOG_NAME, "\r\n%s : [OK] This file has recognized form by kvx plug-in.",
                       logPath);
    }
    return kind;
}

void ExtractArchiveTo(HWND owner, const char* archive, const char* destination, const char* logPath)
{
    if (logPath == nullptr) logPath = archive;
    int kind = RecognizeArchive(archive, logPath);
    if (kind == KIND_PLUGIN_FILE) {
        // Only a plug-in of the program's own folder: the slot is loaded by its bare name.
        ShowPluginConfigByIndex(owner, KVX_CONFIG_ABOUT, FindPluginByName(GetFileNamePart(archive)));
        return;
    }
    // Taken before the extraction, which may write a member of the archive's own name over it:
    // what lies at the archive's path afterwards is deleted only while it is still the archive.
    FileIdentity extracted{};
    const bool deletable = GetDelArFl() && GetFileIdentity(archive, &extracted);
    bool complete = false;   // every file was extracted
    if (IsPluginKind(kind)) {
        BOOL result = UnpackWithPlugin(archive, destination, kind - KIND_PLUGIN_BASE, logPath);
        if ((result & 0xFF) != 1) return;
        complete = true;
    } else if (IsLibraryKind(kind)) {
        EngineResultClass outcome =
            ClassifyEngineResult(RunEngineExtract(owner, archive, destination, kind, logPath));
        if (outcome == ENGINE_RESULT_ERROR) return;   // also when nothing was run
        complete = outcome == ENGINE_RESULT_SUCCESS;
    } else {
        return;   // not recognised
    }

    if (GetOpenDir()) OpenResult(archive, destination);
    if (deletable && complete && DeleteSameFile(archive, extracted) && GetWriteLog())
        AppendLogF(DROSVEL_LOG_NAME, "\r\n%s : [Del] This file is deleted.", logPath);
}

BOOL OpenFolderWithCommand(const char* folder)
{
    char previous[2600];
    DWORD kept = GetCurrentDirectoryA(sizeof previous, previous);
    if (!SetCurrentDirectoryA(folder)) return FALSE;
    if (kept > 0 && kept < sizeof previous) SetCurrentDirectoryA(previous);
    DWORD attributes = GetFileAttributesA(folder);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return FALSE;
    return StartFolderProgram(nullptr, folder);
}
