// The record that an outside update checker reads under HKEY_CURRENT_USER\Software\Upcheck,
// and its notice when the checker has found a newer build. Nothing is written unless the
// checker's key exists; any registry failure or wrongly typed value ends the step silently.
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>
#include "owner_window.h"

// The program that leaves its record.
struct UpcheckProgram {
    const char* keyName;   // key below the author key
    const char* name;      // its DistinctName and DisplayName, and the name in the notice
    int32_t build;         // the running build
};

inline constexpr UpcheckProgram kUpcheckQuorvan{"Quorvan", "Quorvan", 630};
inline constexpr UpcheckProgram kUpcheckBrisk{"QuorvanBrisk", "Quorvan Brisk", 700};

// A draw from 0 to 32767, seeded from the current time at each call.
int UpcheckSeededDraw();

// HKEY_CURRENT_USER\Software\Upcheck exists (nothing is opened for writing or created).
bool UpcheckPresent();

// Leaves the record and shows the notice, owned by `owner`, when it is due. `draw` is the
// random source of the notice rule.
void UpcheckRegister(const UpcheckProgram& program, OwnerWindow owner, int (*draw)() = UpcheckSeededDraw);

// "Ver." + build / 1000 + "." + the minor part of build mod 1000 ("Ver.0.63", "Ver.1.005").
std::string UpcheckVersionText(int32_t build);

// The notice rule for a newer build: a counter of 0 or less counts as 1; shown when the
// counter is 1 or draw mod counter is 1, and then the counter goes up by one (never past
// the largest number).
struct UpcheckNotice {
    bool shown;
    int32_t counter;   // the counter to store (unchanged when not shown)
};
UpcheckNotice UpcheckDecide(int32_t counter, int draw);
