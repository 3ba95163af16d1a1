// What QUORVAN.EXE writes under HKEY_CLASSES_ROOT: its ten file types, the extensions each
// association button claims, the file types of earlier versions that the erase button
// still recognises, and Windows' own handlers that a release puts back. Plain tables, in
// the order the registry writer goes through them.
#pragma once
#include <string>
#include <vector>

namespace quorvan {

// One file type per association button.
enum class ArchiveType { Lzh, Zip, Arj, Cab, Tar, Bga, Jak, Rar, Yz1, Ish };

struct FileTypeRecord {
    ArchiveType type;
    const char* suffix;        // "Lzh": the type's key is "QuorvanArchive.Lzh"
    const char* description;
    int iconIndex;
    const char* verbText;
};

// The ten records in the order they are written.
const std::vector<FileTypeRecord>& FileTypeRecords();
const FileTypeRecord& RecordOf(ArchiveType type);
// "QuorvanArchive." + suffix.
std::string FileTypeName(ArchiveType type);

// The default verb's name and its command: the program in double quotes, a blank, "%1" in
// double quotes.
constexpr const char* kDefaultVerb = "ArchExtract";
std::string VerbCommand(const std::string& programPath);
// DefaultIcon: the program, a comma and the icon index.
std::string IconValue(const std::string& programPath, int iconIndex);

// The second verb of the ZIP and CAB types: Explorer opens the archive as a folder, offered
// only when Windows' folder handler (class id) is registered.
struct ExplorerVerb {
    ArchiveType type;
    const char* classId;
    const char* verbText;
    const char* command;
};
constexpr const char* kExplorerVerb = "ShellExtract";
const std::vector<ExplorerVerb>& ExplorerVerbs();
const ExplorerVerb* ExplorerVerbOf(ArchiveType type);   // nullptr for the other eight

// An extension a button claims: its key's default names the type; "Content Type" is written
// when given; an only-when-empty row is claimed only while its default is empty or missing.
struct ExtensionClaim {
    ArchiveType type;
    const char* extension;     // ".lzh"
    const char* contentType;   // nullptr: not written
    bool onlyWhenEmpty;
};
// The twenty claims in table order (a button's extensions are its rows in this order).
const std::vector<ExtensionClaim>& ExtensionClaims();
std::vector<ExtensionClaim> ClaimsOf(ArchiveType type);
const ExtensionClaim* ClaimOfExtension(const std::string& extension);   // nullptr for others

// The order in which OK claims or releases the buttons' extensions.
const std::vector<ArchiveType>& ButtonWriteOrder();

// Windows' handler put back after .zip or .cab is released: written when every key named in
// `requiredKeys` exists.
struct WindowsHandler {
    const char* extension;
    std::vector<std::string> requiredKeys;
    const char* defaultValue;
};
const WindowsHandler* WindowsHandlerOf(const std::string& extension);   // nullptr for others

// The erase button: each extension, in order, is released when its default names one of
// its types (an older type first, then the current one).
struct EraseRow {
    const char* extension;
    std::vector<std::string> types;
};
const std::vector<EraseRow>& EraseRows();
// Every file-type key of this and earlier versions, in the order they are deleted.
const std::vector<std::string>& EraseTypeKeys();

}  // namespace quorvan
