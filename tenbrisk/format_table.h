// The format buttons and the level scale of the settings window: which pack-format code a
// button and a scale position stand for, how a stored code is shown, and the extension
// that each code or button gives the archive name.
#pragma once
#include <array>
#include <optional>
#include <string>

// The eight format buttons, in the order in which the first pressed one is looked for.
enum class FormatButton { Lzh, Zip, Cab, Tar, Bz2, Gza, Bza, Jak };
constexpr int kFormatButtonCount = 8;

// One scale position of a button: the text beside the scale and the code it selects.
struct LevelChoice {
    std::string label;
    int code;
    bool operator==(const LevelChoice& other) const { return label == other.label && code == other.code; }
};

// The scale of a button: its maximum and the position taken when the button is pressed.
struct ButtonScale {
    int max;
    int defaultPosition;
};

ButtonScale ScaleOf(FormatButton button);
// The choice at the button's default position.
LevelChoice DefaultChoice(FormatButton button);
// The choice at a scale position; a position outside the button's table gives its default.
LevelChoice ChoiceAt(FormatButton button, int position);

// How a stored code is shown: the pressed button, the scale and the label. The code itself
// stays as stored.
struct StoredFormatView {
    FormatButton button;
    int max;
    int position;
    std::string label;
};
// `usable[b]` tells whether button b is enabled; a code whose button is not is shown as LZH.
StoredFormatView ViewOfStoredCode(int code, const std::array<bool, kFormatButtonCount>& usable);

// The archive-name window's extension label for a stored code ("( .zip )" and so on);
// nothing for the JACK split code, which leaves the label as it is.
std::optional<std::string> ExtensionLabelOfCode(int code);
// The extension label that a pressed format button gives a drop's name question.
std::string ExtensionLabelOfButton(FormatButton button);
// The label of a self-extracting archive.
extern const char kSelfExtractorLabel[];
