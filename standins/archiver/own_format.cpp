#include "own_format.h"
#include <cstdlib>

namespace standin {
namespace {

const char kMagic[] = "QVSTANDIN ";

}  // namespace

bool ReadLine(const std::string& bytes, size_t& at, std::string& line) {
    size_t end = bytes.find('\n', at);
    if (end == std::string::npos) return false;
    line = bytes.substr(at, end - at);
    at = end + 1;
    return true;
}

std::string OwnKind(const std::string& bytes) {
    if (bytes.compare(0, sizeof kMagic - 1, kMagic) != 0) return {};
    size_t end = bytes.find('\n');
    // For example, "QVSTANDIN ZIP\n" gives "ZIP"; a magic line with no kind, or one not ended
    // within 32 bytes, gives "".
    if (end == std::string::npos || end > 32) return {};
    return bytes.substr(sizeof kMagic - 1, end - (sizeof kMagic - 1));
}

bool ReadOwn(const std::string& bytes, Entries& entries) {
    if (OwnKind(bytes).empty()) return false;
    size_t at = bytes.find('\n') + 1;
    while (at < bytes.size()) {
        Entry e;
        std::string sizeText;
        if (!ReadLine(bytes, at, e.name) || !ReadLine(bytes, at, sizeText) || e.name.empty()) return false;
        char* end = nullptr;
        unsigned long long size = std::strtoull(sizeText.c_str(), &end, 10);
        // The size must be all decimal digits and fit in the bytes left; a member cut short fails
        // the whole read.
        if (sizeText.empty() || *end != '\0' || size > bytes.size() - at) return false;
        e.data = bytes.substr(at, static_cast<size_t>(size));
        at += static_cast<size_t>(size);
        entries.push_back(std::move(e));
    }
    return true;
}

std::string WriteOwn(const std::string& kind, const Entries& entries) {
    std::string out = kMagic + kind + "\n";
    for (const Entry& e : entries) out += e.name + "\n" + std::to_string(e.data.size()) + "\n" + e.data;
    return out;
}

}  // namespace standin
