// QUORVAN.EXE's icon groups: fifteen named groups in the order of their icon index, with
// the images each one holds.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>
#include "qvtest.h"

namespace {

#pragma pack(push, 2)
// One entry of an RT_GROUP_ICON directory: width, height, colour count and reserved byte, then
// planes, bit count, image byte size and the RT_ICON id. Packing to 2 keeps it at 14 bytes, so
// entries[i] lands on each stored entry in turn.
struct GroupEntry {
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

// EnumResourceNamesA callback that appends each group's name to the vector passed as param.
// Integer ids become "#n" so they can still be compared as strings, and returning TRUE keeps the
// enumeration going.
BOOL CALLBACK CollectName(HMODULE, LPCSTR, LPSTR name, LONG_PTR param)
{
    auto* names = reinterpret_cast<std::vector<std::string>*>(param);
    names->push_back(IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<UINT_PTR>(name)) : name);
    return TRUE;
}

// "32x4" and the like, for each image of the group.
std::vector<std::string> Images(HMODULE module, const std::string& group)
{
    std::vector<std::string> images;
    HRSRC res = FindResourceA(module, group.c_str(), MAKEINTRESOURCEA(14));   // RT_GROUP_ICON
    if (!res) return images;
    const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(module, res)));
    // The group header is three WORDs (reserved, type, count), so the image count sits at offset 4
    // and the entries start at offset 6.
    const WORD count = *reinterpret_cast<const WORD*>(data + 4);
    const auto* entries = reinterpret_cast<const GroupEntry*>(data + 6);
    for (WORD i = 0; i < count; ++i)
        images.push_back(std::to_string(entries[i].width) + "x" + std::to_string(entries[i].bitCount));
    return images;
}

TEST(QuorvanIcons, FifteenNamedGroupsInIndexOrder)
{
    // Loaded as a data file, so no code of the program runs, but the resource functions can still
    // read its groups.
    HMODULE exe = LoadLibraryExA((qvtest::BinDir() + "\\QUORVAN.EXE").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(exe, nullptr);
    std::vector<std::string> names;
    EnumResourceNamesA(exe, MAKEINTRESOURCEA(14), CollectName, reinterpret_cast<LONG_PTR>(&names));
    EXPECT_EQ(names, (std::vector<std::string>{"MAINICON", "SUB_1_ALL_OLD", "SUB_2_ALL_NEW", "SUB_3_LZH", "SUB_4_ZIP",
                                               "SUB_5_ARJ", "SUB_6_CAB", "SUB_7_TAR", "SUB_8_RAR", "SUB_9_ACE",
                                               "SUB_A_YZ1", "SUB_B_ISH", "SUB_C_BGA", "SUB_D_CUBE", "SUB_E_JAK"}));
    EXPECT_EQ(Images(exe, "MAINICON"), (std::vector<std::string>{"32x4", "16x4", "32x8", "16x8"}));
    EXPECT_EQ(Images(exe, "SUB_1_ALL_OLD"), (std::vector<std::string>{"32x4", "16x4"}));
    // Index 0 and 1 were checked above; every group from index 2 on must hold the 24-bit pair as
    // well.
    for (size_t i = 2; i < names.size(); ++i)
        EXPECT_EQ(Images(exe, names[i]), (std::vector<std::string>{"32x4", "16x4", "32x24", "16x24"})) << names[i];
    // The shell counts the same groups; an icon index is a position among them.
    EXPECT_EQ(ExtractIconExA((qvtest::BinDir() + "\\QUORVAN.EXE").c_str(), -1, nullptr, nullptr, 0), 15u);
    FreeLibrary(exe);
}

}  // namespace
