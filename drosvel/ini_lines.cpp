// Whether a copy of an INI file holds every line it is to keep and every value written.
#include "ini_lines.h"

#include <windows.h>

#include <cstring>
#include <cwctype>

namespace {

// One line as the profile functions keep it. The lines are compared as the text they read, so
// no trail byte of a double-byte character is taken for a ']' or a blank.
struct IniLine {
    std::wstring text;      // without blanks; a section header cut behind its last ']'
    std::wstring section;   // the name of the section it lies in, or of the header itself
    std::wstring key;       // of a line that is no header: what comes before its first '='
    bool header = false;
};

// A value as the lines hold it.
struct WrittenValue {
    std::wstring section;
    std::wstring key;
    std::wstring value;
};

std::wstring Wide(const std::string& text, UINT codePage = CP_ACP)
{
    if (text.empty()) return L"";
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    if (length > 0) MultiByteToWideChar(codePage, 0, text.data(), size, &wide[0], length);
    return wide;
}

bool HasUtf8Mark(const std::string& file) { return file.compare(0, 3, "\xEF\xBB\xBF") == 0; }

// The text of a file as the profile functions read it: Unicode when it begins with the mark of
// UTF-16 (they write it back the same way), else the ANSI code page. A file with the mark of
// UTF-8 is read as UTF-8 with `utf8Mark`, else in the ANSI code page too.
std::wstring FileText(const std::string& file, bool utf8Mark)
{
    if (file.compare(0, 2, "\xFF\xFE") == 0) {
        std::wstring text((file.size() - 2) / sizeof(wchar_t), L'\0');
        std::memcpy(&text[0], file.data() + 2, text.size() * sizeof(wchar_t));
        return text;
    }
    if (utf8Mark && HasUtf8Mark(file)) return Wide(file.substr(3), CP_UTF8);
    return Wide(file);
}

// The profile functions take the end-of-file mark for a blank too.
bool IsBlank(wchar_t c) { return std::iswspace(c) || c == 0x1A; }

std::wstring WithoutBlanks(const std::wstring& text)
{
    std::wstring out;
    for (wchar_t c : text)
        if (!IsBlank(c)) out += c;
    return out;
}

// The lines of an INI file; a line ends at a carriage return or a line feed.
std::vector<IniLine> Lines(const std::string& file, bool utf8Mark)
{
    const std::wstring text = FileText(file, utf8Mark);
    std::vector<IniLine> lines;
    std::wstring section;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of(L"\r\n", start);
        if (end == std::wstring::npos) end = text.size();
        IniLine line;
        line.text = WithoutBlanks(text.substr(start, end - start));
        start = end + 1;
        if (line.text.empty()) continue;
        const size_t close = line.text.rfind(L']');
        line.header = line.text[0] == L'[' && close != std::wstring::npos;
        if (line.header) {
            line.text.resize(close + 1);
            section = line.text.substr(1, close - 1);
        } else {
            line.key = line.text.substr(0, line.text.find(L'='));
        }
        line.section = section;
        lines.push_back(line);
    }
    return lines;
}

bool SameName(const std::wstring& a, const std::wstring& b) { return _wcsicmp(a.c_str(), b.c_str()) == 0; }

bool IsLineOf(const IniLine& line, const WrittenValue& value)
{
    return !line.header && SameName(line.section, value.section) && SameName(line.key, value.key);
}

// Whether the line is one of the keys written.
bool IsWritten(const IniLine& line, const std::vector<WrittenValue>& values)
{
    for (const WrittenValue& value : values)
        if (IsLineOf(line, value)) return true;
    return false;
}

bool HoldsValue(const std::vector<IniLine>& lines, const WrittenValue& value)
{
    for (const IniLine& line : lines)
        if (IsLineOf(line, value) && line.text.size() > line.key.size() &&
            line.text.compare(line.key.size() + 1, std::wstring::npos, value.value) == 0)
            return true;
    return false;
}

// Whether the copy is whole, both files read as FileText reads them.
bool IsWholeRead(const std::string& original, const std::string& copy, const std::vector<WrittenValue>& written,
                 bool utf8Mark)
{
    const std::vector<IniLine> lines = Lines(copy, utf8Mark);

    // Every line kept, in its order.
    size_t at = 0;
    for (const IniLine& kept : Lines(original, utf8Mark)) {
        if (IsWritten(kept, written) || (!kept.header && kept.key.empty())) continue;
        while (at < lines.size() && lines[at].text != kept.text) ++at;
        if (at == lines.size()) return false;
        ++at;
    }
    for (const WrittenValue& value : written)
        if (!HoldsValue(lines, value)) return false;
    return true;
}

}  // namespace

bool IniCopyIsWhole(const std::string& original, const std::string& copy, const std::vector<IniValue>& values)
{
    std::vector<WrittenValue> written;
    for (const IniValue& value : values)
        written.push_back({WithoutBlanks(Wide(value.section)), WithoutBlanks(Wide(value.key)),
                           WithoutBlanks(Wide(value.value))});
    // Some systems' profile functions read a file with the mark of UTF-8 as UTF-8 and write it
    // back so; others know no such mark, and write the ANSI code page into it.
    return IsWholeRead(original, copy, written, true) ||
           (HasUtf8Mark(original) && IsWholeRead(original, copy, written, false));
}
