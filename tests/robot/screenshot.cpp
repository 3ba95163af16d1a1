// Pictures of what the screen shows, saved as uncompressed 24-bit .bmp files.
#include "robot.h"

#include <commctrl.h>

namespace robot {

namespace {

// Owns the DC of the whole screen and releases it on scope exit; `dc` stays null when GetDC fails,
// which SaveScreenshot checks before use.
struct ScreenDC {
    HDC dc = GetDC(nullptr);
    ~ScreenDC() { if (dc) ReleaseDC(nullptr, dc); }
};

// A memory DC compatible with `like`, deleted on scope exit; a bitmap drawn through it must be
// selected out again before then.
struct MemoryDC {
    HDC dc;
    explicit MemoryDC(HDC like) : dc(CreateCompatibleDC(like)) {}
    ~MemoryDC() { if (dc) DeleteDC(dc); }
};

struct Bitmap {
    HBITMAP handle = nullptr;
    ~Bitmap() { if (handle) DeleteObject(handle); }
};

// Opens `path` for writing with no sharing and replaces any existing file; a failed open leaves
// INVALID_HANDLE_VALUE, which must be checked before calling Put.
struct File {
    HANDLE handle;
    explicit File(const std::string& path)
        : handle(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~File() { if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle); }
    // True only when WriteFile succeeds and writes every byte, so a short write counts as a
    // failure.
    bool Put(const void* data, DWORD size) const {
        DWORD done = 0;
        return WriteFile(handle, data, size, &done, nullptr) && done == size;
    }
};

// Takes down the hints that the window's program shows, so that the picture is the window's own.
void HideHints(HWND window) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    // The tooltip windows are found among the top-level windows by their class and by the process
    // id of `window`.
    const std::vector<HWND> tips = FindTopWindows({"", TOOLTIPS_CLASSA, pid});
    if (tips.empty()) return;
    for (HWND tip : tips) SendMessageA(tip, TTM_POP, 0, 0);
    // Repaints the window and all its children at once, so the area the popped tips covered shows
    // the window again before the copy.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

}  // namespace

bool SaveScreenshot(HWND window, const std::string& bmpPath) {
    // Without a window the picture is the primary screen's size from its top-left corner;
    // GetWindowRect replaces it with the window's rectangle in screen coordinates.
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (window && !GetWindowRect(window, &area)) return false;
    if (window) HideHints(window);
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width <= 0 || height <= 0) return false;

    ScreenDC screen;
    MemoryDC memory(screen.dc);
    if (!screen.dc || !memory.dc) return false;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;   // bottom-up, as .bmp files store it
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    Bitmap bitmap;
    bitmap.handle = CreateDIBSection(screen.dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap.handle) return false;
    // The DIB section is selected only for the copy, and the previous object is put back right
    // after.
    HGDIOBJ old = SelectObject(memory.dc, bitmap.handle);
    // CAPTUREBLT also copies layered windows lying over the area.
    BOOL copied = BitBlt(memory.dc, 0, 0, width, height, screen.dc, area.left, area.top, SRCCOPY | CAPTUREBLT);
    SelectObject(memory.dc, old);
    if (!copied) return false;
    // Finishes pending GDI drawing so that `bits` holds the copied pixels before they are written
    // out.
    GdiFlush();

    // Each row is padded to a multiple of 4 bytes, the layout the 24-bit DIB section also uses: a
    // width of 5 gives 15 bytes, rounded up to 16.
    const DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    const DWORD imageSize = stride * static_cast<DWORD>(height);
    BITMAPFILEHEADER fileHeader{};
    fileHeader.bfType = 0x4D42;   // "BM"
    // A 24-bit picture has no color table, so the pixels start right after the two headers, 14 +
    // 40 = 54 bytes in.
    fileHeader.bfOffBits = sizeof fileHeader + sizeof info.bmiHeader;
    fileHeader.bfSize = fileHeader.bfOffBits + imageSize;
    info.bmiHeader.biSizeImage = imageSize;

    File out(bmpPath);
    return out.handle != INVALID_HANDLE_VALUE && out.Put(&fileHeader, sizeof fileHeader) &&
           out.Put(&info.bmiHeader, sizeof info.bmiHeader) && out.Put(bits, imageSize);
}

}  // namespace robot
