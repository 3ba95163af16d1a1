#include "arguments.h"
#include <windows.h>
#include "application.h"

namespace {

// The form layer's splitter, run once over the whole command line.
std::vector<std::string> CommandLineArguments()
{
    std::vector<std::string> items = forms::SplitCommandLine(GetCommandLineA());
    if (!items.empty())
        items.erase(items.begin());
    return items;
}

ArgumentSource source = CommandLineArguments;

}  // namespace

std::vector<std::string> ProgramArguments() { return source(); }

void SetArgumentSource(ArgumentSource replacement)
{
    source = replacement ? replacement : CommandLineArguments;
}
