// zlib streams shared by the ZIP and gzip readers and writers.
#pragma once
#include <zlib.h>
#include <string>

namespace standin {

// Runs `step` (deflate or inflate) with `flush` over the stream's input while it answers Z_OK,
// appending all it writes to `out`; the last answer (Z_STREAM_END when the stream is whole).
int Drain(z_stream& z, int (*step)(z_streamp, int), int flush, std::string& out);

// `in` compressed at `level`; `windowBits` picks the wrapping as zlib does (negative: raw
// deflate for ZIP members, 16 + MAX_WBITS: a gzip stream with `header`, when given).
std::string Deflate(const std::string& in, int level, int windowBits, gz_header* header = nullptr);

}  // namespace standin
