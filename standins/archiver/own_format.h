// The stand-ins' own container, for the formats they do not really implement:
//   "QVSTANDIN <KIND>\n", then per entry "<name>\n<size>\n" followed by that many bytes.
// Names use '\'; a folder entry ends with '\' and has size 0.
#pragma once
#include "entries.h"

namespace standin {

// The kind named by the magic line, "" when the bytes do not start with one.
std::string OwnKind(const std::string& bytes);
// One '\n'-ended line of a header from `at`, which moves past it; false when no line end follows.
bool ReadLine(const std::string& bytes, size_t& at, std::string& line);

bool ReadOwn(const std::string& bytes, Entries& entries);
std::string WriteOwn(const std::string& kind, const Entries& entries);

}  // namespace standin
