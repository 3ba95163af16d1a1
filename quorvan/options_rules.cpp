/*
 * Maps stored option values to dialog choices without touching any window. A stored pack-format
 * code becomes a radio or a reset to 5, a missing library becomes a fall-back radio and code, a
 * stored DestDir becomes one of three uses, and a stored edge becomes a clamped one. The load
 * steps call these and apply the results to the controls and the binding context.
 */
#include "options_rules.h"

StoredPackChoice StoredPackRadio(int32_t code)
{
    switch (code) {
    case 6: return {false, PackRadio::Lh6};
    case 7: return {false, PackRadio::Lh7};
    case 11: return {false, PackRadio::ZipSpeed};
    case 16: return {false, PackRadio::ZipNormal};
    case 19: return {false, PackRadio::ZipPack};
    case 20: return {false, PackRadio::CabMSZIP};
    case 21: return {false, PackRadio::CabLZX21};
    // Codes 30 and 31 check the same radios as 46 and 59, and the caller keeps the stored number.
    case 30:
    case 46: return {false, PackRadio::TarTGZ};
    case 31:
    case 59: return {false, PackRadio::TarBZ2};
    case 69: return {false, PackRadio::Gza};
    case 79: return {false, PackRadio::Bza};
    default: break;
    }
    // Codes that only TENBRISK.EXE sets keep their value under the extended radio.
    const bool extended = code == 1 || (code >= 12 && code <= 29 && code != 23 && code != 24) ||
                          (code >= 41 && code <= 49) || (code >= 51 && code <= 58) ||
                          (code >= 61 && code <= 68) || (code >= 71 && code <= 78) || code == 80;
    // Any code outside the switch and these ranges resets, including 5 itself: 23 resets to Lh5,
    // while 25 keeps its value under Tenbrisk.
    if (extended)
        return {false, PackRadio::Tenbrisk};
    return {true, PackRadio::Lh5};
}

const std::vector<PackAlternative>& FallBackAlternatives(PackFallBack fallBack)
{
    static const std::vector<PackAlternative> zip{{PackRadio::CabMSZIP, 20}, {PackRadio::TarTGZ, 46}, {PackRadio::Lh5, 5}};
    static const std::vector<PackAlternative> cab{{PackRadio::ZipSpeed, 11}, {PackRadio::TarTGZ, 46}, {PackRadio::Lh5, 5}};
    static const std::vector<PackAlternative> bzip2{
        {PackRadio::TarTGZ, 30}, {PackRadio::ZipSpeed, 11}, {PackRadio::CabMSZIP, 20}, {PackRadio::Lh5, 5}};
    static const std::vector<PackAlternative> gzip{{PackRadio::ZipSpeed, 11}, {PackRadio::CabMSZIP, 20}, {PackRadio::Lh5, 5}};
    switch (fallBack) {
    case PackFallBack::Zip: return zip;
    case PackFallBack::Cab: return cab;
    case PackFallBack::Bzip2: return bzip2;
    case PackFallBack::Gzip: break;
    }
    return gzip;
}

PackAlternative ChooseFallBack(PackFallBack fallBack, const std::function<bool(PackRadio)>& enabled)
{
    const std::vector<PackAlternative>& alternatives = FallBackAlternatives(fallBack);
    // The loop stops before the last entry, so the last alternative is returned even when its
    // radio is disabled.
    for (size_t i = 0; i + 1 < alternatives.size(); ++i) {
        if (enabled(alternatives[i].radio))
            return alternatives[i];
    }
    return alternatives.back();
}

StoredFolderUse ChooseStoredDestDir(bool present, const std::string& value, bool openable)
{
    // A value like "C:" (length 2) counts as missing, so the current folder is kept and written.
    if (!present || value.size() < 3)
        return StoredFolderUse::WriteCurrent;
    if (openable)
        return StoredFolderUse::Use;
    // A drive root that cannot be listed now (a removed stick) is kept.
    if (value.size() == 3 && value.compare(1, 2, ":\\") == 0)
        return StoredFolderUse::Use;
    return StoredFolderUse::ProgramFolder;
}

// With an extent of 1024, 1015 exceeds 1014 and becomes 0, 1014 stays, and -50 stays.
int ClampStoredPosition(int value, int screenExtent) { return value > screenExtent - 10 ? 0 : value; }
