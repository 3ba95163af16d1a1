#include "associations.h"

#include <algorithm>

namespace quorvan {

namespace {

using forms::TRegistry;

std::string Root(const std::string& key) { return "\\" + key; }

// The key's default value; empty when the key cannot be opened (nothing else is read then).
std::string DefaultOf(TRegistry& classes, const std::string& key) {
    if (!classes.OpenKey(Root(key), true)) return std::string();
    return classes.ReadString("");
}

void WriteDefault(TRegistry& classes, const std::string& key, const std::string& value) {
    if (classes.OpenKey(Root(key), true)) classes.WriteString("", value);
}

// Empties the key's default and deletes the key, with its values, when it holds no subkeys.
void Release(TRegistry& classes, const std::string& extension) {
    if (!classes.OpenKey(Root(extension), true)) return;
    classes.WriteString("", "");
    const bool keep = classes.HasSubKeys();
    classes.CloseKey();
    if (!keep) classes.DeleteKey(Root(extension));
}

void PutBackWindowsHandler(TRegistry& classes, const std::string& extension) {
    const WindowsHandler* handler = WindowsHandlerOf(extension);
    if (!handler) return;
    for (const std::string& key : handler->requiredKeys)
        if (!classes.KeyExists(Root(key))) return;
    WriteDefault(classes, extension, handler->defaultValue);
}

// Releases the extension when its default is one of `types`; true when it did.
bool ReleaseIfNamed(TRegistry& classes, const std::string& extension, const std::vector<std::string>& types) {
    const std::string current = DefaultOf(classes, extension);
    if (std::find(types.begin(), types.end(), current) == types.end()) return false;
    Release(classes, extension);
    PutBackWindowsHandler(classes, extension);
    return true;
}

void WriteRecord(TRegistry& classes, const FileTypeRecord& record, const std::string& programPath) {
    const std::string key = FileTypeName(record.type);
    WriteDefault(classes, key, record.description);
    if (classes.OpenKey(Root(key + "\\DefaultIcon"), true) && classes.ReadString("").empty())
        classes.WriteString("", IconValue(programPath, record.iconIndex));
    WriteDefault(classes, key + "\\Shell", kDefaultVerb);
    const std::string verb = key + "\\Shell\\" + kDefaultVerb;
    WriteDefault(classes, verb, record.verbText);
    WriteDefault(classes, verb + "\\Command", VerbCommand(programPath));
    if (const ExplorerVerb* explorer = ExplorerVerbOf(record.type);
        explorer && classes.KeyExists(Root(std::string("CLSID\\") + explorer->classId))) {
        const std::string second = key + "\\Shell\\" + kExplorerVerb;
        WriteDefault(classes, second, explorer->verbText);
        WriteDefault(classes, second + "\\Command", explorer->command);
    }
}

void Claim(TRegistry& classes, const ExtensionClaim& claim) {
    if (!classes.OpenKey(Root(claim.extension), true)) return;
    if (claim.onlyWhenEmpty && !classes.ReadString("").empty()) return;
    classes.WriteString("", FileTypeName(claim.type));
    if (claim.contentType) classes.WriteString("Content Type", claim.contentType);
}

}  // namespace

bool IsAssociated(TRegistry& classes, ArchiveType type) {
    const std::vector<ExtensionClaim> claims = ClaimsOf(type);
    return !claims.empty() && DefaultOf(classes, claims.front().extension) == FileTypeName(type);
}

void WriteAssociations(TRegistry& classes, const std::string& programPath, const std::set<ArchiveType>& down) {
    for (const FileTypeRecord& record : FileTypeRecords()) WriteRecord(classes, record, programPath);
    for (ArchiveType type : ButtonWriteOrder()) {
        const bool claimed = down.count(type) != 0;
        for (const ExtensionClaim& claim : ClaimsOf(type)) {
            if (claimed) Claim(classes, claim);
            else ReleaseIfNamed(classes, claim.extension, {FileTypeName(type)});
        }
    }
    classes.CloseKey();
}

void EraseAssociations(TRegistry& classes) {
    for (const EraseRow& row : EraseRows()) ReleaseIfNamed(classes, row.extension, row.types);
    classes.CloseKey();
    for (const std::string& key : EraseTypeKeys())
        if (classes.KeyExists(Root(key))) classes.DeleteKey(Root(key));
}

void EraseSettingsTree(TRegistry& user) {
    user.SetRootKey(HKEY_CURRENT_USER);
    if (user.OpenKey("\\Software\\Velkor\\", true)) user.DeleteKey("Quorvan");
    user.CloseKey();
}

}  // namespace quorvan
