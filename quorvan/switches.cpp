#include "switches.h"

namespace {

constexpr size_t kSwitchFolderMax = 259;
constexpr size_t kSwitchActsFrom = 5;

}  // namespace

bool ApplySwitch(const std::string& argument, JobOptions& options, JobState& state)
{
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
        } else if (longEnough) {
            state.DestDir = argument.substr(2, kSwitchFolderMax);
            state.DestArcDir = state.DestDir;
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
