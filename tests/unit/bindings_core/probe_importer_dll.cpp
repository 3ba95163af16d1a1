// A library that imports qvsearchdep.dll: it loads only where that library is found.
#include <windows.h>

extern "C" __declspec(dllimport) int QvSearchDep();

extern "C" __declspec(dllexport) int ProbeImporter() { return QvSearchDep(); }

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
