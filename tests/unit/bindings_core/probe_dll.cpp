// A library with nothing in it: the search-order test only asks where it was loaded from.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
