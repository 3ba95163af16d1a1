// Keeps the current folder out of the DLL search: programs call this first thing, so a
// library planted beside a double-clicked archive is never loaded.
#pragma once

void HardenDllSearch();
