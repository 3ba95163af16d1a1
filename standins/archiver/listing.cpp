/*
 * Keeps the archives opened by the listing exports and walks their members. OpenListingOf reads a
 * whole archive into an OpenListing owned by a process-wide list and returns its address as the
 * HANDLE. FindListing and CloseListing look that address up, and NextMatch advances the search and
 * writes each match as an entry record.
 */
#include "listing.h"
#include "command.h"
#include "formats.h"
#include "jack.h"
#include "library.h"
#include "files.h"
#include "record.h"
#include <zlib.h>
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

namespace standin {
namespace {

static_assert(offsetof(EntryRecord, fileName) == 26, "the host reads the name at offset 26");
static_assert(kEntryRecordSize == 558, "the family's record is 558 bytes");

// Owns every open listing; CloseListing erases and so frees it, after which its handle matches
// nothing.
std::vector<std::unique_ptr<OpenListing>>& Open() {
    static std::vector<std::unique_ptr<OpenListing>> open;
    return open;
}

// Both sizes are the member's data length, and the Unix time goes through a UTC FILETIME to a
// local DOS date and time.
void FillRecord(const OpenListing& listing, const Entry& e, void* out) {
    EntryRecord r{};
    r.originalSize = static_cast<DWORD>(e.data.size());
    r.compressedSize = r.originalSize;
    r.crc = crc32(0, reinterpret_cast<const Bytef*>(e.data.data()), static_cast<uInt>(e.data.size()));
    ULARGE_INTEGER t{};
    t.QuadPart = static_cast<ULONGLONG>(e.mtime + 11644473600LL) * 10000000ULL;
    FILETIME utc{t.LowPart, t.HighPart}, local{};
    FileTimeToLocalFileTime(&utc, &local);
    FileTimeToDosDateTime(&local, &r.date, &r.time);
    record::CopyOut(e.name, r.fileName, sizeof r.fileName);
    record::CopyOut(e.IsFolder() ? "d----" : "-----", r.attribute, sizeof r.attribute);
    record::CopyOut(listing.kind, r.mode, sizeof r.mode);
    std::memcpy(out, &r, kEntryRecordSize);
}

}  // namespace

HANDLE OpenListingOf(const std::string& path) {
    const LibraryInfo& library = ThisLibrary();
    auto listing = std::make_unique<OpenListing>();
    std::string bytes;
    PieceHeader piece;
    // A JACK piece lists as one member named by its header's original name, with no data, so its
    // sizes and CRC are zero.
    if (ReadWholeFile(path, bytes) && ReadPieceHeader(bytes, piece)) {
        listing->kind = "JACK";
        Entry e;
        e.name = piece.originalName;
        listing->entries.push_back(e);
    } else if (!ReadArchive(path, listing->kind, listing->entries)) {
        return nullptr;
    }
    // For example, a ZIP opened through UNLHA32.DLL, whose reads list only LZH, yields nullptr.
    if (std::find(library.reads.begin(), library.reads.end(), listing->kind) == library.reads.end()) return nullptr;
    HANDLE handle = listing.get();
    Open().push_back(std::move(listing));
    return handle;
}

OpenListing* FindListing(HANDLE handle) {
    for (const auto& open : Open())
        if (open.get() == handle) return open.get();
    return nullptr;
}

bool CloseListing(HANDLE handle) {
    auto& open = Open();
    auto it = std::find_if(open.begin(), open.end(), [&](const auto& o) { return o.get() == handle; });
    if (it == open.end()) return false;
    open.erase(it);
    return true;
}

bool NextMatch(OpenListing& listing, void* record) {
    while (listing.next < listing.entries.size()) {
        // next moves past each entry tested, so the following call resumes after the last match.
        size_t at = listing.next++;
        if (WildcardMatch(listing.pattern, listing.entries[at].name)) {
            listing.current = static_cast<int>(at);
            if (record) FillRecord(listing, listing.entries[at], record);
            return true;
        }
    }
    listing.current = -1;
    return false;
}

}  // namespace standin
