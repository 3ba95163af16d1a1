// Classification of the given paths and the hand-off of non-archives to packing.
#include "inputs.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "extract.h"
#include "log.h"
#include "paths.h"
#include "plugins.h"
#include "settings.h"

namespace {

// A path too long for the fixed buffers is refused rather than cut to another name.
void LogTooLong(const char* item)
{
    if (GetWriteLog()) AppendLogF(DROSVEL_LOG_NAME, "\r\n%s : [NG] This path is too long.", item);
}

// One path: logged when missing, extracted when it is an archive. It is made a full path
// once, here; the log names it as given.
int ProcessItem(HWND owner, const char* item)
{
    char path[DROSVEL_PATH_SIZE];
    if (!GetFullItemPath(path, item)) {
        LogTooLong(item);
        return INPUT_MISSING;
    }
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        if (GetWriteLog()) AppendLogF(DROSVEL_LOG_NAME, "\r\n%s : [NG] This file was not found.", item);
        return INPUT_MISSING;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return INPUT_PACK;
    if (!IsPackExpExtension(GetExtensionPart(path))) return INPUT_PACK;
    ExtractOne(owner, path, item);
    return INPUT_EXTRACTED;
}

// All command-line arguments, named relative to the first one's folder, go to packing;
// a later one too long for a path is logged and left out.
void PackArguments(HWND owner, int count, char** arguments)
{
    static FileListText items;
    static FileListText base;
    if (BuildArgumentFileList(count, arguments, LogTooLong, items, base))
        PackFileList(owner, items.text, base.text);
}

int ProcessArguments(HWND owner)
{
    int result = INPUT_MISSING;
    for (int i = 1; i < __argc; ++i) {
        result = ProcessItem(owner, __argv[i]);
        if (i == 1 && result == INPUT_PACK) {
            PackArguments(owner, __argc - 1, __argv + 1);
            return INPUT_PACK;
        }
    }
    return result;
}

// The ready list is the quoted base folder, a blank and the item list. The base is this
// call's own: the plug-in may run the thread's messages before it reads it.
int PackReadyList(HWND owner, const char* readyList)
{
    const char* quote = readyList[0] != '\0' ? std::strchr(readyList + 1, '"') : nullptr;
    if (quote == nullptr) return INPUT_PACK;
    std::unique_ptr<FileListText> base = NewFileList();
    size_t length = static_cast<size_t>(quote - readyList) + 1;
    if (!base || length >= sizeof base->text) return INPUT_PACK;
    std::memcpy(base->text, readyList, length);
    base->text[length] = '\0';
    const char* items = quote + 1;
    if (*items == ' ') ++items;
    PackFileList(owner, items, base->text);
    return INPUT_PACK;
}

}  // namespace

int ProcessInputs(HWND owner, const char* item, const char* readyList)
{
    if (readyList != nullptr) return PackReadyList(owner, readyList);
    if (item != nullptr) return ProcessItem(owner, item);
    return ProcessArguments(owner);
}
