/*
 * Moves archives between files and the in-memory Entries list. DetectKind tests content in a fixed
 * order: ZIP, then TAR, then gzip. A gzip stream is unpacked to tell tar-in-gzip from a single
 * file, and anything else goes to OwnKind. ReadArchive routes the bytes to the reader of the
 * detected kind, and WriteArchive picks the writer from a kind the caller names, such as one from
 * KindForExtension.
 */
#include "formats.h"
#include "files.h"
#include "own_format.h"
#include "tar_format.h"
#include "zip_format.h"

namespace standin {

std::string DetectKind(const std::string& bytes) {
    if (LooksLikeZip(bytes)) return "ZIP";
    if (LooksLikeTar(bytes)) return "TAR";
    if (LooksLikeGzip(bytes)) {
        std::string inner;
        // If unpacking fails, the file still counts as "GZ".
        if (Gunzip(bytes, inner, nullptr) && LooksLikeTar(inner)) return "TGZ";
        return "GZ";
    }
    return OwnKind(bytes);
}

std::string KindOfFile(const std::string& path) {
    std::string bytes;
    return ReadWholeFile(path, bytes) ? DetectKind(bytes) : std::string();
}

// The inner extension comes from the path minus the outer extension and its dot. So "x.tar.gz"
// gives "gz" and "tar", which means "TGZ", while "x.gz" gives "GZ". Table rows are tried before
// the compound gz, bz2 and z rules.
std::string KindForExtension(const std::string& path) {
    std::string ext = LowerExtension(path);
    std::string inner = LowerExtension(path.substr(0, path.size() - ext.size() - (ext.empty() ? 0 : 1)));
    struct { const char* ext; const char* kind; } const table[] = {
        {"lzh", "LZH"}, {"lzs", "LZH"}, {"lha", "LZH"}, {"zip", "ZIP"}, {"jar", "ZIP"}, {"7z", "7Z"},
        {"arj", "ARJ"}, {"cab", "CAB"}, {"tar", "TAR"}, {"tgz", "TGZ"}, {"tbz", "TBZ"}, {"tbz2", "TBZ"},
        {"taz", "TAZ"}, {"gza", "GZA"}, {"bza", "BZA"}, {"rar", "RAR"}, {"yz1", "YZ1"}, {"ish", "ISH"},
        {"jak", "JACK"},
    };
    for (const auto& row : table)
        if (ext == row.ext) return row.kind;
    bool tar = inner == "tar";
    if (ext == "gz") return tar ? "TGZ" : "GZ";
    if (ext == "bz2") return tar ? "TBZ" : "BZ2";
    if (ext == "z") return tar ? "TAZ" : "Z";
    return {};
}

bool IsSingleFileKind(const std::string& kind) { return kind == "GZ" || kind == "BZ2" || kind == "Z"; }

namespace {

// Names a gzip member that has no stored name. "data.gz" gives "data", while a name with no dot,
// or one that starts with a dot, gets ".out" appended so the member's name differs from the
// archive's.
std::string NameWithoutExtension(const std::string& path) {
    std::string name = FileNamePart(path);
    size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name + ".out" : name.substr(0, dot);
}

}  // namespace

// `kind` is set even when reading then fails, and entries are appended to whatever `entries`
// already holds. For "GZ", only the file part of a stored name is kept.
bool ReadArchive(const std::string& path, std::string& kind, Entries& entries) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) return false;
    kind = DetectKind(bytes);
    if (kind == "ZIP") return ReadZip(bytes, entries);
    if (kind == "TAR") return ReadTar(bytes, entries);
    if (kind == "TGZ" || kind == "GZ") {
        std::string inner, stored;
        if (!Gunzip(bytes, inner, &stored)) return false;
        if (kind == "TGZ") return ReadTar(inner, entries);
        Entry e;
        e.name = stored.empty() ? NameWithoutExtension(path) : FileNamePart(stored);
        e.data = std::move(inner);
        entries.push_back(std::move(e));
        return true;
    }
    return !kind.empty() && ReadOwn(bytes, entries);
}

// A `level` of 0 or below means zlib level 6 for the gzip kinds, while ZIP gets `level` unchanged.
// GZ and the single-file own kinds need exactly one entry, and otherwise nothing is written.
bool WriteArchive(const std::string& path, const std::string& kind, const Entries& entries, int level) {
    std::string bytes;
    if (kind == "ZIP") {
        bytes = WriteZip(entries, level);
    } else if (kind == "TAR") {
        bytes = WriteTar(entries);
    } else if (kind == "TGZ") {
        bytes = Gzip(WriteTar(entries), level > 0 ? level : 6, "");
    } else if (kind == "GZ") {
        if (entries.size() != 1) return false;
        bytes = Gzip(entries[0].data, level > 0 ? level : 6, FileNamePart(entries[0].name));
    } else {
        if (IsSingleFileKind(kind) && entries.size() != 1) return false;
        bytes = WriteOwn(kind, entries);
    }
    return WriteWholeFile(path, bytes);
}

// The code is the 1-based position in `order`, so "GZ" gives 4, and an unknown kind gives 0.
int TarArchiveType(const std::string& kind) {
    const char* const order[] = {"TAR", "TGZ", "TAZ", "GZ", "Z", "TBZ", "BZ2"};
    for (int i = 0; i < 7; ++i)
        if (kind == order[i]) return i + 1;
    return 0;
}

}  // namespace standin
