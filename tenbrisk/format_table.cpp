/*
 * Maps between the settings window's format buttons, level-scale positions and stored pack-format
 * codes, and gives each code or button its extension label. ChoiceAt alone turns a button and a
 * position into a label and a code, and both DefaultChoice and ViewOfStoredCode go through it.
 * ViewOfStoredCode runs the other way, from a stored code back to a button and a position.
 */
#include "format_table.h"

namespace {

// Parallel to kCabLabels: entry i is the code of scale position i + 1, so position 7 gives 22 and
// position 8 gives 21.
constexpr int kCabCodes[] = {20, 25, 26, 27, 28, 29, 22, 21};
const char* const kCabLabels[] = {"CAB MSZIP",  "CAB LZX/15", "CAB LZX/16", "CAB LZX/17",
                                  "CAB LZX/18", "CAB LZX/19", "CAB LZX/20", "CAB LZX/21"};

// The ZIP, tar and BGA scales: label prefix and the code of level 0.
struct LevelRow {
    const char* prefix;
    int base;
};

// A scale's code is base + position, so ZIP position 6 is 10 + 6 = 16, labelled "ZIP Level6". This
// is reached only for the nine-step buttons, because LZH, CAB and JACK are handled before it in
// ChoiceAt.
LevelRow LevelRowOf(FormatButton button) {
    switch (button) {
    case FormatButton::Zip: return {"ZIP Level", 10};
    case FormatButton::Tar: return {"gzip Level", 40};
    case FormatButton::Bz2: return {"bzip2 Level", 50};
    case FormatButton::Gza: return {"GZA Level", 60};
    default: return {"BZA Level", 70};
    }
}

int Index(FormatButton button) { return static_cast<int>(button); }

}  // namespace

const char kSelfExtractorLabel[] = "( .exe )";

ButtonScale ScaleOf(FormatButton button) {
    switch (button) {
    case FormatButton::Lzh: return {4, 2};
    case FormatButton::Zip: return {9, 6};
    case FormatButton::Cab: return {8, 1};
    case FormatButton::Tar: return {9, 6};
    case FormatButton::Jak: return {1, 1};
    default: return {9, 9};
    }
}

LevelChoice ChoiceAt(FormatButton button, int position) {
    switch (button) {
    case FormatButton::Lzh:
        if (position == 1) return {"LZH -lh1-", 1};
        if (position == 3) return {"LZH -lh6-", 6};
        if (position == 4) return {"LZH -lh7-", 7};
        return {"LZH -lh5-", 5};
    case FormatButton::Cab:
        // An out-of-range CAB position falls to 1, MSZIP, which is also CAB's default.
        if (position < 1 || position > 8) position = 1;
        return {kCabLabels[position - 1], kCabCodes[position - 1]};
    case FormatButton::Jak:
        return {"Jack Divide", 80};
    default: {
        // Example: ChoiceAt(Zip, 12) takes the default position 6 and returns "ZIP Level6" with
        // code 16.
        if (position < 1 || position > 9) position = ScaleOf(button).defaultPosition;
        const LevelRow row = LevelRowOf(button);
        return {row.prefix + std::to_string(position), row.base + position};
    }
    }
}

LevelChoice DefaultChoice(FormatButton button) { return ChoiceAt(button, ScaleOf(button).defaultPosition); }

// The checks run in a fixed order, and the first range whose button is usable wins. Any code no
// usable button takes, including 0, is shown on the LZH scale: 45 with the tar button disabled
// shows LZH position 2, "LZH -lh5-".
StoredFormatView ViewOfStoredCode(int code, const std::array<bool, kFormatButtonCount>& usable) {
    const auto shown = [&](FormatButton button, int position) {
        return StoredFormatView{button, ScaleOf(button).max, position, ChoiceAt(button, position).label};
    };
    const auto can = [&](FormatButton button) { return usable[Index(button)]; };
    if (code >= 11 && code <= 19 && can(FormatButton::Zip)) return shown(FormatButton::Zip, code - 10);
    if (code >= 20 && code <= 29 && can(FormatButton::Cab)) {
        int position = 1;   // 20, 23 and 24 pack MSZIP
        for (int i = 0; i < 8; ++i)
            if (kCabCodes[i] == code) position = i + 1;
        return shown(FormatButton::Cab, position);
    }
    // Codes 30 and 31 have no position of their own, so they are shown at position 6.
    if (((code >= 41 && code <= 49) || code == 30) && can(FormatButton::Tar))
        return shown(FormatButton::Tar, code == 30 ? 6 : code - 40);
    if (((code >= 51 && code <= 59) || code == 31) && can(FormatButton::Bz2))
        return shown(FormatButton::Bz2, code == 31 ? 6 : code - 50);
    if (code >= 61 && code <= 69 && can(FormatButton::Gza)) return shown(FormatButton::Gza, code - 60);
    if (code == 80 && can(FormatButton::Jak)) return shown(FormatButton::Jak, 1);
    if (code >= 71 && code <= 79 && can(FormatButton::Bza)) return shown(FormatButton::Bza, code - 70);
    // LZH codes 1, 6 and 7 go back to positions 1, 3 and 4; any other code lands on position 2,
    // -lh5-.
    const int position = code == 1 ? 1 : code == 6 ? 3 : code == 7 ? 4 : 2;
    return shown(FormatButton::Lzh, position);
}

// The ranges mirror ViewOfStoredCode but ignore which buttons are usable, so a disabled format's
// code still gets its own extension here.
std::optional<std::string> ExtensionLabelOfCode(int code) {
    if (code >= 11 && code <= 19) return std::string("( .zip )");
    if (code >= 20 && code <= 29) return std::string("( .cab )");
    if (code == 30 || (code >= 41 && code <= 49)) return std::string("( .tgz )");
    if (code == 31 || (code >= 51 && code <= 59)) return std::string("( .tbz )");
    if (code >= 61 && code <= 69) return std::string("( .gza )");
    if (code >= 71 && code <= 79) return std::string("( .bza )");
    if (code == 80) return std::nullopt;
    return std::string("( .lzh )");
}

std::string ExtensionLabelOfButton(FormatButton button) {
    static const char* const kLabels[] = {"( .lzh )", "( .zip )", "( .cab )", "( .tgz )",
                                          "( .tbz )", "( .gza )", "( .bza )", "( .jak )"};
    return kLabels[Index(button)];
}
