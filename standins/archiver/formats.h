// Archive kinds the stand-ins know, recognised by content and chosen by extension.
// Real formats: "ZIP", "TAR", "TGZ" (tar in gzip), "GZ" (one gzip-compressed file).
// Own container kinds: "LZH", "7Z", "ARJ", "CAB", "TBZ", "BZ2", "TAZ", "Z", "GZA", "BZA",
// "RAR", "YZ1", "ISH", "JACK"; of these "BZ2" and "Z" hold one file, like "GZ".
#pragma once
#include "entries.h"

namespace standin {

std::string DetectKind(const std::string& bytes);
std::string KindOfFile(const std::string& path);           // "" when unreadable or unknown
std::string KindForExtension(const std::string& path);    // "" for an extension of none
bool IsSingleFileKind(const std::string& kind);

// Reads any known archive; a single-file kind yields one entry named after the stored
// name or the archive's name without its extension.
bool ReadArchive(const std::string& path, std::string& kind, Entries& entries);
bool WriteArchive(const std::string& path, const std::string& kind, const Entries& entries, int level);

// TarGetArchiveType's code of a kind: 1 tar, 2 tgz, 3 taz, 4 gz, 5 Z, 6 tbz, 7 bz2, else 0.
int TarArchiveType(const std::string& kind);

}  // namespace standin
