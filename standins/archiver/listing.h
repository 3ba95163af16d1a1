// The listing exports' open archives: the members of one archive and a search position.
#pragma once
#include "entries.h"
#include <windows.h>
#include <cstddef>

namespace standin {

// One entry record as the family lays it out (the host reads the name at offset 26).
struct EntryRecord {
    DWORD originalSize;
    DWORD compressedSize;
    DWORD crc;
    UINT flag;
    UINT osType;
    WORD ratio;
    WORD date;
    WORD time;
    char fileName[513];
    char reserved[3];
    char attribute[8];
    char mode[8];
};

// The bytes of a record that FindFirst and FindNext write: the layout ends with `mode`, and
// the structure's tail padding is not the caller's.
constexpr size_t kEntryRecordSize = offsetof(EntryRecord, mode) + sizeof(EntryRecord::mode);

struct OpenListing {
    std::string kind;
    Entries entries;
    std::string pattern;
    size_t next = 0;         // where the search goes on
    int current = -1;        // the member found last
};

// Opens the archive for listing when this library reads its kind; nullptr otherwise.
HANDLE OpenListingOf(const std::string& path);
OpenListing* FindListing(HANDLE handle);   // nullptr for a handle that is not open
bool CloseListing(HANDLE handle);
// Moves to the next member that matches the pattern and fills `record` (when given).
bool NextMatch(OpenListing& listing, void* record);

}  // namespace standin
