// Recognition of an archive: a first guess by extension, then every library in turn.
#include "engines.h"
#include "paths.h"

#include <cstring>

namespace {

struct ExtensionGuess {
    const char* extension;
    int row;
};

const ExtensionGuess kGuesses[] = {
    {"lzh", ENGINE_UNLHA32}, {"lzs", ENGINE_UNLHA32}, {"lha", ENGINE_UNLHA32},
    {"zip", ENGINE_7ZIP32},  {"jar", ENGINE_7ZIP32},  {"7z", ENGINE_7ZIP32},
    {"cab", ENGINE_CAB32},
    {"tar", ENGINE_TAR32},   {"tgz", ENGINE_TAR32},   {"tbz", ENGINE_TAR32},
    {"tlz", ENGINE_TAR32},   {"tzs", ENGINE_TAR32},   {"tzst", ENGINE_TAR32},
    {"gz", ENGINE_TAR32},    {"bz2", ENGINE_TAR32},   {"lzma", ENGINE_TAR32},
    {"zst", ENGINE_TAR32},   {"zstd", ENGINE_TAR32},
    {"bza", ENGINE_BGA32},   {"gza", ENGINE_BGA32},
    {"yz1", ENGINE_YZ1},
    {"rar", ENGINE_UNRAR32},
};

// Order in which the libraries are asked when the first guess declines.
const int kTrialOrder[] = {ENGINE_JACK32, ENGINE_UNRAR32, ENGINE_YZ1,    ENGINE_TAR32,
                           ENGINE_BGA32,  ENGINE_CAB32,   ENGINE_7ZIP32, ENGINE_UNZIP32,
                           ENGINE_UNLHA32, ENGINE_XACRETT};

// TRUE when the file's directory entry already shows more than two bytes: such a file is
// not rejected whether it can be opened or not, so opening it is left out. Named streams
// ("a.lzh:s") and reparse points have sizes of their own and are always opened.
bool IsListedLargerThanTwoBytes(const char* path)
{
    if (std::strlen(path) > 2 && std::strchr(path + 2, ':') != nullptr) return false;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data)) return false;
    if (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) return false;
    return data.nFileSizeHigh != 0 || data.nFileSizeLow > 2;
}

// Files of two bytes or less are no archive; a file that cannot be opened is not rejected.
bool IsTooSmall(const char* path)
{
    if (IsListedLargerThanTwoBytes(path)) return false;
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    const bool known = GetFileSizeEx(file, &size) != 0;
    CloseHandle(file);
    return known && size.QuadPart <= 2;
}

// Lower-cases the extension as the code page does. Bytes below 0x80 are ASCII in every ANSI
// code page, so an extension made of them alone is lowered here, without loading the
// user-interface library for it.
void LowerExtension(char* extension)
{
    for (const char* p = extension; *p; ++p)
        if (static_cast<unsigned char>(*p) >= 0x80) {
            CharLowerA(extension);
            return;
        }
    for (char* p = extension; *p; ++p)
        if (*p >= 'A' && *p <= 'Z') *p = static_cast<char>(*p - 'A' + 'a');
}

int GuessRowByExtension(const char* path)
{
    char extension[DROSVEL_PATH_SIZE];
    lstrcpynA(extension, GetExtensionPart(GetFileNamePart(path)), sizeof extension);
    LowerExtension(extension);
    for (const ExtensionGuess& guess : kGuesses)
        if (std::strcmp(extension, guess.extension) == 0) return guess.row;
    return ENGINE_JACK32;
}

}  // namespace

int DetectEngineKind(const char* path)
{
    if (IsTooSmall(path)) return ENGINE_NONE;
    const int guess = GuessRowByExtension(path);
    if (EngineCheckArchive(path, guess)) return guess;
    for (int row : kTrialOrder)
        if (EngineCheckArchive(path, row)) return row;
    return ENGINE_NONE;
}
