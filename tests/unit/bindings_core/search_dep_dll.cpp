// A library that another test library imports: the search test installs the two side by side.
#include <windows.h>

extern "C" __declspec(dllexport) int QvSearchDep() { return 1; }

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
