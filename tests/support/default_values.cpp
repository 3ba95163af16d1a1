/*
 * Reads and writes a registry key's default value, and makes a key read-only while a test runs.
 * ReadOnlyKey saves the key's current access list, replaces it with one that only grants reading,
 * and puts the saved list back in Restore or in its destructor. The `applied` check opens the key
 * to confirm that writing is now refused while reading still works. DenyWritesTo performs the
 * replacement on its own and saves nothing.
 */
#include "qvtest.h"
#include <sddl.h>

namespace qvtest {

std::string ReadDefaultValue(HKEY root, const std::string& subKey, bool* exists)
{
    HKEY key = nullptr;
    // `*exists` reports only whether the key opened, whether or not it holds a default value.
    if (exists) *exists = false;
    if (RegOpenKeyExA(root, subKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
    if (exists) *exists = true;
    char data[4096] = {};
    // The buffer's last byte is never filled, so the data stays zero-terminated; one stored
    // terminator is stripped from the result.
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
    bool ok = RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                             static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
    RegCloseKey(key);
    return ok;
}

namespace {

// Everyone may read the key, and nothing more.
constexpr char kReadOnly[] = "D:P(A;;KR;;;WD)";

// Opens and at once closes the key, keeping only the error code, so callers can tell a refused
// open from a missing key.
LONG OpenResult(HKEY root, const std::string& subKey, REGSAM access)
{
    HKEY key = nullptr;
    const LONG result = RegOpenKeyExA(root, subKey.c_str(), 0, access, &key);
    if (result == ERROR_SUCCESS) RegCloseKey(key);
    return result;
}

}  // namespace

bool DenyWritesTo(HKEY root, const std::string& subKey)
{
    PSECURITY_DESCRIPTOR readOnly = nullptr;
    // The call allocates the descriptor, which is freed with LocalFree below on both paths.
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorA(kReadOnly, SDDL_REVISION_1, &readOnly, nullptr))
        return false;
    HKEY key = nullptr;
    // WRITE_DAC is the only right needed to replace the key's access list.
    bool ok = RegOpenKeyExA(root, subKey.c_str(), 0, WRITE_DAC, &key) == ERROR_SUCCESS;
    if (ok) {
        ok = RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, readOnly) == ERROR_SUCCESS;
        RegCloseKey(key);
    }
    LocalFree(readOnly);
    return ok;
}

ReadOnlyKey::ReadOnlyKey(HKEY root, const std::string& subKey) : root_(root), subKey_(subKey)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(root_, subKey_.c_str(), 0, READ_CONTROL, &key) != ERROR_SUCCESS) return;
    DWORD size = 0;
    // This first call passes no buffer and only learns the size the access list needs.
    RegGetKeySecurity(key, DACL_SECURITY_INFORMATION, nullptr, &size);
    std::vector<BYTE> own(size);
    const bool read = size != 0 && RegGetKeySecurity(key, DACL_SECURITY_INFORMATION, own.data(), &size) == ERROR_SUCCESS;
    RegCloseKey(key);
    // `saved_` is filled only once the read-only list is in place, so a non-empty `saved_` means
    // there is a list to restore.
    if (read && DenyWritesTo(root_, subKey_)) saved_ = std::move(own);
}

ReadOnlyKey::~ReadOnlyKey() { Restore(); }

bool ReadOnlyKey::applied() const
{
    // Checks the effect rather than the stored state: full access must fail with access denied
    // while read access succeeds.
    return !saved_.empty() && OpenResult(root_, subKey_, KEY_ALL_ACCESS) == ERROR_ACCESS_DENIED &&
           OpenResult(root_, subKey_, KEY_READ) == ERROR_SUCCESS;
}

void ReadOnlyKey::Restore()
{
    if (saved_.empty()) return;
    HKEY key = nullptr;
    if (RegOpenKeyExA(root_, subKey_.c_str(), 0, WRITE_DAC, &key) == ERROR_SUCCESS) {
        RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, saved_.data());
        RegCloseKey(key);
    }
    // Cleared even when reopening failed, so the destructor after an explicit Restore does
    // nothing.
    saved_.clear();
}

}  // namespace qvtest
