// The association dialog's fourteen toggles, in the order in which OK applies them.
#pragma once

// What a file type is: it decides the description and the verb text.
enum AssociationKind {
    ASSOCIATION_ARCHIVE = 0,
    ASSOCIATION_SPLIT_FILE = 1,
    ASSOCIATION_PLUGIN = 2,
};

// One extension and the word of its file-type identifier ("Hoblin." + word).
struct AssociatedExtension {
    const char* extension;   // with its dot, as written in the registry
    const char* word;
};

struct AssociationToggle {
    int id;                  // control id in both dialogs
    const char* label;
    int availability;        // type for IsEngineAvailable
    const AssociatedExtension* extensions;   // registered when on; the first decides the state
    int extensionCount;
    const AssociatedExtension* removals;     // removed when off
    int removalCount;
    int iconIndex;           // DefaultIcon index: icon group 10000 + index
    AssociationKind kind;
};

constexpr int ASSOCIATION_TOGGLE_COUNT = 14;
extern const AssociationToggle AssociationTable[ASSOCIATION_TOGGLE_COUNT];

// The file-type identifier of a word.
constexpr char ASSOCIATION_ID_FORMAT[] = "Hoblin.%s";
