// The command-line run: switches and paths left to right, the log offer, the end.
#include <cstdlib>
#include "switches.h"
#include "dispatch.h"
#include "main_form.h"
#include "path_names.h"

void TfrmQuorvanMain::ProcessCommandLine(const std::vector<std::string>& arguments)
{
    // A path is made full before it is split: 'C:a.lzh' or 'sub\..\a.lzh' would otherwise
    // name another file once its folder and name are taken apart.
    for (const std::string& argument : arguments) {
        if (!ApplySwitch(argument, QuorUnitContext))
            ProcessPath(QuorUnitContext, FullPathOf(argument).value_or(argument));
    }
    QuorUnitContext.State.ErrorLog.AskShow(static_cast<int>(arguments.size()), forms::ApplicationWindow);
    std::exit(0);
}
