// A registry key object: one root key, one current key, typed reads and writes.
// Key paths with a leading backslash are taken from the root, others from the current key;
// a trailing backslash is ignored. Reads of the wrong type, reads of missing numbers and
// refused writes throw ERegistryException.
// A failed open leaves no key current: until the next successful open, reads find nothing,
// writes throw and relative paths open nothing, so values meant for the key that could not
// be opened never land in the key opened before it.
#pragma once
#include <windows.h>
#include <string>
#include <vector>
#include "exception.h"

namespace forms {

enum class TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

class TRegistry {
public:
    TRegistry();                      // root HKEY_CURRENT_USER, no key open
    ~TRegistry();
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    HKEY RootKey() const { return root_; }
    void SetRootKey(HKEY root);       // closes the current key
    HKEY CurrentKey() const { return current_; }
    const std::string& CurrentPath() const { return path_; }

    // Opens the key for reading and writing (creating it and its parents when canCreate);
    // false when that fails, and then no key is current.
    bool OpenKey(const std::string& key, bool canCreate);
    // Opens an existing key for reading only (writes to it throw); false as OpenKey.
    bool OpenKeyReadOnly(const std::string& key);
    // False after an open that failed, until a key is opened or the root is set.
    bool HasUsableKey() const { return !failed_; }
    void CloseKey();

    // These never create anything.
    bool KeyExists(const std::string& key) const;
    bool ValueExists(const std::string& name) const;
    bool HasSubKeys() const;
    // The names of the current key's values, the default value's "" among them.
    std::vector<std::string> GetValueNames() const;
    TRegDataType GetDataType(const std::string& name) const;   // rdUnknown when missing
    int GetDataSize(const std::string& name) const;            // -1 when missing

    // A missing string reads as ""; text ends at the first zero byte or the end of the data.
    std::string ReadString(const std::string& name) const;
    int ReadInteger(const std::string& name) const;
    bool ReadBool(const std::string& name) const;               // any non-zero number is true
    // Copies at most bufSize bytes; returns the number copied.
    int ReadBinaryData(const std::string& name, void* buffer, int bufSize) const;

    void WriteString(const std::string& name, const std::string& value);
    void WriteInteger(const std::string& name, int value);
    void WriteBool(const std::string& name, bool value);
    void WriteBinaryData(const std::string& name, const void* buffer, int size);

    bool DeleteValue(const std::string& name);
    bool DeleteKey(const std::string& key);                     // with everything below it

private:
    HKEY BaseKey() const { return current_ ? current_ : root_; }
    bool Open(const std::string& key, bool canCreate, REGSAM access);
    // Splits a key argument into the key it starts from and the remaining relative path.
    HKEY StartOf(const std::string& key, std::string& relative) const;
    void ReadRaw(const std::string& name, DWORD& type, std::string& data) const;
    void Write(const std::string& name, DWORD type, const void* data, DWORD size);

    HKEY root_ = HKEY_CURRENT_USER;
    HKEY current_ = nullptr;
    std::string path_;
    bool failed_ = false;
};

}  // namespace forms
