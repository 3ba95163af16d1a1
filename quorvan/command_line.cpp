// The command-line run: switches and paths left to right, the log offer, the end.
#include <cstdlib>
#include "switches.h"
#include "dispatch.h"
#include "main_form.h"

void TfrmQuorvanMain::ProcessCommandLine(const std::vector<std::string>& arguments)
{
    for (const std::string& argument : arguments) {
        if (!ApplySwitch(argument, QuorUnitContext))
            ProcessPath(QuorUnitContext, argument);
    }
    QuorUnitContext.State.ErrorLog.AskShow(static_cast<int>(arguments.size()), forms::ApplicationWindow);
    std::exit(0);
}
