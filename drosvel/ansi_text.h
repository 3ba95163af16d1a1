// Text helpers of the Drosvel group: character steps, bounded copies and case folding
// of ANSI text in the active code page.
#pragma once

// Length in bytes of the character at `p`: 2 for a complete double-byte character, else 1.
int CharLength(const char* p);
// Copies at most size-1 bytes of `src` into `out` and terminates it; a double-byte
// character is never split. Nothing happens for a size of 0 or less.
char* CopyText(char* out, const char* src, int size);
// Lower-cases the single-byte letters A-Z in place, stepping over double-byte characters.
char* LowerAscii(char* text);
