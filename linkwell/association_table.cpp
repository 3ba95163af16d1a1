/*
 * Defines the extension lists of each archive type and the fourteen dialog toggles. Each toggle
 * holds a control id, a label, an availability type, the lists it registers and releases, an icon
 * index and an AssociationKind. The Toggle helper gives a toggle the same array for registering
 * and releasing. Only the "Etc" entry is written out by hand, so that its removal list can be
 * longer.
 */
#include "association_table.h"

namespace {

// Yields an array's element count at compile time, so no count is written by hand.
template <int N>
constexpr int Count(const AssociatedExtension (&)[N])
{
    return N;
}

// ".lzh" comes first because the dialog's checked state is read from the first extension only.
const AssociatedExtension kLzh[] = {{".lzh", "LHa"}, {".lzs", "LHa"}, {".lha", "LHa"}};
const AssociatedExtension kZip[] = {{".zip", "Zip"}};
const AssociatedExtension k7z[] = {{".7z", "7Zip"}};
const AssociatedExtension kCab[] = {{".cab", "Cab"}};
// These seventeen extensions share the "Tar" identifier, and ".tgz" decides whether the toggle
// shows as on.
const AssociatedExtension kTar[] = {
    {".tgz", "Tar"}, {".gz", "Tar"},   {".tbz", "Tar"},  {".bz2", "Tar"},  {".taz", "Tar"}, {".Z", "Tar"},
    {".rpm", "Tar"}, {".deb", "Tar"},  {".tar", "Tar"},  {".xz", "Tar"},   {".txz", "Tar"}, {".lzma", "Tar"},
    {".tlz", "Tar"}, {".zstd", "Tar"}, {".tzst", "Tar"}, {".tzs", "Tar"},  {".zst", "Tar"},
};
const AssociatedExtension kBga[] = {{".bza", "Bga"}, {".gza", "Bga"}};
const AssociatedExtension kYz1[] = {{".yz1", "Yz1"}};
const AssociatedExtension kArj[] = {{".arj", "Arj"}};
const AssociatedExtension kGca[] = {{".gca", "Gca"}};
const AssociatedExtension kRar[] = {{".rar", "Rar"}};
const AssociatedExtension kAce[] = {{".ace", "Ace"}};
const AssociatedExtension kJak[] = {{".jak", "Jak"}};
// The fifteen registered extensions use several different words, so one toggle manages many
// identifiers.
const AssociatedExtension kEtc[] = {
    {".arc", "Arc"}, {".zoo", "Zoo"}, {".cpt", "Cpt"}, {".pit", "Pit"},       {".arg", "Arg"},
    {".asd", "Asd"}, {".bel", "Belon"}, {".jam", "Jam"}, {".bh", "BlackHole"}, {".dz", "Dz"},
    {".hki", "Hki"}, {".noa", "Noa"}, {".yz2", "Yz2"}, {".yz2a6", "Yz2"},    {".ish", "Ish"},
};
// Turning "Etc" off also releases two types that are no longer registered.
const AssociatedExtension kEtcRemovals[] = {
    {".arc", "Arc"}, {".imp", "Imp"}, {".zoo", "Zoo"},   {".cpt", "Cpt"}, {".pit", "Pit"}, {".arg", "Arg"},
    {".asd", "Asd"}, {".bel", "Belon"}, {".jam", "Jam"}, {".bh", "BlackHole"}, {".dz", "Dz"}, {".ha", "Ha"},
    {".hki", "Hki"}, {".noa", "Noa"}, {".yz2", "Yz2"},   {".yz2a6", "Yz2"}, {".ish", "Ish"},
};
const AssociatedExtension kKvx[] = {{".kvx", "Kvx"}};

// A toggle that removes exactly what it registers.
template <int N>
constexpr AssociationToggle Toggle(int id, const char* label, int availability, const AssociatedExtension (&list)[N],
                                   int iconIndex, AssociationKind kind)
{
    // The same array and count fill both the extension and the removal fields.
    return {id, label, availability, list, N, list, N, iconIndex, kind};
}

}  // namespace

// Both dialog resources use these ids. Availability 11 to 14 all depend on PELLWORT.KVX, and 16 is
// always available. "Etc" uses icon index 0 and keeps a seventeen-entry removal list against its
// fifteen registered extensions.
const AssociationToggle AssociationTable[ASSOCIATION_TOGGLE_COUNT] = {
    Toggle(1000, ".lz&h", 1, kLzh, 3, ASSOCIATION_ARCHIVE),
    Toggle(1001, ".&zip", 2, kZip, 4, ASSOCIATION_ARCHIVE),
    Toggle(1012, ".&7z", 3, k7z, 13, ASSOCIATION_ARCHIVE),
    Toggle(1002, ".&cab", 4, kCab, 5, ASSOCIATION_ARCHIVE),
    Toggle(1003, ".&tar", 5, kTar, 6, ASSOCIATION_ARCHIVE),
    Toggle(1004, ".&bga", 6, kBga, 7, ASSOCIATION_ARCHIVE),
    Toggle(1005, ".&yz1", 7, kYz1, 8, ASSOCIATION_ARCHIVE),
    Toggle(1006, ".&arj", 11, kArj, 9, ASSOCIATION_ARCHIVE),
    Toggle(1007, ".&gca", 12, kGca, 10, ASSOCIATION_ARCHIVE),
    Toggle(1008, ".&rar", 13, kRar, 11, ASSOCIATION_ARCHIVE),
    Toggle(1009, ".ac&e", 14, kAce, 12, ASSOCIATION_ARCHIVE),
    Toggle(1010, ".&jak", 8, kJak, 1, ASSOCIATION_SPLIT_FILE),
    {1013, "Etc", 15, kEtc, Count(kEtc), kEtcRemovals, Count(kEtcRemovals), 0, ASSOCIATION_ARCHIVE},
    Toggle(1011, ".k&vx", 16, kKvx, 2, ASSOCIATION_PLUGIN),
};
