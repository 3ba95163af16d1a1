/*
 * Runs zlib deflate or inflate through a fixed 64 KiB chunk until the stream stops answering Z_OK,
 * and builds one-shot compression on that loop.
 */
#include "zstream.h"

namespace standin {

int Drain(z_stream& z, int (*step)(z_streamp, int), int flush, std::string& out) {
    char chunk[65536];
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        rc = step(&z, flush);
        // Appends only what this step produced: the chunk size less the room left in avail_out.
        out.append(chunk, sizeof chunk - z.avail_out);
    }
    return rc;
}

std::string Deflate(const std::string& in, int level, int windowBits, gz_header* header) {
    z_stream z{};
    // A failed init gives an empty string, as empty input would.
    if (deflateInit2(&z, level, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    if (header) deflateSetHeader(&z, header);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    std::string out;
    Drain(z, deflate, Z_FINISH, out);
    deflateEnd(&z);
    return out;
}

}  // namespace standin
