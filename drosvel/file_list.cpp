// Building the packing plug-in's two strings.
#include "file_list.h"

#include <cstring>
#include <new>

#include "paths.h"

bool IsExistingFolder(const char* path)
{
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A bare file name is first made full against the current folder so that cutting to its parent
// yields a real folder, e.g. "a.zip" in C:\work gives "C:\work\". A name that already holds a
// folder is cut as given.
bool GetItemFolder(char* out, const char* path)
{
    char full[DROSVEL_PATH_SIZE];
    if (GetFileNamePart(path) == path) {
        DWORD length = GetFullPathNameA(path, sizeof full, full, nullptr);
        if (length == 0 || length >= sizeof full) return false;
        path = full;
    }
    // Checked before strcpy because `out` holds only DROSVEL_PATH_SIZE bytes.
    if (std::strlen(path) >= DROSVEL_PATH_SIZE) return false;
    std::strcpy(out, path);
    CutToParentFolder(out);
    return true;
}

std::unique_ptr<FileListText> NewFileList()
{
    std::unique_ptr<FileListText> list(new (std::nothrow) FileListText);
    // Cleared only when allocated, since nothrow new gives null without the memory.
    if (list) ClearFileList(*list);
    return list;
}

void ClearFileList(FileListText& list)
{
    list.text[0] = '\0';
    list.length = 0;
    list.overflow = false;
}

void AppendFileList(FileListText& list, const char* part)
{
    size_t length = std::strlen(part);
    // A part fits only when the text stays below the buffer size, which leaves room for the
    // terminator. Once set, overflow makes every later append do nothing, so a short part never
    // lands after a dropped one.
    if (list.overflow || list.length + length >= sizeof list.text) {
        list.overflow = true;
        return;
    }
    // The terminator is copied too, so the text stays a valid string after each append.
    std::memcpy(list.text + list.length, part, length + 1);
    list.length += length;
}

void AppendFileListEntry(FileListText& list, const char* name, bool folder)
{
    AppendFileList(list, "\"");
    AppendFileList(list, name);
    if (folder) AppendFileList(list, "\\*");
    AppendFileList(list, "\" ");
}

void AppendFileListBase(FileListText& list, const char* path)
{
    char folder[DROSVEL_PATH_SIZE];
    if (!GetItemFolder(folder, path)) {
        // A folder that does not fit marks the base overflowed instead of listing a cut folder.
        list.overflow = true;
        return;
    }
    AppendFileList(list, "\"");
    AppendFileList(list, folder);
    AppendFileList(list, "\" ");
}

bool BuildArgumentFileList(int count, char** arguments, RefusedArgument refused, FileListText& items,
                           FileListText& base)
{
    ClearFileList(items);
    ClearFileList(base);
    bool listed = false;
    for (int i = 0; i < count; ++i) {
        char full[DROSVEL_PATH_SIZE];
        if (!GetFullItemPath(full, arguments[i])) {   // cut, it would name another item
            refused(arguments[i]);
            continue;
        }
        char longForm[DROSVEL_PATH_SIZE];
        if (!GetLongPathViaShell(full, longForm)) std::strcpy(longForm, full);
        // The base comes from the first listed argument, so a refused first argument lets the next
        // one set it.
        if (!listed) AppendFileListBase(base, longForm);
        AppendFileListEntry(items, GetFileNamePart(longForm), IsExistingFolder(full));
        listed = true;
    }
    // An empty list counts as failure, like any overflow.
    return listed && !items.overflow && !base.overflow;
}
