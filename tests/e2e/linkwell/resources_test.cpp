// What LINKWELL.KVX, Linkwell.exe and Vantrope.exe carry in their resources: the two
// association dialogs, the fourteen icon groups, the manifests and the program icons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "qvtest.h"

namespace {

// A module loaded as data, and its resources' bytes.
class Module {
public:
    // Loads the file from the test binaries folder as a data file, so none of the module's code
    // runs and only its resources are read; if the file is missing or fails to load, module_ stays
    // null and loaded() reports false.
    explicit Module(const std::string& name)
        : module_(LoadLibraryExA((qvtest::BinDir() + "\\" + name).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE))
    {
    }
    ~Module()
    {
        // The module is freed only when the load succeeded.
        if (module_) FreeLibrary(module_);
    }
    bool loaded() const { return module_ != nullptr; }
    // Returns a copy of the resource's bytes, or an empty string when no resource has that name
    // and type; the tests read an empty result as absence.
    std::string Bytes(const char* name, const char* type) const
    {
        HRSRC found = FindResourceA(module_, name, type);
        if (!found) return {};
        HGLOBAL data = LoadResource(module_, found);
        return std::string(static_cast<const char*>(LockResource(data)), SizeofResource(module_, found));
    }

private:
    HMODULE module_;
};

// The RT_ constants are MAKEINTRESOURCE ordinals typed LPSTR; this only retypes them for Bytes.
const char* Type(LPSTR type) { return reinterpret_cast<const char*>(type); }

// The images of an icon group: width, height and bit count of each entry.
std::vector<std::tuple<int, int, int>> IconImages(const std::string& group)
{
    std::vector<std::tuple<int, int, int>> images;
    // An icon group starts with a 6-byte header whose little-endian count sits at offsets 4 and 5,
    // followed by 14-byte entries with width at byte 0, height at byte 1 and bit count at bytes 6
    // and 7; the loop stops at count or at the last whole entry, so a group of 4 needs 6 + 4 * 14
    // = 62 bytes.
    if (group.size() < 6) return images;
    int count = static_cast<unsigned char>(group[4]) | static_cast<unsigned char>(group[5]) << 8;
    for (int i = 0; i < count && 6 + 14 * (i + 1) <= static_cast<int>(group.size()); ++i) {
        const unsigned char* entry = reinterpret_cast<const unsigned char*>(group.data()) + 6 + 14 * i;
        images.emplace_back(entry[0], entry[1], entry[6] | entry[7] << 8);
    }
    // Sorting lets the comparison ignore the order of the entries in the resource.
    std::sort(images.begin(), images.end());
    return images;
}

// The font of a DLGTEMPLATEEX: point size and face name (UTF-16 converted to CP932).
std::pair<int, std::string> DialogFont(const std::string& bytes, int* cx, int* cy)
{
    // Reads the template as 16-bit words, with cx and cy at words 11 and 12 taken as signed dialog
    // units; the caller has already checked for more than 26 bytes, that is, the first 13 words.
    const auto* words = reinterpret_cast<const WORD*>(bytes.data());
    *cx = static_cast<short>(words[11]);
    *cy = static_cast<short>(words[12]);
    size_t at = 13;   // after dlgVer, signature, helpID, exStyle, style, cDlgItems, x, y, cx, cy
    for (int field = 0; field < 2; ++field) {   // menu, class: 0, 0xFFFF + ordinal, or a string
        // A field of 0 takes one word, 0xFFFF with an ordinal takes two, and a string runs through
        // its null terminator.
        if (words[at] == 0xFFFF) at += 2;
        else
            while (words[at++] != 0) {}
    }
    while (words[at++] != 0) {}   // title
    int points = words[at];
    // Italic and charset are one byte each and share a word, hence three words; the face name
    // follows, so the template must carry a font block.
    at += 3;                      // point size, weight, italic and charset
    std::wstring face(reinterpret_cast<const wchar_t*>(words + at));
    char narrow[64] = {};
    // The face is converted to code page 932 in at most 63 bytes, and the zeroed buffer keeps the
    // result null-terminated.
    WideCharToMultiByte(932, 0, face.c_str(), -1, narrow, sizeof narrow - 1, nullptr, nullptr);
    return {points, narrow};
}

TEST(LinkwellResources, BothDialogsWithTheirFonts)
{
    Module kvx("LINKWELL.KVX");
    ASSERT_TRUE(kvx.loaded());
    struct {
        const char* name;
        const char* face;
    } dialogs[] = {{"IDD_ASSDLG_JP", "ＭＳ Ｐゴシック"}, {"IDD_ASSDLG_US", "MS Sans Serif"}};
    for (const auto& d : dialogs) {
        std::string bytes = kvx.Bytes(d.name, Type(RT_DIALOG));
        ASSERT_GT(bytes.size(), 26u) << d.name;
        int cx = 0, cy = 0;
        auto [points, face] = DialogFont(bytes, &cx, &cy);
        // Both dialogs have the same size in dialog units and the same 9-point size; only the face
        // differs.
        EXPECT_EQ(cx, 210);
        EXPECT_EQ(cy, 80);
        EXPECT_EQ(points, 9);
        EXPECT_EQ(face, d.face);
    }
}

TEST(LinkwellResources, FourteenIconGroupsAtTwoSizesAndTwoDepths)
{
    Module kvx("LINKWELL.KVX");
    ASSERT_TRUE(kvx.loaded());
    const std::vector<std::tuple<int, int, int>> expected = {{16, 16, 4}, {16, 16, 8}, {32, 32, 4}, {32, 32, 8}};
    // Ids 10000 to 10013 each hold the same four images; the missing 10014 shows that the run
    // stops there.
    for (int id = 10000; id <= 10013; ++id)
        EXPECT_EQ(IconImages(kvx.Bytes(MAKEINTRESOURCEA(id), Type(RT_GROUP_ICON))), expected) << id;
    EXPECT_TRUE(kvx.Bytes(MAKEINTRESOURCEA(10014), Type(RT_GROUP_ICON)).empty());
    EXPECT_FALSE(kvx.Bytes(MAKEINTRESOURCEA(1), Type(RT_VERSION)).empty());
}

TEST(LauncherResources, LinkwellAsksForAdministratorRights)
{
    Module exe("Linkwell.exe");
    ASSERT_TRUE(exe.loaded());
    // Manifest id 1 is the one Windows reads for an executable when the process is created.
    std::string manifest = exe.Bytes(MAKEINTRESOURCEA(1), Type(RT_MANIFEST));
    EXPECT_NE(manifest.find("level=\"requireAdministrator\""), std::string::npos);
    EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos);
    EXPECT_NE(manifest.find("processorArchitecture=\"*\" publicKeyToken=\"6595b64144ccf1df\" language=\"*\""),
              std::string::npos);
    // "X86" appears nowhere, so nothing in the manifest pins an architecture to x86.
    EXPECT_EQ(manifest.find("X86"), std::string::npos);
    EXPECT_EQ(IconImages(exe.Bytes("ICON_0_MAIN", Type(RT_GROUP_ICON))).size(), 4u);
    EXPECT_FALSE(exe.Bytes(MAKEINTRESOURCEA(1), Type(RT_VERSION)).empty());
}

TEST(LauncherResources, VantropeDeclaresTheSystemsAndNeedsNoElevation)
{
    Module exe("Vantrope.exe");
    ASSERT_TRUE(exe.loaded());
    std::string manifest = exe.Bytes(MAKEINTRESOURCEA(1), Type(RT_MANIFEST));
    EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos);
    EXPECT_NE(manifest.find("processorArchitecture=\"*\" publicKeyToken=\"6595b64144ccf1df\""), std::string::npos);
    EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos);
    // Each identifier only has to appear somewhere in the manifest; the element around it is not
    // checked.
    for (const char* id : {"{e2011457-1546-43c5-a5fe-008deee3d3f0}", "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
                           "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}", "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
                           "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"})
        EXPECT_NE(manifest.find(id), std::string::npos) << id;
    EXPECT_EQ(IconImages(exe.Bytes("ICON_0_MAIN", Type(RT_GROUP_ICON))).size(), 4u);
}

}  // namespace
