// In-place editing of file names and folder paths, double-byte aware.
#include "paths.h"

#include "ansi_text.h"

#include <cstring>

namespace {

// Start of the last character of a non-empty string.
const char* LastChar(const char* s)
{
    const char* last = s;
    for (const char* p = s; *p; p += CharLength(p)) {
        last = p;
    }
    return last;
}

bool IsOneOf(char c, const char* set)
{
    return c != '\0' && std::strchr(set, c) != nullptr;
}

// Position just behind the last single-byte character of `set`, or s itself.
const char* BehindLast(const char* s, const char* set)
{
    const char* result = s;
    for (const char* p = s; *p; p += CharLength(p)) {
        if (CharLength(p) == 1 && IsOneOf(*p, set)) {
            result = p + 1;
        }
    }
    return result;
}

// Whether the name, used as a folder name once the blanks and tabs around it are gone, names a
// device: CON, PRN, AUX, NUL, COM1 to COM9 or LPT1 to LPT9 in any case, with or without an
// extension (Windows judges the part before the first dot, without the blanks behind it).
bool IsDeviceName(const char* name)
{
    while (*name == ' ' || *name == '\t') {
        ++name;
    }
    size_t length = std::strcspn(name, ".");
    while (length > 0 && (name[length - 1] == ' ' || name[length - 1] == '\t')) {
        --length;
    }
    if (length < 3 || length > 4) {
        return false;
    }
    char stem[5] = {};
    for (size_t i = 0; i < length; ++i) {
        const char c = name[i];
        stem[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    if (length == 3) {
        return std::strcmp(stem, "CON") == 0 || std::strcmp(stem, "PRN") == 0 || std::strcmp(stem, "AUX") == 0 ||
               std::strcmp(stem, "NUL") == 0;
    }
    return (std::strncmp(stem, "COM", 3) == 0 || std::strncmp(stem, "LPT", 3) == 0) && stem[3] >= '1' &&
           stem[3] <= '9';
}

}  // namespace

char* EnsureTrailingBackslash(char* path)
{
    size_t len = std::strlen(path);
    if (len > 0) {
        const char* last = LastChar(path);
        if (CharLength(last) == 1 && *last == '\\') {
            return path;
        }
    }
    // Keep the result within one path buffer.
    if (len + 1 < static_cast<size_t>(DROSVEL_PATH_SIZE)) {
        path[len] = '\\';
        path[len + 1] = '\0';
    }
    return path;
}

char* CollapseTrailingBackslashes(char* path)
{
    if (std::strlen(path) <= 3) {
        return path;
    }
    EnsureTrailingBackslash(path);
    char* runStart = nullptr;   // first backslash of the run ending at the current place
    char* p = path;
    for (; *p; p += CharLength(p)) {
        if (CharLength(p) == 1 && *p == '\\') {
            if (!runStart) {
                runStart = p;
            }
        } else {
            runStart = nullptr;
        }
    }
    // Only a run that ends the string is cut (a path too long for the backslash keeps its name).
    if (runStart) {
        *runStart = '\0';
    }
    return path;
}

void SanitizeFileName(char* name, char replacement)
{
    for (char* p = name; *p; p += CharLength(p)) {
        if (CharLength(p) == 1 && IsOneOf(*p, "\"*,/:;<>?\\|")) {
            *p = replacement;
        }
    }
}

char* FirstPathComponent(char* path)
{
    if (path[0] == '\\') {
        std::memmove(path, path + 1, std::strlen(path));
    } else if (path[0] == '.' && (path[1] == '\\' || path[1] == '/')) {
        std::memmove(path, path + 2, std::strlen(path) - 1);
    }
    for (char* p = path; *p; p += CharLength(p)) {
        if (CharLength(p) == 1 && (*p == '\\' || *p == '/')) {
            *p = '\0';
            break;
        }
    }
    return path;
}

const char* GetFileNamePart(const char* path)
{
    return BehindLast(path, "\\/:*\"<?>");
}

char* GetFileNamePart(char* path)
{
    return path + (GetFileNamePart(static_cast<const char*>(path)) - path);
}

const char* GetExtensionPart(const char* name)
{
    return BehindLast(name, ".");
}

char* GetExtensionPart(char* name)
{
    return name + (GetExtensionPart(static_cast<const char*>(name)) - name);
}

char* StripExtension(char* name)
{
    // A trail byte is never '.', so a plain byte scan is enough.
    if (char* dot = std::strrchr(name, '.')) {
        *dot = '\0';
    }
    return name;
}

char* StripVersionSuffix(char* name)
{
    char* runStart = nullptr;
    for (char* p = name; *p; p += CharLength(p)) {
        bool versionChar = CharLength(p) == 1 &&
                           ((*p >= '0' && *p <= '9') || *p == '-' || *p == '.' || *p == '_');
        if (!versionChar) {
            runStart = nullptr;
        } else if (!runStart) {
            runStart = p;
        }
    }
    if (runStart && runStart != name) {
        // A cut that leaves a device name keeps the name whole: no folder of that name can be
        // made ('aux-1.0' stays).
        const char kept = *runStart;
        *runStart = '\0';
        if (IsDeviceName(name)) {
            *runStart = kept;
        }
    }
    return name;
}

char* TrimBlanks(char* text)
{
    const char* start = text;
    while (*start == ' ' || *start == '\t') {
        ++start;
    }
    size_t len = std::strlen(start);
    while (len > 0 && (start[len - 1] == ' ' || start[len - 1] == '\t')) {
        --len;
    }
    std::memmove(text, start, len);
    text[len] = '\0';
    return text;
}

char* CutToParentFolder(char* path)
{
    char* cut = path;   // no separator: nothing of the name stays
    for (char* p = path; *p; p += CharLength(p)) {
        if (CharLength(p) == 1 && (*p == '\\' || *p == '/')) {
            cut = p;
        }
    }
    *cut = '\0';
    return EnsureTrailingBackslash(path);
}

void ZeroFill(void* buffer, int length)
{
    if (length > 0) {
        std::memset(buffer, 0, static_cast<size_t>(length));
    }
}
