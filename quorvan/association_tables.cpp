/*
 * Holds the registry writer's fixed tables as function-local statics. Each table is built on its
 * first call and returned by reference, so the pointers and references the lookups hand out stay
 * valid for the rest of the run. Lookups scan their table and return the first row whose type or
 * extension matches. A type's extension claims keep table order, so the first claim of each type
 * is its button's own extension. The two folder class ids are shared by the Explorer verbs and the
 * Windows handlers.
 */
#include "association_tables.h"

namespace quorvan {

namespace {

// Both ids are also spelled out inside the Explorer commands and the .cab handler's default, so
// changing one here leaves those texts as they are.
constexpr const char* kZipFolderClass = "{E88DCCE0-B7B3-11d1-A9F0-00AA0060FA31}";
constexpr const char* kCabFolderClass = "{0CD7A5C0-9F37-11CE-AE65-08002B2E1262}";

}  // namespace

// Records are written in this order, which differs from the button order; each icon index goes
// into DefaultIcon through IconValue.
const std::vector<FileTypeRecord>& FileTypeRecords() {
    static const std::vector<FileTypeRecord> records = {
        {ArchiveType::Lzh, "Lzh", "Archive file (LZH)", 3, "Quorvanで解凍"},
        {ArchiveType::Zip, "Zip", "Archive file (ZIP)", 4, "Quorvanで解凍"},
        {ArchiveType::Arj, "Arj", "Archive file (ARJ)", 5, "Quorvanで解凍"},
        {ArchiveType::Cab, "Cab", "Archive file (CAB)", 6, "Quorvanで解凍"},
        {ArchiveType::Tar, "Tar", "Archive file (TAR)", 7, "Quorvanで解凍"},
        {ArchiveType::Bga, "Bga", "Archive file (BGA)", 12, "Quorvanで解凍"},
        {ArchiveType::Jak, "Jak", "Divided file (JAK)", 14, "Quorvanで結合"},
        {ArchiveType::Rar, "Rar", "Archive file (RAR)", 8, "Quorvanで解凍"},
        {ArchiveType::Yz1, "Yz1", "Archive file (YZ1)", 10, "Quorvanで解凍"},
        {ArchiveType::Ish, "Ish", "Archive file (ISH)", 11, "Quorvanで復元"},
    };
    return records;
}

const FileTypeRecord& RecordOf(ArchiveType type) {
    for (const FileTypeRecord& r : FileTypeRecords())
        if (r.type == type) return r;
    return FileTypeRecords().front();   // unreachable: every type has its record
}

// Lzh gives "QuorvanArchive.Lzh", the text the extension claims write as their default.
std::string FileTypeName(ArchiveType type) { return std::string("QuorvanArchive.") + RecordOf(type).suffix; }

// The path is placed between quotes as it stands: C:\Q\Q.EXE gives "C:\Q\Q.EXE" "%1" with both
// pairs of quotes.
std::string VerbCommand(const std::string& programPath) { return "\"" + programPath + "\" \"%1\""; }

std::string IconValue(const std::string& programPath, int iconIndex) {
    return programPath + "," + std::to_string(iconIndex);
}

// Only ZIP and CAB have rows, so ExplorerVerbOf gives nullptr for the other eight types.
const std::vector<ExplorerVerb>& ExplorerVerbs() {
    static const std::vector<ExplorerVerb> verbs = {
        {ArchiveType::Zip, kZipFolderClass, "Explorerで開く(&O)",
         "explorer /e,/root,{E88DCCE0-B7B3-11d1-A9F0-00AA0060FA31},%L"},
        {ArchiveType::Cab, kCabFolderClass, "Explorerで開く(&O)",
         "explorer /root,{0CD7A5C0-9F37-11CE-AE65-08002B2E1262},%1"},
    };
    return verbs;
}

const ExplorerVerb* ExplorerVerbOf(ArchiveType type) {
    for (const ExplorerVerb& v : ExplorerVerbs())
        if (v.type == type) return &v;
    return nullptr;
}

// .jar is the only only-when-empty row, and the rows without a content type skip that value. A
// type's first row is the one IsAssociated reads: .tar for the seven TAR rows.
const std::vector<ExtensionClaim>& ExtensionClaims() {
    static const std::vector<ExtensionClaim> claims = {
        {ArchiveType::Lzh, ".lzh", "application/x-lzh-compressed", false},
        {ArchiveType::Lzh, ".lha", "application/x-lzh-compressed", false},
        {ArchiveType::Lzh, ".lzs", "application/x-lzs-compressed", false},
        {ArchiveType::Zip, ".zip", "application/x-zip-compressed", false},
        {ArchiveType::Zip, ".jar", nullptr, true},
        {ArchiveType::Arj, ".arj", "application/x-arj-compressed", false},
        {ArchiveType::Rar, ".rar", "application/x-rar-compressed", false},
        {ArchiveType::Yz1, ".yz1", "application/x-yz1-compressed", false},
        {ArchiveType::Bga, ".gza", "application/x-gza-compressed", false},
        {ArchiveType::Bga, ".bza", "application/x-bza-compressed", false},
        {ArchiveType::Jak, ".jak", "application/x-jak-divided", false},
        {ArchiveType::Ish, ".ish", "application/x-ish", false},
        {ArchiveType::Cab, ".cab", "application/x-cab-compressed", false},
        {ArchiveType::Tar, ".tar", "application/x-tar", false},
        {ArchiveType::Tar, ".tgz", "application/x-compressed", false},
        {ArchiveType::Tar, ".taz", "application/x-compressed", false},
        {ArchiveType::Tar, ".bz2", nullptr, false},
        {ArchiveType::Tar, ".tbz", nullptr, false},
        {ArchiveType::Tar, ".gz", nullptr, false},
        {ArchiveType::Tar, ".z", "application/x-compress", false},
    };
    return claims;
}

// Copies the type's rows in table order: Bga gives .gza, then .bza.
std::vector<ExtensionClaim> ClaimsOf(ArchiveType type) {
    std::vector<ExtensionClaim> own;
    for (const ExtensionClaim& c : ExtensionClaims())
        if (c.type == type) own.push_back(c);
    return own;
}

// The match is exact and case-sensitive: ".LZH" finds nothing.
const ExtensionClaim* ClaimOfExtension(const std::string& extension) {
    for (const ExtensionClaim& c : ExtensionClaims())
        if (extension == c.extension) return &c;
    return nullptr;
}

// Unlike the record order, RAR and YZ1 come before BGA, and CAB and TAR come last.
const std::vector<ArchiveType>& ButtonWriteOrder() {
    static const std::vector<ArchiveType> order = {
        ArchiveType::Lzh, ArchiveType::Zip, ArchiveType::Arj, ArchiveType::Rar, ArchiveType::Yz1,
        ArchiveType::Bga, ArchiveType::Jak, ArchiveType::Ish, ArchiveType::Cab, ArchiveType::Tar,
    };
    return order;
}

// .zip needs both keys in its list before "CompressedFolder" is put back; .cab needs only its
// class key and gets that key's path as its default.
const WindowsHandler* WindowsHandlerOf(const std::string& extension) {
    static const std::vector<WindowsHandler> handlers = {
        {".zip", {"CompressedFolder", std::string("CLSID\\") + kZipFolderClass}, "CompressedFolder"},
        {".cab", {std::string("CLSID\\") + kCabFolderClass}, "CLSID\\{0CD7A5C0-9F37-11CE-AE65-08002B2E1262}"},
    };
    for (const WindowsHandler& h : handlers)
        if (extension == h.extension) return &h;
    return nullptr;
}

// Each row lists an older type first, then the current one; a default equal to any of them
// releases the extension. Rows with one type, such as .lha, release only on the current type.
const std::vector<EraseRow>& EraseRows() {
    static const std::vector<EraseRow> rows = {
        {".lzh", {"QuorvanArchive", "QuorvanArchive.Lzh"}},
        {".lzs", {"QuorvanArchive", "QuorvanArchive.Lzh"}},
        {".lha", {"QuorvanArchive.Lzh"}},
        {".zip", {"QuorvanArchive", "QuorvanArchive.Zip"}},
        {".jar", {"QuorvanArchive", "QuorvanArchive.Zip"}},
        {".arj", {"QuorvanArchive.2", "QuorvanArchive.Arj"}},
        {".yz1", {"QuorvanArchive.Yz1"}},
        {".gza", {"QuorvanArchive.Bga"}},
        {".bza", {"QuorvanArchive.Bga"}},
        {".jak", {"QuorvanArchive.Jak"}},
        {".ish", {"QuorvanArchive.4", "QuorvanArchive.Ish"}},
        {".cab", {"QuorvanArchive.2", "QuorvanArchive.Cab"}},
        {".rar", {"QuorvanArchive.2", "QuorvanArchive.Rar"}},
        {".tar", {"QuorvanArchive.3", "QuorvanArchive.Tar"}},
        {".tgz", {"QuorvanArchive.Tar"}},
        {".taz", {"QuorvanArchive.Tar"}},
        {".bz2", {"QuorvanArchive.Tar"}},
        {".tbz", {"QuorvanArchive.Tar"}},
        {".gz", {"QuorvanArchive.Tar"}},
        {".z", {"QuorvanArchive.Tar"}},
    };
    return rows;
}

// The older numbered keys and the bare one come first, then the ten current types.
const std::vector<std::string>& EraseTypeKeys() {
    static const std::vector<std::string> keys = {
        "QuorvanArchive",     "QuorvanArchive.2",   "QuorvanArchive.3",   "QuorvanArchive.4",
        "QuorvanArchive.Lzh", "QuorvanArchive.Zip", "QuorvanArchive.Arj", "QuorvanArchive.Cab",
        "QuorvanArchive.Tar", "QuorvanArchive.Rar", "QuorvanArchive.Yz1", "QuorvanArchive.Bga",
        "QuorvanArchive.Jak", "QuorvanArchive.Ish",
    };
    return keys;
}

}  // namespace quorvan
