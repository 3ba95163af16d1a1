// What a test asks of a stand-in: keys of standin.ini beside the DLL, section = its file name.
#pragma once
#include <string>

namespace standin {

// The key's value as a number (decimal, or hexadecimal with 0x); `fallback` when the key is
// missing or not a number.
long long BehaviourNumber(const char* key, long long fallback);
bool HasBehaviour(const char* key);

}  // namespace standin
