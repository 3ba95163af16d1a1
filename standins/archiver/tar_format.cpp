/*
 * Reads and writes tar archives and gzip streams with zlib. ReadTar walks 512-byte header blocks
 * and checks each checksum. It takes names from GNU long-name blocks, pax path records or the
 * ustar name and prefix, and keeps only folders and regular files. WriteTar emits GNU-style
 * headers, with a long-name block before any name of 100 bytes or more.
 */
#include "tar_format.h"
#include "zstream.h"
#include "files.h"
#include <zlib.h>
#include <cstdio>
#include <ctime>

namespace standin {
namespace {

constexpr size_t kBlock = 512;

// Skips spaces and stops at a NUL, the width or the first non-octal character; for example,
// "0000644 " gives 420.
unsigned long long Octal(const char* field, size_t width) {
    unsigned long long v = 0;
    for (size_t i = 0; i < width && field[i]; ++i) {
        if (field[i] == ' ') continue;
        if (field[i] < '0' || field[i] > '7') break;
        v = v * 8 + static_cast<unsigned>(field[i] - '0');
    }
    return v;
}

// The checksum field itself is counted as eight spaces, as it was when written.
bool ChecksumMatches(const char* h) {
    unsigned long sum = 0;
    for (size_t i = 0; i < kBlock; ++i)
        sum += (i >= 148 && i < 156) ? ' ' : static_cast<unsigned char>(h[i]);
    return Octal(h + 148, 8) == sum;
}

std::string Field(const char* h, size_t width) {
    size_t n = 0;
    while (n < width && h[n]) ++n;
    return std::string(h, n);
}

// Writes width - 1 zero-padded digits and leaves the field's last byte as the block's NUL; for
// example, width 8 and 0644 give "0000644".
void PutOctal(std::string& h, size_t at, size_t width, unsigned long long v) {
    char text[32];
    std::snprintf(text, sizeof text, "%0*llo", static_cast<int>(width - 1), v);
    h.replace(at, width - 1, text, width - 1);
}

std::string Header(const std::string& name, size_t size, long long mtime, char type) {
    std::string h(kBlock, '\0');
    h.replace(0, name.size() < 100 ? name.size() : 100, name.substr(0, 100));
    PutOctal(h, 100, 8, type == '5' ? 0755 : 0644);
    PutOctal(h, 108, 8, 0);
    PutOctal(h, 116, 8, 0);
    PutOctal(h, 124, 12, size);
    PutOctal(h, 136, 12, static_cast<unsigned long long>(mtime > 0 ? mtime : 0));
    h[156] = type;
    // "ustar  " with a NUL is the GNU magic and version, so ReadTar does not join a prefix field
    // to these names.
    h.replace(257, 8, "ustar  \0", 8);
    // Summed with its own field as spaces, the checksum is stored as six octal digits, a NUL and a
    // space.
    h.replace(148, 8, "        ");
    unsigned long sum = 0;
    for (char c : h) sum += static_cast<unsigned char>(c);
    char text[8];
    std::snprintf(text, sizeof text, "%06lo", sum);
    h.replace(148, 7, text, 7);
    h[154] = '\0';
    h[155] = ' ';
    return h;
}

void Pad(std::string& out) {
    if (out.size() % kBlock) out.append(kBlock - out.size() % kBlock, '\0');
}

// "path=" of a pax extended header, "" when it has none.
std::string PaxPath(const std::string& records) {
    // Each record is "<length> <key>=<value>\n", the length counting the whole record; for
    // example, "18 path=a/b/c.txt\n" gives "a/b/c.txt". A zero or overlong length ends the scan.
    size_t at = 0;
    while (at < records.size()) {
        size_t space = records.find(' ', at);
        if (space == std::string::npos) break;
        size_t length = std::strtoul(records.c_str() + at, nullptr, 10);
        if (length == 0 || at + length > records.size()) break;
        std::string record = records.substr(space + 1, at + length - space - 2);
        if (record.rfind("path=", 0) == 0) return record.substr(5);
        at += length;
    }
    return {};
}

}  // namespace

bool LooksLikeTar(const std::string& bytes) {
    return bytes.size() >= kBlock && bytes[0] != '\0' && ChecksumMatches(bytes.data());
}

bool ReadTar(const std::string& bytes, Entries& entries) {
    if (!LooksLikeTar(bytes)) return false;
    std::string longName;
    size_t at = 0;
    while (at + kBlock <= bytes.size()) {
        const char* h = bytes.data() + at;
        if (h[0] == '\0') break;  // end blocks
        if (!ChecksumMatches(h)) return false;
        unsigned long long size = Octal(h + 124, 12);
        char type = h[156];
        at += kBlock;
        if (size > bytes.size() - at) return false;
        std::string data = bytes.substr(at, static_cast<size_t>(size));
        // Data is padded to whole blocks; for example, a 700-byte member moves at on by 1024.
        at += static_cast<size_t>((size + kBlock - 1) / kBlock * kBlock);
        if (type == 'L') {
            longName = Field(data.c_str(), data.size());
            continue;
        }
        if (type == 'x') {
            longName = PaxPath(data);
            continue;
        }
        if (type == 'g') continue;
        // A long name from an 'L' or 'x' block serves only the next real header and is cleared
        // even if that header is skipped.
        std::string name = longName;
        longName.clear();
        if (name.empty()) {
            name = Field(h, 100);
            std::string prefix = Field(h + 345, 155);
            if (std::string(h + 257, 5) == "ustar" && h[262] == '\0' && !prefix.empty()) name = prefix + "/" + name;
        }
        Entry e;
        e.name = ToBackslashes(name);
        e.mtime = static_cast<long long>(Octal(h + 136, 12));
        if (type == '5') {
            if (!e.IsFolder()) e.name += '\\';
        } else if (type == '0' || type == '\0' || type == '7') {
            e.data = std::move(data);
        } else {
            continue;  // links and devices are not restored
        }
        entries.push_back(std::move(e));
    }
    return true;
}

std::string WriteTar(const Entries& entries) {
    std::string out;
    for (const Entry& e : entries) {
        std::string name = ToSlashes(e.name);
        char type = e.IsFolder() ? '5' : '0';
        if (name.size() >= 100) {
            // The long-name block's size counts the name and its NUL; the real header that follows
            // keeps the first 100 bytes.
            out += Header("././@LongLink", name.size() + 1, 0, 'L');
            out += name;
            out += '\0';
            Pad(out);
        }
        out += Header(name, e.IsFolder() ? 0 : e.data.size(), e.mtime, type);
        if (!e.IsFolder()) {
            out += e.data;
            Pad(out);
        }
    }
    out.append(2 * kBlock, '\0');
    return out;
}

bool LooksLikeGzip(const std::string& bytes) {
    return bytes.size() >= 18 && static_cast<unsigned char>(bytes[0]) == 0x1F &&
           static_cast<unsigned char>(bytes[1]) == 0x8B && bytes[2] == 8;
}

bool Gunzip(const std::string& bytes, std::string& out, std::string* storedName) {
    if (!LooksLikeGzip(bytes)) return false;
    z_stream z{};
    // 16 + MAX_WBITS makes zlib expect the gzip wrapper; the header request must precede the first
    // inflate for the name to be captured.
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) return false;
    char name[1024] = {};
    gz_header header{};
    header.name = reinterpret_cast<Bytef*>(name);
    // One byte is held back so the name stays NUL-terminated when zlib cuts it short.
    header.name_max = sizeof name - 1;
    inflateGetHeader(&z, &header);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    out.clear();
    int rc = Drain(z, inflate, Z_NO_FLUSH, out);
    inflateEnd(&z);
    if (storedName) *storedName = name;
    return rc == Z_STREAM_END;
}

std::string Gzip(const std::string& data, int level, const std::string& storedName) {
    gz_header header{};
    std::string name = storedName;
    // The copy gives the header a writable pointer; an empty name leaves the name field out.
    header.name = name.empty() ? Z_NULL : reinterpret_cast<Bytef*>(&name[0]);
    header.time = static_cast<uLong>(std::time(nullptr));
    header.os = 0;  // FAT file system
    return Deflate(data, level, 16 + MAX_WBITS, &header);
}

}  // namespace standin
