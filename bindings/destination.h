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

// Keeps the context's two destination folders, DestDir and DestArcDir, and puts them back when
// it goes away: the rules above rewrite them for each item, and a drop onto a settings window
// leaves the folders the window shows.
class DestinationsKept {
public:
    explicit DestinationsKept(BindingContext& context);
    ~DestinationsKept();
    DestinationsKept(const DestinationsKept&) = delete;
    DestinationsKept& operator=(const DestinationsKept&) = delete;

private:
    BindingContext& context_;
    std::string destDir_, destArcDir_;
};

// Starts `program "folder"` with the window shown; whether it starts is not looked at.
void StartWithPath(const std::string& program, const std::string& path);
