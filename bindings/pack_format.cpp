/*
 * Maps a pack-format code to its kind, level, extension, method switch and log label. The tens
 * digit mostly picks the format and the units digit the level, and LZH takes every code that no
 * range claims.
 */
#include "pack_format.h"

namespace {

// Codes 1, 6 and 7 pick lh1, lh6 and lh7; every other code, the default 5 included, gives lh5 with
// no switch.
PackFormat Lzh(int code) {
    switch (code) {
    case 1: return {PackKind::Lzh, 0, ".lzh", " -jm1", "LZH(lh1)形式で圧縮　: "};
    case 6: return {PackKind::Lzh, 0, ".lzh", " -jm3", "LZH(lh6)形式で圧縮　: "};
    case 7: return {PackKind::Lzh, 0, ".lzh", " -jm4", "LZH(lh7)形式で圧縮　: "};
    default: return {PackKind::Lzh, 0, ".lzh", "", "LZH(lh5)形式で圧縮　: "};
    }
}

PackFormat Zip(int level) {
    const std::string digit(1, static_cast<char>('0' + level));
    // Level 6 adds no switch; code 19, for example, gives level 9 and " -9".
    return {PackKind::Zip, level, ".zip", level == 6 ? "" : " -" + digit,
            "ZIP(Lv" + digit + ")形式で圧縮　: "};
}

PackFormat Cab(int code) {
    if (code == 20 || code == 23 || code == 24)
        return {PackKind::Cab, 0, ".cab", " -mz", "CAB(MSZIP)形式で圧縮: "};
    // Codes 20, 23 and 24 are MSZIP. Of the rest, 21 stays 21, 22 gives 20, and 25 to 29 give LZX
    // 15 to 19 by subtracting ten.
    const int lzx = code == 21 ? 21 : code == 22 ? 20 : code - 10;
    const std::string number = std::to_string(lzx);
    return {PackKind::Cab, 0, ".cab", " -ml:" + number, "CAB(LZX" + number + ")形式で圧縮: "};
}

PackFormat Tar(bool bzip2, int level) {
    if (bzip2) return {PackKind::TarBzip2, level, ".tbz", "", "TAR(BZ2)形式で圧縮　: "};
    return {PackKind::TarGzip, level, ".tgz", "", "TAR(GZIP)形式で圧縮 : "};
}

PackFormat Bga(bool bza, int level) {
    const std::string digit(1, static_cast<char>('0' + level));
    if (bza) return {PackKind::Bza, level, ".bza", "", "BZA(Lv" + digit + ")形式で圧縮　: "};
    return {PackKind::Gza, level, ".gza", "", "GZA(Lv" + digit + ")形式で圧縮　: "};
}

}  // namespace

PackFormat DecodePackFormat(int code) {
    if (code >= 11 && code <= 19) return Zip(code - 10);
    if (code >= 20 && code <= 29) return Cab(code);
    if (code == 30) return Tar(false, 6);
    if (code == 31) return Tar(true, 9);
    if (code >= 41 && code <= 49) return Tar(false, code - 40);
    if (code >= 51 && code <= 59) return Tar(true, code - 50);
    if (code >= 61 && code <= 69) return Bga(false, code - 60);
    if (code >= 71 && code <= 79) return Bga(true, code - 70);
    if (code == 80) return {PackKind::JackSplit, 0, "", "", ""};
    return Lzh(code);
}

std::string TarOptions(const PackFormat& format, unsigned tarVersion) {
    const std::string level(1, static_cast<char>('0' + format.level));
    const bool bzip2 = format.kind == PackKind::TarBzip2;
    // From version 100 on the options are separate switches, e.g. gzip level 6 gives "-c -z6 ";
    // older versions take one packed key such as "z6cvf".
    if (tarVersion >= 100) return (bzip2 ? "-c -B" : "-c -z") + level + " ";
    return (bzip2 ? "B" : "z") + level + "cvf";
}
