/*
 * Keeps registry state steady around tests and reads it back for checks. RegistryGuard deletes an
 * HKEY_CURRENT_USER tree at both ends of its life. ClassesGuard copies each named
 * HKEY_CLASSES_ROOT tree into an in-memory Tree with Read, deletes it, and when destroyed deletes
 * it again and rebuilds it with Write. ValueGuard saves and restores a single value the same way.
 * The free functions set, delete and read string values directly and flatten a key tree into text
 * lines.
 */
#include "qvtest.h"

#include <map>

namespace qvtest {

RegistryGuard::RegistryGuard(const std::string& subKey) : subKey_(subKey) {
    // Deleting at the start keeps leftovers of an earlier run out of the test; the result is
    // ignored, so a missing key is no error.
    RegDeleteTreeA(HKEY_CURRENT_USER, subKey_.c_str());
}

RegistryGuard::~RegistryGuard() { RegDeleteTreeA(HKEY_CURRENT_USER, subKey_.c_str()); }

// ---- a key tree in memory

namespace {

// The raw bytes of a value with its type, so a value of any type is written back unchanged.
struct Value {
    DWORD type = 0;
    std::string data;
};

// The maps sort names, so Write recreates values and subkeys in name order rather than the
// registry's enumeration order.
struct Tree {
    std::map<std::string, Value> values;
    std::map<std::string, Tree> keys;
};

Tree Read(HKEY key) {
    Tree tree;
    char name[16384];
    // The first call of each pass asks only for the data size; the loop ends at the first error,
    // such as running out of values.
    for (DWORD i = 0;; ++i) {
        DWORD nameLen = sizeof name, type = 0, size = 0;
        if (RegEnumValueA(key, i, name, &nameLen, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) break;
        Value v;
        v.type = type;
        v.data.assign(size, '\0');
        // The first call overwrote nameLen with the name's length, so it is reset to the buffer
        // size before the second call.
        nameLen = sizeof name;
        RegEnumValueA(key, i, name, &nameLen, nullptr, &type, size ? reinterpret_cast<BYTE*>(&v.data[0]) : nullptr,
                      &size);
        // The data is cut to the size the second call reports.
        v.data.resize(size);
        tree.values[std::string(name, nameLen)] = v;
    }
    for (DWORD i = 0;; ++i) {
        DWORD nameLen = sizeof name;
        if (RegEnumKeyExA(key, i, name, &nameLen, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        HKEY sub = nullptr;
        // A subkey that cannot be opened for reading is left out of the copy and so is not rebuilt
        // later.
        if (RegOpenKeyExA(key, name, 0, KEY_READ, &sub) == ERROR_SUCCESS) {
            tree.keys[std::string(name, nameLen)] = Read(sub);
            RegCloseKey(sub);
        }
    }
    return tree;
}

void Write(HKEY parent, const std::string& name, const Tree& tree) {
    HKEY key = nullptr;
    // RegCreateKeyExA also opens a key that already exists; if it fails, this whole subtree is
    // skipped.
    if (RegCreateKeyExA(parent, name.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    for (const auto& [valueName, v] : tree.values)
        RegSetValueExA(key, valueName.c_str(), 0, v.type, reinterpret_cast<const BYTE*>(v.data.data()),
                       static_cast<DWORD>(v.data.size()));
    for (const auto& [keyName, sub] : tree.keys) Write(key, keyName, sub);
    RegCloseKey(key);
}

}  // namespace

struct ClassesGuard::Saved {
    std::string key;
    bool existed = false;
    Tree tree;
};

ClassesGuard::ClassesGuard(const std::vector<std::string>& keys) {
    for (const std::string& k : keys) {
        auto saved = std::make_unique<Saved>();
        saved->key = k;
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CLASSES_ROOT, k.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
            saved->existed = true;
            saved->tree = Read(key);
            RegCloseKey(key);
        }
        // The key is deleted whether or not it could be read, so each named key is absent while
        // the test runs.
        RegDeleteTreeA(HKEY_CLASSES_ROOT, k.c_str());
        saved_.push_back(std::move(saved));
    }
}

ClassesGuard::~ClassesGuard() {
    for (const auto& saved : saved_) {
        // Deleting first drops anything the test added, so the rebuilt tree holds only what was
        // saved.
        RegDeleteTreeA(HKEY_CLASSES_ROOT, saved->key.c_str());
        if (saved->existed) Write(HKEY_CLASSES_ROOT, saved->key, saved->tree);
    }
}

// ---- single values

ValueGuard::ValueGuard(HKEY root, const std::string& subKey, const std::string& name)
    : root_(root), subKey_(subKey), name_(name) {
    HKEY key = nullptr;
    // When the key is missing, existed_ stays false, so the destructor deletes the value, creating
    // the key in passing.
    if (RegOpenKeyExA(root_, subKey_.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    DWORD size = 0;
    if (RegQueryValueExA(key, name_.c_str(), nullptr, &type_, nullptr, &size) == ERROR_SUCCESS) {
        data_.assign(size, '\0');
        RegQueryValueExA(key, name_.c_str(), nullptr, &type_, size ? reinterpret_cast<BYTE*>(&data_[0]) : nullptr,
                         &size);
        data_.resize(size);
        existed_ = true;
    }
    RegCloseKey(key);
}

ValueGuard::~ValueGuard() {
    HKEY key = nullptr;
    // The key is created again if the test deleted it, so the old value has somewhere to go back
    // to.
    if (RegCreateKeyExA(root_, subKey_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    if (existed_)
        RegSetValueExA(key, name_.c_str(), 0, type_, reinterpret_cast<const BYTE*>(data_.data()),
                       static_cast<DWORD>(data_.size()));
    else
        RegDeleteValueA(key, name_.c_str());
    RegCloseKey(key);
}

bool SetRegString(HKEY root, const std::string& subKey, const std::string& name, const std::string& value) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(root, subKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    const LONG rc = RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                   static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

bool DeleteRegValue(HKEY root, const std::string& subKey, const std::string& name) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, subKey.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return false;
    const LONG rc = RegDeleteValueA(key, name.c_str());
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

std::string RegString(HKEY root, const std::string& subKey, const std::string& name, bool* exists) {
    if (exists) *exists = false;
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, subKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
    DWORD type = 0, size = 0;
    std::string data;
    if (RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
        data.assign(size, '\0');
        RegQueryValueExA(key, name.c_str(), nullptr, &type, size ? reinterpret_cast<BYTE*>(&data[0]) : nullptr, &size);
        data.resize(size);
        if (exists) *exists = true;
        // The text is cut at the first zero, which drops the terminator and anything stored after
        // an embedded zero.
        const size_t zero = data.find('\0');
        if (zero != std::string::npos) data.resize(zero);
    }
    RegCloseKey(key);
    return data;
}

namespace {

void AppendKeyTree(HKEY key, const std::string& path, std::vector<std::string>& out) {
    char name[1024];
    char data[2048];
    bool any = false;
    for (DWORD i = 0;; ++i) {
        DWORD nameLen = sizeof name, dataLen = sizeof data, type = 0;
        if (RegEnumValueA(key, i, name, &nameLen, nullptr, &type, reinterpret_cast<BYTE*>(data), &dataLen) !=
            ERROR_SUCCESS)
            break;
        any = true;
        std::string text(data, dataLen);
        // REG_SZ data loses its single terminator: "abc\0" gives "abc". A REG_SZ that is empty or
        // lacks the terminator falls to the else branch and shows as "(type 1)".
        if (type == REG_SZ && !text.empty() && text.back() == '\0') text.pop_back();
        else text = "(type " + std::to_string(type) + ")";
        out.push_back(path + " | " + std::string(name, nameLen) + " = " + text);
    }
    // A key with values is shown only through its value lines; its path stands alone only when it
    // has none.
    if (!any) out.push_back(path);
    for (DWORD i = 0;; ++i) {
        DWORD nameLen = sizeof name;
        if (RegEnumKeyExA(key, i, name, &nameLen, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        const std::string sub = path + "\\" + std::string(name, nameLen);
        HKEY child = nullptr;
        // An unreadable subkey gets one marker line, and the listing goes on with its siblings.
        if (RegOpenKeyExA(key, std::string(name, nameLen).c_str(), 0, KEY_READ, &child) != ERROR_SUCCESS) {
            out.push_back(sub + " (unreadable)");
            continue;
        }
        AppendKeyTree(child, sub, out);
        RegCloseKey(child);
    }
}

}  // namespace

std::vector<std::string> KeyTreeLines(HKEY root, const std::string& subKey) {
    std::vector<std::string> lines;
    HKEY key = nullptr;
    // A missing or unreadable start key gives an empty list.
    if (RegOpenKeyExA(root, subKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return lines;
    AppendKeyTree(key, subKey, lines);
    RegCloseKey(key);
    return lines;
}

}  // namespace qvtest
