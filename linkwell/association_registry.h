// The file associations that open archives with Drosvel.exe: which extensions are ours, and
// writing and removing them. Every function works under `root`, which is HKEY_CLASSES_ROOT
// in the product. The writers return what kept them from writing everything, 0 when nothing
// did (the remaining steps still run).
#pragma once
#include <windows.h>

// Why an association was not written completely: flags, so that every cause can be told.
enum AssociationFailure : unsigned {
    ASSOCIATION_WRITE_REFUSED = 1,     // a key could not be created or a value not written
    ASSOCIATION_PATH_TOO_LONG = 2,     // the host program's path is longer than 259 bytes (or
                                       // unknown), so nothing was written for the extension
};

// The extension's default value is REG_SZ text naming our identifier for `word` (read with
// full access).
bool IsAssociatedToUs(HKEY root, const char* extension, const char* word);
// Windows' own compressed-folder class for the word exists with a non-empty default value
// (Zip, Cab, and LHa for .lzh only; the class key is opened for reading only).
bool HasBuiltinFolderHandler(HKEY root, const char* extension, const char* word);
// The Explorer verb of Cab (and of Zip outside the NT family) when Windows' class exists and
// its key opens with full access; a class key that grants only reading gets no verb, which is
// no failure.
unsigned AddExplorerVerb(HKEY root, const char* extension, const char* word);
// Registers the extension under "Hoblin.<word>" for the host program; `kind` is an
// AssociationKind. The identifier's keys come first, DefaultIcon only when the extension was
// not yet ours; the extension is pointed at the identifier last, and only when every one of
// them was written, so a refused write leaves it naming what it named (keys already written
// stay). When the host's path is unusable nothing is written.
unsigned RegisterAssociation(HKEY root, const char* extension, const char* word, int iconIndex, int kind);
// Releases the extension when it is ours: Windows' own value back, or our value cleared and
// the key deleted when nothing else is left in it (other programs' values and subkeys stay);
// then the identifier's keys are deleted.
unsigned UnregisterAssociation(HKEY root, const char* extension, const char* word);

// The program the Open command names, from the host's module path: that path lower-cased,
// or DROSVEL.EXE in its folder when the host is Linkwell.exe. FALSE when it does not fit.
bool CommandProgramPath(const char* hostPath, char* out, int size);
