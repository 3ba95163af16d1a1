// What the library search reads of a library file: whether it is a library of the program's
// machine and what it imports. Files cut short or spoilt anywhere are read without reaching
// beyond what they hold, and read as no library or as one whose imports are unknown.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <functional>
#include "library_image.h"
#include "qvtest.h"

namespace {

std::string HelperDir() { return qvtest::TestDir() + "\\bindings_core"; }

LibraryImage Read(const std::string& path)
{
    std::wstring wide(path.size(), L'\0');
    wide.resize(static_cast<size_t>(
        MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()), &wide[0], static_cast<int>(wide.size()))));
    return ReadLibraryImage(wide);
}

template <class T>
T Get(const std::string& bytes, size_t at)
{
    T value{};
    if (at + sizeof value <= bytes.size()) std::memcpy(&value, &bytes[at], sizeof value);
    return value;
}

template <class T>
void Put(std::string& bytes, size_t at, T value)
{
    ASSERT_LE(at + sizeof value, bytes.size());
    std::memcpy(&bytes[at], &value, sizeof value);
}

// Where the fields the cases spoil lie in a library built by the tests.
struct Layout {
    size_t fileHeader = 0;        // IMAGE_FILE_HEADER
    size_t optional = 0;          // IMAGE_OPTIONAL_HEADER
    size_t importDirectory = 0;   // its import entry of the data directory
    size_t firstImport = 0;       // the first import descriptor
    size_t firstName = 0;         // that descriptor's library name
};

size_t OffsetOf(const std::string& bytes, const Layout& layout, DWORD rva)
{
    const auto file = Get<IMAGE_FILE_HEADER>(bytes, layout.fileHeader);
    const size_t sections = layout.optional + file.SizeOfOptionalHeader;
    for (WORD i = 0; i < file.NumberOfSections; ++i) {
        const auto section = Get<IMAGE_SECTION_HEADER>(bytes, sections + i * sizeof(IMAGE_SECTION_HEADER));
        if (rva >= section.VirtualAddress && rva - section.VirtualAddress < section.SizeOfRawData)
            return section.PointerToRawData + (rva - section.VirtualAddress);
    }
    return 0;
}

Layout LayoutOf(const std::string& bytes)
{
    Layout layout;
    layout.fileHeader = Get<IMAGE_DOS_HEADER>(bytes, 0).e_lfanew + sizeof(DWORD);
    layout.optional = layout.fileHeader + sizeof(IMAGE_FILE_HEADER);
    layout.importDirectory = layout.optional + offsetof(IMAGE_OPTIONAL_HEADER, DataDirectory) +
                             IMAGE_DIRECTORY_ENTRY_IMPORT * sizeof(IMAGE_DATA_DIRECTORY);
    layout.firstImport = OffsetOf(bytes, layout, Get<IMAGE_DATA_DIRECTORY>(bytes, layout.importDirectory).VirtualAddress);
    layout.firstName = OffsetOf(bytes, layout, Get<IMAGE_IMPORT_DESCRIPTOR>(bytes, layout.firstImport).Name);
    return layout;
}

enum Expected { NoLibrary, ImportsUnknown, ImportsRead };

struct SpoilCase {
    const char* name;
    std::function<void(std::string& bytes, const Layout& layout)> spoil;
    Expected expected;
};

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
         const auto file = Get<IMAGE_FILE_HEADER>(b, l.fileHeader);
         Put<WORD>(b, l.fileHeader, file.Machine == IMAGE_FILE_MACHINE_I386 ? IMAGE_FILE_MACHINE_AMD64
                                                                            : IMAGE_FILE_MACHINE_I386);
     },
     NoLibrary},
    {"another optional header",
     [](std::string& b, const Layout& l) {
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
         Put<DWORD>(b, l.firstImport + offsetof(IMAGE_IMPORT_DESCRIPTOR, Name), 0x7FFFFFF0);
     },
     ImportsUnknown},
    {"a name without its zero at the end of the file",
     [](std::string& b, const Layout& l) { b.resize(l.firstName + 4); }, ImportsUnknown},
    {"a name without its zero",
     [](std::string& b, const Layout& l) {
         b.replace(l.firstName, std::min<size_t>(300, b.size() - l.firstName), std::min<size_t>(300, b.size() - l.firstName), 'A');
     },
     ImportsUnknown},
    {"an empty name", [](std::string& b, const Layout& l) { b[l.firstName] = '\0'; }, ImportsUnknown},
    {"no import table", [](std::string& b, const Layout& l) { Put<DWORD>(b, l.importDirectory, 0); }, ImportsRead},
};

TEST(LibraryImage, ALibraryOfTheProgramsMachineAndWhatItImports)
{
    const std::string built = qvtest::ReadFileBytes(HelperDir() + "\\probe_importer.dll");
    ASSERT_FALSE(built.empty());
    const Layout layout = LayoutOf(built);
    ASSERT_NE(layout.firstName, 0u);
    qvtest::Scratch s("image");
    ASSERT_TRUE(s.Write("lib.dll", built));
    const LibraryImage asBuilt = Read(s / "lib.dll");
    ASSERT_FALSE(asBuilt.imports.empty());
    const std::wstring& first = asBuilt.imports.front();
    ASSERT_EQ(std::string(first.begin(), first.end()), &built[layout.firstName]);   // the layout the cases spoil
    for (const SpoilCase& c : kSpoilt) {
        SCOPED_TRACE(c.name);
        std::string bytes = built;
        c.spoil(bytes, layout);
        ASSERT_TRUE(s.Write("lib.dll", bytes));
        const LibraryImage image = Read(s / "lib.dll");
        EXPECT_EQ(image.forThisMachine, c.expected != NoLibrary);
        EXPECT_EQ(image.importsRead, c.expected == ImportsRead);
        const bool named = std::find(image.imports.begin(), image.imports.end(), L"qvsearchdep.dll") != image.imports.end();
        EXPECT_EQ(named, c.expected == ImportsRead && std::strcmp(c.name, "as built") == 0);
        if (c.expected != ImportsRead) {
            EXPECT_TRUE(image.imports.empty());
        }
    }
}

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
