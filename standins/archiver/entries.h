// One member of an archive as the stand-ins hold it in memory.
#pragma once
#include <string>
#include <vector>

namespace standin {

struct Entry {
    std::string name;      // relative path with '\' separators; a folder ends with '\'
    std::string data;      // the member's bytes (empty for a folder)
    long long mtime = 0;   // seconds since 1970 (UTC)
    bool IsFolder() const { return !name.empty() && (name.back() == '\\' || name.back() == '/'); }
};

using Entries = std::vector<Entry>;

}  // namespace standin
