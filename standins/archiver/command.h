// The command entry's real work: extract, create, self-extractor copy, JACK split and join,
// text conversion, as the library's command string asks.
#pragma once
#include "library.h"
#include <string>

namespace standin {

enum class Operation { Extract, Create, SelfExtractor, Join, Split, Convert, Unknown };

Operation DecideOperation(const LibraryInfo& library, const std::string& command);
// 0 on success, the number of members left out (unsafe names) or an error code.
int RunCommand(const LibraryInfo& library, const std::string& command);

// Matches a name against a pattern of '*' and '?' (ASCII case ignored; "*.*" matches all).
bool WildcardMatch(const std::string& pattern, const std::string& name);

}  // namespace standin
