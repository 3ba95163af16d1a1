#include "command.h"
#include "behaviour.h"
#include "cmdline.h"
#include "files.h"
#include "formats.h"
#include "jack.h"
#include "kanji.h"
#include "results.h"
#include <windows.h>
#include <algorithm>
#include <iterator>

namespace standin {
namespace {

bool Is(const LibraryInfo& library, const char* fileName) {
    // Case does not matter, so "tar32.dll" matches "TAR32.DLL".
    return lstrcmpiA(library.fileName, fileName) == 0;
}

bool Reads(const LibraryInfo& library, const std::string& kind) {
    return std::find(library.reads.begin(), library.reads.end(), kind) != library.reads.end();
}

bool ContainsName(const Entries& entries, const std::string& name) {
    // Member names compare without regard to case, so "A.txt" and "a.TXT" count as one name.
    return std::any_of(entries.begin(), entries.end(),
                       [&](const Entry& e) { return lstrcmpiA(e.name.c_str(), name.c_str()) == 0; });
}

// ASCII letters only. Any other byte compares as it is.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Recursive glob: '*' tries every remainder of the name, shortest skip first; '?' takes any one
// byte; other bytes compare ignoring ASCII case. For "*.TXT" against "a.txt", the star skipping
// nothing fails on '.' against 'a', and skipping "a" matches. The name must be used up when the
// pattern ends.
bool MatchFrom(const char* p, const char* n) {
    for (; *p; ++p, ++n) {
        if (*p == '*') {
            for (const char* rest = n;; ++rest) {
                if (MatchFrom(p + 1, rest)) return true;
                // The empty remainder has been tried, so the star cannot absorb more.
                if (!*rest) return false;
            }
        }
        if (!*n || (*p != '?' && Lower(*p) != Lower(*n))) return false;
    }
    return *n == '\0';
}

long long UnixTime(const FILETIME& ft) {
    ULARGE_INTEGER t{};
    t.LowPart = ft.dwLowDateTime;
    t.HighPart = ft.dwHighDateTime;
    // FILETIME counts 100-nanosecond ticks since 1601. Dividing by ten million gives seconds, and
    // subtracting the seconds from 1601 to 1970 gives Unix time.
    return static_cast<long long>(t.QuadPart / 10000000ULL) - 11644473600LL;
}

// Files of `rel` below the base whose names match, and with `recurse` the subfolders' too.
// A subfolder is a folder entry only on the way to something taken, or when its own name
// matches: a pattern that names files brings no unrelated empty folders along.
void Collect(const std::string& base, const std::string& rel, const std::string& pattern, bool recurse,
             Entries& entries) {
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA(JoinPath(JoinPath(base, rel), "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    // Subfolders wait until the listing ends, so a folder's own files come first and then each
    // subfolder with its contents.
    std::vector<Entry> folders;
    do {
        std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        std::string relName = rel.empty() ? name : JoinPath(rel, name);
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (recurse) {
                Entry folder;
                // The trailing backslash marks a folder entry. Without recurse, folders are never
                // listed.
                folder.name = relName + "\\";
                folder.mtime = UnixTime(found.ftLastWriteTime);
                folders.push_back(folder);
            }
        } else if (WildcardMatch(pattern, name)) {
            Entry e;
            e.name = relName;
            e.mtime = UnixTime(found.ftLastWriteTime);
            // A file that cannot be read is left out without an error.
            if (ReadWholeFile(JoinPath(base, relName), e.data)) entries.push_back(std::move(e));
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
    // std::string ordering is byte order, so the sort is case-sensitive.
    std::sort(folders.begin(), folders.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    for (Entry& folder : folders) {
        const std::string folderRel = folder.name.substr(0, folder.name.size() - 1);
        Entries below;
        Collect(base, folderRel, pattern, recurse, below);
        // The subfolder's contents are gathered first so that it can be dropped when nothing was
        // taken below it and its own name does not match. With "*.txt", a folder holding only .bin
        // files disappears.
        if (below.empty() && !WildcardMatch(pattern, FileNamePart(folderRel))) continue;
        entries.push_back(std::move(folder));
        std::move(below.begin(), below.end(), std::back_inserter(entries));
    }
}

// Compression level from "-N", "-zN", "-BN", "-lN" or a digit of the verb; 6 otherwise.
int LevelOf(const ParsedCommand& parsed) {
    for (const std::string& s : parsed.switches) {
        // The leading '-' (or '/') and an optional z, B or l are dropped, and a single digit left
        // is the level: "-z9" and "-9" give 9, while "-l12" is passed over.
        std::string tail = s.substr(1);
        if (!tail.empty() && (tail[0] == 'z' || tail[0] == 'B' || tail[0] == 'l')) tail = tail.substr(1);
        if (tail.size() == 1 && tail[0] >= '0' && tail[0] <= '9') return tail[0] - '0';
    }
    for (char c : parsed.verb)
        if (c >= '0' && c <= '9') return c - '0';
    return 6;
}

std::string Destination(const ParsedCommand& parsed, size_t index) {
    // The order is the tar -o folder, then ISH's /f= in either case, then the positional at
    // `index`, then the current folder.
    if (!parsed.outputFolder.empty()) return parsed.outputFolder;
    std::string ish = parsed.ValueOf("/f=");
    if (ish.empty()) ish = parsed.ValueOf("/F=");
    if (!ish.empty()) return ish;
    if (parsed.positional.size() > index) return parsed.positional[index];
    return CurrentFolder();
}

int Extract(const LibraryInfo& library, const ParsedCommand& parsed) {
    if (parsed.positional.empty()) return kErrorCommandName;
    const std::string& archive = parsed.positional[0];
    if (!IsFile(archive)) return kErrorNotFindArcFile;
    std::string kind;
    Entries entries;
    bool readable = ReadArchive(archive, kind, entries);
    // The library's kind check comes before the header check, so an unreadable archive of a kind
    // this library does not read reports kErrorNotArcFile.
    if (!Reads(library, kind)) return kErrorNotArcFile;
    if (!readable) return kErrorHeaderBroken;
    std::string dest = Destination(parsed, 1);
    if (!MakeFolders(dest)) return kErrorMakeDirectory;
    int skipped = 0;
    for (const Entry& e : entries) {
        // Unsafe names are only counted. A run that skipped two entries and wrote the rest returns
        // 2.
        if (!IsSafeEntryName(e.name)) {
            ++skipped;
            continue;
        }
        std::string target = JoinPath(dest, e.name);
        if (e.IsFolder()) {
            if (!MakeFolders(target)) return kErrorMakeDirectory;
            continue;
        }
        std::string parent = ParentFolder(target);
        // A member in a subfolder gets its parent folders even when the archive has no folder
        // entry for them.
        if (!parent.empty() && !MakeFolders(parent)) return kErrorMakeDirectory;
        if (!WriteWholeFile(target, e.data)) return kErrorCannotWrite;
    }
    return skipped;
}

int Create(const LibraryInfo& library, const ParsedCommand& parsed) {
    if (parsed.positional.empty()) return kErrorCommandName;
    const std::string& archive = parsed.positional[0];
    std::vector<std::string> specs(parsed.positional.begin() + 1, parsed.positional.end());
    std::string base = CurrentFolder();
    // A first spec that ends in a separator or names an existing folder becomes the base for the
    // rest. "a out.zip src" packs src\* and "a out.zip src *.txt" packs src's .txt files.
    if (!specs.empty() && (EndsWithSeparator(specs[0]) || IsFolder(specs[0]))) {
        base = specs[0];
        specs.erase(specs.begin());
    }
    if (specs.empty()) specs.push_back("*");
    // TAR32.DLL always recurses, and other libraries recurse only with a switch starting "-r".
    bool recurse = Is(library, "TAR32.DLL") || parsed.HasPrefix("-r");
    Entries entries;
    for (const std::string& given : specs) {
        // An absolute name is packed under its own name, relative to its folder.
        bool absolute = (given.size() > 1 && given[1] == ':') || given.rfind("\\", 0) == 0;
        std::string from = absolute ? ParentFolder(given) : base;
        std::string spec = absolute ? FileNamePart(given) : given;
        std::string full = JoinPath(from, spec);
        // A named folder is packed whole, with every file below it, whatever `recurse` says.
        if (IsFolder(full)) {
            std::string rel = spec;
            while (EndsWithSeparator(rel)) rel.pop_back();
            Entry folder;
            folder.name = rel + "\\";
            WIN32_FILE_ATTRIBUTE_DATA data{};
            if (GetFileAttributesExA(full.c_str(), GetFileExInfoStandard, &data))
                folder.mtime = UnixTime(data.ftLastWriteTime);
            entries.push_back(folder);
            Collect(from, rel, "*", true, entries);
        } else {
            // The spec's folder part is where the walk starts, and its name part is the pattern.
            Collect(from, ParentFolder(spec), FileNamePart(spec), recurse, entries);
        }
    }
    // One entry per name, the first occurrence winning; the archive itself is never a member.
    Entries unique;
    for (Entry& e : entries)
        if (!ContainsName(unique, e.name) && lstrcmpiA(JoinPath(base, e.name).c_str(), archive.c_str()) != 0)
            unique.push_back(std::move(e));
    // Folder entries alone are not enough; at least one file must be present.
    if (std::none_of(unique.begin(), unique.end(), [](const Entry& e) { return !e.IsFolder(); }))
        return kErrorNotFindFile;
    std::string kind = KindForExtension(archive);
    // An extension that this library does not read falls back to the kind the library makes.
    if (!Reads(library, kind)) kind = library.makes;
    // Adding to an existing archive of the same kind keeps the members not named again.
    std::string oldKind;
    Entries old;
    if (IsFile(archive) && ReadArchive(archive, oldKind, old) && oldKind == kind && !IsSingleFileKind(kind))
        for (Entry& e : old)
            if (!ContainsName(unique, e.name)) unique.push_back(std::move(e));
    // A single-file kind keeps no folders and needs exactly one file, which is stored under its
    // bare file name.
    if (IsSingleFileKind(kind)) {
        unique.erase(std::remove_if(unique.begin(), unique.end(), [](const Entry& e) { return e.IsFolder(); }),
                     unique.end());
        if (unique.size() != 1) return kErrorTooBig;
        unique[0].name = FileNamePart(unique[0].name);
    }
    std::string parent = ParentFolder(archive);
    if (!parent.empty() && !MakeFolders(parent)) return kErrorMakeDirectory;
    return WriteArchive(archive, kind, unique, LevelOf(parsed)) ? 0 : kErrorCannotWrite;
}

// The self-extracting program is a copy of the archive named after it with ".exe".
int MakeSelfExtractor(const ParsedCommand& parsed) {
    if (parsed.positional.empty()) return kErrorCommandName;
    const std::string& archive = parsed.positional[0];
    std::string bytes;
    if (!ReadWholeFile(archive, bytes)) return kErrorNotFindArcFile;
    // Without a second positional, the copy goes beside the archive.
    std::string folder = parsed.positional.size() > 1 ? parsed.positional[1] : ParentFolder(archive);
    std::string name = FileNamePart(archive);
    size_t dot = name.rfind('.');
    // Only the last extension goes: "pack.tar.cab" becomes "pack.tar.exe", and a name without a
    // dot just gains ".exe".
    if (dot != std::string::npos) name.resize(dot);
    if (!MakeFolders(folder)) return kErrorMakeDirectory;
    return WriteWholeFile(JoinPath(folder, name + ".exe"), bytes) ? 0 : kErrorCannotWrite;
}

}  // namespace

bool WildcardMatch(const std::string& pattern, const std::string& name) {
    // "*.*" matches every name here, including names with no dot, which MatchFrom would reject.
    if (pattern == "*.*" || pattern.empty()) return true;
    return MatchFrom(pattern.c_str(), name.c_str());
}

Operation DecideOperation(const LibraryInfo& library, const std::string& command) {
    ParsedCommand parsed = ParseCommand(command, Is(library, "TAR32.DLL"));
    const std::string& verb = parsed.verb;
    // UNKANJ.DLL converts whatever the command says.
    if (Is(library, "UNKANJ.DLL")) return Operation::Convert;
    if (Is(library, "JACK32.DLL")) {
        if (parsed.Has("-c") || verb == "c") return Operation::Join;
        if (parsed.Has("-r") || verb == "r") return Operation::Split;
        return Operation::Unknown;
    }
    if (Is(library, "TAR32.DLL")) {
        // For tar, the letters may appear anywhere in the verb, and 'x' is tested first, so "zxvf"
        // extracts. Tar commands with neither letter fall through to the general rules.
        if (parsed.Has("-x") || verb.find('x') != std::string::npos) return Operation::Extract;
        if (parsed.Has("-c") || verb.find('c') != std::string::npos) return Operation::Create;
    }
    if (Is(library, "CAB32.DLL") && parsed.Has("-f")) return Operation::SelfExtractor;
    if (verb == "x" || verb == "e") return Operation::Extract;
    if (verb == "a" || verb == "u" || verb == "m") return Operation::Create;
    if (verb == "s") return Operation::SelfExtractor;
    // An unrecognised verb is refused rather than guessed.
    if (!verb.empty()) return Operation::Unknown;
    if (parsed.Has("-x")) return Operation::Extract;
    if (parsed.Has("-a")) return Operation::Create;
    // With no verb, -x or -a, ZIP32J.DLL creates and every other library extracts.
    return Is(library, "ZIP32J.DLL") ? Operation::Create : Operation::Extract;
}

int RunCommand(const LibraryInfo& library, const std::string& command) {
    // Parsed with the same outputSwitch that DecideOperation uses, so both see the same tokens.
    ParsedCommand parsed = ParseCommand(command, Is(library, "TAR32.DLL"));
    switch (DecideOperation(library, command)) {
    case Operation::Extract: return Extract(library, parsed);
    case Operation::Create: return Create(library, parsed);
    case Operation::SelfExtractor: return MakeSelfExtractor(parsed);
    case Operation::Join:
        if (parsed.positional.empty()) return kErrorCommandName;
        return JoinPieces(parsed.positional[0], Destination(parsed, 1));
    case Operation::Split:
        if (parsed.positional.empty()) return kErrorCommandName;
        // The pieces go beside the file unless a folder is given, and the piece size comes from
        // the PieceSize key with its fallback.
        return SplitFile(parsed.positional[0],
                         parsed.positional.size() > 1 ? parsed.positional[1] : ParentFolder(parsed.positional[0]),
                         static_cast<size_t>(BehaviourNumber("PieceSize", 1457664)));
    case Operation::Convert: return ConvertTextCommand(parsed);
    case Operation::Unknown: break;
    }
    return kErrorCommandName;
}

}  // namespace standin
