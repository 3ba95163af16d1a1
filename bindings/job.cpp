// Start and end of a binding context.
#include "job.h"

// Clears the state texts and sets the option texts first. The run log is built last, from the
// options as they are then, so it follows the PerItemMode the constructor has just set.
void InitJobGlobals(BindingContext& context)
{
    context.State.DestDir.clear();
    context.State.DestArcDir.clear();
    context.State.Password.clear();
    context.State.BatchHead.clear();
    context.State.BatchList.clear();
    context.State.BatchDir.clear();
    context.State.BatchArcDir.clear();
    context.State.LogLine.clear();
    context.Options.ArcBaseName = "QuorvanBrisk_Archives";
    context.Options.TextEditorProg = "notepad";
    context.Options.OpenFolderProg = "explorer";
    context.State.ErrorLog = ErrFile(context.Options);
}

void FreeJobGlobals(BindingContext& context)
{
    JobOptions& o = context.Options;
    JobState& s = context.State;
    // Swapping with an empty string releases each text's storage, which clear() alone may keep.
    for (std::string* text : {&o.ArcBaseName, &o.TextEditorProg, &o.OpenFolderProg, &s.DestDir,
                              &s.DestArcDir, &s.Password, &s.BatchHead, &s.BatchList, &s.BatchDir,
                              &s.BatchArcDir, &s.LogLine})
        std::string().swap(*text);
    s.ErrorLog = ErrFile();
}
