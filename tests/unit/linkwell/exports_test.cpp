// LINKWELL.KVX loaded as a host loads it: its answers, its caption modes and its named section.
#include <gtest/gtest.h>

#include <cstring>

#include "KvxPluginInterface.h"
#include "qvtest.h"

namespace {

// GetProcAddress returns null for a missing export, so the returned pointer must be checked before
// it is called.
template <typename Proc>
Proc Export(HMODULE module, const char* name)
{
    return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// Each test loads the plug-in from the build folder afresh and frees it in TearDown, so no state
// carries over between tests.
class Plugin : public ::testing::Test {
protected:
    void SetUp() override
    {
        module_ = LoadLibraryA((qvtest::BinDir() + "\\LINKWELL.KVX").c_str());
        ASSERT_NE(module_, nullptr);
    }
    void TearDown() override
    {
        if (module_) FreeLibrary(module_);
    }
    HMODULE module_ = nullptr;
};

TEST_F(Plugin, VersionsAndNothingToUnpackOrPack)
{
    EXPECT_EQ(Export<KvxGetVersionProc>(module_, KVX_EXPORT_GET_VERSION)(), 2261);
    EXPECT_EQ(Export<KvxGetProtocolVersionProc>(module_, KVX_EXPORT_GET_PROTOCOL_VERSION)(), KVX_PROTOCOL_VERSION);
    auto check = Export<KvxCheckArchiveProc>(module_, KVX_EXPORT_CHECK_ARCHIVE);
    auto unpack = Export<KvxUnpackArchiveProc>(module_, KVX_EXPORT_UNPACK_ARCHIVE);
    auto pack = Export<KvxPackArchiveProc>(module_, KVX_EXPORT_PACK_ARCHIVE);
    ASSERT_TRUE(check && unpack && pack);
    // Unpacking and packing are answered by one and the same function, which refuses every call.
    EXPECT_EQ(reinterpret_cast<void*>(unpack), reinterpret_cast<void*>(pack));
    EXPECT_EQ(check(nullptr), FALSE);
    EXPECT_EQ(check("C:\\a.lzh"), FALSE);
    EXPECT_EQ(unpack(nullptr, nullptr), FALSE);
    EXPECT_EQ(pack("\"a.txt\" ", "\"C:\\\" "), FALSE);
    // This export must be absent, not merely refusing.
    EXPECT_EQ(GetProcAddress(module_, KVX_EXPORT_CHECK_ARCHIVE_IN_SINGLE_DIR), nullptr);
}

TEST_F(Plugin, CaptionOnlyInCaptionMode)
{
    auto name = Export<KvxConfigNameProc>(module_, KVX_EXPORT_CONFIG_NAME);
    ASSERT_NE(name, nullptr);
    // Every mode other than KVX_NAME_CAPTION still returns TRUE but leaves the buffer untouched,
    // as the all-'x' comparison shows.
    for (int mode : {0, 2, 60}) {
        char caption[KVX_CAPTION_SIZE];
        std::memset(caption, 'x', sizeof caption);
        EXPECT_EQ(name(caption, mode, 932), TRUE) << mode;   // Wine answers as an administrator
        EXPECT_EQ(std::string(caption, sizeof caption), std::string(sizeof caption, 'x')) << mode;
    }
    char caption[KVX_CAPTION_SIZE] = {};
    EXPECT_EQ(name(caption, KVX_NAME_CAPTION, 932), TRUE);
    EXPECT_STREQ(caption, "関連付けの設定");
    // Any code page other than 932 gives the English caption.
    EXPECT_EQ(name(caption, KVX_NAME_CAPTION, 9999), TRUE);
    EXPECT_STREQ(caption, "Associate to Drosvel");
}

TEST_F(Plugin, PackAndUnknownModesShowNothing)
{
    auto config = Export<KvxConfigDialogProc>(module_, KVX_EXPORT_CONFIG_DIALOG);
    ASSERT_NE(config, nullptr);
    // The dialog export returns FALSE before using its null arguments for the pack mode and for
    // unknown modes.
    EXPECT_EQ(config(nullptr, nullptr, KVX_CONFIG_PACK), FALSE);
    EXPECT_EQ(config(nullptr, nullptr, 3), FALSE);
    EXPECT_EQ(config(nullptr, nullptr, -1), FALSE);
}

// Other test programs may hold the plug-in at the same time (the name is shared by every
// process of the prefix), so only its presence while loaded is checked.
TEST_F(Plugin, NamedSectionExistsWhileLoaded)
{
    // The section is opened by its fixed name, read-only, without creating it.
    HANDLE section = OpenFileMappingA(FILE_MAP_READ, FALSE, "LINKWELLKvx");
    ASSERT_NE(section, nullptr);
    MEMORY_BASIC_INFORMATION info{};
    void* view = MapViewOfFile(section, FILE_MAP_READ, 0, 0, 0);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(VirtualQuery(view, &info, sizeof info), 0u);
    // The region holding the mapped view spans at least 1024 bytes.
    EXPECT_GE(info.RegionSize, 1024u);
    UnmapViewOfFile(view);
    CloseHandle(section);
}

}  // namespace
