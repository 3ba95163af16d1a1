#include "behaviour.h"
#include "files.h"
#include <windows.h>
#include <cstdlib>

namespace standin {
namespace {

bool ReadKey(const char* key, std::string& value) {
    const char* missing = "\x01";
    char buffer[256] = {};
    std::string ini = JoinPath(OwnFolder(), "standin.ini");
    GetPrivateProfileStringA(OwnFileName().c_str(), key, missing, buffer, sizeof buffer, ini.c_str());
    if (std::string(buffer) == missing) return false;
    value = buffer;
    return true;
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
    return (end && *end == '\0') ? n : fallback;
}

}  // namespace standin
