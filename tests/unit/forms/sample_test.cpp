// The sample form on screen: Japanese glyphs come out, and a screenshot is kept as
// tests/forms-sample.bmp for a look.
#include <windows.h>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>
#include "gui_support.h"
#include "qvtest.h"
#include "sample_form.h"

using namespace forms;

namespace {

// The window as it is on the screen, as a 24-bit bottom-up bitmap file.
std::string CaptureWindow(HWND hwnd, int& width, int& height) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    width = r.right - r.left;
    height = r.bottom - r.top;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(mem, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    SelectObject(mem, old);
    BITMAPINFOHEADER bih{};
    bih.biSize = sizeof bih;
    bih.biWidth = width;
    bih.biHeight = height;
    bih.biPlanes = 1;
    bih.biBitCount = 24;
    bih.biCompression = BI_RGB;
    const int stride = (width * 3 + 3) & ~3;
    std::string pixels(static_cast<size_t>(stride) * height, '\0');
    GetDIBits(mem, bmp, 0, static_cast<UINT>(height), &pixels[0], reinterpret_cast<BITMAPINFO*>(&bih), DIB_RGB_COLORS);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    BITMAPFILEHEADER bfh{};
    bfh.bfType = 0x4D42;
    bfh.bfOffBits = sizeof bfh + sizeof bih;
    bfh.bfSize = static_cast<DWORD>(bfh.bfOffBits + pixels.size());
    return std::string(reinterpret_cast<const char*>(&bfh), sizeof bfh) +
           std::string(reinterpret_cast<const char*>(&bih), sizeof bih) + pixels;
}

TEST(SampleForm, FontHasJapaneseGlyphs) {
    TfrmSample f;
    HDC dc = GetDC(f.Handle());
    HGDIOBJ old = SelectObject(dc, f.Font());
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    EXPECT_EQ(tm.tmCharSet, SHIFTJIS_CHARSET);
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 12);
    // Every character of a caption has a glyph of its own (none is the missing-glyph box).
    const std::wstring text = L"出力先圧縮形式の指定";
    std::vector<WORD> glyphs(text.size());
    ASSERT_NE(GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                               GGI_MARK_NONEXISTING_GLYPHS),
              GDI_ERROR);
    for (WORD g : glyphs) EXPECT_NE(g, 0xFFFF);
    EXPECT_EQ(std::set<WORD>(glyphs.begin(), glyphs.end()).size(), text.size());  // ten different characters
    SelectObject(dc, old);
    ReleaseDC(f.Handle(), dc);
}

TEST(SampleForm, ScreenshotShowsThePaintedForm) {
    qvtest::Scratch scratch("sample");
    for (const char* d : {"デスクトップ", "表計算", "ソフト", "書庫"}) ASSERT_TRUE(scratch.MakeDir(d));
    TfrmSample f;
    f.DirLB.SetDirectory(scratch.path());
    f.Show();
    f.BringToFront();
    for (int i = 0; i < 20; ++i) {
        formstest::Pump();
        Sleep(20);
    }
    int width = 0, height = 0;
    const std::string bmp = CaptureWindow(f.Handle(), width, height);
    EXPECT_EQ(width, f.Width());
    ASSERT_TRUE(qvtest::WriteFileBytes(qvtest::TestDir() + "\\forms-sample.bmp", bmp));
    // The client area holds the face colour and darker text and frames, not one flat colour.
    const size_t offBits = 14 + 40;
    std::set<std::string> colours;
    for (size_t p = offBits; p + 3 <= bmp.size(); p += 3 * 7) colours.insert(bmp.substr(p, 3));
    EXPECT_GT(colours.size(), 8u);
}

}  // namespace
