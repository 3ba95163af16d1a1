// What the library search reads of a library file: whether it is a library of the program's
// machine and what it imports. Files cut short or spoilt anywhere are read without reaching
// beyond what they hold, and read as no library or as one whose imports are unknown.
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <vector>
#include "image_layout.h"
#include "library_image.h"
#include "qvtest.h"

namespace {

using namespace image_layout;

// The test libraries probe_importer.dll and its import are looked for in this folder.
std::string HelperDir() { return qvtest::TestDir() + "\\bindings_core"; }

// Converts with the ANSI code page. Each input byte gives at most one UTF-16 unit, so path.size()
// is a large enough buffer, and the resize trims it to the count actually written; a failed
// conversion gives an empty path.
LibraryImage Read(const std::string& path)
{
    std::wstring wide(path.size(), L'\0');
    wide.resize(static_cast<size_t>(
        MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()), &wide[0], static_cast<int>(wide.size()))));
    return ReadLibraryImage(wide);
}

// NoLibrary expects forThisMachine false. ImportsUnknown expects the right machine with
// importsRead false and no names. ImportsRead expects both flags true and a prefix of the built
// imports.
enum Expected { NoLibrary, ImportsUnknown, ImportsRead };

// This is the largest size_t, so std::min at the comparison always yields the whole as-built list.
constexpr size_t kAllImports = static_cast<size_t>(-1);

struct SpoilCase {
    const char* name;
    std::function<void(std::string& bytes, const Layout& layout)> spoil;
    Expected expected;
    size_t importsRead = kAllImports;   // ImportsRead: how many of the built library's imports, from the first
};

// Each spoil acts on a fresh copy of the built bytes, using the offsets LayoutOf found there, so
// the cases never add up.
const SpoilCase kSpoilt[] = {
    {"as built", [](std::string&, const Layout&) {}, ImportsRead},
    {"empty", [](std::string& b, const Layout&) { b.clear(); }, NoLibrary},
    {"the DOS header only", [](std::string& b, const Layout&) { b.resize(sizeof(IMAGE_DOS_HEADER)); }, NoLibrary},
    {"no DOS signature", [](std::string& b, const Layout&) { Put<WORD>(b, 0, 0x5A5A); }, NoLibrary},
    {"the PE header beyond the end",
     [](std::string& b, const Layout&) { Put<LONG>(b, offsetof(IMAGE_DOS_HEADER, e_lfanew), 0x7FFFFFF0); }, NoLibrary},
    {"the PE header before the start",
     [](std::string& b, const Layout&) { Put<LONG>(b, offsetof(IMAGE_DOS_HEADER, e_lfanew), -8); }, NoLibrary},
    {"no PE signature", [](std::string& b, const Layout& l) { Put<DWORD>(b, l.fileHeader - 4, 0x454E); }, NoLibrary},
    {"cut in the file header", [](std::string& b, const Layout& l) { b.resize(l.fileHeader + 10); }, NoLibrary},
    {"another machine",
     [](std::string& b, const Layout& l) {
         // Whichever of I386 and AMD64 the built library names, the header is given the other one.
         const auto file = Get<IMAGE_FILE_HEADER>(b, l.fileHeader);
         Put<WORD>(b, l.fileHeader, file.Machine == IMAGE_FILE_MACHINE_I386 ? IMAGE_FILE_MACHINE_AMD64
                                                                            : IMAGE_FILE_MACHINE_I386);
     },
     NoLibrary},
    {"another optional header",
     [](std::string& b, const Layout& l) {
         // Swaps the 32-bit and 64-bit optional-header magics, so the header no longer matches the
         // file's own kind.
         Put<WORD>(b, l.optional, Get<WORD>(b, l.optional) == IMAGE_NT_OPTIONAL_HDR32_MAGIC
                                      ? IMAGE_NT_OPTIONAL_HDR64_MAGIC : IMAGE_NT_OPTIONAL_HDR32_MAGIC);
     },
     NoLibrary},
    {"no optional header",
     [](std::string& b, const Layout& l) { Put<WORD>(b, l.fileHeader + offsetof(IMAGE_FILE_HEADER, SizeOfOptionalHeader), 0); },
     NoLibrary},
    {"cut in the optional header", [](std::string& b, const Layout& l) { b.resize(l.optional + 40); }, NoLibrary},
    {"cut before the section table",
     [](std::string& b, const Layout& l) { b.resize(l.optional + Get<IMAGE_FILE_HEADER>(b, l.fileHeader).SizeOfOptionalHeader); },
     ImportsUnknown},
    {"too many sections",
     [](std::string& b, const Layout& l) { Put<WORD>(b, l.fileHeader + offsetof(IMAGE_FILE_HEADER, NumberOfSections), 0xFFFF); },
     ImportsUnknown},
    {"the import table outside the image",
     [](std::string& b, const Layout& l) { Put<DWORD>(b, l.importDirectory, 0xFFFFFFF0); }, ImportsUnknown},
    {"cut in the import table", [](std::string& b, const Layout& l) { b.resize(l.firstImport + 8); }, ImportsUnknown},
    {"a name outside the image",
     [](std::string& b, const Layout& l) {
         // The first descriptor's Name RVA is moved far past the end of the image.
         Put<DWORD>(b, l.firstImport + offsetof(IMAGE_IMPORT_DESCRIPTOR, Name), 0x7FFFFFF0);
     },
     ImportsUnknown},
    {"a name without its zero at the end of the file",
     [](std::string& b, const Layout& l) { b.resize(l.firstName + 4); }, ImportsUnknown},
    {"a name without its zero",
     [](std::string& b, const Layout& l) {
         // Overwrites up to 300 bytes from the first name with 'A', so its terminating zero is
         // gone. The min keeps both counts inside the string when the name lies near the end of
         // the file.
         b.replace(l.firstName, std::min<size_t>(300, b.size() - l.firstName), std::min<size_t>(300, b.size() - l.firstName), 'A');
     },
     ImportsUnknown},
    {"an empty name", [](std::string& b, const Layout& l) { b[l.firstName] = '\0'; }, ImportsUnknown},
    {"no import table", [](std::string& b, const Layout& l) { Put<DWORD>(b, l.importDirectory, 0); }, ImportsRead, 0},
    // The loader ends the table at an entry without its address table, whatever follows it.
    {"the second entry without its address table",
     [](std::string& b, const Layout& l) {
         // Zeroing the second descriptor's FirstThunk ends the table there. Only the first import,
         // which the layout checks name, is then expected.
         Put<DWORD>(b, l.firstImport + sizeof(IMAGE_IMPORT_DESCRIPTOR) + offsetof(IMAGE_IMPORT_DESCRIPTOR, FirstThunk), 0);
     },
     ImportsRead, 1},
};

TEST(LibraryImage, ALibraryOfTheProgramsMachineAndWhatItImports)
{
    const std::string built = qvtest::ReadFileBytes(HelperDir() + "\\probe_importer.dll");
    ASSERT_FALSE(built.empty());
    // Every case indexes by these offsets. A firstName of 0 means the layout found no name, so the
    // test stops there.
    const Layout layout = LayoutOf(built);
    ASSERT_NE(layout.firstName, 0u);
    qvtest::Scratch s("image");
    ASSERT_TRUE(s.Write("lib.dll", built));
    // The clean read is the reference list that each spoilt read's imports are compared with.
    const LibraryImage asBuilt = Read(s / "lib.dll");
    // The layout the cases spoil: the run-time libraries and qvsearchdep.dll, the first named
    // where the layout found it.
    ASSERT_GE(asBuilt.imports.size(), 3u);
    const std::wstring& first = asBuilt.imports.front();
    // Matching the reader's first import to the C string at layout.firstName ties the spoiled
    // offsets to what the reader uses. The char-by-char widening holds only for ASCII names.
    ASSERT_EQ(std::string(first.begin(), first.end()), &built[layout.firstName]);
    ASSERT_NE(std::find(asBuilt.imports.begin(), asBuilt.imports.end(), L"qvsearchdep.dll"), asBuilt.imports.end());
    for (const SpoilCase& c : kSpoilt) {
        SCOPED_TRACE(c.name);
        std::string bytes = built;
        c.spoil(bytes, layout);
        ASSERT_TRUE(s.Write("lib.dll", bytes));
        const LibraryImage image = Read(s / "lib.dll");
        EXPECT_EQ(image.forThisMachine, c.expected != NoLibrary);
        EXPECT_EQ(image.importsRead, c.expected == ImportsRead);
        // Example: "no import table" gives min(0, n) = 0, an empty list. "the second entry without
        // its address table" gives min(1, n) = 1, only the first name. Every other ImportsRead
        // case gives min(kAllImports, n) = n, the whole list. Cases that are not ImportsRead
        // expect an empty vector.
        const size_t read = c.expected == ImportsRead ? std::min(c.importsRead, asBuilt.imports.size()) : 0;
        EXPECT_EQ(image.imports, std::vector<std::wstring>(asBuilt.imports.begin(), asBuilt.imports.begin() + read));
    }
}

// A folder that has a library's name, a file that does not exist, and a library built for the
// other machine all read as no library.
TEST(LibraryImage, WhatIsNoFileIsNoLibrary)
{
    qvtest::Scratch s("image");
    ASSERT_TRUE(s.MakeDir("lib.dll"));
    EXPECT_FALSE(Read(s / "lib.dll").forThisMachine);
    EXPECT_FALSE(Read(s / "missing.dll").forThisMachine);
    ASSERT_TRUE(s.Write("other.dll", qvtest::OtherMachineLibrary()));
    EXPECT_FALSE(Read(s / "other.dll").forThisMachine);
}

}  // namespace
