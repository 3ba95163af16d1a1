// The stand-ins' call journal: one line per call in journal.txt beside the DLL.
#pragma once
#include <string>
#include <vector>

namespace standin {

// Formats of the journal's argument fields.
std::string Num(long long value);
std::string Text(const char* text);                 // raw bytes, "(null)" for NULL
std::string Pointer(const void* pointer);           // "(null)" or the address in decimal

// Appends "<own file>\t<call>\t<args...>\tcwd=<current folder>\r\n" in one write.
void Journal(const std::string& call, const std::vector<std::string>& args);

}  // namespace standin
