// What every recorder program and stand-in plug-in shares: its own name and folder, its
// behaviour from standin.ini, and the journal of its calls.
#pragma once
#include <string>
#include <vector>

namespace record {

std::string OwnPath();     // the full path of the module this code is linked into
std::string OwnName();     // its file name, e.g. "explorer.exe" or "Vantrope.kvx"
std::string OwnFolder();   // its folder, without a trailing backslash

// Keys of the section named after OwnName() in standin.ini beside the module.
int IniInt(const char* key, int fallback);
std::string IniText(const char* key, const std::string& fallback);

// Copies `text` into a caller's buffer of `size` bytes, always terminated, cut to fit without
// splitting a double-byte character; false when it had to be cut (or there is no buffer).
bool CopyOut(const std::string& text, char* buffer, int size);

// Journal fields.
std::string Num(long long value);
std::string Text(const char* text);         // raw bytes, "(null)" for NULL
std::string Pointer(const void* pointer);   // "(null)" or the address in decimal

// Appends "<own name>\t<call>\t<fields...>\tcwd=<current folder>\r\n" to journal.txt
// beside the module, in one write.
void Journal(const std::string& call, const std::vector<std::string>& fields);

}  // namespace record
