// Where extracted files and archives go, and how the folder is shown afterwards.
#pragma once
#include <string>

struct BindingContext;

// The path's drive root is a CD-ROM drive.
bool IsOnCdrom(const std::string& path);

// Extraction destination: DestDir becomes the archive's folder under SamePlace (never on a
// CD-ROM drive), and a drive root "D:\" is cut to "D:" because the commands add the
// backslash. The change stays in the context.
void ApplyDestinationRule(BindingContext& context, const std::string& path);

// The same for archives: DestArcDir under PackSameDir.
void ApplyArchiveFolderRule(BindingContext& context, const std::string& item);

// The two destination folders of a context, as a settings window shows them.
struct DestinationFolders {
    std::string DestDir, DestArcDir;
};

// Keeps the context's two destination folders, DestDir and DestArcDir, and puts them back when
// it goes away: the rules above rewrite them for each item, and a drop onto a settings window
// leaves the folders the window shows. The context knows the one that is active (a drop waits
// for the one before it, so they never nest).
class DestinationsKept {
public:
    explicit DestinationsKept(BindingContext& context);
    ~DestinationsKept();
    DestinationsKept(const DestinationsKept&) = delete;
    DestinationsKept& operator=(const DestinationsKept&) = delete;

private:
    friend DestinationFolders ShownDestinations(const BindingContext& context);
    friend void ChooseDestination(BindingContext& context, const std::string& folder, bool archiveFollows);

    BindingContext& context_;
    DestinationFolders shown_;
};

// The folders the window shows, and OK stores: the context's own, and while a drop runs those
// it keeps for the window, never an item's passing folder.
DestinationFolders ShownDestinations(const BindingContext& context);

// Makes `folder` the destination the window shows, and with `archiveFollows` the archive folder
// too. While a drop runs it is what the drop leaves when it ends; the drop's own items still go
// where their rules say.
void ChooseDestination(BindingContext& context, const std::string& folder, bool archiveFollows);

// Starts `program "folder"` with the window shown; whether it starts is not looked at.
void StartWithPath(const std::string& program, const std::string& path);
