// tar archives (ustar with GNU long names) and gzip streams, with zlib.
#pragma once
#include "entries.h"

namespace standin {

bool LooksLikeTar(const std::string& bytes);
bool ReadTar(const std::string& bytes, Entries& entries);
std::string WriteTar(const Entries& entries);

bool LooksLikeGzip(const std::string& bytes);
// The whole decompressed stream; `storedName` gets the name kept in the header ("" if none).
bool Gunzip(const std::string& bytes, std::string& out, std::string* storedName);
std::string Gzip(const std::string& data, int level, const std::string& storedName);

}  // namespace standin
