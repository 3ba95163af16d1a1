#include "association_registry.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "association_table.h"
#include "os_version.h"
#include "paths.h"

namespace {

constexpr int NAME_SIZE = 260;
constexpr int VALUE_SIZE = 1024;

// A registry key handle, closed when it goes.
class Key {
public:
    Key() = default;
    ~Key()
    {
        if (handle_ != nullptr) RegCloseKey(handle_);
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    bool Open(HKEY parent, const char* name, REGSAM access = KEY_ALL_ACCESS)
    {
        return RegOpenKeyExA(parent, name, 0, access, &handle_) == ERROR_SUCCESS;
    }
    bool Create(HKEY parent, const char* name)
    {
        return RegCreateKeyExA(parent, name, 0, const_cast<char*>(""), REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                               nullptr, &handle_, nullptr) == ERROR_SUCCESS;
    }
    HKEY get() const { return handle_; }

private:
    HKEY handle_ = nullptr;
};

// printf into a fixed buffer; FALSE when the text does not fit (nothing is used cut).
bool Format(char* out, int size, const char* format, ...) __attribute__((format(printf, 3, 4)));
bool Format(char* out, int size, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int length = std::vsnprintf(out, size, format, args);
    va_end(args);
    return length >= 0 && length < size;
}

bool SetDefault(HKEY key, const char* value)
{
    return RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                          static_cast<DWORD>(std::strlen(value) + 1)) == ERROR_SUCCESS;
}

// Creates (or opens) the key and writes its default value.
bool WriteKey(HKEY root, const char* name, const char* value)
{
    Key key;
    return key.Create(root, name) && SetDefault(key.get(), value);
}

// The default value of an existing key, opened with `access`, and its type (`type` may be
// null); FALSE when it does not open or read, or is longer than the buffer. Data without a
// terminator is terminated here.
bool ReadDefault(HKEY root, const char* name, REGSAM access, char (&value)[VALUE_SIZE], DWORD* type)
{
    Key key;
    if (!key.Open(root, name, access)) return false;
    DWORD size = VALUE_SIZE - 1;
    if (RegQueryValueExA(key.get(), nullptr, nullptr, type, reinterpret_cast<BYTE*>(value), &size) != ERROR_SUCCESS)
        return false;
    value[size] = '\0';
    return true;
}

// Nothing but the default value is left in the key: no other value, no subkey.
bool HoldsOnlyDefault(HKEY key)
{
    DWORD subKeys = 0;
    DWORD values = 0;
    if (RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values, nullptr, nullptr,
                         nullptr, nullptr) != ERROR_SUCCESS)
        return false;
    if (subKeys != 0) return false;
    for (DWORD i = 0; i < values; ++i) {
        char name[2];
        DWORD length = sizeof name;
        LONG result = RegEnumValueA(key, i, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (result != ERROR_SUCCESS || length != 0) return false;   // a name of its own, or unreadable
    }
    return true;
}

bool Japanese() { return GetACP() == 932; }

const char* DescriptionFormat(int kind)
{
    switch (kind) {
    case ASSOCIATION_SPLIT_FILE: return Japanese() ? "分割 (%s 形式) ファイル" : "Ripped File (%s)";
    case ASSOCIATION_PLUGIN: return Japanese() ? "Drosvel 拡張 DLL (KVX)" : "dll for Drosvel eXtenDing (KVX)";
    default: return Japanese() ? "書庫 (%s 形式) ファイル" : "Archive file (%s)";
    }
}

const char* VerbText(int kind)
{
    switch (kind) {
    case ASSOCIATION_SPLIT_FILE: return Japanese() ? "Drosvel で結合する (&O)" : "&Open and combine files.";
    case ASSOCIATION_PLUGIN: return Japanese() ? "KVX のバージョン情報を見る (&O)" : "&Open and view kvx version info.";
    default: return Japanese() ? "Drosvel で解凍する (&O)" : "&Open archive file.";
    }
}

// Windows' compressed-folder handlers.
struct BuiltinHandler {
    const char* word;
    const char* classKey;
    const char* restoreValue;
    const char* explorerCommand;   // null: no Explorer verb
};

// The Cab restore value is the class key itself, not a file type; other programs compare
// the value, so it is kept as it has always been written.
const BuiltinHandler kBuiltinHandlers[] = {
    {"Zip", "CLSID\\{E88DCCE0-B7B3-11d1-A9F0-00AA0060FA31}", "CompressedFolder",
     "explorer /e,/root,{E88DCCE0-B7B3-11d1-A9F0-00AA0060FA31},%L"},
    {"LHa", "CLSID\\{0B95D640-10C3-4FB1-867E-22A640C5C7AA}", "LzhCompressedFolder", nullptr},
    {"Cab", "CLSID\\{0CD7A5C0-9F37-11CE-AE65-08002B2E1262}", "CLSID\\{0CD7A5C0-9F37-11CE-AE65-08002B2E1262}",
     "explorer /e,/root,{0CD7A5C0-9F37-11CE-AE65-08002B2E1262},%L"},
};

const BuiltinHandler* FindBuiltinHandler(const char* extension, const char* word)
{
    for (const BuiltinHandler& handler : kBuiltinHandlers) {
        if (std::strcmp(handler.word, word) != 0) continue;
        if (std::strcmp(word, "LHa") == 0 && std::strcmp(extension, ".lzh") != 0) return nullptr;
        return &handler;
    }
    return nullptr;
}

// The host program's module path; FALSE when unknown (260 bytes or more, a cut one included).
bool HostPath(char (&path)[NAME_SIZE]) { return GetModulePath(nullptr, path, NAME_SIZE) != FALSE; }

// Deletes the subkey of an existing parent; a missing parent has nothing to delete.
void DeleteSubKey(HKEY root, const char* parent, const char* name)
{
    Key key;
    if (key.Open(root, parent)) RegDeleteKeyA(key.get(), name);
}

}  // namespace

bool IsAssociatedToUs(HKEY root, const char* extension, const char* word)
{
    char expected[NAME_SIZE];
    char value[VALUE_SIZE];
    DWORD type = REG_NONE;
    if (!Format(expected, sizeof expected, ASSOCIATION_ID_FORMAT, word)) return false;
    return ReadDefault(root, extension, KEY_ALL_ACCESS, value, &type) && type == REG_SZ &&
           std::strcmp(value, expected) == 0;
}

// Windows' class key is only read: the system owns it and may refuse more, even to an
// administrator.
bool HasBuiltinFolderHandler(HKEY root, const char* extension, const char* word)
{
    const BuiltinHandler* handler = FindBuiltinHandler(extension, word);
    char value[VALUE_SIZE];
    return handler != nullptr && ReadDefault(root, handler->classKey, KEY_READ, value, nullptr) && value[0] != '\0';
}

unsigned AddExplorerVerb(HKEY root, const char* extension, const char* word)
{
    const bool cab = std::strcmp(word, "Cab") == 0;
    const bool zip = std::strcmp(word, "Zip") == 0;
    if (!cab && !(zip && !IsWindowsNT())) return 0;
    if (!HasBuiltinFolderHandler(root, extension, word)) return 0;
    const BuiltinHandler* handler = FindBuiltinHandler(extension, word);
    // The verb only where Windows' class grants full access; where it grants only reading the
    // verb is left out, which is no failure.
    Key classKey;
    if (!classKey.Open(root, handler->classKey, KEY_ALL_ACCESS)) return 0;

    char verb[NAME_SIZE];
    char command[NAME_SIZE];
    Format(verb, sizeof verb, "Hoblin.%s\\Shell\\Explorer", word);
    Format(command, sizeof command, "Hoblin.%s\\Shell\\Explorer\\Command", word);
    unsigned failures = 0;
    if (!WriteKey(root, verb, Japanese() ? "エクスプローラ(&X)" : "e&Xplorer")) failures |= ASSOCIATION_WRITE_REFUSED;
    if (!WriteKey(root, command, handler->explorerCommand)) failures |= ASSOCIATION_WRITE_REFUSED;
    return failures;
}

bool CommandProgramPath(const char* hostPath, char* out, int size)
{
    char path[NAME_SIZE];
    if (!Format(path, sizeof path, "%s", hostPath)) return false;
    CharLowerA(path);
    if (std::strcmp(GetFileNamePart(path), "linkwell.exe") == 0) {
        CutToParentFolder(path);
        EnsureTrailingBackslash(path);
        return Format(out, size, "%sDROSVEL.EXE", path);
    }
    return Format(out, size, "%s", path);
}

unsigned RegisterAssociation(HKEY root, const char* extension, const char* word, int iconIndex, int kind)
{
    // The command and the icon name the host's folder: without it an association would open
    // nothing, so the extension keeps whatever it named.
    char host[NAME_SIZE];
    char program[NAME_SIZE];
    if (!HostPath(host) || !CommandProgramPath(host, program, sizeof program)) return ASSOCIATION_PATH_TOO_LONG;

    const bool wasOurs = IsAssociatedToUs(root, extension, word);

    // The words are the table's own: every name and description fits.
    char id[NAME_SIZE];
    char name[NAME_SIZE];
    char value[VALUE_SIZE];
    Format(id, sizeof id, ASSOCIATION_ID_FORMAT, word);
    unsigned failures = 0;
    auto write = [&](const char* key, const char* text) {
        if (!WriteKey(root, key, text)) failures |= ASSOCIATION_WRITE_REFUSED;
    };
    // The identifier's keys first: a refused one leaves the extension naming what it named,
    // so another program's association is never traded for one that opens nothing. Keys
    // written before the refusal stay (they may be ours from before); the rest are still tried.
    Format(value, sizeof value, DescriptionFormat(kind), word);
    write(id, value);
    Format(name, sizeof name, "%s\\Shell", id);
    write(name, "Open");
    Format(name, sizeof name, "%s\\Shell\\Open", id);
    write(name, VerbText(kind));
    Format(name, sizeof name, "%s\\Shell\\Open\\Command", id);
    Format(value, sizeof value, "\"%s\" \"%%1\"", program);
    write(name, value);

    failures |= AddExplorerVerb(root, extension, word);

    if (!wasOurs) {
        CutToParentFolder(host);   // keeps the backslash
        Format(name, sizeof name, "%s\\DefaultIcon", id);
        Format(value, sizeof value, "%sLINKWELL.KVX,%d", host, iconIndex);
        write(name, value);
    }

    // The extension last, only when everything it would name was written.
    if (failures == 0) write(extension, id);
    return failures;
}

unsigned UnregisterAssociation(HKEY root, const char* extension, const char* word)
{
    if (!IsAssociatedToUs(root, extension, word)) return 0;

    unsigned failures = 0;
    bool deleteExtension = false;
    {
        Key key;
        bool written = false;
        if (key.Create(root, extension)) {
            if (HasBuiltinFolderHandler(root, extension, word)) {
                written = SetDefault(key.get(), FindBuiltinHandler(extension, word)->restoreValue);
            } else {
                written = SetDefault(key.get(), "");
                // Other programs' values (a content type, a perceived type) and subkeys keep it.
                deleteExtension = written && HoldsOnlyDefault(key.get());
            }
        }
        if (!written) failures |= ASSOCIATION_WRITE_REFUSED;
    }

    char id[NAME_SIZE];
    char name[NAME_SIZE];
    Format(id, sizeof id, ASSOCIATION_ID_FORMAT, word);
    Format(name, sizeof name, "%s\\Shell\\Open", id);
    DeleteSubKey(root, name, "Command");
    Format(name, sizeof name, "%s\\Shell\\Explorer", id);
    DeleteSubKey(root, name, "Command");
    Format(name, sizeof name, "%s\\Shell", id);
    DeleteSubKey(root, name, "Open");
    DeleteSubKey(root, name, "Explorer");
    DeleteSubKey(root, id, "Shell");
    DeleteSubKey(root, id, "DefaultIcon");
    RegDeleteKeyA(root, id);
    if (deleteExtension) RegDeleteKeyA(root, extension);
    return failures;
}
