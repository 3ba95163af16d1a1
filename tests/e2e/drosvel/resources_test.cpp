// What Drosvel.exe carries in its resources: both dialogs in both languages, the icon, and
// the manifest (common controls 6, the supported systems, no elevation).
#include <gtest/gtest.h>

#include <string>

#include "qvtest.h"

namespace {

class Resources : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Loaded as a data file, so that its resources can be read without its entry point or
        // imports being run.
        module_ = LoadLibraryExA((qvtest::BinDir() + "\\Drosvel.exe").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(module_, nullptr);
    }
    void TearDown() override
    {
        if (module_) FreeLibrary(module_);
    }
    // The raw bytes of the named resource, or an empty string when there is none, which is what
    // the tests take for a missing resource.
    std::string Bytes(const char* name, const char* type)
    {
        HRSRC found = FindResourceA(module_, name, type);
        if (!found) return {};
        HGLOBAL loaded = LoadResource(module_, found);
        return std::string(static_cast<const char*>(LockResource(loaded)), SizeofResource(module_, found));
    }
    HMODULE module_ = nullptr;
};

TEST_F(Resources, EveryDialogExistsInEnglishAndJapanese)
{
    // The dialogs are looked up by their string names, so each language's dialog has to be stored
    // under its own name.
    for (const char* name : {"IDD_DLG_UNPACKCFG", "IDD_DLG_UNPACKCFG_JPN", "IDD_DLG_EXTEND", "IDD_DLG_EXTEND_JPN"})
        EXPECT_FALSE(Bytes(name, reinterpret_cast<const char*>(RT_DIALOG)).empty()) << name;
    EXPECT_FALSE(Bytes("ICON_0_MAIN", reinterpret_cast<const char*>(RT_GROUP_ICON)).empty());
}

TEST_F(Resources, ManifestBindsCommonControlsAndDeclaresTheSystems)
{
    // Id 1 is where an executable's own manifest is looked for when its process starts.
    std::string manifest = Bytes(MAKEINTRESOURCEA(1), reinterpret_cast<const char*>(RT_MANIFEST));
    ASSERT_FALSE(manifest.empty());
    EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos);
    EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos);
    // Each supportedOS id the manifest has to declare, searched as plain text anywhere in the
    // manifest.
    for (const char* id : {"{e2011457-1546-43c5-a5fe-008deee3d3f0}", "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
                           "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}", "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
                           "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"})
        EXPECT_NE(manifest.find(id), std::string::npos) << id;
}

}  // namespace
