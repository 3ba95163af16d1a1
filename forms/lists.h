// The folder list and the drive box linked to it.
// The folder list shows the drive root, the folders down to the current one (open folder
// icons) and the current folder's subfolders; a double click opens the folder under the
// mouse. Directory() is the current folder without a trailing backslash, except for a drive
// root (C:\). Setting it runs OnChange synchronously when it differs from the current folder
// (a handler may set it again inside the call); a folder that does not exist throws
// EInOutError and changes nothing.
#pragma once
#include <map>
#include <optional>
#include "control.h"

namespace forms {

class TDriveComboBox;

class TDirectoryListBox : public TControl {
public:
    explicit TDirectoryListBox(TControl* parent);
    ~TDirectoryListBox() override;
    const std::string& Directory() const { return directory_; }
    void SetDirectory(const std::string& folder);
    char Drive() const;                  // lower-case drive letter of Directory()
    void SetDrive(char letter);          // moves to the folder last shown on that drive
    void SetItemHeight(int height);
    // The folder an item stands for (0-based item index).
    std::string GetItemPath(int index) const;
    int ItemCount() const;
    // Opens the folder of an item, as a double click does.
    void OpenItem(int index);
    TNotifyEvent OnChange;

protected:
    void HandleCreated() override;
    void CommandNotify(WORD code) override;
    bool DrawItem(const DRAWITEMSTRUCT& item) override;

private:
    friend class TDriveComboBox;
    struct FolderItems {
        std::vector<std::string> paths;  // per item
        std::vector<int> levels;         // indentation per item
        int openCount = 0;               // items 0..openCount-1 are the open path
    };
    const FolderItems& Items() const;
    void ShowItems();

    std::string directory_;
    std::map<char, std::string> visited_;  // last folder shown, per lower-case drive letter
    mutable std::optional<FolderItems> items_;  // of directory_, listed when first needed
    int itemHeight_ = 16;
    TDriveComboBox* driveBox_ = nullptr;
};

class TDriveComboBox : public TControl {
public:
    explicit TDriveComboBox(TControl* parent);
    ~TDriveComboBox() override;
    void SetDirList(TDirectoryListBox* list);
    // height is the height of the closed box.
    void SetBounds(int left, int top, int width, int height) override;
    char Drive() const { return drive_; }
    // Also moves the linked list, then shows the drive the list ended on (its change handler
    // may move it back); OnChange runs when that drive differs from before.
    void SetDrive(char letter);
    TNotifyEvent OnChange;

protected:
    void HandleCreated() override;
    void CommandNotify(WORD code) override;
    bool DrawItem(const DRAWITEMSTRUCT& item) override;

private:
    friend class TDirectoryListBox;
    static std::vector<char> DriveLetters();
    void Fill();
    void ApplyItemHeights();
    void ShowDrive(char letter);         // selection only

    char drive_ = 0;
    int closedHeight_ = 0;
    std::vector<char> letters_;
    TDirectoryListBox* dirList_ = nullptr;
};

}  // namespace forms
