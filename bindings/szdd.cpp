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
    const size_t nameStart = ItemNamePartOf(path);
    const size_t dot = path.rfind('.');
    std::string restored = path;
    std::string newExt;
    if (dot != std::string::npos && dot > nameStart && dot + 1 < path.size()) {
        newExt = ExpandedExt(path.substr(dot));
        restored = path.substr(0, dot) + newExt;
    }
    return context.State.DestDir + "\\" + ItemBaseNameOf(context, restored) + newExt;
}

UniqueHandle OpenExisting(const std::string& path)
{
    return UniqueHandle(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

// Both paths name one file (also through a short name or another spelling).
bool SameFile(const std::string& a, const std::string& b)
{
    const UniqueHandle left = OpenExisting(a);
    const UniqueHandle right = OpenExisting(b);
    BY_HANDLE_FILE_INFORMATION l{}, r{};
    return left.get() && right.get() && GetFileInformationByHandle(left.get(), &l) &&
           GetFileInformationByHandle(right.get(), &r) && l.dwVolumeSerialNumber == r.dwVolumeSerialNumber &&
           l.nFileIndexHigh == r.nFileIndexHigh && l.nFileIndexLow == r.nFileIndexLow;
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The kernel file handle as the LZ functions take it.
HFILE AsHfile(HANDLE file) { return static_cast<HFILE>(reinterpret_cast<INT_PTR>(file)); }

// The expanded length that an SZDD header states (bytes 10 to 13, little-endian); false
// when the file is shorter than a header.
bool StatedLength(HANDLE file, DWORD& length)
{
    unsigned char header[14];
    DWORD got = 0;
    if (!ReadFile(file, header, sizeof header, &got, nullptr) || got != sizeof header) return false;
    length = header[10] | header[11] << 8 | header[12] << 16 | static_cast<DWORD>(header[13]) << 24;
    return true;
}

struct Expansion {
    int result;          // SzddCopy's code
    bool cutShort;       // fewer bytes came out than the header states
};

// Expands through the LZ library on handles that the kernel opened, so no path length limit
// of the library's own open call applies. A target that did not come out whole is removed.
Expansion Expand(const std::string& source, const std::string& target)
{
    HANDLE in = CreateFileA(source.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
    if (in == INVALID_HANDLE_VALUE) return {-1, false};
    DWORD stated = 0;
    const bool hasLength = StatedLength(in, stated);
    SetFilePointer(in, 0, nullptr, FILE_BEGIN);
    const INT lz = LZInit(AsHfile(in));
    if (lz < 0) {
        CloseHandle(in);
        return {-1, false};
    }
    HANDLE out = CreateFileA(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) {
        LZClose(lz);
        return {-2, false};
    }
    const LONG copied = LZCopy(lz, AsHfile(out));
    LZClose(lz);
    CloseHandle(out);
    Expansion expansion{0, false};
    if (copied == LZERROR_WRITE)
        expansion.result = -3;
    else if (copied >= -8 && copied <= -1)
        expansion.result = -4;
    else if (hasLength && static_cast<DWORD>(copied) < stated)
        expansion = {-4, true};
    if (expansion.result != 0) DeleteFileA(target.c_str());
    return expansion;
}

// Expands over an existing file of the target's name: into a temporary file beside it first,
// so the older file is replaced only by a whole result.
Expansion ExpandOver(const std::string& path, const std::string& target)
{
    char temporary[MAX_PATH];
    const std::string folder = DirOf(target) + "\\";
    if (!GetTempFileNameA(folder.c_str(), "qvz", 0, temporary)) return {-2, false};
    Expansion expansion = Expand(path, temporary);
    if (expansion.result == 0 && !MoveFileExA(temporary, target.c_str(), MOVEFILE_REPLACE_EXISTING))
        expansion.result = -2;
    DeleteFileA(temporary);
    return expansion;
}

// Expands into the target. An existing file of that name is overwritten, but never with a
// broken result, and never when it is the compressed file itself. Every failure is one error
// line naming the compressed file, so that the run does not read as a success.
int ExpandInPlace(BindingContext& context, const std::string& path, const std::string& target)
{
    const bool exists = Exists(target);
    if (exists && SameFile(path, target)) {
        LogError(context, "展開先が元のファイル: ", target);
        return -2;
    }
    const Expansion expansion = exists ? ExpandOver(path, target) : Expand(path, target);
    if (expansion.cutShort)
        LogError(context, "壊れたSZDD形式　　　: ", path);
    else if (expansion.result != 0)
        LogError(context, expansion.result == -2 ? "展開先を作成できない: " : "展開エラー　　　　　: ", path);
    return expansion.result;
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
    return Expand(source, target).result;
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
    const int result = ExpandInPlace(context, path, target);
    if (context.State.OpenFolder) StartWithPath(context.Options.OpenFolderProg, context.State.DestDir + "\\");
    return result;
}
