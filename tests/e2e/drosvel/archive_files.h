// Real archives written by the tests themselves: a stored ZIP and a tar.gz (stored deflate
// blocks), and the stand-ins' own container for the other formats.
#pragma once
#include <string>
#include <vector>

namespace drosveltest {

// One entry; a folder's name ends with '/' and it has no data.
struct Entry {
    std::string name;   // '/' separated
    std::string data;
};

std::string MakeZip(const std::vector<Entry>& entries);
std::string MakeTarGz(const std::vector<Entry>& entries);
// "QVSTANDIN <KIND>" container; names are written with '\'.
std::string MakeOwnArchive(const std::string& kind, const std::vector<Entry>& entries);

}  // namespace drosveltest
