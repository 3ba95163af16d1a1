// A scratch folder holding the test driver, the stand-ins a test chooses and its files;
// runs the driver there and reads back its result lines and its log lines.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "qvtest.h"

class DriverFolder {
public:
    DriverFolder();

    const qvtest::Scratch& scratch() const { return scratch_; }
    std::string operator/(const std::string& rel) const { return scratch_ / rel; }

    // Runs the driver with the verbs and their arguments (quoted for the command line) and
    // returns its result lines as (verb, value) pairs; the journal, the results and the log
    // start empty for every run.
    std::vector<std::pair<std::string, std::string>> Run(const std::vector<std::string>& args) const;
    // The value of the n-th result line of `verb` in the last run, "<missing>" when absent.
    std::string Value(const std::string& verb, int n = 0) const;
    // The Desktop log lines of the last run, without the log's file name.
    std::vector<std::string> LogLines() const;

private:
    qvtest::Scratch scratch_;
    mutable std::vector<std::pair<std::string, std::string>> results_;
};

// The lines of a text with CR LF line ends.
std::vector<std::string> SplitLines(const std::string& text);
