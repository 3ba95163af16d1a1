/*
 * Builds the list of HKEY_CLASSES_ROOT key names that the LINKWELL tests save and put back, and
 * reads the path of the system folder.
 */
#include "linkwell_env.h"

namespace linkwelltest {

std::vector<std::string> AssociationKeys()
{
    const char* extensions[] = {".lzh", ".lzs", ".lha", ".zip", ".7z", ".cab", ".tgz", ".gz", ".tbz", ".bz2", ".taz",
                                ".Z", ".rpm", ".deb", ".tar", ".xz", ".txz", ".lzma", ".tlz", ".zstd", ".tzst", ".tzs",
                                ".zst", ".bza", ".gza", ".yz1", ".arj", ".gca", ".rar", ".ace", ".jak", ".arc", ".imp",
                                ".zoo", ".cpt", ".pit", ".arg", ".asd", ".bel", ".jam", ".bh", ".dz", ".ha", ".hki",
                                ".noa", ".yz2", ".yz2a6", ".ish", ".kvx"};
    const char* words[] = {"LHa", "Zip", "7Zip", "Cab", "Tar", "Bga", "Yz1", "Arj", "Gca", "Rar", "Ace", "Jak", "Arc",
                           "Imp", "Zoo", "Cpt", "Pit", "Arg", "Asd", "Belon", "Jam", "BlackHole", "Dz", "Ha", "Hki",
                           "Noa", "Yz2", "Ish", "Kvx"};
    // The result keeps this order: the 49 extensions, then the 29 words each prefixed with
    // "Hoblin.", then the three CLSID keys, 81 names in all.
    std::vector<std::string> keys(std::begin(extensions), std::end(extensions));
    for (const char* word : words) keys.push_back(std::string("Hoblin.") + word);
    keys.push_back("CLSID\\{E88DCCE0-B7B3-11d1-A9F0-00AA0060FA31}");
    keys.push_back(kLhaClass);
    keys.push_back("CLSID\\{0CD7A5C0-9F37-11CE-AE65-08002B2E1262}");
    return keys;
}

std::string SystemFolder()
{
    char path[MAX_PATH];
    // The returned length leaves out the terminating null, so the string holds just the path; when
    // the call fails it returns 0 and the result is an empty string.
    UINT length = GetSystemDirectoryA(path, sizeof path);
    return std::string(path, length);
}

}  // namespace linkwelltest
