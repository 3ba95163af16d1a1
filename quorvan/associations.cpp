#include "associations.h"

#include <algorithm>

namespace quorvan {

namespace {

using forms::TRegistry;

std::string Root(const std::string& key) { return "\\" + key; }

// The key directly under the root that `key` lies in: what the user is told was not written.
std::string TopKeyOf(const std::string& key) { return key.substr(0, key.find('\\')); }

// The keys whose writes the registry refused, each named once, in the order met.
class Refusals {
public:
    void Add(const std::string& key) {
        const std::string top = TopKeyOf(key);
        if (std::find(keys_.begin(), keys_.end(), top) == keys_.end()) keys_.push_back(top);
    }
    std::vector<std::string> Keys() const { return keys_; }

private:
    std::vector<std::string> keys_;
};

// The key's default value. A key that cannot be opened for writing is read as it stands.
std::string DefaultOf(TRegistry& classes, const std::string& key) {
    if (!classes.OpenKey(Root(key), true) && !classes.OpenKeyReadOnly(Root(key))) return std::string();
    return classes.ReadString("");
}

// Writes a text value into the open key; false when the registry refuses it.
bool WriteText(TRegistry& classes, const std::string& name, const std::string& value) {
    try {
        classes.WriteString(name, value);
        return true;
    } catch (const forms::ERegistryException&) {
        return false;
    }
}

void WriteDefault(TRegistry& classes, const std::string& key, const std::string& value, Refusals& refused) {
    if (!classes.OpenKey(Root(key), true) || !WriteText(classes, "", value)) refused.Add(key);
}

// Empties the key's default and deletes the key, with its values, when it holds no subkeys.
void Release(TRegistry& classes, const std::string& extension, Refusals& refused) {
    if (!classes.OpenKey(Root(extension), true) || !WriteText(classes, "", "")) {
        refused.Add(extension);
        return;
    }
    const bool keep = classes.HasSubKeys();
    classes.CloseKey();
    if (!keep) classes.DeleteKey(Root(extension));
}

void PutBackWindowsHandler(TRegistry& classes, const std::string& extension, Refusals& refused) {
    const WindowsHandler* handler = WindowsHandlerOf(extension);
    if (!handler) return;
    for (const std::string& key : handler->requiredKeys)
        if (!classes.KeyExists(Root(key))) return;
    WriteDefault(classes, extension, handler->defaultValue, refused);
}

// Releases the extension when its default is one of `types`.
void ReleaseIfNamed(TRegistry& classes, const std::string& extension, const std::vector<std::string>& types,
                    Refusals& refused) {
    const std::string current = DefaultOf(classes, extension);
    if (std::find(types.begin(), types.end(), current) == types.end()) return;
    Release(classes, extension, refused);
    PutBackWindowsHandler(classes, extension, refused);
}

void WriteRecord(TRegistry& classes, const FileTypeRecord& record, const std::string& programPath,
                 Refusals& refused) {
    const std::string key = FileTypeName(record.type);
    WriteDefault(classes, key, record.description, refused);
    const std::string icon = key + "\\DefaultIcon";
    if (!classes.OpenKey(Root(icon), true))
        refused.Add(icon);
    else if (classes.ReadString("").empty() && !WriteText(classes, "", IconValue(programPath, record.iconIndex)))
        refused.Add(icon);
    WriteDefault(classes, key + "\\Shell", kDefaultVerb, refused);
    const std::string verb = key + "\\Shell\\" + kDefaultVerb;
    WriteDefault(classes, verb, record.verbText, refused);
    WriteDefault(classes, verb + "\\Command", VerbCommand(programPath), refused);
    if (const ExplorerVerb* explorer = ExplorerVerbOf(record.type);
        explorer && classes.KeyExists(Root(std::string("CLSID\\") + explorer->classId))) {
        const std::string second = key + "\\Shell\\" + kExplorerVerb;
        WriteDefault(classes, second, explorer->verbText, refused);
        WriteDefault(classes, second + "\\Command", explorer->command, refused);
    }
}

void Claim(TRegistry& classes, const ExtensionClaim& claim, Refusals& refused) {
    if (!classes.OpenKey(Root(claim.extension), true)) {
        refused.Add(claim.extension);
        return;
    }
    if (claim.onlyWhenEmpty && !classes.ReadString("").empty()) return;
    if (!WriteText(classes, "", FileTypeName(claim.type)) ||
        (claim.contentType && !WriteText(classes, "Content Type", claim.contentType)))
        refused.Add(claim.extension);
}

}  // namespace

bool IsAssociated(TRegistry& classes, ArchiveType type) {
    const std::vector<ExtensionClaim> claims = ClaimsOf(type);
    return !claims.empty() && DefaultOf(classes, claims.front().extension) == FileTypeName(type);
}

std::vector<std::string> WriteAssociations(TRegistry& classes, const std::string& programPath,
                                           const std::set<ArchiveType>& down) {
    Refusals refused;
    for (const FileTypeRecord& record : FileTypeRecords()) WriteRecord(classes, record, programPath, refused);
    for (ArchiveType type : ButtonWriteOrder()) {
        const bool claimed = down.count(type) != 0;
        for (const ExtensionClaim& claim : ClaimsOf(type)) {
            if (claimed) Claim(classes, claim, refused);
            else ReleaseIfNamed(classes, claim.extension, {FileTypeName(type)}, refused);
        }
    }
    classes.CloseKey();
    return refused.Keys();
}

void EraseAssociations(TRegistry& classes) {
    Refusals ignored;   // the erase button tells nothing, as for its deletions
    for (const EraseRow& row : EraseRows()) ReleaseIfNamed(classes, row.extension, row.types, ignored);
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
