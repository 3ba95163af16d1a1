// A host of the association dialog for the tests: loads the plug-in named by its first
// argument and calls its settings in this process, in the mode named by the second argument
// (60 when there is none: the dialog itself, as a host before Windows 6.0 opens it). Placed
// where a test wants the host program to lie.
#include <windows.h>

#include <cstdlib>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    if (__argc < 2) return 1;
    HMODULE plugin = LoadLibraryA(__argv[1]);
    if (plugin == nullptr) return 2;
    auto config = reinterpret_cast<BOOL(WINAPI*)(HWND, char*, int)>(
        reinterpret_cast<void*>(GetProcAddress(plugin, "KvxConfigDialog")));
    if (config == nullptr) return 3;
    config(nullptr, nullptr, __argc > 2 ? std::atoi(__argv[2]) : 60);
    return 0;
}
