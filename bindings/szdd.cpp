#include "szdd.h"
#include <windows.h>
#include <cstring>
#include "archiver_dlls.h"
#include "destination.h"
#include "job.h"
#include "log_line.h"
#include "path_names.h"
#include "win_handle.h"

namespace {

struct RestoredExt {
    const char* compressed;
    const char* expanded;
};

const RestoredExt kRestoredExts[] = {
    {".CO_", ".COM"}, {".EX_", ".EXE"}, {".DL_", ".DLL"}, {".SY_", ".SYS"}, {".HL_", ".HLP"},
    {".DR_", ".DRV"}, {".38_", ".386"}, {".TT_", ".TTF"}, {".WR_", ".WRI"}, {".WA_", ".WAV"},
    {".MI_", ".MID"}, {".BM_", ".BMP"}, {".SC_", ".SCR"}, {".RL_", ".RLE"}, {".CP_", ".CPL"},
    {".LI_", ".LIB"}, {".VI_", ".VID"}, {".OV_", ".OVL"}, {".DA_", ".DAT"},
};

// An LZ handle, closed when it goes out of scope.
class LzFile {
public:
    LzFile(const std::string& path, WORD style) {
        OFSTRUCT info{};
        std::string name = path;
        handle_ = LZOpenFileA(name.data(), &info, style);
    }
    ~LzFile() { if (handle_ >= 0) LZClose(handle_); }
    LzFile(const LzFile&) = delete;
    LzFile& operator=(const LzFile&) = delete;
    bool open() const { return handle_ >= 0; }
    INT get() const { return handle_; }
private:
    INT handle_ = -1;
};

// Index of the last character of text (the lead byte of a double-byte one).
size_t LastCharStart(const std::string& text, size_t from)
{
    size_t last = from;
    for (size_t i = from; i < text.size(); i += IsDBCSLeadByte(static_cast<BYTE>(text[i])) ? 2 : 1)
        last = i;
    return last;
}

// The extension as it is after expansion: from the table, or with its last character
// replaced by '#' ('.TX_' -> '.TX#'). `ext` starts with its dot and is not empty beyond it.
std::string ExpandedExt(std::string ext)
{
    for (size_t i = 0; i < ext.size(); i += IsDBCSLeadByte(static_cast<BYTE>(ext[i])) ? 2 : 1)
        if (ext[i] >= 'a' && ext[i] <= 'z') ext[i] = static_cast<char>(ext[i] - 'a' + 'A');
    for (const RestoredExt& row : kRestoredExts)
        if (ext == row.compressed) return row.expanded;
    ext.erase(LastCharStart(ext, 1));
    return ext + "#";
}

// The expanded file's name in the destination folder. A name without an extension keeps
// its name as it is.
std::string TargetOf(const BindingContext& context, const std::string& path)
{
    const size_t nameStart = NamePartOf(path);
    const size_t dot = path.rfind('.');
    std::string restored = path;
    std::string newExt;
    if (dot != std::string::npos && dot > nameStart && dot + 1 < path.size()) {
        newExt = ExpandedExt(path.substr(dot));
        restored = path.substr(0, dot) + newExt;
    }
    return context.State.DestDir + "\\" + BaseNameOf(context, restored) + newExt;
}

bool SameContents(const std::string& a, const std::string& b)
{
    auto read = [](const std::string& path, std::string& bytes) {
        HANDLE raw = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
        if (raw == INVALID_HANDLE_VALUE) return false;
        UniqueHandle file(raw);
        char buffer[65536];
        DWORD got = 0;
        while (ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
        return true;
    };
    std::string left, right;
    return read(a, left) && read(b, right) && left == right;
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Expands beside an existing target first and keeps the target when the result differs
// (the target may even be the compressed file itself).
int ExpandOverExisting(BindingContext& context, const std::string& path, const std::string& target)
{
    char temporary[MAX_PATH];
    const std::string folder = DirOf(target) + "\\";
    if (!GetTempFileNameA(folder.c_str(), "qvz", 0, temporary)) return -2;
    int result = SzddCopy(path, temporary);
    if (result == 0 && !SameContents(temporary, target)) {
        LogError(context, "展開先に同名ファイル: ", target);
        result = -2;
    }
    DeleteFileA(temporary);
    return result;
}

}  // namespace

bool IsSzddFile(const std::string& path)
{
    if (!Lz32DllPresent()) return false;
    HANDLE raw = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (raw == INVALID_HANDLE_VALUE) return false;
    UniqueHandle file(raw);
    char signature[4];
    DWORD got = 0;
    return ReadFile(file.get(), signature, sizeof signature, &got, nullptr) && got == 4 &&
           std::memcmp(signature, "SZDD", 4) == 0;
}

int SzddCopy(const std::string& source, const std::string& target)
{
    LzFile in(source, OF_READ);
    if (!in.open()) return -1;
    LzFile out(target, OF_CREATE);
    if (!out.open()) return -2;
    const LONG copied = LZCopy(in.get(), out.get());
    if (copied == LZERROR_WRITE) return -3;
    if (copied >= -8 && copied <= -1) return -4;
    return 0;
}

int SzddExpand(BindingContext& context, const std::string& path)
{
    if (!Lz32DllPresent()) {
        LogError(context, "LZ32.DLLがない　　　: ", path);
        return -1;
    }
    if (!IsSzddFile(path)) return -1;
    ApplyDestinationRule(context, path);
    const std::string target = TargetOf(context, path);
    const int result = Exists(target) ? ExpandOverExisting(context, path, target) : SzddCopy(path, target);
    if (context.State.OpenFolder) StartWithPath(context.Options.OpenFolderProg, context.State.DestDir + "\\");
    return result;
}
