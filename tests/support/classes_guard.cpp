/*
 * Clears chosen keys under HKEY_CLASSES_ROOT for a test's lifetime and puts them back afterwards,
 * with helpers for a key's default value. ClassesGuard's constructor copies each named key, with
 * its values and all subkeys, into a RegistryTree and then deletes it, so the test starts with
 * those keys absent. Its destructor deletes whatever the test left under those names and writes
 * the saved copies back, so keys that did not exist beforehand are simply removed.
 */
#include "qvtest.h"

namespace qvtest {

namespace {

// Reads a whole key: its values and, recursively, its subkeys.
bool ReadTree(HKEY parent, const std::string& name, RegistryTree& tree)
{
    HKEY key = nullptr;
    // A key that cannot be opened gives false and leaves `tree` untouched.
    if (RegOpenKeyExA(parent, name.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    tree.name = name;
    for (DWORD i = 0;; ++i) {
        char valueName[16384];
        DWORD nameSize = sizeof valueName;
        DWORD type = 0;
        DWORD dataSize = 0;
        // This first call only learns the size of value i's data; running out of values, or any
        // error, ends the loop.
        if (RegEnumValueA(key, i, valueName, &nameSize, nullptr, &type, nullptr, &dataSize) != ERROR_SUCCESS) break;
        std::string data(dataSize, '\0');
        // Reset because the first call overwrote `nameSize` with the name's length.
        nameSize = sizeof valueName;
        RegEnumValueA(key, i, valueName, &nameSize, nullptr, &type, reinterpret_cast<BYTE*>(&data[0]), &dataSize);
        data.resize(dataSize);
        tree.values.push_back({valueName, type, data});
    }
    for (DWORD i = 0;; ++i) {
        char subName[256];
        DWORD subSize = sizeof subName;
        if (RegEnumKeyExA(key, i, subName, &subSize, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        RegistryTree sub;
        // A subkey that cannot be read is left out of the copy.
        if (ReadTree(key, subName, sub)) tree.subKeys.push_back(sub);
    }
    RegCloseKey(key);
    return true;
}

void WriteTree(HKEY parent, const RegistryTree& tree)
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(parent, tree.name.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    for (const RegistryTree::Value& value : tree.values)
        RegSetValueExA(key, value.name.empty() ? nullptr : value.name.c_str(), 0, value.type,
                       reinterpret_cast<const BYTE*>(value.data.data()), static_cast<DWORD>(value.data.size()));
    for (const RegistryTree& sub : tree.subKeys) WriteTree(key, sub);
    RegCloseKey(key);
}

}  // namespace

ClassesGuard::ClassesGuard(std::vector<std::string> keys) : keys_(std::move(keys))
{
    for (const std::string& name : keys_) {
        RegistryTree tree;
        if (ReadTree(HKEY_CLASSES_ROOT, name, tree)) saved_.push_back(tree);
        // The key is deleted even when it could not be read.
        RegDeleteTreeA(HKEY_CLASSES_ROOT, name.c_str());
    }
}

ClassesGuard::~ClassesGuard()
{
    // Deleting first drops the subkeys and values a test added, so each restored key holds only
    // what was saved.
    for (const std::string& name : keys_) RegDeleteTreeA(HKEY_CLASSES_ROOT, name.c_str());
    for (const RegistryTree& tree : saved_) WriteTree(HKEY_CLASSES_ROOT, tree);
}

std::string ReadDefaultValue(HKEY root, const std::string& subKey, bool* exists)
{
    HKEY key = nullptr;
    if (exists) *exists = false;
    if (RegOpenKeyExA(root, subKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
    if (exists) *exists = true;
    char data[4096] = {};
    // One byte less than the buffer keeps a zero after whatever is read; a stored terminator is
    // dropped, so "abc" stored in 4 bytes gives 3 characters, and a value too large to fit reads
    // as empty.
    DWORD size = sizeof data - 1;
    DWORD type = 0;
    std::string value;
    if (RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(data), &size) == ERROR_SUCCESS)
        value.assign(data, size > 0 && data[size - 1] == '\0' ? size - 1 : size);
    RegCloseKey(key);
    return value;
}

bool KeyExists(HKEY root, const std::string& subKey)
{
    bool exists = false;
    ReadDefaultValue(root, subKey, &exists);
    return exists;
}

bool WriteDefaultValue(HKEY root, const std::string& subKey, const std::string& value)
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(root, subKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    // The length counts the terminating zero, as REG_SZ data is stored.
    bool ok = RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                             static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
}

}  // namespace qvtest
