// Path and name functions: folder, name, extension and drive parts of code page 932 paths.
#include "path_names.h"
#include <windows.h>
#include "job.h"

namespace {

// The ten separators of typed and derived names.
bool IsSeparator(char c)
{
    switch (c) {
    case '\\': case '/': case ':': case ';': case ',':
    case '*': case '"': case '<': case '?': case '>':
        return true;
    default:
        return false;
    }
}

// The separators of a path the file system gave: ';' and ',' are characters of a file name.
bool IsPathSeparator(char c)
{
    return c == '\\' || c == '/' || c == ':';
}

// Length of the character at i: 2 for a double-byte character of the system code page.
size_t CharLength(const std::string& text, size_t i)
{
    if (IsDBCSLeadByte(static_cast<BYTE>(text[i])) && i + 1 < text.size())
        return 2;
    return 1;
}

// Index of the last backslash that is a character of its own, npos when there is none.
size_t LastBackslash(const std::string& text)
{
    size_t found = std::string::npos;
    for (size_t i = 0; i < text.size(); i += CharLength(text, i))
        if (text[i] == '\\')
            found = i;
    return found;
}

// The ANSI upper case of the single-byte characters; double-byte characters stay as they are.
std::string UpperSingleBytes(std::string text)
{
    for (size_t i = 0; i < text.size(); ) {
        size_t len = CharLength(text, i);
        if (len == 1)
            UpperCaseAnsi(&text[i], 1);
        i += len;
    }
    return text;
}

bool IsDigitOrBlank(char c) { return c == ' ' || (c >= '0' && c <= '9'); }

// The long-name walk, one component at a time from the end: every step asks the file system
// for the entry that the rest of the path names (one search for that one name) and puts its
// long name in front of the tail; the walk ends at the first step that finds nothing.
class LongNameWalk {
public:
    explicit LongNameWalk(const std::string& path) : rest_(path) {}

    // False once the file system has found nothing (an empty rest finds nothing either).
    bool Step()
    {
        if (ended_ || rest_.empty())
            return false;
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA(rest_.c_str(), &found);
        ended_ = search == INVALID_HANDLE_VALUE;
        if (ended_)
            return false;
        FindClose(search);
        tail_.insert(0, "\\" + std::string(found.cFileName));
        const size_t cut = LastBackslash(rest_);
        rest_.resize(cut == std::string::npos ? 0 : cut);
        return true;
    }

    void Complete()
    {
        while (Step()) {
        }
    }

    // The path as far as the walk has come: the long names found, the rest as given.
    std::string Result() const { return rest_ + tail_; }

private:
    std::string rest_;
    std::string tail_;
    bool ended_ = false;
};

// Index just past the last single-byte character that `separates` accepts, 0 when there is none.
size_t NamePartBy(const std::string& path, bool (*separates)(char))
{
    size_t namePart = 0;
    for (size_t i = 0; i < path.size(); ) {
        size_t len = CharLength(path, i);
        if (len == 1 && separates(path[i]))
            namePart = i + 1;
        i += len;
    }
    return namePart;
}

// The name of the long path's last component, cut by the name mode, the blanks and the digit
// rule; `separates` tells where the name starts.
std::string BaseNameBy(const BindingContext& context, const std::string& path, bool (*separates)(char))
{
    // Only the last component of the long path counts, unless it leaves no name: the first
    // step of the walk finds that component's long name, and the folders above it (one
    // file-system search each) are looked up only when the whole long path is the name.
    LongNameWalk walk(path);
    walk.Step();
    std::string longPath = walk.Result();
    std::string name = longPath.substr(NamePartBy(longPath, separates));
    if (context.Options.NameMode != NameModeKeepExt) {
        size_t dot = name.rfind('.');
        if (dot != std::string::npos && dot > 0)
            name.erase(dot);
    }
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    if (name.empty()) {
        walk.Complete();
        longPath = walk.Result();
        name = longPath;
    }
    if (context.State.FileNumCut) {
        size_t end = name.size();
        while (end > 0 && IsDigitOrBlank(name[end - 1]))
            --end;
        // A cut that leaves nothing, or a device name, keeps the name whole.
        if (end > 0 && !IsDeviceName(name.substr(0, end)))
            name.erase(end);
    }
    return name.substr(0, 256);
}

}  // namespace

std::string LongPathName(const std::string& path)
{
    LongNameWalk walk(path);
    walk.Complete();
    return walk.Result();
}

size_t NamePartOf(const std::string& path)
{
    return NamePartBy(path, IsSeparator);
}

size_t ItemNamePartOf(const std::string& path)
{
    return NamePartBy(path, IsPathSeparator);
}

void UpperCaseAnsi(char* text, size_t length)
{
    if (length != 0)
        LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_UPPERCASE, text, static_cast<int>(length), text,
                     static_cast<int>(length));
}

bool IsSjisLeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xEF);
}

std::string UpperExtOf(const BindingContext& context, const std::string& path)
{
    if (context.Options.NameMode == NameModeKeepExt)
        return std::string();
    size_t start = 0;
    for (size_t i = path.size(); i > 1; --i)
        if (path[i - 1] == '.') {
            start = i;
            break;
        }
    std::string candidate = path.substr(start, 256);
    if (candidate.size() == path.size())
        return "   (拡張子無し)";
    return UpperSingleBytes(candidate);
}

std::string BaseNameOf(const BindingContext& context, const std::string& path)
{
    return BaseNameBy(context, path, IsSeparator);
}

std::string ItemBaseNameOf(const BindingContext& context, const std::string& path)
{
    return BaseNameBy(context, path, IsPathSeparator);
}

std::string DirOf(const std::string& path)
{
    size_t namePart = ItemNamePartOf(path);
    return namePart == 0 ? std::string() : path.substr(0, namePart - 1);
}

std::string DriveRootOf(const std::string& path)
{
    return path.substr(0, 3);
}

std::string WithoutClosingBackslashes(const std::string& path)
{
    size_t keep = 0;
    for (size_t i = 0; i < path.size(); i += CharLength(path, i))
        if (CharLength(path, i) == 2 || path[i] != '\\')
            keep = i + CharLength(path, i);
    return path.substr(0, keep);
}

bool IsPlainFolderName(const std::string& name)
{
    size_t end = name.size();
    while (end > 0 && (name[end - 1] == '.' || name[end - 1] == ' '))
        --end;
    bool onlyDots = true;
    for (size_t i = 0; i < end; i += CharLength(name, i)) {
        if (CharLength(name, i) == 2) {
            onlyDots = false;
            continue;
        }
        const char c = name[i];
        if (c == '\\' || c == '/' || c == ':')
            return false;
        onlyDots = onlyDots && c == '.';
    }
    return end > 0 && !onlyDots;
}

bool IsDeviceName(const std::string& name)
{
    std::string stem = name.substr(0, name.find('.'));
    while (!stem.empty() && stem.back() == ' ')
        stem.pop_back();
    for (char& c : stem)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL" || stem == "CONIN$" || stem == "CONOUT$")
        return true;
    const std::string port = stem.substr(0, 3);
    return stem.size() == 4 && (port == "COM" || port == "LPT") && stem[3] >= '1' && stem[3] <= '9';
}

std::optional<std::string> FullPathOf(const std::string& path)
{
    if (path.empty())
        return std::nullopt;
    const DWORD needed = GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0)
        return std::nullopt;
    std::string full(needed, '\0');
    const DWORD length = GetFullPathNameA(path.c_str(), needed, &full[0], nullptr);
    if (length == 0 || length >= needed)
        return std::nullopt;
    full.resize(length);
    return full;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

bool IsFolder(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}
