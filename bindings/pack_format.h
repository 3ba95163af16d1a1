// The pack-format code: one integer that selects archive format and level together.
#pragma once
#include <string>

enum class PackKind { Lzh, Zip, Cab, TarGzip, TarBzip2, Gza, Bza, JackSplit };

// What one pack-format code means.
struct PackFormat {
    PackKind kind;
    int level;                 // ZIP, tar and BGA level digit; 0 where the format has none
    std::string ext;           // archive extension with its dot; empty for the JACK split
    std::string methodSwitch;  // LZH, ZIP and CAB method switch with its leading blank, or empty
    std::string logLabel;      // run-log label of a per-item pack; empty for the JACK split
};

// Decodes a pack-format code; every value outside the named ranges is LZH with lh5.
PackFormat DecodePackFormat(int code);

// The tar option text of a tar code for the given TAR32.DLL version (hundredths).
std::string TarOptions(const PackFormat& format, unsigned tarVersion);
