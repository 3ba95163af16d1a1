// Well-known folders, full paths and the shell's canonical form of a path.
#include "paths.h"

#include "ansi_text.h"

#include <shlobj.h>

#include <cstring>
#include <memory>

namespace {

struct ItemListFree {
    void operator()(ITEMIDLIST* list) const { CoTaskMemFree(list); }
};
using ItemList = std::unique_ptr<ITEMIDLIST, ItemListFree>;

struct ComRelease {
    void operator()(IUnknown* object) const { object->Release(); }
};
using DesktopFolder = std::unique_ptr<IShellFolder, ComRelease>;

}  // namespace

char* GetProgramFolder(char* out, int size)
{
    if (size <= 0) {
        return out;
    }
    out[0] = '\0';
    if (size == 1) {
        return out;   // no room for anything but the terminator
    }
    char module[DROSVEL_PATH_SIZE];
    if (!GetModulePath(nullptr, module, sizeof(module))) {
        return out;   // unknown: no folder rather than another one
    }
    // Cut behind the last backslash: the folder keeps it.
    char* cut = module;
    for (char* p = module; *p; p += CharLength(p)) {
        if (*p == '\\') {
            cut = p + 1;
        }
    }
    *cut = '\0';
    // Leave room for the backslash inside the caller's buffer.
    CopyText(out, module, size - 1);
    return EnsureTrailingBackslash(out);
}

char* GetSpecialFolder(char* out, int csidl)
{
    out[0] = '\0';
    ITEMIDLIST* raw = nullptr;
    if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, &raw)) || !raw) {
        return out;
    }
    ItemList list(raw);
    char path[MAX_PATH] = {};
    if (!SHGetPathFromIDListA(list.get(), path) || path[0] == '\0') {
        return out;
    }
    // The whole path; the backslash follows where it fits.
    CopyText(out, path, DROSVEL_PATH_SIZE);
    return EnsureTrailingBackslash(out);
}

BOOL GetLongPathViaShell(const char* path, char* out)
{
    wchar_t wide[DROSVEL_PATH_SIZE] = {};
    if (MultiByteToWideChar(CP_ACP, 0, path, -1, wide, DROSVEL_PATH_SIZE) == 0) {
        return FALSE;
    }
    IShellFolder* rawDesktop = nullptr;
    if (FAILED(SHGetDesktopFolder(&rawDesktop)) || !rawDesktop) {
        return FALSE;
    }
    DesktopFolder desktop(rawDesktop);
    ITEMIDLIST* rawList = nullptr;
    if (FAILED(desktop->ParseDisplayName(nullptr, nullptr, wide, nullptr, &rawList, nullptr)) ||
        !rawList) {
        return FALSE;
    }
    ItemList list(rawList);
    // The shell cuts a long form that does not fit and still reports success: the cut path
    // fills the buffer, with its terminator in the last byte or with none at all. So a path
    // that fills the buffer is never taken (the buffer starts without a zero byte, so only a
    // terminator the shell wrote counts), and neither is one that names no existing item.
    char resolved[MAX_PATH];
    std::memset(resolved, 0xFF, sizeof resolved);
    if (!SHGetPathFromIDListA(list.get(), resolved) ||
        std::memchr(resolved, '\0', sizeof resolved - 1) == nullptr ||
        GetFileAttributesA(resolved) == INVALID_FILE_ATTRIBUTES) {
        return FALSE;
    }
    std::strcpy(out, resolved);
    return TRUE;
}

bool GetFullItemPath(char* out, const char* path)
{
    // A longer path is refused even when its normal form would fit: it is never cut.
    if (std::strlen(path) >= DROSVEL_PATH_SIZE) return false;
    char full[DROSVEL_PATH_SIZE];
    const DWORD length = GetFullPathNameA(path, sizeof full, full, nullptr);
    if (length == 0 || length >= sizeof full) return false;
    std::strcpy(out, full);
    return true;
}
