// Path and name functions on Shift_JIS text: trail bytes 0x5C (表 ソ 能), 0x7C (ポ 掛)
// and 0x5F (ダ) must never be taken for separators or other special characters.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "paths.h"

namespace {

struct EditCase {
    const char* input;
    const char* expected;
};

// Runs an in-place function on a copy in a 260-byte buffer.
template <typename Fn>
std::string Edited(const char* input, Fn fn)
{
    // The buffer holds DROSVEL_PATH_SIZE bytes and starts zeroed, so each input here must be
    // shorter than that.
    char buffer[DROSVEL_PATH_SIZE] = {};
    std::strcpy(buffer, input);
    fn(buffer);
    return buffer;
}

// Takes only functions of the form char* fn(char*); SanitizeFileName takes a second argument and
// so goes through Edited directly.
template <size_t N>
void ExpectEdits(const EditCase (&cases)[N], char* (*fn)(char*))
{
    for (const auto& c : cases) {
        EXPECT_EQ(Edited(c.input, fn), c.expected) << "input: " << c.input;
    }
}

TEST(PathNames, EnsureTrailingBackslash)
{
    // 表, ソ and 能 end in a 0x5C trail byte and ポ in 0x7C, so a check of the last byte alone would
    // see 表 as already ending in a backslash; the expected results add one.
    const EditCase cases[] = {
        {"", "\\"},
        {"C:\\a", "C:\\a\\"},
        {"C:\\a\\", "C:\\a\\"},
        {"表", "表\\"},
        {"C:\\ソ", "C:\\ソ\\"},
        {"能\\", "能\\"},
        {"ポ", "ポ\\"},
    };
    ExpectEdits(cases, EnsureTrailingBackslash);
}

TEST(PathNames, CollapseTrailingBackslashes)
{
    // One trailing backslash stays, as in C:\, and a run of two or more goes whole: C:\work
    // followed by three backslashes becomes C:\work. A string of backslashes only is expected
    // otherwise: three stay and four become empty.
    const EditCase cases[] = {
        {"C:\\", "C:\\"},
        {"C:\\\\", "C:"},
        {"D:\\tmp\\\\\\\\", "D:\\tmp"},
        {"abcd", "abcd"},
        {"C:\\work\\\\\\", "C:\\work"},
        {"C:\\work", "C:\\work"},
        {"ab", "ab"},
        {"\\\\\\", "\\\\\\"},
        {"\\\\\\\\", ""},
        {"C:\\表", "C:\\表"},
        {"C:\\表\\\\", "C:\\表"},
        {"C:\\ソ\\", "C:\\ソ"},
    };
    ExpectEdits(cases, CollapseTrailingBackslashes);
}

TEST(PathNames, SanitizeFileName)
{
    const EditCase cases[] = {
        {"a:b|c*d", "a_b_c_d"},
        {"\"*,/:;<>?\\|", "___________"},
        {"", ""},
        {"a.b c-d", "a.b c-d"},
        {"表ポ掛ソ", "表ポ掛ソ"},
        {"表|ソ\\能", "表_ソ_能"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Edited(c.input, [](char* s) { SanitizeFileName(s, '_'); }), c.expected)
            << "input: " << c.input;
    }
}

TEST(PathNames, FirstPathComponent)
{
    const EditCase cases[] = {
        {"\\dir\\file", "dir"},
        {".\\dir\\file", "dir"},
        {"./dir/file", "dir"},
        {"file", "file"},
        {"/dir/file", ""},
        {"..\\x", ".."},
        {"\\\\x", ""},
        {"", ""},
        {"表\\x", "表"},
        {"\\能力\\x", "能力"},
        {"ポ/x", "ポ"},
    };
    ExpectEdits(cases, FirstPathComponent);
}

TEST(PathNames, GetFileNamePart)
{
    // The name starts after the last \, /, :, *, ?, <, > or ", while | does not split; a path that
    // ends in a separator gives an empty name.
    const EditCase cases[] = {
        {"C:\\a\\b.lzh", "b.lzh"},
        {"x:y", "y"},
        {"a|b", "a|b"},
        {"a/b", "b"},
        {"a*b?c<d>e\"f", "f"},
        {"dir\\", ""},
        {"", ""},
        {"C:\\表", "表"},
        {"C:\\dir\\ソ能.lzh", "ソ能.lzh"},
        {"C:\\ポ", "ポ"},
    };
    for (const auto& c : cases) {
        const char* part = GetFileNamePart(c.input);
        EXPECT_EQ(std::string(part), c.expected) << "input: " << c.input;
        // The result points into the input itself, between its first byte and its terminator.
        EXPECT_GE(part, c.input);
        EXPECT_LE(part, c.input + std::strlen(c.input));
    }
}

TEST(PathNames, GetExtensionPart)
{
    // The part after the last dot comes back even across a folder, as with C:\a.b\name giving
    // b\name; with no dot the whole input comes back, and a trailing dot gives an empty string.
    const EditCase cases[] = {
        {"a.tar.gz", "gz"},
        {"noext", "noext"},
        {"name.", ""},
        {"C:\\a.b\\name", "b\\name"},
        {"表.lzh", "lzh"},
        {"ソ", "ソ"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(std::string(GetExtensionPart(c.input)), c.expected) << "input: " << c.input;
    }
}

TEST(PathNames, StripExtension)
{
    // The cut is at the last dot, so a name that starts with its only dot, such as .profile,
    // becomes empty.
    const EditCase cases[] = {
        {"a.tar.gz", "a.tar"},
        {"noext", "noext"},
        {".profile", ""},
        {"name.", "name"},
        {"表.lzh", "表"},
    };
    ExpectEdits(cases, StripExtension);
}

TEST(PathNames, StripVersionSuffix)
{
    // A trailing version of digits and dots is cut together with a - or _ before it, while a space
    // before it stays, so tool 1.0 becomes tool followed by a space. The dates 2024-06-09 and
    // 2024-01 stay whole, tool1a stays because it does not end in a digit, and the 0x5F trail byte
    // of ダ is not taken for an underscore.
    const EditCase cases[] = {
        {"foo-1.2.3", "foo"},
        {"tool-1.2.3", "tool"},
        {"data_2024", "data"},
        {"2024-06-09", "2024-06-09"},
        {"2024-01", "2024-01"},
        {"tool1a", "tool1a"},
        {"tool 1.0", "tool "},
        {"a1", "a"},
        {"a", "a"},
        {"", ""},
        {"表", "表"},
        {"ツールダ", "ツールダ"},
        {"表1.0", "表"},
        {"ソ_2", "ソ"},
    };
    ExpectEdits(cases, StripVersionSuffix);
}

// A folder named after a device cannot be made: a cut that would leave one keeps the name
// whole. Names that only look like devices are cut as usual.
TEST(PathNames, StripVersionSuffixNeverLeavesADeviceName)
{
    // A cut is refused when the part left, ignoring case, blanks around it and anything from its
    // first dot, would be aux, con, nul, prn, or com or lpt with a digit 1 to 9. COM1-2.0 leaves
    // COM, which has no digit, so it is cut; com0.x, my.nul, 表aux and the fullwidth ＡＵＸ are cut as
    // well.
    const EditCase cases[] = {
        {"aux-1.0", "aux-1.0"},
        {"con_2", "con_2"},
        {"nul-2024", "nul-2024"},
        {"PRN-1", "PRN-1"},
        {"Aux_1.2", "Aux_1.2"},
        {"com1.x-2", "com1.x-2"},
        {"LPT9 -1", "LPT9 -1"},
        {"con.txt-1", "con.txt-1"},
        {"Nul.tar_2", "Nul.tar_2"},
        {"aux 1.0", "aux 1.0"},
        {" nul-1", " nul-1"},
        {"con .x-2", "con .x-2"},
        {"COM1-2.0", "COM"},
        {"lpt9_1", "lpt"},
        {"com0.x-1", "com0.x"},
        {"auxiliary-2", "auxiliary"},
        {"connect-1.0", "connect"},
        {"my.nul-1", "my.nul"},
        {"表aux-1", "表aux"},
        {"ＡＵＸ-1", "ＡＵＸ"},
    };
    ExpectEdits(cases, StripVersionSuffix);
}

TEST(PathNames, TrimBlanks)
{
    const EditCase cases[] = {
        {"  a b \t", "a b"},
        {"\t \t", ""},
        {"", ""},
        {"abc", "abc"},
        {" 表 ", "表"},
    };
    ExpectEdits(cases, TrimBlanks);
}

TEST(PathNames, CutToParentFolder)
{
    const EditCase cases[] = {
        {"C:\\a\\b.lzh", "C:\\a\\"},
        {"C:\\a\\", "C:\\a\\"},
        {"C:/a/b", "C:/a\\"},
        {"b.lzh", "\\"},
        {"", "\\"},
        {"C:\\表\\x", "C:\\表\\"},
        {"C:\\表", "C:\\"},
        {"C:\\ソ能", "C:\\"},
    };
    ExpectEdits(cases, CutToParentFolder);
}

TEST(PathNames, ZeroFill)
{
    char buffer[8];
    std::memset(buffer, 'x', sizeof(buffer));
    // A size of zero or below writes nothing; a size of 4 zeroes exactly the first four bytes.
    ZeroFill(buffer, 0);
    ZeroFill(buffer, -1);
    EXPECT_EQ(std::string(buffer, 8), "xxxxxxxx");
    ZeroFill(buffer, 4);
    EXPECT_EQ(std::string(buffer, 8), std::string(4, '\0') + "xxxx");
}

// A full buffer gets no backslash beyond its 260 bytes.
TEST(PathNames, FullBufferKeepsBounds)
{
    char buffer[DROSVEL_PATH_SIZE + 1];
    std::memset(buffer, 'a', sizeof(buffer));
    // 259 characters and the terminator fill all 260 bytes, so there is no room for a backslash;
    // the '#' just past the buffer shows that nothing is written beyond it.
    buffer[DROSVEL_PATH_SIZE - 1] = '\0';   // 259 characters
    buffer[DROSVEL_PATH_SIZE] = '#';
    EnsureTrailingBackslash(buffer);
    EXPECT_EQ(std::strlen(buffer), 259u);
    EXPECT_EQ(buffer[DROSVEL_PATH_SIZE], '#');

    CollapseTrailingBackslashes(buffer);   // no trailing run: the name stays whole
    EXPECT_EQ(std::strlen(buffer), 259u);
    EXPECT_EQ(buffer[DROSVEL_PATH_SIZE], '#');

    // At 257 characters the backslash goes into byte 257 and the terminator into byte 258, the
    // last byte of the buffer.
    buffer[257] = '\0';   // 257 characters: the backslash fits
    EnsureTrailingBackslash(buffer);
    EXPECT_EQ(std::strlen(buffer), 258u);
    EXPECT_EQ(buffer[257], '\\');
}

}  // namespace
