// Which file extensions count as archives.
#include "settings.h"

#include "ansi_text.h"

#include <cstring>

BOOL IsPackExpExtension(const char* extension)
{
    char list[PACKEXP_SIZE];
    GetPackExp(list, sizeof(list));
    if (list[0] == '\0') {
        return TRUE;
    }
    // No piece is longer than the list, so a longer extension matches none.
    char wanted[PACKEXP_SIZE];
    if (std::strlen(extension) >= sizeof(wanted)) {
        return FALSE;
    }
    LowerAscii(CopyText(wanted, extension, sizeof(wanted)));
    // Pieces are compared as they stand: blanks are part of a piece.
    const char* piece = list;
    for (;;) {
        const char* comma = std::strchr(piece, ',');
        size_t len = comma ? static_cast<size_t>(comma - piece) : std::strlen(piece);
        if (len == std::strlen(wanted) && std::strncmp(piece, wanted, len) == 0) {
            return TRUE;
        }
        if (!comma) {
            return FALSE;
        }
        piece = comma + 1;
    }
}
