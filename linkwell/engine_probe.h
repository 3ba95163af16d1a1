// Which archive types the association dialog offers: whether the libraries or plug-ins that
// open them are installed.
#pragma once

// Availability types of the association table: 1 LHa, 2 Zip, 3 7-Zip, 4 Cab, 5 Tar, 6 Bga,
// 7 Yz1, 8 Jak, 11 to 14 the types PELLWORT.KVX opens, 15 the other types, 16 plug-ins.
bool IsEngineAvailable(int type);

// A library file built for the host process's machine lies in the host program's folder (when
// that folder's path is known) or in the system folder. It is looked at as a data file and
// freed at once: nothing of it runs.
bool ProbeLibraryFile(const char* name);
