// The program's arguments, read by the start-up through this one function so that an
// in-process test can start the form as an interactive start (a test program has arguments
// of its own).
#pragma once
#include <string>
#include <vector>

// Arguments 1 to ParamCount() of the form layer's splitter; the program's own path is not one.
std::vector<std::string> ProgramArguments();

// Where ProgramArguments takes them from; nullptr goes back to the command line.
using ArgumentSource = std::vector<std::string> (*)();
void SetArgumentSource(ArgumentSource source);
