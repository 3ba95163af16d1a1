// Whether a copy of an INI file that a save wrote into came out whole: every line it was to
// keep, in its order, and every value written.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "ini_lines.h"

namespace {

// The INI file as the user left it: a comment, blank lines, blanks around '=', keys of other
// programs and a section of the user's own, in Japanese too.
const std::string kOriginal =
    "; 表ソ能 written by hand\r\n"
    "[Global]\r\n"
    "Versions = 2230\r\n"
    "AutoLang=1\r\n"
    "Theirs=kept\r\n"
    "\r\n"
    "[UnPack]\r\n"
    "PackExp=lzh,zip\r\n"
    "[Pack]\r\n"
    "PackKvx=Other.kvx\r\n"
    "[Mine] ; the user's\r\n"
    "名前 = 表の値　 \r\n";

// What the save writes: two keys the file has, two it does not (at the end of their section),
// one of them in Japanese.
const std::vector<IniValue> kValues = {{"Global", "Versions", "2261"},
                                       {"Global", "AutoLang", "0"},
                                       {"UnPack", "OpenDir", "0"},
                                       {"UnPack", "DestDir", "D:\\表ソ能\\"}};

struct Copy {
    const char* name;
    std::string original;
    std::string copy;
    bool whole;
};

// The original with each replacement made once.
std::string Edited(std::string text, const std::vector<std::pair<std::string, std::string>>& edits)
{
    for (const auto& edit : edits) {
        const size_t at = text.find(edit.first);
        if (at != std::string::npos) text.replace(at, edit.first.size(), edit.second);
    }
    return text;
}

void PrintTo(const Copy& c, std::ostream* os) { *os << c.name; }

class IniCopies : public ::testing::TestWithParam<Copy> {};

TEST_P(IniCopies, AreWholeOnlyWithEveryKeptLineAndValue)
{
    const Copy& c = GetParam();
    EXPECT_EQ(IniCopyIsWhole(c.original, c.copy, kValues), c.whole);
}

// The keys written into the lines where they stand, as the platform's own profile functions
// do it, in the ANSI code page.
const std::vector<std::pair<std::string, std::string>> kInPlaceEdits = {
    {"Versions = 2230", "Versions=2261"},
    {"AutoLang=1", "AutoLang=0"},
    {"PackExp=lzh,zip\r\n", "PackExp=lzh,zip\r\nOpenDir=0\r\nDestDir=D:\\表ソ能\\\r\n"}};
const std::string kInPlace = Edited(kOriginal, kInPlaceEdits);
// The same file rewritten whole, as Wine's profile functions do it: no blank lines, no blanks
// around '=' or at the ends of lines, nothing behind a header's ']'.
const std::string kRewritten =
    "; 表ソ能 written by hand\r\n[Global]\r\nVersions=2261\r\nAutoLang=0\r\nTheirs=kept\r\n[UnPack]\r\n"
    "PackExp=lzh,zip\r\nOpenDir=0\r\nDestDir=D:\\表ソ能\\\r\n[Pack]\r\nPackKvx=Other.kvx\r\n[Mine]\r\n名前=表の値　\r\n";

// A file in Unicode: the text behind the byte-order mark of UTF-16 (little-endian), which the
// profile functions read and write back as such, or of UTF-8, which Wine's do too.
std::string UnicodeFile(const std::string& text, UINT codePage)
{
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &wide[0], length);
    if (codePage != CP_UTF8) return "\xFF\xFE" + std::string(reinterpret_cast<const char*>(wide.data()), wide.size() * 2);
    std::string utf8(static_cast<size_t>(length) * 3, '\0');
    utf8.resize(static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, &utf8[0],
                                                        static_cast<int>(utf8.size()), nullptr, nullptr)));
    return "\xEF\xBB\xBF" + utf8;
}

// Profile functions that know no mark of UTF-8 (those of Windows) write the ANSI code page into
// such a file.
const std::string kAnsiInUtf8 = Edited(UnicodeFile(kOriginal, CP_UTF8), kInPlaceEdits);

const Copy kCopies[] = {
    {"written_in_place", kOriginal, kInPlace, true},
    {"rewritten_whole", kOriginal, kRewritten, true},
    {"rewritten_with_other_letter_case_and_line_ends",
     Edited(kOriginal, {{"[Global]", "[global]"}, {"AutoLang=1", "AUTOLANG=1"}}),
     Edited(kRewritten, {{"[Global]\r\n", "[global]\n"}, {"AutoLang=0", "AUTOLANG=0"}}), true},
    {"rewritten_whole_in_utf16", UnicodeFile(kOriginal, 1200), UnicodeFile(kRewritten, 1200), true},
    {"rewritten_whole_in_utf8", UnicodeFile(kOriginal, CP_UTF8), UnicodeFile(kRewritten, CP_UTF8), true},
    {"cut_in_utf8", UnicodeFile(kOriginal, CP_UTF8), UnicodeFile(kRewritten.substr(0, kRewritten.find("[Mine]")), CP_UTF8),
     false},
    {"written_in_place_in_ansi_into_utf8", UnicodeFile(kOriginal, CP_UTF8), kAnsiInUtf8, true},
    {"cut_in_ansi_in_utf8", UnicodeFile(kOriginal, CP_UTF8), kAnsiInUtf8.substr(0, kAnsiInUtf8.find("[Mine]")), false},
    {"cut_in_utf16", UnicodeFile(kOriginal, 1200), UnicodeFile(kRewritten.substr(0, kRewritten.find("[Mine]")), 1200),
     false},
    {"made_from_no_file", "", "[Global]\r\nVersions=2261\r\nAutoLang=0\r\n[UnPack]\r\nOpenDir=0\r\nDestDir=D:\\表ソ能\\\r\n",
     true},
    {"cut_in_the_users_section", kOriginal, kRewritten.substr(0, kRewritten.size() - 6), false},
    {"cut_before_a_section", kOriginal, kRewritten.substr(0, kRewritten.find("[Pack]")), false},
    {"cut_to_nothing", kOriginal, "", false},
    {"a_value_not_written", kOriginal, Edited(kRewritten, {{"Versions=2261", "Versions=2230"}}), false},
    {"a_new_key_not_written", kOriginal, Edited(kRewritten, {{"OpenDir=0\r\n", ""}}), false},
    {"a_value_under_another_section", kOriginal,
     Edited(kRewritten, {{"OpenDir=0\r\n", ""}, {"[Pack]\r\n", "[Pack]\r\nOpenDir=0\r\n"}}), false},
    {"a_kept_line_changed", kOriginal, Edited(kRewritten, {{"PackKvx=Other.kvx", "PackKvx=Vantrope.kvx"}}), false},
    {"a_kept_line_lost", kOriginal, Edited(kRewritten, {{"Theirs=kept\r\n", ""}}), false},
    {"the_comment_lost", kOriginal, Edited(kRewritten, {{"; 表ソ能 written by hand\r\n", ""}}), false},
    {"sections_out_of_order", kOriginal,
     Edited(kRewritten, {{"[Pack]\r\nPackKvx=Other.kvx\r\n", ""}, {"名前=表の値　\r\n", "名前=表の値　\r\n[Pack]\r\nPackKvx=Other.kvx\r\n"}}),
     false},
};

INSTANTIATE_TEST_SUITE_P(Drosvel, IniCopies, ::testing::ValuesIn(kCopies),
                         [](const ::testing::TestParamInfo<Copy>& info) { return std::string(info.param.name); });

}  // namespace
