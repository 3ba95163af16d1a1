/*
 * Keeps a password in the registry as bytes protected for the current user with the Windows data
 * protection API. ProtectPassword and UnprotectPassword wrap CryptProtectData and
 * CryptUnprotectData, and each passes its output buffer to TakeBlob. WriteStoredPassword always
 * writes a binary value, which has zero bytes for an empty password or when protection fails.
 * ReadStoredPassword returns a value of any non-binary type through ReadString and passes a binary
 * one back through UnprotectPassword.
 */
#include "password_store.h"
#include <windows.h>
#include <wincrypt.h>

namespace {

std::string TakeBlob(DATA_BLOB& blob)
{
    std::string bytes(reinterpret_cast<const char*>(blob.pbData), blob.cbData);
    // The API allocates the output buffer with LocalAlloc, so it is freed with LocalFree, after
    // zeroing so the bytes do not linger in freed memory.
    SecureZeroMemory(blob.pbData, blob.cbData);
    LocalFree(blob.pbData);
    return bytes;
}

}  // namespace

bool PasswordFitsCommand(const std::string& password)
{
    return password.find_first_of(" \t\"") == std::string::npos;
}

std::string ProtectPassword(const std::string& password)
{
    if (password.empty())
        return std::string();
    DATA_BLOB in{static_cast<DWORD>(password.size()), reinterpret_cast<BYTE*>(const_cast<char*>(password.data()))};
    DATA_BLOB out{};
    // CRYPTPROTECT_UI_FORBIDDEN keeps the call from prompting, and a failure gives the same empty
    // result as an empty password.
    if (!CryptProtectData(&in, L"Quorvan", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
        return std::string();
    return TakeBlob(out);
}

std::string UnprotectPassword(const std::string& bytes)
{
    if (bytes.empty())
        return std::string();
    DATA_BLOB in{static_cast<DWORD>(bytes.size()), reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data()))};
    DATA_BLOB out{};
    if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
        return std::string();
    return TakeBlob(out);
}

std::string ReadStoredPassword(const forms::TRegistry& registry, const std::string& name)
{
    if (registry.GetDataType(name) != forms::TRegDataType::rdBinary)
        return registry.ReadString(name);
    const int size = registry.GetDataSize(name);
    std::string bytes(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    if (!bytes.empty())
        bytes.resize(static_cast<size_t>(registry.ReadBinaryData(name, &bytes[0], size)));
    return UnprotectPassword(bytes);
}

void WriteStoredPassword(forms::TRegistry& registry, const std::string& name, const std::string& password)
{
    const std::string bytes = ProtectPassword(password);
    registry.WriteBinaryData(name, bytes.data(), static_cast<int>(bytes.size()));
}
