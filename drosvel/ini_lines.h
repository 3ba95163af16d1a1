// Telling whether a copy of an INI file came out whole from the profile functions: a write
// through them rewrites the whole file, and on a full disk the rewrite is cut short while the
// call still reports success.
#pragma once
#include <string>
#include <vector>

// One key that a save writes, with its value.
struct IniValue {
    const char* section;
    const char* key;
    std::string value;
};

// TRUE when `copy`, the text of a copy of the INI text `original` after `values` were written
// into it, holds every line of `original` but those of the keys written, in their order, and
// every value under its section and key. Lines are compared as the profile functions keep
// them when they rewrite a file: without blanks, blank lines left out, a section header up to
// its last ']'; a line without a key name ("=x") is not looked at, since they may merge it.
// A file with the mark of UTF-8 is whole when it is whole read as UTF-8 or in the ANSI code
// page, as the profile functions of one platform or of the other write into it.
bool IniCopyIsWhole(const std::string& original, const std::string& copy, const std::vector<IniValue>& values);
