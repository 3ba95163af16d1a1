// The header of a library built for the other machine of the two this family is built for.
#include "qvtest.h"

#include <cstring>

namespace qvtest {

namespace {

WORD OwnMachine() {
    const auto* base = reinterpret_cast<const BYTE*>(GetModuleHandleA(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    // e_lfanew is the offset of the NT headers from the base of the running program's own loaded
    // image, whose Machine field is read here.
    return reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew)->FileHeader.Machine;
}

template <class T>
void Put(std::string& bytes, size_t at, const T& field) {
    // Copies the object's raw bytes over the string at `at`; callers keep at + sizeof field within
    // the 0x200 bytes.
    std::memcpy(&bytes[at], &field, sizeof field);
}

// One file alignment of headers: DOS header, signature, file header and optional header, no
// sections.
template <class Optional>
std::string LibraryHeader(WORD machine, WORD magic, WORD characteristics) {
    IMAGE_DOS_HEADER dos{};
    dos.e_magic = IMAGE_DOS_SIGNATURE;
    // The NT signature follows the DOS header directly, with no stub program in between.
    dos.e_lfanew = sizeof dos;
    IMAGE_FILE_HEADER file{};
    file.Machine = machine;
    file.SizeOfOptionalHeader = sizeof(Optional);
    file.Characteristics = IMAGE_FILE_EXECUTABLE_IMAGE | IMAGE_FILE_DLL | characteristics;
    Optional optional{};
    optional.Magic = magic;
    optional.ImageBase = 0x10000000;
    optional.SectionAlignment = 0x1000;
    optional.FileAlignment = 0x200;
    optional.MajorOperatingSystemVersion = 4;
    optional.MajorSubsystemVersion = 4;
    optional.SizeOfImage = 0x1000;
    optional.SizeOfHeaders = 0x200;
    optional.Subsystem = IMAGE_SUBSYSTEM_WINDOWS_GUI;
    optional.NumberOfRvaAndSizes = IMAGE_NUMBEROF_DIRECTORY_ENTRIES;
    // FileAlignment and SizeOfHeaders are both 0x200, so the image is exactly one aligned block of
    // headers, zero after the optional header and with no sections.
    std::string bytes(0x200, '\0');
    const DWORD signature = IMAGE_NT_SIGNATURE;
    Put(bytes, 0, dos);
    Put(bytes, sizeof dos, signature);
    Put(bytes, sizeof dos + sizeof signature, file);
    Put(bytes, sizeof dos + sizeof signature + sizeof file, optional);
    return bytes;
}

}  // namespace

std::string OtherMachineLibrary() {
    // A program built for i386 gets an AMD64 header with the 64-bit optional header and magic; any
    // other gets an i386 header with the 32-bit ones. The template argument must match the magic,
    // since SizeOfOptionalHeader is taken from it.
    return OwnMachine() == IMAGE_FILE_MACHINE_I386
               ? LibraryHeader<IMAGE_OPTIONAL_HEADER64>(IMAGE_FILE_MACHINE_AMD64, IMAGE_NT_OPTIONAL_HDR64_MAGIC,
                                                        IMAGE_FILE_LARGE_ADDRESS_AWARE)
               : LibraryHeader<IMAGE_OPTIONAL_HEADER32>(IMAGE_FILE_MACHINE_I386, IMAGE_NT_OPTIONAL_HDR32_MAGIC,
                                                        IMAGE_FILE_32BIT_MACHINE);
}

}  // namespace qvtest
