#include "qvtest.h"
#include <sddl.h>

namespace qvtest {

std::string ReadDefaultValue(HKEY root, const std::string& subKey, bool* exists)
{
    HKEY key = nullptr;
    if (exists) *exists = false;
    if (RegOpenKeyExA(root, subKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
    if (exists) *exists = true;
    char data[4096] = {};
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

bool DenyWritesTo(HKEY root, const std::string& subKey)
{
    PSECURITY_DESCRIPTOR readOnly = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorA("D:P(A;;KR;;;WD)", SDDL_REVISION_1, &readOnly, nullptr))
        return false;
    HKEY key = nullptr;
    bool ok = RegOpenKeyExA(root, subKey.c_str(), 0, WRITE_DAC, &key) == ERROR_SUCCESS;
    if (ok) {
        ok = RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, readOnly) == ERROR_SUCCESS;
        RegCloseKey(key);
    }
    LocalFree(readOnly);
    return ok;
}

}  // namespace qvtest
