/*
 * Reads and writes ZIP archives in memory, with members stored or deflated by zlib. ReadZip finds
 * the end record, walks the central directory for sizes, CRC and DOS times, and takes each
 * member's bytes from behind its local header. WriteZip builds local records and a matching
 * central directory side by side, then the end record.
 */
#include "zip_format.h"
#include "zstream.h"
#include "files.h"
#include <windows.h>
#include <zlib.h>

namespace standin {
namespace {

// All ZIP fields are little-endian.
unsigned Get16(const std::string& b, size_t at) {
    return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8;
}
unsigned long Get32(const std::string& b, size_t at) {
    return Get16(b, at) | static_cast<unsigned long>(Get16(b, at + 2)) << 16;
}
void Put16(std::string& b, unsigned v) {
    b += static_cast<char>(v & 0xFF);
    b += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& b, unsigned long v) {
    Put16(b, v & 0xFFFF);
    Put16(b, (v >> 16) & 0xFFFF);
}

// Deflate shrinks by at most 1032 to 1, so a size beyond that is a broken header (and
// would otherwise make us reserve gigabytes for it).
constexpr size_t kMaxDeflateRatio = 1032;

// Decodes raw deflate in one call into a buffer of the expected size and requires exactly that
// many bytes out.
bool RawInflate(const std::string& in, size_t size, std::string& out) {
    // For example, a claimed 2,097,152 bytes from 100 packed bytes gives 2032 > 101 and is refused
    // before allocating.
    if (size / kMaxDeflateRatio > in.size() + 1) return false;
    out.assign(size, '\0');
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = reinterpret_cast<Bytef*>(size ? &out[0] : nullptr);
    z.avail_out = static_cast<uInt>(size);
    int rc = inflate(&z, Z_FINISH);
    // An empty member is given no output room, so Z_BUF_ERROR is accepted there.
    bool ok = (rc == Z_STREAM_END || (rc == Z_BUF_ERROR && size == 0)) && z.total_out == size;
    inflateEnd(&z);
    return ok;
}

// DOS fields hold local time; 11644473600 is the seconds between the FILETIME and Unix epochs, and
// an invalid DOS date gives 0.
long long DosToUnix(unsigned date, unsigned time) {
    FILETIME local{}, utc{};
    if (!DosDateTimeToFileTime(static_cast<WORD>(date), static_cast<WORD>(time), &local)) return 0;
    LocalFileTimeToFileTime(&local, &utc);
    ULARGE_INTEGER t{};
    t.LowPart = utc.dwLowDateTime;
    t.HighPart = utc.dwHighDateTime;
    return static_cast<long long>(t.QuadPart / 10000000ULL) - 11644473600LL;
}

void UnixToDos(long long mtime, unsigned& date, unsigned& time) {
    ULARGE_INTEGER t{};
    t.QuadPart = static_cast<ULONGLONG>(mtime + 11644473600LL) * 10000000ULL;
    FILETIME utc{t.LowPart, t.HighPart}, local{};
    FileTimeToLocalFileTime(&utc, &local);
    WORD d = 0x21, tm = 0;  // 1980-01-01 when the time cannot be expressed
    FileTimeToDosDateTime(&local, &d, &tm);
    date = d;
    time = tm;
}

}  // namespace

bool LooksLikeZip(const std::string& bytes) {
    // A local header signature, or a bare end record for an archive without members; 22 bytes is
    // the smallest end record.
    return bytes.size() >= 22 && bytes[0] == 'P' && bytes[1] == 'K' &&
           ((bytes[2] == 3 && bytes[3] == 4) || (bytes[2] == 5 && bytes[3] == 6));
}

bool ReadZip(const std::string& bytes, Entries& entries) {
    if (!LooksLikeZip(bytes)) return false;
    // The end record lies within the last 64 KiB + 22 bytes.
    size_t end = std::string::npos;
    // 65557 is the 65535-byte longest comment plus the 22-byte record; the scan runs backwards
    // from the last place a whole record fits.
    size_t lowest = bytes.size() > 65557 ? bytes.size() - 65557 : 0;
    for (size_t at = bytes.size() - 22 + 1; at-- > lowest;)
        if (Get32(bytes, at) == 0x06054b50UL) {
            end = at;
            break;
        }
    if (end == std::string::npos) return false;
    unsigned count = Get16(bytes, end + 10);
    size_t at = Get32(bytes, end + 16);
    for (unsigned i = 0; i < count; ++i) {
        if (at + 46 > bytes.size() || Get32(bytes, at) != 0x02014b50UL) return false;
        unsigned method = Get16(bytes, at + 10);
        unsigned time = Get16(bytes, at + 12), date = Get16(bytes, at + 14);
        unsigned long crc = Get32(bytes, at + 16);
        // Sizes come from the central record, since a local header may hold zeros when the sizes
        // follow the data.
        size_t packed = Get32(bytes, at + 20), size = Get32(bytes, at + 24);
        size_t nameLen = Get16(bytes, at + 28), extraLen = Get16(bytes, at + 30), commentLen = Get16(bytes, at + 32);
        size_t local = Get32(bytes, at + 42);
        if (at + 46 + nameLen > bytes.size()) return false;
        Entry e;
        e.name = ToBackslashes(bytes.substr(at + 46, nameLen));
        e.mtime = DosToUnix(date, time);
        at += 46 + nameLen + extraLen + commentLen;
        if (local + 30 > bytes.size() || Get32(bytes, local) != 0x04034b50UL) return false;
        // The local header's own name and extra lengths place the data, as they may differ from
        // the central record's.
        size_t data = local + 30 + Get16(bytes, local + 26) + Get16(bytes, local + 28);
        if (data > bytes.size() || packed > bytes.size() - data) return false;
        std::string stored = bytes.substr(data, packed);
        if (method == 0) {
            if (stored.size() != size) return false;
            e.data = stored;
        } else if (method == 8) {
            if (!RawInflate(stored, size, e.data)) return false;
        } else {
            return false;
        }
        if (crc32(0, reinterpret_cast<const Bytef*>(e.data.data()), static_cast<uInt>(e.data.size())) != crc)
            return false;
        entries.push_back(std::move(e));
    }
    return true;
}

std::string WriteZip(const Entries& entries, int level) {
    std::string out, central;
    for (const Entry& e : entries) {
        std::string name = ToSlashes(e.name);
        unsigned long crc = crc32(0, reinterpret_cast<const Bytef*>(e.data.data()), static_cast<uInt>(e.data.size()));
        // Folders and level 0 are stored; version needed is 2.0 for deflate and 1.0 for stored.
        bool deflated = level > 0 && !e.IsFolder();
        std::string stored = deflated ? Deflate(e.data, level, -MAX_WBITS) : e.data;
        unsigned date = 0, time = 0;
        UnixToDos(e.mtime, date, time);
        // Where this member's local header starts, kept for its central record.
        size_t offset = out.size();
        // Writes the fields both records share; the central one adds version made by, then
        // comment, disk and internal attribute fields, Windows attributes as the external ones,
        // and the local header offset.
        auto header = [&](std::string& b, bool centralRecord) {
            Put32(b, centralRecord ? 0x02014b50UL : 0x04034b50UL);
            if (centralRecord) Put16(b, 20);
            Put16(b, deflated ? 20 : 10);
            Put16(b, 0);
            Put16(b, deflated ? 8 : 0);
            Put16(b, time);
            Put16(b, date);
            Put32(b, crc);
            Put32(b, static_cast<unsigned long>(stored.size()));
            Put32(b, static_cast<unsigned long>(e.data.size()));
            Put16(b, static_cast<unsigned>(name.size()));
            Put16(b, 0);
            if (centralRecord) {
                Put16(b, 0);
                Put16(b, 0);
                Put16(b, 0);
                Put32(b, e.IsFolder() ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE);
                Put32(b, static_cast<unsigned long>(offset));
            }
            b += name;
        };
        header(out, false);
        out += stored;
        header(central, true);
    }
    size_t centralAt = out.size();
    out += central;
    // End record: disk numbers 0, member count on this disk and in all, central directory size and
    // offset, no comment.
    Put32(out, 0x06054b50UL);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<unsigned>(entries.size()));
    Put16(out, static_cast<unsigned>(entries.size()));
    Put32(out, static_cast<unsigned long>(central.size()));
    Put32(out, static_cast<unsigned long>(centralAt));
    Put16(out, 0);
    return out;
}

}  // namespace standin
