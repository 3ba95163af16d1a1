// Typed lookup of an export of a loaded module.
#pragma once
#include <windows.h>

// The export `name` as a function pointer of type Proc, or nullptr.
template <typename Proc>
Proc LookupProc(HMODULE module, const char* name)
{
    return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}
