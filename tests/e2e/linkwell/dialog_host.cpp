// A host of the association dialog for the tests: loads the plug-in named by its argument
// and opens the dialog in this process, as a host before Windows 6.0 does. Placed where a
// test wants the host program to lie.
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
    config(nullptr, nullptr, 60);
    return 0;
}
