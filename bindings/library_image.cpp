// Reads the PE headers and the import table of a library file, each field from a range that
// was read whole from the file.
#include "library_image.h"
#include <windows.h>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include "win_handle.h"

namespace {

// What is read at most: the loader takes no image of more sections, and no import table or
// library name of a real library comes near the other two.
constexpr WORD kMaxSections = 96;
constexpr size_t kMaxImports = 1024;
constexpr DWORD kMaxNameBytes = 256;

// A file that is read only in ranges that lie in it.
class ImageFile {
public:
    explicit ImageFile(const std::wstring& path)
        : file_(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    explicit operator bool() const { return file_.get() != nullptr; }

    // Up to `size` bytes at `offset`; how many were read.
    DWORD ReadSome(uint64_t offset, void* out, DWORD size) const
    {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD read = 0;
        return ReadFile(file_.get(), out, size, &read, &at) ? read : 0;
    }
    bool Read(uint64_t offset, void* out, DWORD size) const { return ReadSome(offset, out, size) == size; }

private:
    UniqueHandle file_;
};

// The machine the program runs as, from its own image.
WORD OwnMachine()
{
    const auto* base = reinterpret_cast<const BYTE*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    return reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew)->FileHeader.Machine;
}

// The headers of an image for this machine; the optional header's fields beyond the size the
// file gives it read as zero.
struct Headers {
    IMAGE_FILE_HEADER file;
    IMAGE_OPTIONAL_HEADER optional;
    DWORD optionalSize;      // the bytes of `optional` the file holds
    uint64_t sectionsAt;     // where the section table starts
};

bool ReadHeaders(const ImageFile& file, Headers& headers)
{
    IMAGE_DOS_HEADER dos;
    if (!file.Read(0, &dos, sizeof dos) || dos.e_magic != IMAGE_DOS_SIGNATURE || dos.e_lfanew < 0)
        return false;
    const uint64_t at = static_cast<uint64_t>(dos.e_lfanew);
    DWORD signature = 0;
    if (!file.Read(at, &signature, sizeof signature) || signature != IMAGE_NT_SIGNATURE ||
        !file.Read(at + sizeof signature, &headers.file, sizeof headers.file) ||
        headers.file.Machine != OwnMachine())
        return false;
    const uint64_t optionalAt = at + sizeof signature + sizeof headers.file;
    headers.optional = {};
    headers.optionalSize = std::min<DWORD>(headers.file.SizeOfOptionalHeader, sizeof headers.optional);
    headers.sectionsAt = optionalAt + headers.file.SizeOfOptionalHeader;
    return headers.optionalSize >= sizeof headers.optional.Magic &&
           file.Read(optionalAt, &headers.optional, headers.optionalSize) &&
           headers.optional.Magic == IMAGE_NT_OPTIONAL_HDR_MAGIC;
}

// The file offset of an address of the loaded image, or false when the file holds nothing
// there.
bool OffsetOf(uint64_t rva, const std::vector<IMAGE_SECTION_HEADER>& sections, DWORD headerSize, uint64_t& offset)
{
    for (const IMAGE_SECTION_HEADER& section : sections) {
        if (rva >= section.VirtualAddress && rva - section.VirtualAddress < section.SizeOfRawData) {
            offset = section.PointerToRawData + (rva - section.VirtualAddress);
            return true;
        }
    }
    offset = rva;
    return rva < headerSize;
}

// The zero-terminated name at `offset`, widened; empty when the file does not hold it whole.
std::wstring NameAt(const ImageFile& file, uint64_t offset)
{
    char name[kMaxNameBytes];
    const DWORD read = file.ReadSome(offset, name, sizeof name);
    const void* end = std::memchr(name, '\0', read);
    if (!end || end == name)
        return std::wstring();
    const int length = static_cast<int>(static_cast<const char*>(end) - name);
    const int wide = MultiByteToWideChar(CP_ACP, 0, name, length, nullptr, 0);
    if (wide <= 0)
        return std::wstring();
    std::wstring text(static_cast<size_t>(wide), L'\0');
    MultiByteToWideChar(CP_ACP, 0, name, length, &text[0], wide);
    return text;
}

// The library names of the import table, as the loader reads it: up to the first entry
// without a name or without its address table. False when the file does not hold it whole.
bool ReadImports(const ImageFile& file, const Headers& headers, std::vector<std::wstring>& imports)
{
    constexpr size_t directoryEnd =
        offsetof(IMAGE_OPTIONAL_HEADER, DataDirectory) + (IMAGE_DIRECTORY_ENTRY_IMPORT + 1) * sizeof(IMAGE_DATA_DIRECTORY);
    if (headers.optional.NumberOfRvaAndSizes <= IMAGE_DIRECTORY_ENTRY_IMPORT || headers.optionalSize < directoryEnd)
        return true;   // no import directory
    const IMAGE_DATA_DIRECTORY& directory = headers.optional.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (directory.VirtualAddress == 0)
        return true;
    if (headers.file.NumberOfSections > kMaxSections)
        return false;
    std::vector<IMAGE_SECTION_HEADER> sections(headers.file.NumberOfSections);
    if (!sections.empty() &&
        !file.Read(headers.sectionsAt, sections.data(), static_cast<DWORD>(sections.size() * sizeof sections[0])))
        return false;
    for (size_t i = 0; i < kMaxImports; ++i) {
        IMAGE_IMPORT_DESCRIPTOR entry;
        uint64_t offset = 0;
        if (!OffsetOf(uint64_t{directory.VirtualAddress} + i * sizeof entry, sections, headers.optional.SizeOfHeaders, offset) ||
            !file.Read(offset, &entry, sizeof entry))
            return false;
        if (entry.Name == 0 || entry.FirstThunk == 0)
            return true;
        if (!OffsetOf(entry.Name, sections, headers.optional.SizeOfHeaders, offset))
            return false;
        std::wstring name = NameAt(file, offset);
        if (name.empty())
            return false;
        imports.push_back(std::move(name));
    }
    return false;
}

}  // namespace

LibraryImage ReadLibraryImage(const std::wstring& path)
{
    LibraryImage image;
    const ImageFile file(path);
    image.opened = static_cast<bool>(file);
    Headers headers;
    if (!image.opened || !ReadHeaders(file, headers))
        return image;
    image.forThisMachine = true;
    image.importsRead = ReadImports(file, headers, image.imports);
    if (!image.importsRead)
        image.imports.clear();
    return image;
}
