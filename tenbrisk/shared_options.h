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

// The typed reads of the tree, on the key that the registry object has open. A read finds
// nothing when the value is missing, and also when it is stored with another type than the
// read expects: that value is shown with the class library's error and deleted, so that the
// window's rule for a missing value writes its default with the right type. Only the values
// a window reads are ever looked at, when it reads them.
class StoredValues {
public:
    explicit StoredValues(forms::TRegistry& registry) : registry_(registry) {}

    std::optional<bool> Bool(const char* name);
    std::optional<int> Integer(const char* name);
    std::optional<std::string> Text(const char* name);

    // A read has met a value of another type.
    bool MetWrongType() const { return metWrongType_; }

private:
    template <typename Read>
    auto Take(const char* name, Read read) -> std::optional<decltype(read())>;

    forms::TRegistry& registry_;
    bool metWrongType_ = false;
};

// A stored left or top edge on a screen `extent` pixels wide or high: a value past
// extent - 10 becomes `fallback` (negative values stay).
int ClampStoredPosition(int value, int extent, int fallback);

// The folder opens for listing: a find handle is opened into `probe` and closed at once.
bool FolderOpens(const std::string& folder, HANDLE& probe);

// A three-character drive root such as "Q:\".
bool IsDriveRootText(const std::string& text);

// The archive folder `stored` as read from `DestArcDir` of the open FilePack key: nothing when
// it is missing or shorter than three characters (then `current` is written); the stored text
// when the folder opens or is a drive root; else `programFolder`, which is written back.
std::optional<std::string> TakeStoredArchiveFolder(forms::TRegistry& filePack, const std::optional<std::string>& stored,
                                                   const std::string& current, const std::string& programFolder,
                                                   HANDLE& probe);
