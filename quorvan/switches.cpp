#include "switches.h"
#include "log_line.h"
#include "path_names.h"

namespace {

constexpr size_t kSwitchFolderMax = 259;
constexpr size_t kSwitchActsFrom = 5;

// The folder of -d made full, so that a relative one ('out', '..\out', 'D:out') names one
// place, found from the current folder, for every path after it; one that is too long then is
// refused as well, and the line names it as it was given.
void SetSwitchFolder(BindingContext& context, const std::string& given)
{
    const std::optional<std::string> folder = FullPathOf(given);
    if (!folder || folder->size() > kSwitchFolderMax) {
        LogError(context, "出力先が長すぎる　　: ", given);
        return;
    }
    context.State.DestDir = *folder;
    context.State.DestArcDir = *folder;
}

}  // namespace

bool ApplySwitch(const std::string& argument, BindingContext& context)
{
    JobOptions& options = context.Options;
    JobState& state = context.State;
    if (argument.size() < 2 || argument[0] != '-')
        return false;
    const char letter = argument[1];
    const bool off = argument.size() >= 3 && argument[2] == '-';
    const bool longEnough = argument.size() >= kSwitchActsFrom;
    switch (letter) {
    case 'a':
        state.MakeDir = !off;
        return true;
    case 'n':
        state.FileNumCut = !off;
        return true;
    case 'd':
        if (off) {
            options.SamePlace = true;
        } else if (argument.size() - 2 > kSwitchFolderMax) {
            // A cut folder could end in a lone lead byte or name another folder.
            LogError(context, "出力先が長すぎる　　: ", argument.substr(2));
        } else if (longEnough) {
            SetSwitchFolder(context, argument.substr(2));
        }
        return true;
    case 'e':
        if (off)
            state.OpenFolder = false;
        else if (longEnough)
            state.OpenFolder = true;
        return true;
    default:
        return false;
    }
}
