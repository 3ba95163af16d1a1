// Drosvel.exe in a scratch folder: its INI, its command line, the Desktop log and the
// command lines recorded by the folder-program stand-in.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qvtest.h"

namespace drosveltest {

std::string DesktopFolder();             // without a trailing backslash
std::string DesktopLog();                // contents of DROSVEL.LOG on the Desktop
void RemoveDesktopLog();

// Copies Drosvel.exe and the folder-program recorder into the folder and writes an INI
// with logging on, the destination `<folder>\out\` and the recorder as folder program.
bool PrepareDrosvel(const qvtest::Scratch& folder);
// Sets one key of the INI Drosvel.exe reads in that folder (<user name>.ini).
void SetIni(const qvtest::Scratch& folder, const std::string& section, const std::string& key,
            const std::string& value);
std::string IniPath(const qvtest::Scratch& folder);

// One key of an INI file.
struct IniKey {
    const char* section;
    const char* key;
    std::string value;
};
bool WriteIni(const std::string& path, const std::vector<IniKey>& keys);

// A program folder whose INI paths are long, for a program copied in under a name of 5
// characters (its own path must fit 259 bytes). The user name is the same for every process
// of the tests, so the lengths come from the folder: with `userIniFits` the per-user INI path
// is exactly 259 bytes; otherwise the folder is 254 bytes long with its backslash and neither
// INI path fits.
struct LongIniFolder {
    std::string folder;                  // without a trailing backslash; "" when not made
    std::string userIni;                 // <user name>.ini in it
    std::string drosvelIni;              // DROSVEL.INI in it
    std::vector<std::string> cutNames;   // those of the two over 259 bytes, cut to 259
};
LongIniFolder MakeLongIniFolder(const qvtest::Scratch& scratch, bool userIniFits,
                                qvtest::FolderNames names = qvtest::FolderNames::DoubleByte);
// "<name>=<contents>" of every file in the folder, sorted by name, the stand-ins' journal
// left out.
std::vector<std::string> FolderContents(const std::string& folder);
// The size and time of last write of a file as one text, "missing" for none. The file is only
// asked about, never opened: a save cannot replace an INI file that another process has open.
std::string SizeAndTime(const std::string& path);

// Runs Drosvel.exe with each argument in double quotes and waits for it to end, and then
// for every process it started (the folder program) to end as well, so that the journal
// is complete when it returns. `children` (optional) gets the number of those processes.
qvtest::RunResult RunDrosvel(const qvtest::Scratch& folder, const std::vector<std::string>& args,
                             DWORD* children = nullptr);
// The same with a command line of its own and a current folder.
qvtest::RunResult RunSettled(const std::string& commandLine, const std::string& cwd, DWORD* children = nullptr);
// Runs Drosvel.exe like RunDrosvel, but once it has ended, ends every process it started and
// still running (a real folder program stays open) and gives their full paths.
// `finished` tells whether Drosvel.exe ended in time.
std::vector<std::string> RunDrosvelEndingItsPrograms(const qvtest::Scratch& folder,
                                                     const std::vector<std::string>& args, bool* finished);
// The same with a command line of its own and a current folder.
std::vector<std::string> RunEndingItsPrograms(const std::string& commandLine, const std::string& cwd,
                                              bool* finished);

// The command lines journaled by the recorder `program`, waiting until at least `count`
// are there or `waitMs` has passed (the folder program is started asynchronously; after
// RunDrosvel it has ended, so no wait is needed there).
std::vector<std::string> RecordedRuns(const qvtest::Scratch& folder, const std::string& program, size_t count,
                                      DWORD waitMs = 10000);
std::vector<std::string> RecordedRuns(const qvtest::Scratch& folder, const std::string& program);
// The journal lines of one stand-in and call, e.g. ("Vantrope.kvx", "KvxPackArchive").
std::vector<qvtest::JournalLine> Calls(const qvtest::Scratch& folder, const std::string& file,
                                       const std::string& call);

// Whether the running process has a module of that file name loaded (any case), e.g.
// ("7-ZIP32.DLL"); false when its modules cannot be read.
bool HasModule(HANDLE process, const std::string& fileName);

// The over-long later arguments that Drosvel.exe and Vantrope.exe leave out of a packing list:
// a full path or one relative to the current folder, of 260 bytes or more once full.
struct LaterArgument {
    const char* name;
    bool relative;
    size_t fullLength;   // of its full path
};

inline void PrintTo(const LaterArgument& c, std::ostream* os) { *os << c.name; }

inline const LaterArgument kLaterArguments[] = {
    {"full_300_bytes", false, 300},
    {"full_260_bytes", false, 260},
    {"relative_260_bytes", true, 260},
};

// The Desktop log is the same file for every run: each test starts and ends without it.
class DrosvelTest : public ::testing::Test {
protected:
    void SetUp() override { RemoveDesktopLog(); }
    void TearDown() override { RemoveDesktopLog(); }
};

}  // namespace drosveltest
