// Byte strings in code page 932 and the few helpers form code needs. Positions are 1-based,
// as in the algorithms that use them; double-byte characters are never split by UpperCase.
#pragma once
#include <string>

namespace forms {

// Length in bytes.
inline int Length(const std::string& s) { return static_cast<int>(s.size()); }

// 1-based position of the first occurrence of sub in s; 0 when absent or sub is empty.
int Pos(const std::string& sub, const std::string& s);

// count bytes of s from the 1-based index on; an index below 1 counts from 1, a range past
// the end is cut, a count below 1 gives the empty text.
std::string Copy(const std::string& s, int index, int count);

std::string IntToStr(long long value);

// Decimal (optionally signed, surrounding blanks allowed) or $-prefixed hexadecimal;
// anything else throws EConvertError.
int StrToInt(const std::string& s);
int StrToIntDef(const std::string& s, int fallback);

// Blanks and control characters removed at both ends.
std::string Trim(const std::string& s);

// a-z upper-cased; both bytes of a Shift_JIS double-byte character are left alone.
std::string UpperCase(const std::string& s);

// True for the first byte of a Shift_JIS double-byte character (0x81-0x9F, 0xE0-0xFC).
bool IsDbcsLead(unsigned char byte);

}  // namespace forms
