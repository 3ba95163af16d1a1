// Reading an archive's listing through a library: entry names and the single-top-folder test.
// Entry names come from the archive and are not trusted.
#include "engines.h"
#include "ansi_text.h"
#include "engine_procs.h"
#include "paths.h"

#include <cstring>

namespace {

constexpr int kEntryNameSize = 2600;
constexpr int kEntryPathOffset = 26;   // entry record: the path starts here
constexpr int kEntryPathSize = 513;    // ... and holds at most this many bytes
constexpr DWORD kOpenModeUnlha = 134217730;
constexpr DWORD kOpenModeOther = 2;

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

// An entry name that could lead outside the destination: empty, absolute, drive-qualified
// or holding a ".." component. Steps over double-byte characters.
bool IsUnsafeEntryName(const char* name)
{
    if (name[0] == '\0' || IsSeparator(name[0])) return true;
    const char* component = name;
    const char* p = name;
    while (true) {
        if (*p == ':') return true;
        if (*p == '\0' || IsSeparator(*p)) {
            if (p - component == 2 && component[0] == '.' && component[1] == '.') return true;
            if (*p == '\0') return false;
            component = ++p;
        } else {
            p += IsDBCSLeadByte(static_cast<BYTE>(*p)) && p[1] != '\0' ? 2 : 1;
        }
    }
}

// A top folder name that is a real folder below the destination.
bool IsUsableTopFolder(const char* name)
{
    return name[0] != '\0' && std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0;
}

// The top folder into the caller's buffer, cut before a double-byte character that would
// not fit whole.
void CopyOut(char* out, int size, const char* text)
{
    if (out) CopyText(out, text, size);
}

struct ListingExports {
    EngineOpenArchiveProc open;
    EngineCloseArchiveProc close;
    EngineFindFirstProc findFirst;
    EngineFindNextProc findNext;
};

bool GetListingExports(int row, ListingExports& exports)
{
    const EngineRow& entry = EngineTable[row];
    exports.open = GetEngineExport<EngineOpenArchiveProc>(row, entry.openArchive);
    exports.close = GetEngineExport<EngineCloseArchiveProc>(row, entry.closeArchive);
    exports.findFirst = GetEngineExport<EngineFindFirstProc>(row, entry.findFirst);
    exports.findNext = GetEngineExport<EngineFindNextProc>(row, entry.findNext);
    return exports.open && exports.close && exports.findFirst && exports.findNext;
}

// Entry record of the listing exports; the libraries write up to its full size.
struct EntryRecord {
    BYTE bytes[ARCHIVE_ENTRY_INFO_SIZE];
};

// Every entry lies below the first one's top component: that component into `top`.
bool AllEntriesShareTop(HANDLE archive, int row, const ListingExports& exports,
                        EntryRecord& record, const char* first, char* top)
{
    lstrcpynA(top, first, kEntryNameSize);
    FirstPathComponent(top);
    char name[kEntryNameSize];
    do {
        GetEntryName(archive, name, sizeof name, row, record.bytes);
        if (IsUnsafeEntryName(name)) return false;
        FirstPathComponent(name);
        if (std::strcmp(name, top) != 0) return false;
    } while (exports.findNext(archive, record.bytes) == 0);
    return true;
}

// The archive's only entry lies inside a folder: that folder into `top`.
bool OnlyEntryInFolder(HANDLE archive, int row, const ListingExports& exports,
                       EntryRecord& record, char* top)
{
    if (exports.findFirst(archive, "*", record.bytes) != 0) return false;
    char name[kEntryNameSize];
    GetEntryName(archive, name, sizeof name, row, record.bytes);
    if (IsUnsafeEntryName(name)) return false;
    const char* rest = name;
    if (rest[0] == '.' && IsSeparator(rest[1])) rest += 2;
    // What is left must start with its top folder, not with another "." or a separator,
    // or a loose file would be taken for that folder.
    if (IsSeparator(rest[0]) || (rest[0] == '.' && IsSeparator(rest[1]))) return false;
    lstrcpynA(top, rest, kEntryNameSize);
    FirstPathComponent(top);
    return std::strcmp(top, rest) != 0;
}

}  // namespace

void GetEntryName(HANDLE archive, char* buffer, int size, int row, const void* entryRecord)
{
    if (!buffer || size <= 0) return;
    std::memset(buffer, 0, size);
    const EngineCall call(row);
    auto getName = IsEngineRow(row)
                       ? GetEngineExport<EngineGetFileNameProc>(row, EngineTable[row].getFileName)
                       : nullptr;
    if (getName) {
        getName(archive, buffer, size);
    } else {
        const char* path = static_cast<const char*>(entryRecord) + kEntryPathOffset;
        const int limit = size < kEntryPathSize ? size : kEntryPathSize;
        std::memcpy(buffer, path, limit);
    }
    buffer[size - 1] = '\0';
}

BOOL EngineHasSingleTopFolder(const char* path, char* out, int size)
{
    const int row = DetectEngineKind(path);
    if (row == ENGINE_JACK32) return TRUE;   // split pieces join into one file
    if (row == ENGINE_NONE) return FALSE;
    // The exports and the archive handle belong to the library as it is loaded now.
    const EngineCall call(row);
    ListingExports exports{};
    if (!GetListingExports(row, exports)) return FALSE;

    HANDLE archive =
        exports.open(nullptr, path, row == ENGINE_UNLHA32 ? kOpenModeUnlha : kOpenModeOther);
    if (!archive) return FALSE;

    EntryRecord record{};
    char top[kEntryNameSize] = "";
    bool single = false;
    if (exports.findFirst(archive, "*", record.bytes) == 0) {
        char first[kEntryNameSize];
        GetEntryName(archive, first, sizeof first, row, record.bytes);
        if (!IsUnsafeEntryName(first)) {
            if (exports.findNext(archive, record.bytes) == 0)
                single = AllEntriesShareTop(archive, row, exports, record, first, top);
            else
                single = OnlyEntryInFolder(archive, row, exports, record, top);
        }
    }
    exports.close(archive);

    if (!single || !IsUsableTopFolder(top)) return FALSE;
    CopyOut(out, size, top);
    return TRUE;
}
