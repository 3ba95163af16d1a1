// ZIP archives, stored and deflate, read and written with zlib.
#pragma once
#include "entries.h"

namespace standin {

bool LooksLikeZip(const std::string& bytes);
// False when the bytes are no ZIP archive, or a member is broken or uses another method.
bool ReadZip(const std::string& bytes, Entries& entries);
// `level` 0 stores, 1 to 9 deflate.
std::string WriteZip(const Entries& entries, int level);

}  // namespace standin
