// The library version report of an interactive start: which archiver libraries load, their
// version labels, the report lines for the run log, the controls enabled, disabled and
// greyed, the association probes, and the count behind the no-library warning.
// Gathering the facts calls the libraries; turning them into a report is a plain function.
#pragma once
#include <windows.h>
#include <string>
#include <utility>
#include <vector>
#include "association_tables.h"

namespace quorvan {

// Version texts of a library version v (hundredths): major blank-padded, minor zero-padded:
// 152 " 1.52", 2005 "20.05", 7 " 0.07". The label is " Ver." + the text.
std::string VersionText(WORD version);
std::string VersionLabel(WORD version);

struct Library {
    bool present = false;
    WORD version = 0;
};

// What the libraries answered, row by row.
struct LibraryFacts {
    Library unlha, unzip, zip32j, arj, cab, tar, bz2lib, bga, unrar32, yz1, jack, ish, aish, unkanj, ftp;
    bool zipPartner = false;   // IZIP32J.DLL or ZIP32.DLL loads
    bool unrarCore = false;    // UNRAR.DLL loads
};

// Asks every library once, in the report's row order.
LibraryFacts GatherLibraryFacts();

// Controls are named as the settings dialog names them.
struct LibraryReport {
    std::vector<std::string> lines;                               // start and end lines included
    int count = 0;                                                // counted rows found
    std::vector<std::pair<std::string, std::string>> captions;   // version label, caption
    std::vector<std::string> grey;                                // labels shown in grey
    std::vector<std::string> disabled;                            // controls of missing libraries
    std::vector<std::string> enabled;                             // association buttons
    std::vector<ArchiveType> probes;                              // association probes, in order
};

LibraryReport BuildLibraryReport(const LibraryFacts& facts);

// The warning shown when no counted library was found.
constexpr const char* kNoLibraryCaption = "必要なDLLがありません - Quorvan";
std::string NoLibraryWarningText();
void ShowNoLibraryWarning(HWND owner);

}  // namespace quorvan
