// Well-known folders and the shell's canonical form of a path.
#include "paths.h"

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

int CharLen(const char* p)
{
    return (IsDBCSLeadByte(static_cast<BYTE>(*p)) && p[1] != '\0') ? 2 : 1;
}

// Copies at most size-1 bytes of src and terminates; never splits a double-byte character.
void CopyBounded(char* out, const char* src, int size)
{
    int n = 0;
    while (src[n] && n < size - 1) {
        int step = CharLen(src + n);
        if (n + step > size - 1) {
            break;
        }
        n += step;
    }
    std::memcpy(out, src, static_cast<size_t>(n));
    out[n] = '\0';
}

}  // namespace

char* GetProgramFolder(char* out, int size)
{
    if (size <= 0) {
        return out;
    }
    char module[DROSVEL_PATH_SIZE] = {};
    GetModuleFileNameA(nullptr, module, sizeof(module) - 1);
    // Cut behind the last backslash: the folder keeps it.
    char* cut = module;
    for (char* p = module; *p; p += CharLen(p)) {
        if (*p == '\\') {
            cut = p + 1;
        }
    }
    *cut = '\0';
    // Leave room for the backslash inside the caller's buffer.
    CopyBounded(out, module, size - 1);
    if (size >= 2) {
        EnsureTrailingBackslash(out);
    }
    return out;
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
    CopyBounded(out, path, DROSVEL_PATH_SIZE - 1);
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
    char resolved[MAX_PATH] = {};
    if (!SHGetPathFromIDListA(list.get(), resolved)) {
        return FALSE;
    }
    CopyBounded(out, resolved, DROSVEL_PATH_SIZE);
    return TRUE;
}
