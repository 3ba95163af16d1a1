/*
 * Builds archive bytes in memory for the tests. It writes a ZIP of stored entries, a tar wrapped
 * in gzip using stored deflate blocks only, and a plain-text container for other kinds. Crc32
 * serves both the ZIP headers and the gzip trailer. Put16 and Put32 write every multi-byte field
 * little-endian.
 */
#include "archive_files.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace drosveltest {
namespace {

uint32_t Crc32(const std::string& data)
{
    static uint32_t table[256];
    // table[0] is always zero, so a zero table[1] means the table has not been built yet; it is
    // filled on the first call.
    if (table[1] == 0) {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            // This is the reflected CRC-32 used by ZIP and gzip, with its usual initial value and
            // final inversion.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
    }
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : data) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void Put16(std::string& out, uint32_t v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void Put32(std::string& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

bool IsFolder(const Entry& e) { return !e.name.empty() && e.name.back() == '/'; }

// Tar header field in octal, NUL terminated.
void Octal(char* field, size_t size, unsigned long long value)
{
    // Gives size-1 zero-padded octal digits plus a NUL; with size 8, 0644 becomes "0000644".
    std::snprintf(field, size, "%0*llo", static_cast<int>(size - 1), value);
}

}  // namespace

std::string MakeZip(const std::vector<Entry>& entries)
{
    std::string body;
    std::string central;
    for (const Entry& e : entries) {
        // The local header's offset is taken before the entry is appended, because the central
        // record must point at it.
        uint32_t offset = static_cast<uint32_t>(body.size());
        uint32_t crc = Crc32(e.data);
        uint32_t size = static_cast<uint32_t>(e.data.size());
        body += "PK\x03\x04";
        Put16(body, 20); Put16(body, 0); Put16(body, 0);      // version, flags, stored
        Put16(body, 0); Put16(body, 0x21);                    // 1980-01-01 00:00
        // The entry is stored uncompressed, so the compressed and uncompressed sizes are the same.
        Put32(body, crc); Put32(body, size); Put32(body, size);
        Put16(body, static_cast<uint32_t>(e.name.size())); Put16(body, 0);
        body += e.name;
        body += e.data;

        central += "PK\x01\x02";
        Put16(central, 20); Put16(central, 20); Put16(central, 0); Put16(central, 0);
        Put16(central, 0); Put16(central, 0x21);
        Put32(central, crc); Put32(central, size); Put32(central, size);
        Put16(central, static_cast<uint32_t>(e.name.size()));
        Put16(central, 0); Put16(central, 0); Put16(central, 0); Put16(central, 0);
        // These are the DOS attributes: directory for a folder, archive for a file.
        Put32(central, IsFolder(e) ? 0x10 : 0x20);
        Put32(central, offset);
        central += e.name;
    }
    std::string out = body + central;
    out += "PK\x05\x06";
    Put16(out, 0); Put16(out, 0);
    Put16(out, static_cast<uint32_t>(entries.size())); Put16(out, static_cast<uint32_t>(entries.size()));
    // The central directory starts right after the last entry, so its offset is body.size().
    Put32(out, static_cast<uint32_t>(central.size())); Put32(out, static_cast<uint32_t>(body.size()));
    Put16(out, 0);
    return out;
}

std::string MakeTarGz(const std::vector<Entry>& entries)
{
    std::string tar;
    for (const Entry& e : entries) {
        char header[512];
        std::memset(header, 0, sizeof header);
        // Names longer than 99 bytes are cut so the field keeps its NUL.
        std::snprintf(header, 100, "%s", e.name.c_str());
        Octal(header + 100, 8, IsFolder(e) ? 0755 : 0644);
        Octal(header + 108, 8, 0);
        Octal(header + 116, 8, 0);
        Octal(header + 124, 12, e.data.size());
        Octal(header + 136, 12, 0);
        header[156] = IsFolder(e) ? '5' : '0';
        std::memcpy(header + 257, "ustar", 6);
        std::memcpy(header + 263, "00", 2);
        // The checksum is summed with its own field set to spaces. It is then written as six octal
        // digits and a NUL, followed by a space.
        std::memset(header + 148, ' ', 8);
        unsigned sum = 0;
        for (unsigned char c : header) sum += c;
        std::snprintf(header + 148, 8, "%06o", sum);
        header[155] = ' ';
        tar.append(header, sizeof header);
        tar += e.data;
        // Pads data to whole 512-byte blocks: 700 bytes gets 324 zero bytes, and 512 bytes gets
        // none.
        tar.append((512 - e.data.size() % 512) % 512, '\0');
    }
    // Two zero blocks end the tar, so the gzip loop below always emits at least one final block.
    tar.append(1024, '\0');

    std::string gz("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10);
    for (size_t at = 0; at < tar.size();) {
        // A stored block's length field is 16 bits, so 70000 bytes go out as 65535 and then a
        // final block of 4465.
        size_t chunk = tar.size() - at < 65535 ? tar.size() - at : 65535;
        bool last = at + chunk == tar.size();
        gz += static_cast<char>(last ? 1 : 0);   // stored block
        Put16(gz, static_cast<uint32_t>(chunk));
        // NLEN is the one's complement of LEN.
        Put16(gz, static_cast<uint32_t>(~chunk & 0xFFFF));
        gz.append(tar, at, chunk);
        at += chunk;
    }
    Put32(gz, Crc32(tar));
    // The trailer holds the size modulo 2^32.
    Put32(gz, static_cast<uint32_t>(tar.size()));
    return gz;
}

std::string MakeOwnArchive(const std::string& kind, const std::vector<Entry>& entries)
{
    std::string out = "QVSTANDIN " + kind + "\n";
    for (const Entry& e : entries) {
        std::string name = e.name;
        for (char& c : name)
            if (c == '/') c = '\\';
        // Each entry is a name line, a decimal size line and then the raw bytes with no separator:
        // "a/b" holding "xy" gives "a\\b\n2\nxy".
        out += name + "\n" + std::to_string(e.data.size()) + "\n" + e.data;
    }
    return out;
}

}  // namespace drosveltest
