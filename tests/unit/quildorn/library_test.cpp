// QUILDORN.DLL loaded into the test: its exports, the protocol gate, its named section and
// its resources.
#include <gtest/gtest.h>

#include <string>

#include "QuildornInterface.h"
#include "quildorn_module.h"

namespace {

// Each test gets the DLL freshly loaded by QuildornModule and freed at TearDown.
class Library : public QuildornModule {};

// The desktop work area of this process, narrowed for a test and put back afterwards.
class WorkAreaRight {
public:
    // Narrows the right edge of the work area for the object's lifetime. `changed_` records
    // whether the set succeeded, so the destructor restores only what was actually changed.
    explicit WorkAreaRight(LONG right)
    {
        // Reading the current area first lets the destructor put back the exact rectangle, not a
        // guess.
        SystemParametersInfoA(SPI_GETWORKAREA, 0, &saved_, 0);
        RECT narrow = saved_;
        narrow.right = right;
        changed_ = SystemParametersInfoA(SPI_SETWORKAREA, 0, &narrow, 0) != FALSE;
    }
    ~WorkAreaRight()
    {
        if (changed_) SystemParametersInfoA(SPI_SETWORKAREA, 0, &saved_, 0);
    }
    bool changed() const { return changed_; }

private:
    RECT saved_{};
    bool changed_ = false;
};

// Returns 0 if the query fails, since the rectangle starts zeroed.
LONG CurrentWorkAreaRight()
{
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return work.right;
}

TEST_F(Library, ExportsAnswerByNameAndOrdinal)
{
    auto version = Export<QdnGetVersionProc>(QDN_EXPORT_GET_VERSION);
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version(), 2261);
    // The name and ordinal 1 must resolve to the same address, not just to functions that return
    // the same value.
    EXPECT_EQ(reinterpret_cast<void*>(version), reinterpret_cast<void*>(GetProcAddress(module_, MAKEINTRESOURCEA(1))));
    const char* names[] = {QDN_EXPORT_GET_PROTOCOL_VER, QDN_EXPORT_PUT_VERSION_DIALOG, QDN_EXPORT_SET_DROSVEL_VER};
    // `names[ordinal - 2]` pairs ordinals 2, 3 and 4 with the protocol, dialog and host-version
    // exports in that order.
    for (int ordinal = 2; ordinal <= 4; ++ordinal) {
        FARPROC byName = GetProcAddress(module_, names[ordinal - 2]);
        ASSERT_NE(byName, nullptr) << names[ordinal - 2];
        EXPECT_EQ(byName, GetProcAddress(module_, MAKEINTRESOURCEA(ordinal))) << ordinal;
    }
}

// The protocol is nonzero only on code page 932 with a work area at least 800 wide. 799 must give
// 0 and 800 the protocol version, so both sides of the boundary are tried.
TEST_F(Library, ProtocolFollowsTheCodePageAndTheWorkArea)
{
    auto protocol = Export<QdnGetProtocolVerProc>(QDN_EXPORT_GET_PROTOCOL_VER);
    ASSERT_NE(protocol, nullptr);
    const bool japanese = GetACP() == 932;
    // The starting area must already be 800 or wider, or the baseline expectation would not hold.
    ASSERT_GE(CurrentWorkAreaRight(), 800);
    EXPECT_EQ(protocol(), japanese ? QDN_PROTOCOL_VERSION : 0);
    // Each `WorkAreaRight` lives for one iteration, so its destructor restores the area before the
    // next value is set.
    for (LONG right : {799L, 800L}) {
        WorkAreaRight narrow(right);
        ASSERT_TRUE(narrow.changed());
        ASSERT_EQ(CurrentWorkAreaRight(), right);
        EXPECT_EQ(protocol(), japanese && right >= 800 ? QDN_PROTOCOL_VERSION : 0) << right;
    }
    // Confirms the destructors put the wide area back.
    EXPECT_GE(CurrentWorkAreaRight(), 800);
}

TEST_F(Library, NamedSectionLivesWhileTheLibraryIsLoaded)
{
    HANDLE section = OpenFileMappingA(FILE_MAP_READ, FALSE, "QUILDORN_Dll");
    ASSERT_NE(section, nullptr);
    void* view = MapViewOfFile(section, FILE_MAP_READ, 0, 0, 0);
    ASSERT_NE(view, nullptr);
    MEMORY_BASIC_INFORMATION info{};
    ASSERT_NE(VirtualQuery(view, &info, sizeof info), 0u);
    // RegionSize is rounded up to whole pages, so only a lower bound can be checked.
    EXPECT_GE(info.RegionSize, 1024u);
    UnmapViewOfFile(view);
    CloseHandle(section);

    // Clearing `module_` keeps TearDown from freeing the library a second time.
    FreeLibrary(module_);
    module_ = nullptr;
    // Once the library is unloaded and every handle here is closed, the mapping name no longer
    // resolves.
    EXPECT_EQ(OpenFileMappingA(FILE_MAP_READ, FALSE, "QUILDORN_Dll"), nullptr);
}

// Returns the raw bytes sized by SizeofResource, so embedded zeros are kept. The result is empty
// when the resource is missing or cannot be locked.
std::string Resource(HMODULE module, const char* name, const char* type)
{
    HRSRC found = FindResourceA(module, name, type);
    if (found == nullptr) return {};
    HGLOBAL loaded = LoadResource(module, found);
    const char* data = static_cast<const char*>(LockResource(loaded));
    return data ? std::string(data, SizeofResource(module, found)) : std::string();
}

// Reads UTF-16 text of a dialog template as ANSI and steps past it.
std::string TemplateText(const WORD*& at)
{
    const wchar_t* text = reinterpret_cast<const wchar_t*>(at);
    char ansi[256] = "";
    WideCharToMultiByte(CP_ACP, 0, text, -1, ansi, sizeof ansi, nullptr, nullptr);
    // Advances `at` by the text's length plus its terminator, in WORDs, so it points at the next
    // template field.
    at += wcslen(text) + 1;
    return ansi;
}

TEST_F(Library, ResourcesHoldTheDialogIconsAndAManifest)
{
    // Type 24 is RT_MANIFEST. The manifest must be present but declare no dependency.
    const std::string manifest = Resource(module_, MAKEINTRESOURCEA(2), MAKEINTRESOURCEA(24));
    EXPECT_NE(manifest.find("<assembly"), std::string::npos) << manifest;
    EXPECT_EQ(manifest.find("<dependency"), std::string::npos);
    for (int id = 100; id <= 104; ++id)
        EXPECT_NE(FindResourceA(module_, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(14)), nullptr) << id;   // RT_GROUP_ICON

    const std::string dialog = Resource(module_, "IDD_DLG_QUILDORN_JP", MAKEINTRESOURCEA(5));   // RT_DIALOG
    // 26 bytes is the 13-WORD fixed header read below.
    ASSERT_GT(dialog.size(), 26u);
    const WORD* at = reinterpret_cast<const WORD*>(dialog.data());
    ASSERT_EQ(at[0], 1);        // DLGTEMPLATEEX
    ASSERT_EQ(at[1], 0xFFFF);
    // In DLGTEMPLATEEX, words 2–3 hold helpID, 4–5 exStyle and 6–7 style. Word 8 holds the control
    // count, and words 11 and 12 hold cx and cy, giving a 399 × 247 dialog-unit box.
    DWORD style = at[6] | (DWORD(at[7]) << 16);
    EXPECT_EQ(style & (WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT), WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT);
    EXPECT_EQ(at[8], 11);       // controls
    EXPECT_EQ(at[11], 399);
    EXPECT_EQ(at[12], 247);
    at += 13;
    ASSERT_EQ(at[0], 0);        // no menu
    ASSERT_EQ(at[1], 0);        // the standard class
    at += 2;
    EXPECT_EQ(TemplateText(at), "Drosvel Family バージョン情報");
    EXPECT_EQ(at[0], 9);        // points
    // A WORD for weight, then one byte each for italic and charset, fills two WORDs after the
    // point size, so three in all.
    at += 3;                    // points, weight, italic and charset
    EXPECT_EQ(TemplateText(at), "ＭＳ Ｐゴシック");
}

}  // namespace
