#include "associations.h"

#include <algorithm>

namespace quorvan {

namespace {

using forms::TRegistry;

std::string Root(const std::string& key) { return "\\" + key; }

// The key directly under the root that `key` lies in: what the user is told was not written.
std::string TopKeyOf(const std::string& key) { return key.substr(0, key.find('\\')); }

// Thrown at the first write the registry refuses: the writing ends there and nothing after
// it is written. `key` is the key under the root that it was meant for.
struct Refused {
    std::string key;
};

// The key's default value. A key that cannot be opened for writing is read as it stands.
std::string DefaultOf(TRegistry& classes, const std::string& key) {
    if (!classes.OpenKey(Root(key), true) && !classes.OpenKeyReadOnly(Root(key))) return std::string();
    return classes.ReadString("");
}

// Opens the key for writing; a key that cannot be opened so refuses the writes meant for it.
void OpenForWriting(TRegistry& classes, const std::string& key) {
    if (!classes.OpenKey(Root(key), true)) throw Refused{TopKeyOf(key)};
}

// Writes a text value into the open key `key`.
void WriteText(TRegistry& classes, const std::string& key, const std::string& name, const std::string& value) {
    try {
        classes.WriteString(name, value);
    } catch (const forms::ERegistryException&) {
        throw Refused{TopKeyOf(key)};
    }
}

void WriteDefault(TRegistry& classes, const std::string& key, const std::string& value) {
    OpenForWriting(classes, key);
    WriteText(classes, key, "", value);
}

// Empties the key's default and deletes the key, with its values, when it holds no subkeys.
// A deletion that fails leaves the key as it is.
void Release(TRegistry& classes, const std::string& extension) {
    WriteDefault(classes, extension, "");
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

// Releases the extension when its default is one of `types`.
void ReleaseIfNamed(TRegistry& classes, const std::string& extension, const std::vector<std::string>& types) {
    const std::string current = DefaultOf(classes, extension);
    if (std::find(types.begin(), types.end(), current) == types.end()) return;
    Release(classes, extension);
    PutBackWindowsHandler(classes, extension);
}

void WriteRecord(TRegistry& classes, const FileTypeRecord& record, const std::string& programPath) {
    const std::string key = FileTypeName(record.type);
    WriteDefault(classes, key, record.description);
    const std::string icon = key + "\\DefaultIcon";
    OpenForWriting(classes, icon);
    if (classes.ReadString("").empty()) WriteText(classes, icon, "", IconValue(programPath, record.iconIndex));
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
    OpenForWriting(classes, claim.extension);
    if (claim.onlyWhenEmpty && !classes.ReadString("").empty()) return;
    WriteText(classes, claim.extension, "", FileTypeName(claim.type));
    if (claim.contentType) WriteText(classes, claim.extension, "Content Type", claim.contentType);
}

// Runs the writing steps; the key of the first write refused, or "" when every write was made.
template <typename Steps>
std::string FirstRefusal(TRegistry& classes, Steps steps) {
    std::string refused;
    try {
        steps();
    } catch (const Refused& r) {
        refused = r.key;
    }
    classes.CloseKey();
    return refused;
}

}  // namespace

bool IsAssociated(TRegistry& classes, ArchiveType type) {
    const std::vector<ExtensionClaim> claims = ClaimsOf(type);
    return !claims.empty() && DefaultOf(classes, claims.front().extension) == FileTypeName(type);
}

std::string WriteAssociations(TRegistry& classes, const std::string& programPath, const std::set<ArchiveType>& down) {
    return FirstRefusal(classes, [&] {
        for (const FileTypeRecord& record : FileTypeRecords()) WriteRecord(classes, record, programPath);
        for (ArchiveType type : ButtonWriteOrder()) {
            const bool claimed = down.count(type) != 0;
            for (const ExtensionClaim& claim : ClaimsOf(type)) {
                if (claimed) Claim(classes, claim);
                else ReleaseIfNamed(classes, claim.extension, {FileTypeName(type)});
            }
        }
    });
}

std::string EraseAssociations(TRegistry& classes) {
    const std::string refused = FirstRefusal(classes, [&] {
        for (const EraseRow& row : EraseRows()) ReleaseIfNamed(classes, row.extension, row.types);
    });
    if (!refused.empty()) return refused;   // the types stay while an extension may still name one
    for (const std::string& key : EraseTypeKeys())
        if (classes.KeyExists(Root(key))) classes.DeleteKey(Root(key));
    return refused;
}

void EraseSettingsTree(TRegistry& user) {
    user.SetRootKey(HKEY_CURRENT_USER);
    if (user.OpenKey("\\Software\\Velkor\\", true)) user.DeleteKey("Quorvan");
    user.CloseKey();
}

}  // namespace quorvan
