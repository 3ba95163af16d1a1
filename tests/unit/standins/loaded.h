// A stand-in DLL loaded from a scratch folder, with typed access to its exports.
#pragma once
#include "qvtest.h"
#include <windows.h>
#include <string>

class Loaded {
public:
    // LoadLibraryA gets the full path in the scratch folder; if loading fails, module_ stays null
    // and ok() reports false.
    Loaded(const qvtest::Scratch& scratch, const std::string& name)
        : module_(LoadLibraryA((scratch / name).c_str())) {}
    ~Loaded() { if (module_) FreeLibrary(module_); }
    Loaded(const Loaded&) = delete;
    Loaded& operator=(const Loaded&) = delete;
    bool ok() const { return module_ != nullptr; }
    // Casting through void* turns the FARPROC into any pointer type; a missing export gives null.
    template <typename F> F Get(const char* name) const {
        return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
    }
    using Version = WORD(WINAPI*)();
    using Command = int(WINAPI*)(HWND, LPCSTR, LPSTR, DWORD);
    using Check = BOOL(WINAPI*)(LPCSTR, int);
    int Run(const char* exportName, const std::string& command) const {
        Command f = Get<Command>(exportName);
        // -12345 marks a missing command export; otherwise the window, output buffer and size go
        // in as null, null and 0.
        return f ? f(nullptr, command.c_str(), nullptr, 0) : -12345;
    }
private:
    HMODULE module_;
};
