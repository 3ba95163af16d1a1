#include "associations.h"

#include <algorithm>
#include <optional>

namespace quorvan {

namespace {

using forms::TRegistry;

std::string Root(const std::string& key) { return "\\" + key; }

// The key directly under the root that `key` lies in: what the user is told was not written.
std::string TopKeyOf(const std::string& key) { return key.substr(0, key.find('\\')); }

constexpr const char* kContentType = "Content Type";

// A value of the open key as the writer reads it: a text (empty when missing), or nothing
// when it is stored with another type. A default that is no text names no file type of
// this program, like any other program's.
std::optional<std::string> TextOf(const TRegistry& key, const std::string& name) {
    if (!key.ValueExists(name)) return std::string();
    const forms::TRegDataType type = key.GetDataType(name);
    if (type != forms::TRegDataType::rdString && type != forms::TRegDataType::rdExpandString) return std::nullopt;
    return key.ReadString(name);
}

// The key's default value, read with reading access only, so that a key that grants no more
// is read as it stands. A missing key is made: examining it leaves an empty key.
std::optional<std::string> DefaultOf(TRegistry& classes, const std::string& key) {
    if (classes.OpenKeyReadOnly(Root(key))) return TextOf(classes, "");
    classes.OpenKey(Root(key), true);
    return std::string();
}

// An empty or missing text: a value the writer fills.
bool IsEmptyText(const std::optional<std::string>& value) { return value && value->empty(); }

// Writes under the root; a write the registry refuses returns false, and Refused() then names
// the key under the root that it was meant for. Every caller stops at the first false, so
// nothing is written after a refusal.
class ClassesWriter {
public:
    explicit ClassesWriter(TRegistry& classes) : classes_(classes) {}
    ~ClassesWriter() { classes_.CloseKey(); }
    ClassesWriter(const ClassesWriter&) = delete;
    ClassesWriter& operator=(const ClassesWriter&) = delete;

    TRegistry& Registry() { return classes_; }
    const std::string& Refused() const { return refused_; }

    // Opens the key for writing; a key that cannot be opened so refuses the writes meant for it.
    bool Open(const std::string& key) { return classes_.OpenKey(Root(key), true) || Refuse(key); }

    // Writes a text value into the key opened last, which is `key`.
    bool WriteText(const std::string& key, const std::string& name, const std::string& value) {
        try {
            classes_.WriteString(name, value);
            return true;
        } catch (const forms::ERegistryException&) {
            return Refuse(key);
        }
    }

    bool WriteDefault(const std::string& key, const std::string& value) {
        return Open(key) && WriteText(key, "", value);
    }

private:
    bool Refuse(const std::string& key) {
        refused_ = TopKeyOf(key);
        return false;
    }

    TRegistry& classes_;
    std::string refused_;
};

// A value of the open extension key that this program does not write there: any but the
// default and the content type that its claim writes, with that text.
bool HoldsOthersValues(const TRegistry& key, const std::string& extension) {
    const ExtensionClaim* claim = ClaimOfExtension(extension);
    for (const std::string& name : key.GetValueNames()) {
        if (name.empty()) continue;
        const bool ownContentType = claim && claim->contentType && lstrcmpiA(name.c_str(), kContentType) == 0 &&
                                    TextOf(key, name) == std::string(claim->contentType);
        if (!ownContentType) return true;
    }
    return false;
}

// Empties the key's default and deletes the key when it holds nothing but what this program
// writes there: a subkey or another program's value keeps it. A deletion that fails leaves
// the key as it is.
bool Release(ClassesWriter& writer, const std::string& extension) {
    if (!writer.WriteDefault(extension, "")) return false;
    TRegistry& classes = writer.Registry();
    const bool keep = classes.HasSubKeys() || HoldsOthersValues(classes, extension);
    classes.CloseKey();
    if (!keep) classes.DeleteKey(Root(extension));
    return true;
}

bool PutBackWindowsHandler(ClassesWriter& writer, const std::string& extension) {
    const WindowsHandler* handler = WindowsHandlerOf(extension);
    if (!handler) return true;
    for (const std::string& key : handler->requiredKeys)
        if (!writer.Registry().KeyExists(Root(key))) return true;
    return writer.WriteDefault(extension, handler->defaultValue);
}

// Releases the extension when its default is one of `types`.
bool ReleaseIfNamed(ClassesWriter& writer, const std::string& extension, const std::vector<std::string>& types) {
    const std::optional<std::string> current = DefaultOf(writer.Registry(), extension);
    if (!current || std::find(types.begin(), types.end(), *current) == types.end()) return true;
    return Release(writer, extension) && PutBackWindowsHandler(writer, extension);
}

bool WriteRecord(ClassesWriter& writer, const FileTypeRecord& record, const std::string& programPath) {
    const std::string key = FileTypeName(record.type);
    if (!writer.WriteDefault(key, record.description)) return false;
    const std::string icon = key + "\\DefaultIcon";
    if (IsEmptyText(DefaultOf(writer.Registry(), icon)) &&
        !writer.WriteDefault(icon, IconValue(programPath, record.iconIndex)))
        return false;
    const std::string verb = key + "\\Shell\\" + kDefaultVerb;
    if (!writer.WriteDefault(key + "\\Shell", kDefaultVerb) || !writer.WriteDefault(verb, record.verbText) ||
        !writer.WriteDefault(verb + "\\Command", VerbCommand(programPath)))
        return false;
    const ExplorerVerb* explorer = ExplorerVerbOf(record.type);
    if (!explorer || !writer.Registry().KeyExists(Root(std::string("CLSID\\") + explorer->classId))) return true;
    const std::string second = key + "\\Shell\\" + kExplorerVerb;
    return writer.WriteDefault(second, explorer->verbText) &&
           writer.WriteDefault(second + "\\Command", explorer->command);
}

bool Claim(ClassesWriter& writer, const ExtensionClaim& claim) {
    if (claim.onlyWhenEmpty && !IsEmptyText(DefaultOf(writer.Registry(), claim.extension))) return true;
    return writer.WriteDefault(claim.extension, FileTypeName(claim.type)) &&
           (!claim.contentType || writer.WriteText(claim.extension, kContentType, claim.contentType));
}

// Claims or releases the button's extensions, in table order.
bool WriteButton(ClassesWriter& writer, ArchiveType type, bool claimed) {
    for (const ExtensionClaim& claim : ClaimsOf(type)) {
        const bool written = claimed ? Claim(writer, claim)
                                     : ReleaseIfNamed(writer, claim.extension, {FileTypeName(type)});
        if (!written) return false;
    }
    return true;
}

}  // namespace

bool IsAssociated(TRegistry& classes, ArchiveType type) {
    const std::vector<ExtensionClaim> claims = ClaimsOf(type);
    return !claims.empty() && DefaultOf(classes, claims.front().extension) == FileTypeName(type);
}

std::string WriteAssociations(TRegistry& classes, const std::string& programPath, const std::set<ArchiveType>& down) {
    ClassesWriter writer(classes);
    for (const FileTypeRecord& record : FileTypeRecords())
        if (!WriteRecord(writer, record, programPath)) return writer.Refused();
    for (ArchiveType type : ButtonWriteOrder())
        if (!WriteButton(writer, type, down.count(type) != 0)) return writer.Refused();
    return std::string();
}

std::string EraseAssociations(TRegistry& classes) {
    {
        ClassesWriter writer(classes);
        // The types stay while an extension may still name one.
        for (const EraseRow& row : EraseRows())
            if (!ReleaseIfNamed(writer, row.extension, row.types)) return writer.Refused();
    }
    for (const std::string& key : EraseTypeKeys())
        if (classes.KeyExists(Root(key))) classes.DeleteKey(Root(key));
    return std::string();
}

void EraseSettingsTree(TRegistry& user) {
    user.SetRootKey(HKEY_CURRENT_USER);
    if (user.OpenKey("\\Software\\Velkor\\", true)) user.DeleteKey("Quorvan");
    user.CloseKey();
}

}  // namespace quorvan
