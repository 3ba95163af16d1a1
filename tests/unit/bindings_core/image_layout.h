// Reading and setting the fields of a library built by the tests, in its file's bytes, so
// that a test can make a spoilt or crafted copy of it.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>
#include <cstddef>
#include <cstring>
#include <string>

namespace image_layout {

// The field at `at`; zero when the bytes end before it.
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

// Where the fields lie that the tests read and set.
struct Layout {
    size_t fileHeader = 0;        // IMAGE_FILE_HEADER
    size_t optional = 0;          // IMAGE_OPTIONAL_HEADER
    size_t importDirectory = 0;   // its import entry of the data directory
    size_t firstImport = 0;       // the first import descriptor
    size_t firstName = 0;         // that descriptor's library name
};

// The file offset of an address of the loaded image inside a section; 0 when none holds it.
inline size_t OffsetOf(const std::string& bytes, const Layout& layout, DWORD rva)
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

inline Layout LayoutOf(const std::string& bytes)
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

// The offset of the import descriptor that names `library`; 0 when none does.
inline size_t ImportOf(const std::string& bytes, const Layout& layout, const std::string& library)
{
    for (size_t at = layout.firstImport; at != 0 && at + sizeof(IMAGE_IMPORT_DESCRIPTOR) <= bytes.size();
         at += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
        const auto entry = Get<IMAGE_IMPORT_DESCRIPTOR>(bytes, at);
        if (entry.Name == 0)
            break;
        const size_t name = OffsetOf(bytes, layout, entry.Name);
        if (name != 0 && bytes.compare(name, library.size() + 1, library.c_str(), library.size() + 1) == 0)
            return at;
    }
    return 0;
}

}  // namespace image_layout
