// The family's command-string conventions: blanks separate tokens, double quotes group
// (and are dropped), a backslash is never an escape.
#pragma once
#include <string>
#include <vector>

namespace standin {

std::vector<std::string> Tokenize(const std::string& command);

// A command split into what the stand-ins act on.
struct ParsedCommand {
    std::string verb;                      // a leading word of letters and digits ("x", "zxvf"), or ""
    std::vector<std::string> switches;     // tokens beginning with '-' (and ISH's "/f=...")
    std::vector<std::string> positional;   // the rest, in order: archive, folder, file names
    std::string outputFolder;              // tar syntax: the token after "-o"
    bool Has(const std::string& sw) const;                 // exact switch
    bool HasPrefix(const std::string& prefix) const;       // a switch beginning with it
    std::string ValueOf(const std::string& prefix) const;  // rest of the first switch with prefix
};

// `outputSwitch`: "-o" names the output folder in the next token (the tar libraries);
// elsewhere "-o" is a plain switch (overwrite).
ParsedCommand ParseCommand(const std::string& command, bool outputSwitch);

}  // namespace standin
