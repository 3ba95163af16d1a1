// The association table: toggles, extensions, words, icons and kinds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "association_table.h"
#include "engine_probe.h"

namespace {

// Copies the extension text of the first `count` entries, in table order, so that lists can be
// compared as whole vectors. A count of zero gives an empty vector, and `list` must hold at least
// `count` entries.
std::vector<std::string> Extensions(const AssociatedExtension* list, int count)
{
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.push_back(list[i].extension);
    return out;
}

// Walks AssociationTable in table order, not id order, against the expected rows. The ids run
// 1000, 1001, 1012, 1002 and so on, so a reordered table fails even when every row is intact.
TEST(Table, TogglesInTheOrderOkAppliesThem)
{
    struct Row {
        int id;
        const char* label;
        int availability;
        const char* first;
        const char* word;
        int icon;
        AssociationKind kind;
    };
    // Only id 1010 is a split-file kind and only 1011 a plugin kind. Availability skips 9 and 10,
    // and the Etc row's first extension is .arc.
    const Row rows[] = {
        {1000, ".lz&h", 1, ".lzh", "LHa", 3, ASSOCIATION_ARCHIVE},   {1001, ".&zip", 2, ".zip", "Zip", 4, ASSOCIATION_ARCHIVE},
        {1012, ".&7z", 3, ".7z", "7Zip", 13, ASSOCIATION_ARCHIVE},   {1002, ".&cab", 4, ".cab", "Cab", 5, ASSOCIATION_ARCHIVE},
        {1003, ".&tar", 5, ".tgz", "Tar", 6, ASSOCIATION_ARCHIVE},   {1004, ".&bga", 6, ".bza", "Bga", 7, ASSOCIATION_ARCHIVE},
        {1005, ".&yz1", 7, ".yz1", "Yz1", 8, ASSOCIATION_ARCHIVE},   {1006, ".&arj", 11, ".arj", "Arj", 9, ASSOCIATION_ARCHIVE},
        {1007, ".&gca", 12, ".gca", "Gca", 10, ASSOCIATION_ARCHIVE}, {1008, ".&rar", 13, ".rar", "Rar", 11, ASSOCIATION_ARCHIVE},
        {1009, ".ac&e", 14, ".ace", "Ace", 12, ASSOCIATION_ARCHIVE}, {1010, ".&jak", 8, ".jak", "Jak", 1, ASSOCIATION_SPLIT_FILE},
        {1013, "Etc", 15, ".arc", "Arc", 0, ASSOCIATION_ARCHIVE},    {1011, ".k&vx", 16, ".kvx", "Kvx", 2, ASSOCIATION_PLUGIN},
    };
    // Asserting the count first keeps the loop from reading past the end of `rows` if the table
    // grows or shrinks.
    ASSERT_EQ(std::size(rows), static_cast<size_t>(ASSOCIATION_TOGGLE_COUNT));
    for (int i = 0; i < ASSOCIATION_TOGGLE_COUNT; ++i) {
        const AssociationToggle& t = AssociationTable[i];
        const Row& r = rows[i];
        EXPECT_EQ(t.id, r.id);
        EXPECT_STREQ(t.label, r.label);
        EXPECT_EQ(t.availability, r.availability);
        EXPECT_STREQ(t.extensions[0].extension, r.first);
        EXPECT_STREQ(t.extensions[0].word, r.word);
        EXPECT_EQ(t.iconIndex, r.icon);
        EXPECT_EQ(t.kind, r.kind);
        // Id 1013 (Etc) is left out: its words differ per extension and its removal list is
        // longer, as checked in the Etc test below.
        if (t.id != 1013) {
            // Comparing the pointers requires the removal list to be the very same array as the
            // registered list, not merely equal content.
            EXPECT_EQ(t.removals, t.extensions) << t.id;   // removes what it registers
            EXPECT_EQ(t.removalCount, t.extensionCount);
            for (int e = 0; e < t.extensionCount; ++e) EXPECT_STREQ(t.extensions[e].word, r.word);
        }
    }
}

TEST(Table, ExtensionLists)
{
    using V = std::vector<std::string>;
    // Index 0 is the LHa toggle, with three extensions.
    EXPECT_EQ(Extensions(AssociationTable[0].extensions, AssociationTable[0].extensionCount), (V{".lzh", ".lzs", ".lha"}));
    // Index 4 is the Tar toggle. Its 17 extensions include the upper-case ".Z", which must stay
    // upper-case.
    EXPECT_EQ(Extensions(AssociationTable[4].extensions, AssociationTable[4].extensionCount),
              (V{".tgz", ".gz", ".tbz", ".bz2", ".taz", ".Z", ".rpm", ".deb", ".tar", ".xz", ".txz", ".lzma", ".tlz",
                 ".zstd", ".tzst", ".tzs", ".zst"}));
    EXPECT_EQ(Extensions(AssociationTable[5].extensions, AssociationTable[5].extensionCount), (V{".bza", ".gza"}));
}

TEST(Table, EtcWordsPerExtensionAndItsLongerRemovalList)
{
    // Index 12 is the Etc toggle (id 1013).
    const AssociationToggle& etc = AssociationTable[12];
    // Words are per extension here. ".yz2a6" shares "Yz2", and ".bel" and ".bh" carry longer words
    // than their extensions.
    const char* registered[][2] = {{".arc", "Arc"}, {".zoo", "Zoo"}, {".cpt", "Cpt"}, {".pit", "Pit"},
                                   {".arg", "Arg"}, {".asd", "Asd"}, {".bel", "Belon"}, {".jam", "Jam"},
                                   {".bh", "BlackHole"}, {".dz", "Dz"}, {".hki", "Hki"}, {".noa", "Noa"},
                                   {".yz2", "Yz2"}, {".yz2a6", "Yz2"}, {".ish", "Ish"}};
    // Asserting 15 stops the loop from reading past the registered list if it is shorter.
    ASSERT_EQ(etc.extensionCount, 15);
    for (int i = 0; i < 15; ++i) {
        EXPECT_STREQ(etc.extensions[i].extension, registered[i][0]);
        EXPECT_STREQ(etc.extensions[i].word, registered[i][1]);
    }
    // The removal list has 17 entries: the 15 registered ones plus ".imp" at index 1 and ".ha" at
    // index 11, which are removed but never registered.
    EXPECT_EQ(Extensions(etc.removals, etc.removalCount),
              (std::vector<std::string>{".arc", ".imp", ".zoo", ".cpt", ".pit", ".arg", ".asd", ".bel", ".jam", ".bh",
                                        ".dz", ".ha", ".hki", ".noa", ".yz2", ".yz2a6", ".ish"}));
    EXPECT_STREQ(etc.removals[1].word, "Imp");
    EXPECT_STREQ(etc.removals[11].word, "Ha");
}

TEST(Availability, UnknownTypesAreNeverAvailableAndPluginsAlways)
{
    // 9 and 10 are the gaps in the table's availability values, and 17 lies past the last one. 16
    // is the availability of the Kvx plugin row.
    for (int type : {-1, 0, 9, 10, 17, 60}) EXPECT_FALSE(IsEngineAvailable(type)) << type;
    EXPECT_TRUE(IsEngineAvailable(16));
}

}  // namespace
