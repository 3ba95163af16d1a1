// Checks that a program's string table loads byte for byte in the language that
// AutoLang and the ANSI code page choose.
#pragma once
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "settings.h"
#include "ui_string_table.h"

// The Shift_JIS text as UTF-16, to compare with the resource whatever the code page.
inline std::wstring FromShiftJis(const char* text)
{
    wchar_t wide[512] = {};
    MultiByteToWideChar(932, 0, text, -1, wide, 512);
    return wide;
}

inline std::wstring ResourceText(UINT id)
{
    wchar_t wide[512] = {};
    LoadStringW(GetModuleHandleW(nullptr), id, wide, 512);
    return wide;
}

template <size_t N>
void ExpectStringTable(const UiStringCase (&table)[N])
{
    const bool japaneseSystem = GetACP() == 932;
    for (const auto& s : table) {
        // Both languages are present in the resources.
        EXPECT_EQ(ResourceText(s.id), FromShiftJis(s.english)) << s.id;
        EXPECT_EQ(ResourceText(s.id + UI_STRING_JAPANESE_OFFSET), FromShiftJis(s.japanese)) << s.id;

        char buffer[UI_STRING_SIZE];
        SetAutoLang(FALSE);
        EXPECT_STREQ(LoadUiString(buffer, s.id), s.english) << s.id;
        SetAutoLang(TRUE);
        EXPECT_STREQ(LoadUiString(buffer, s.id), japaneseSystem ? s.japanese : s.english) << s.id;
    }
}

inline void ExpectUiCodePage()
{
    SetAutoLang(FALSE);
    EXPECT_EQ(GetUiCodePage(), UI_CODEPAGE_NONE);
    SetAutoLang(TRUE);
    EXPECT_EQ(GetUiCodePage(), static_cast<int>(GetACP()));
}
