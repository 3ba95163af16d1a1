/*
 * String helpers working on raw bytes: 1-based Pos and Copy map onto std::string's 0-based find
 * and substr, and StrToInt and StrToIntDef share one parser that differs only in what happens on
 * failure. IsDbcsLead is the Shift_JIS lead-byte test that UpperCase uses to step over double-byte
 * characters.
 */
#include "strings.h"

#include <cerrno>
#include <cstdlib>
#include "exception.h"

namespace forms {

int Pos(const std::string& sub, const std::string& s) {
    if (sub.empty()) return 0;
    const size_t at = s.find(sub);
    // Example: Pos("lo", "hello") finds index 3 and returns 4.
    return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

std::string Copy(const std::string& s, int index, int count) {
    if (index < 1) index = 1;
    if (count < 1 || static_cast<size_t>(index) > s.size()) return std::string();
    // Example: Copy("hello", 2, 3) is substr(1, 3), "ell"; substr itself cuts a count past the
    // end.
    return s.substr(static_cast<size_t>(index) - 1, static_cast<size_t>(count));
}

std::string IntToStr(long long value) { return std::to_string(value); }

namespace {

bool ParseInt(const std::string& text, int& out) {
    const std::string s = Trim(text);
    if (s.empty()) return false;
    size_t i = 0;
    bool negative = false;
    // The sign comes before any prefix, so "-$10" reads as -16.
    if (s[i] == '+' || s[i] == '-') negative = s[i++] == '-';
    int base = 10;
    if (i < s.size() && s[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // A bare sign or prefix with no digits fails.
    if (i >= s.size()) return false;
    long long value = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return false;
        value = value * base + digit;
        // Checked after every digit, so the long long cannot overflow on long input.
        if (value > 0xFFFFFFFFLL) return false;
    }
    if (negative) value = -value;
    // Hexadecimal texts may name the full 32-bit pattern; decimal ones must fit an int.
    if (base == 10 && (value > 2147483647LL || value < -2147483648LL)) return false;
    // Example: "$FFFFFFFF" is 4294967295, which this cast turns into -1.
    out = static_cast<int>(static_cast<unsigned int>(value));
    return true;
}

}  // namespace

int StrToInt(const std::string& s) {
    int value = 0;
    if (!ParseInt(s, value)) throw EConvertError("'" + s + "' は整数ではありません");
    return value;
}

int StrToIntDef(const std::string& s, int fallback) {
    int value = 0;
    return ParseInt(s, value) ? value : fallback;
}

std::string Trim(const std::string& s) {
    size_t first = 0, last = s.size();
    while (first < last && static_cast<unsigned char>(s[first]) <= ' ') ++first;
    while (last > first && static_cast<unsigned char>(s[last - 1]) <= ' ') --last;
    return s.substr(first, last - first);
}

bool IsDbcsLead(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

std::string UpperCase(const std::string& s) {
    std::string out = s;
    for (size_t i = 0; i < out.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(out[i]);
        if (IsDbcsLead(c)) {
            // A lead byte as the last byte just ends the loop.
            ++i;  // the trail byte may look like a letter
        } else if (c >= 'a' && c <= 'z') {
            out[i] = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

}  // namespace forms
