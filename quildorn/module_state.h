// What QUILDORN.DLL keeps while it is loaded: its instance, the host's version text and
// the copy buffer of the dialog that is open.
#pragma once
#include <windows.h>

#include <string>

// Size of the copy buffer of one opening of the dialog, terminator included.
constexpr size_t COPY_BUFFER_SIZE = 32768;
// Longest host version text kept, in bytes.
constexpr size_t HOST_VERSION_MAX = 4095;

// The module's instance: the resource module of the dialog and its icons.
HINSTANCE ModuleInstance();
void SetModuleInstance(HINSTANCE instance);

// The host's version text, "" until the host sets one.
const char* HostVersion();
// Keeps at most HOST_VERSION_MAX bytes of `version` (never half a double-byte character);
// null counts as "".
void SetHostVersion(const char* version);

// The zero-terminated text collected for the clipboard while the dialog is open, in a
// caller's block of COPY_BUFFER_SIZE zero bytes; appends beyond it are cut at a whole
// character. A null block stops collecting.
void AttachCopyBuffer(char* block);
void AppendToCopyBuffer(const std::string& text);
// The text collected so far ("" when no block is attached).
const char* CopyBufferText();
