// The rules of the option store that need no window: which radio a stored pack-format code
// checks, where a fall-back moves the choice, how a stored folder and a stored position are
// taken.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The pack radios of the dialog, in their table order.
enum class PackRadio { Lh5, Lh6, Lh7, ZipSpeed, ZipNormal, ZipPack, CabMSZIP, CabLZX21, TarTGZ, TarBZ2, Gza, Bza, Tenbrisk };

// What a stored PackFileExp selects: its radio, or the reset group (5 is written, rbLh5).
struct StoredPackChoice {
    bool reset;
    PackRadio radio;
};
StoredPackChoice StoredPackRadio(int32_t code);

// The fall-backs that move the pack choice off a missing library.
enum class PackFallBack { Zip, Cab, Bzip2, Gzip };
struct PackAlternative {
    PackRadio radio;
    int32_t code;
};
// The alternatives in their order; the last one (rbLh5, 5) is taken whatever its state.
const std::vector<PackAlternative>& FallBackAlternatives(PackFallBack fallBack);
// The first alternative whose radio is enabled, else the last.
PackAlternative ChooseFallBack(PackFallBack fallBack, const std::function<bool(PackRadio)>& enabled);

// How LoadOptions takes the stored DestDir.
enum class StoredFolderUse {
    WriteCurrent,   // missing or shorter than 3: keep the current folder and write it
    Use,            // take the stored folder
    ProgramFolder,  // neither openable nor a drive root: take the program's folder and write it
};
StoredFolderUse ChooseStoredDestDir(bool present, const std::string& value, bool openable);

// A stored left or top edge: 0 when it lies past the screen's extent less 10 (negative stays).
int ClampStoredPosition(int value, int screenExtent);
