// Compression with zlib shared by the ZIP and gzip writers.
#pragma once
#include <zlib.h>
#include <string>

namespace standin {

// `in` compressed at `level`; `windowBits` picks the wrapping as zlib does (negative: raw
// deflate for ZIP members, 16 + MAX_WBITS: a gzip stream with `header`, when given).
std::string Deflate(const std::string& in, int level, int windowBits, gz_header* header = nullptr);

}  // namespace standin
