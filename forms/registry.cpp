/*
 * Wraps the Win32 registry calls around one root key, one current key handle and the path that
 * handle was reached by. Every key argument goes through StartOf and Trimmed to pick the key to
 * start from and the relative path, and Open swaps in the new handle only once the call has
 * succeeded. The failed_ flag is checked first by each read, write and relative lookup, because
 * after a failure current_ is null and BaseKey and StartOf would otherwise fall back to the root.
 * Typed reads share ReadRaw and typed writes share Write, so their errors surface the same way.
 */
#include "registry.h"

#include <algorithm>
#include "strings.h"

namespace forms {

namespace {

// Key paths as RegCreateKeyEx wants them: no leading or trailing backslash. The second
// byte of a double-byte character may be 0x5C too and is kept.
std::string Trimmed(const std::string& key) {
    size_t first = 0;
    while (first < key.size() && key[first] == '\\') ++first;
    // Example: "\\Software\\App\\" skips one leading backslash, then last stops after "p", giving
    // "Software\\App"; "\\" alone gives "".
    size_t last = first;  // end of the last character that is no separator
    for (size_t i = first; i < key.size(); ++i) {
        // A lead byte consumes its trail byte too, so last moves past the pair even when the trail
        // is 0x5C; a lead byte as the final byte counts as a single character.
        if (IsDbcsLead(static_cast<unsigned char>(key[i])) && i + 1 < key.size()) ++i;
        else if (key[i] == '\\') continue;
        last = i + 1;
    }
    return key.substr(first, last - first);
}

// A key path from the root, not from the current key.
bool IsAbsolute(const std::string& key) { return !key.empty() && key[0] == '\\'; }

// Being noreturn lets the typed reads call it without a return after it.
[[noreturn]] void TypeError(const std::string& name) {
    throw ERegistryException("値 '" + name + "' のデータ型が正しくありません");
}

}  // namespace

TRegistry::TRegistry() = default;

TRegistry::~TRegistry() { CloseKey(); }

// CloseKey also clears failed_, so a new root starts with relative paths usable again.
void TRegistry::SetRootKey(HKEY root) {
    CloseKey();
    root_ = root;
}

// The root handle is never closed here, only the handle Open obtained; failed_ is reset too, so
// callers that mean to record a failure must set it after this call.
void TRegistry::CloseKey() {
    if (current_) RegCloseKey(current_);
    current_ = nullptr;
    path_.clear();
    failed_ = false;
}

HKEY TRegistry::StartOf(const std::string& key, std::string& relative) const {
    relative = Trimmed(key);
    // With no key open, even a relative path starts at the root.
    return (IsAbsolute(key) || !current_) ? root_ : current_;
}

bool TRegistry::OpenKey(const std::string& key, bool canCreate) { return Open(key, canCreate, KEY_ALL_ACCESS); }

bool TRegistry::OpenKeyReadOnly(const std::string& key) { return Open(key, false, KEY_READ); }

bool TRegistry::Open(const std::string& key, bool canCreate, REGSAM access) {
    std::string relative;
    const HKEY start = StartOf(key, relative);
    HKEY opened = nullptr;
    LONG rc = ERROR_INVALID_HANDLE;  // a relative path after a failed open has nothing to start from
    // After a failure current_ is null, so without this check a relative path would quietly
    // resolve from the root instead of failing.
    if (IsAbsolute(key) || !failed_) {
        if (canCreate) {
            // Creating also creates any missing parent keys on the way.
            rc = RegCreateKeyExA(start, relative.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr,
                                 &opened, nullptr);
        } else {
            rc = RegOpenKeyExA(start, relative.c_str(), 0, access, &opened);
        }
    }
    if (rc != ERROR_SUCCESS) {
        CloseKey();
        // Set after CloseKey, which would otherwise clear it again.
        failed_ = true;
        return false;
    }
    const bool fromRoot = start == root_;
    // Example: with "Software\\App" current, "Sub" gives "Software\\App\\Sub", "" reopens the same
    // key with the path kept, and "\\Other" gives "Other".
    const std::string newPath = fromRoot || path_.empty() ? relative
                                : relative.empty()        ? path_
                                                          : path_ + "\\" + relative;
    // The old handle is released only after the new one was opened from it; this also clears
    // failed_ when an absolute open succeeds after a failure.
    CloseKey();
    current_ = opened;
    path_ = newPath;
    return true;
}

bool TRegistry::KeyExists(const std::string& key) const {
    // Same reason as in Open: a relative probe after a failure must not start from the root.
    if (failed_ && !IsAbsolute(key)) return false;
    std::string relative;
    const HKEY start = StartOf(key, relative);
    HKEY probe = nullptr;
    // Probing with read access means a key that exists but cannot be read reports false.
    if (RegOpenKeyExA(start, relative.c_str(), 0, KEY_READ, &probe) != ERROR_SUCCESS) return false;
    RegCloseKey(probe);
    return true;
}

bool TRegistry::ValueExists(const std::string& name) const {
    if (failed_) return false;
    // With no key open, BaseKey is the root, so the root's own values are asked for.
    return RegQueryValueExA(BaseKey(), name.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

bool TRegistry::HasSubKeys() const {
    if (failed_) return false;
    DWORD subKeys = 0;
    if (RegQueryInfoKeyA(BaseKey(), nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        return false;
    return subKeys > 0;
}

std::vector<std::string> TRegistry::GetValueNames() const {
    std::vector<std::string> names;
    DWORD longest = 0;
    if (failed_ || RegQueryInfoKeyA(BaseKey(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    &longest, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        return names;
    // The longest name is counted in characters: a double-byte one takes two bytes here.
    std::string name(2 * longest + 2, '\0');
    for (DWORD i = 0;; ++i) {
        // Reset on each pass, since RegEnumValueA replaces it with the length it copied,
        // terminator not counted.
        DWORD length = static_cast<DWORD>(name.size());
        // Enumeration stops at the first failure, normally the end of the list, returning the
        // names gathered so far.
        if (RegEnumValueA(BaseKey(), i, &name[0], &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        names.push_back(name.substr(0, length));
    }
    return names;
}

TRegDataType TRegistry::GetDataType(const std::string& name) const {
    if (failed_) return TRegDataType::rdUnknown;
    DWORD type = 0;
    if (RegQueryValueExA(BaseKey(), name.c_str(), nullptr, &type, nullptr, nullptr) != ERROR_SUCCESS)
        return TRegDataType::rdUnknown;
    switch (type) {
    case REG_SZ: return TRegDataType::rdString;
    case REG_EXPAND_SZ: return TRegDataType::rdExpandString;
    case REG_DWORD: return TRegDataType::rdInteger;
    case REG_BINARY: return TRegDataType::rdBinary;
    // Any other type, REG_MULTI_SZ among them, reads as rdUnknown.
    default: return TRegDataType::rdUnknown;
    }
}

int TRegistry::GetDataSize(const std::string& name) const {
    if (failed_) return -1;
    DWORD size = 0;
    if (RegQueryValueExA(BaseKey(), name.c_str(), nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return -1;
    return static_cast<int>(size);
}

void TRegistry::ReadRaw(const std::string& name, DWORD& type, std::string& data) const {
    DWORD size = 0;
    // The first query only learns the type and size in bytes.
    if (failed_ || RegQueryValueExA(BaseKey(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        throw ERegistryException("値 '" + name + "' を読み込めませんでした");
    data.assign(size, '\0');
    if (size > 0 &&
        RegQueryValueExA(BaseKey(), name.c_str(), nullptr, &type,
                         reinterpret_cast<BYTE*>(&data[0]), &size) != ERROR_SUCCESS)
        throw ERegistryException("値 '" + name + "' を読み込めませんでした");
    // The second query writes back the byte count it actually filled, which the data is cut to.
    data.resize(size);
}

std::string TRegistry::ReadString(const std::string& name) const {
    // A missing string gives "" here, while the other typed reads throw through ReadRaw.
    if (!ValueExists(name)) return std::string();
    DWORD type = 0;
    std::string data;
    ReadRaw(name, type, data);
    if (type != REG_SZ && type != REG_EXPAND_SZ) TypeError(name);
    const size_t zero = data.find('\0');
    // Example: a stored "abc" with its terminator is 4 bytes and comes back as "abc".
    if (zero != std::string::npos) data.resize(zero);
    return data;
}

int TRegistry::ReadInteger(const std::string& name) const {
    DWORD type = 0;
    std::string data;
    ReadRaw(name, type, data);
    // Only exactly four bytes of REG_DWORD are accepted.
    if (type != REG_DWORD || data.size() != sizeof(DWORD)) TypeError(name);
    DWORD value = 0;
    data.copy(reinterpret_cast<char*>(&value), sizeof value);
    // The unsigned bits are reinterpreted: 0xFFFFFFFF reads as -1.
    return static_cast<int>(value);
}

bool TRegistry::ReadBool(const std::string& name) const { return ReadInteger(name) != 0; }

int TRegistry::ReadBinaryData(const std::string& name, void* buffer, int bufSize) const {
    DWORD type = 0;
    std::string data;
    ReadRaw(name, type, data);
    // Untyped REG_NONE data is accepted as binary too.
    if (type != REG_BINARY && type != REG_NONE) TypeError(name);
    // Example: 10 bytes stored, bufSize 4, copies 4; a negative bufSize copies nothing.
    const size_t n = bufSize < 0 ? 0 : std::min(data.size(), static_cast<size_t>(bufSize));
    data.copy(static_cast<char*>(buffer), n);
    return static_cast<int>(n);
}

void TRegistry::Write(const std::string& name, DWORD type, const void* data, DWORD size) {
    // Checked first so a write meant for a key that could not be opened never goes to the root.
    if (failed_ || RegSetValueExA(BaseKey(), name.c_str(), 0, type, static_cast<const BYTE*>(data), size) != ERROR_SUCCESS)
        throw ERegistryException("値 '" + name + "' を書き込めませんでした");
}

void TRegistry::WriteString(const std::string& name, const std::string& value) {
    // The size counts the terminating zero so the stored string keeps it.
    Write(name, REG_SZ, value.c_str(), static_cast<DWORD>(value.size() + 1));
}

void TRegistry::WriteInteger(const std::string& name, int value) {
    // A negative int is stored as its bit pattern: -1 becomes 0xFFFFFFFF.
    const DWORD data = static_cast<DWORD>(value);
    Write(name, REG_DWORD, &data, sizeof data);
}

void TRegistry::WriteBool(const std::string& name, bool value) { WriteInteger(name, value ? 1 : 0); }

void TRegistry::WriteBinaryData(const std::string& name, const void* buffer, int size) {
    // A negative size writes an empty value.
    Write(name, REG_BINARY, buffer, static_cast<DWORD>(size < 0 ? 0 : size));
}

bool TRegistry::DeleteValue(const std::string& name) {
    if (failed_) return false;
    return RegDeleteValueA(BaseKey(), name.c_str()) == ERROR_SUCCESS;
}

bool TRegistry::DeleteKey(const std::string& key) {
    if (failed_ && !IsAbsolute(key)) return false;
    std::string relative;
    const HKEY start = StartOf(key, relative);
    // An argument of "" or "\\" trims to empty and is refused.
    if (relative.empty()) return false;  // never the root or the open key itself
    // RegDeleteTreeA removes the key with all its subkeys and values.
    return RegDeleteTreeA(start, relative.c_str()) == ERROR_SUCCESS;
}

}  // namespace forms
