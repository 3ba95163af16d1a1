// Runs the bindings in the test driver inside a scratch folder that holds the stand-ins,
// and reads back what happened: the context's state, the run log, the commands the
// libraries received, the message boxes shown.
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>
#include "qvtest.h"

namespace bindext {

using Settings = std::vector<std::pair<std::string, std::string>>;

struct DriverRun {
    bool finished = false;                      // the driver ran to its end and wrote its state
    DWORD exitCode = 0;
    std::map<std::string, std::string> state;   // result=, DestDir=, ... as the driver wrote them
    std::vector<std::string> log;               // run-log entries without their "[date time] " prefix
    std::vector<std::string> boxes;             // "caption|text" of every message box answered
    int result() const { return std::stoi(state.at("result")); }
};

// A scratch folder with the driver and the named stand-ins.
class Bench : public qvtest::Scratch {
public:
    explicit Bench(const std::vector<std::string>& standins);
    // Runs `call` on `path` with the context settings; the journal and the log start empty.
    // The n-th message box is answered with answers[n] (IDYES, IDNO, ...), every further one with IDOK.
    DriverRun Run(const std::string& call, const std::string& path, const Settings& settings = {},
                  const std::vector<int>& answers = {}) const;
    // The command strings the libraries' command entries received, as "DLL|command".
    std::vector<std::string> Commands() const;
    // Programs the bindings started (recorder journal lines), their whole command lines.
    std::vector<std::string> Started() const;
};

// The log entries of a run log file's text: header skipped, "[...] " cut.
std::vector<std::string> LogEntries(const std::string& logText);

// A real SZDD file of `plain` (LZSS with back references), with `missing` as the replaced
// character.
std::string SzddOf(const std::string& plain, char missing = 'E');
// The body of the committed SZDD fixture SETUP.EX_, as its script builds it: 7244 bytes of
// repeats, zero runs and every byte value.
std::string SzddBody();
// A committed fixture made by Debian's tools (fixtures/make-fixtures.sh), seen through Z:.
std::string Fixture(const std::string& name);

// Runs a command of the Unix host through its shell ("/usr/bin/unzip -Z1 '/tmp/a.zip'"; no
// double quotes) and returns what it wrote to its standard output and error.
std::string RunUnixTool(const std::string& commandLine);

}  // namespace bindext

namespace bindext {

// Every "{S}" of text replaced by the scratch folder's path.
std::string At(const std::string& text, const std::string& scratch);

// standin.ini text: [section] key=value for each triple.
struct Behaviour {
    std::string section, key, value;
};
std::string StandinIni(const std::vector<Behaviour>& behaviours);

// The stand-in container the libraries recognise by content: "QVSTANDIN <KIND>\n" and one entry.
std::string OwnArchive(const std::string& kind, const std::string& name = "a.txt",
                       const std::string& content = "hello");

// Every library the bindings drive, and the recorder programs.
const std::vector<std::string>& AllStandins();

}  // namespace bindext
