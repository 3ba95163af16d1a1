// Folder tests of the settings code: a stored or chosen folder counts when it can be opened
// for listing. A drive without its medium answers false without the system's "no disk" box.
// And the well-known folders the settings offer.
#pragma once
#include <string>

bool FolderCanBeListed(const std::string& folder);

// The program's own folder, without a trailing backslash.
std::string ProgramFolder();

// The temporary folder as Windows names it, with its trailing backslash; "" when unknown.
std::string TempFolder();

// HKLM's ProgramFilesDir, read only (a standard user may not open that key for writing);
// without it the temporary folder's drive followed by "Program Files".
std::string ProgramFilesFolder();

// The user's Desktop folder: the Desktop value of the user's Shell Folders key, read only;
// when it is missing or empty, the folder the shell gives; "" when neither knows it.
std::string DesktopFolder();
