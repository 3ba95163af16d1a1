// What TENBRISK.EXE keeps in the registry tree it shares with QUORVAN.EXE
// (HKEY_CURRENT_USER\Software\Velkor\Quorvan), and the rules both of its windows apply
// when they read it.
#pragma once
#include "folder_probe.h"
#include <windows.h>
#include <optional>
#include <string>

namespace forms { class TRegistry; }

namespace opt {
// Keys, from HKEY_CURRENT_USER.
extern const char kRoot[];          // \Software\Velkor\Quorvan
extern const char kOutput[];        // \Software\Velkor\Quorvan\Output
extern const char kFilePack[];      // \Software\Velkor\Quorvan\FilePack
extern const char kShellFolders[];  // the user's shell folders
// Values of FilePack.
extern const char kPackFileExp[], kMultiVolume[], kZipPw[], kDosName[], kMakeSFX[], kPackSameDir[],
    kDestArcDir[], kOpenArcFolder[], kChkSendToWarning[];
// Values of the root key.
extern const char kOpenFolderProg[], kTextEditorProg[], kWindowPosition[], kPositionX[], kPositionY[],
    kPositionX2[], kPositionY2[];
// Values of the shell folders key.
extern const char kPersonal[];
}  // namespace opt

// A value of the tree stored with another type than TENBRISK.EXE's read of it expects is
// shown with the class library's error and deleted, so that the window's rule for a missing
// value writes its default with the right type. True when a value was replaced. Each window
// runs it before it reads the tree.
bool ReplaceWronglyTypedValues();

// A stored left or top edge on a screen `extent` pixels wide or high: a value past
// extent - 10 becomes `fallback` (negative values stay).
int ClampStoredPosition(int value, int extent, int fallback);

// The folder opens for listing: a find handle is opened into `probe` and closed at once.
bool FolderOpens(const std::string& folder, HANDLE& probe);

// A three-character drive root such as "Q:\".
bool IsDriveRootText(const std::string& text);

// The stored archive folder `DestArcDir` of the open FilePack key: nothing when it is
// missing or shorter than three characters (then `current` is written); the stored text when
// the folder opens or is a drive root; else `programFolder`, which is written back.
std::optional<std::string> TakeStoredArchiveFolder(forms::TRegistry& filePack, const std::string& current,
                                                   const std::string& programFolder, HANDLE& probe);
