#include "behaviour.h"
#include "record.h"
#include <cstdlib>

namespace standin {
namespace {

bool ReadKey(const char* key, std::string& value) {
    const std::string missing = "\x01";
    value = record::IniText(key, missing);
    return value != missing;
}

}  // namespace

bool HasBehaviour(const char* key) {
    std::string value;
    return ReadKey(key, value);
}

long long BehaviourNumber(const char* key, long long fallback) {
    std::string value;
    if (!ReadKey(key, value) || value.empty()) return fallback;
    char* end = nullptr;
    long long n = std::strtoll(value.c_str(), &end, 0);
    // The whole value must parse, so "12" gives 12 and "12k" gives the fallback. Base 0 also reads
    // a leading 0 as octal.
    return (end && *end == '\0') ? n : fallback;
}

}  // namespace standin
