// The run log of a binding context: "QUORVLOG.TXT" beside the program, continued across
// the processes of one batch while the "LogFileDate" time stamp is fresh. The processes take
// turns on the file (a named mutex per log), so every entry lands whole and only one of
// them starts a new log.
#pragma once
#include <windows.h>
#include <string>
#include "owner_window.h"
#include "win_handle.h"

struct JobOptions;

// Where the log takes the time of day and how it waits; the real clock unless a test
// puts its own in.
struct ErrFileClock {
    void (*Now)(SYSTEMTIME* localTime);
    void (*Pause)(DWORD milliseconds);
};
const ErrFileClock& RealClock();

// The name of the mutex by which the processes sharing the log at `logPath` take turns on it:
// whoever holds it owns the log, its header and its time stamp.
std::string RunLogMutexName(std::string logPath);

class ErrFile {
public:
    ErrFile() = default;   // a disabled log: every operation does nothing
    // Decides whether the existing log is continued or started anew; enabled only when
    // the context's PerItemMode is set now.
    explicit ErrFile(const JobOptions& options, const ErrFileClock& clock = RealClock());
    ErrFile(ErrFile&&) = default;
    ErrFile& operator=(ErrFile&&) = default;

    void Write(const std::string& text);        // one dated line
    void WriteError(const std::string& text);   // one dated line, counted as a failure
    void Show() const;                          // after drops: open the log when it holds failures
    // After a command-line run of argumentCount arguments (counted by the same splitter
    // that gave the run its arguments): open the log, or ask first when there were fewer
    // than two (one question per batch of processes). `owner` gives the application's window
    // that owns the question.
    void AskShow(int argumentCount, OwnerWindow owner = nullptr);

    bool Enabled() const { return enabled_; }
    int ErrorCount() const { return errorCount_; }
    const std::string& LogPath() const { return logPath_; }

private:
    bool HasFailuresToShow() const;
    void StartViewer() const;

    UniqueHKey outputKey_;
    bool enabled_ = false;
    int errorCount_ = 0;
    std::string logPath_;
    const JobOptions* options_ = nullptr;
    const ErrFileClock* clock_ = nullptr;
    std::string timeFormat_;   // the user's long time format, read when the log is built
    UniqueHandle logMutex_;    // the mutex by which the processes sharing the log take turns
    UniqueHandle askMutex_;    // held until the process ends once this process has asked
};
