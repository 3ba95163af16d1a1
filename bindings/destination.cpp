/*
 * Rewrites the per-item destination folders and guards the folders a settings window shows. A rule
 * sets DestDir or DestArcDir to the item's folder when its option is on and the item is not on a
 * CD-ROM, then cuts a drive root. DestinationsKept copies both folders, registers itself in the
 * context and restores the folders when destroyed; ChooseDestination writes into that copy while
 * it exists.
 */
#include "destination.h"
#include <windows.h>
#include <utility>
#include "job.h"
#include "path_names.h"

namespace {

// The folder picked by the user or the rule, with a drive root's backslash cut: "D:\" -> "D:".
// Only a backslash that is a character of its own counts (not the second byte of 表).
void CutDriveRoot(std::string& folder)
{
    if (folder.size() != 3 || folder[2] != '\\') return;
    // A lead byte at [1] with none at [0] makes the backslash the second byte of a double-byte
    // character, so the text is not a drive root.
    if (IsDBCSLeadByte(static_cast<BYTE>(folder[1])) && !IsDBCSLeadByte(static_cast<BYTE>(folder[0])))
        return;
    folder.resize(2);
}

void ApplyRule(std::string& folder, bool besideItem, const std::string& item)
{
    // Without the option, or on a CD-ROM, the folder keeps its value; the root cut still applies.
    if (besideItem && !IsOnCdrom(item)) folder = DirOf(item);
    CutDriveRoot(folder);
}

}  // namespace

bool IsOnCdrom(const std::string& path)
{
    return GetDriveTypeA(DriveRootOf(path).c_str()) == DRIVE_CDROM;
}

void ApplyDestinationRule(BindingContext& context, const std::string& path)
{
    ApplyRule(context.State.DestDir, context.Options.SamePlace, path);
}

void ApplyArchiveFolderRule(BindingContext& context, const std::string& item)
{
    ApplyRule(context.State.DestArcDir, context.Options.PackSameDir, item);
}

DestinationsKept::DestinationsKept(BindingContext& context)
    : context_(context), shown_{context.State.DestDir, context.State.DestArcDir}
{
    context_.KeptDestinations = this;
}

DestinationsKept::~DestinationsKept()
{
    context_.KeptDestinations = nullptr;
    context_.State.DestDir = std::move(shown_.DestDir);
    context_.State.DestArcDir = std::move(shown_.DestArcDir);
}

DestinationFolders ShownDestinations(const BindingContext& context)
{
    if (const DestinationsKept* kept = context.KeptDestinations)
        return kept->shown_;
    return {context.State.DestDir, context.State.DestArcDir};
}

void ChooseDestination(BindingContext& context, const std::string& folder, bool archiveFollows)
{
    DestinationsKept* kept = context.KeptDestinations;
    // During a drop the choice goes into the kept copy, so the destructor's restore keeps it.
    std::string& destDir = kept ? kept->shown_.DestDir : context.State.DestDir;
    std::string& destArcDir = kept ? kept->shown_.DestArcDir : context.State.DestArcDir;
    destDir = folder;
    if (archiveFollows)
        destArcDir = folder;
}

void StartWithPath(const std::string& program, const std::string& path)
{
    const std::string commandLine = program + " \"" + path + "\"";
    WinExec(commandLine.c_str(), SW_SHOW);
}
