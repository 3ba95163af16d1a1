// Several processes appending to one Desktop log at once: every entry arrives whole, on
// its own line, exactly once.
#include <gtest/gtest.h>

#include <shlobj.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "qvtest.h"

namespace {

constexpr int kWriters = 6;
constexpr int kEntries = 1500;

// Returns an empty string when the shell cannot give the Desktop path.
std::string DesktopFolder()
{
    char path[MAX_PATH];
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_DESKTOP, nullptr, 0, path))) return {};
    return path;
}

// Splits on CR LF only. Text after the last CR LF becomes a line only when it is not empty, so a
// file that ends in CR LF gives no trailing empty line. For example, "a\r\n\r\nb" gives "a", ""
// and "b".
std::vector<std::string> SplitCrLf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size()) lines.push_back(text.substr(start));   // no line end: torn
    return lines;
}

// The entry the driver writes as number i, without its leading CR LF.
std::string EntryText(const std::string& tag, int i)
{
    // The filler is i % 97 copies of the letter 'a' + i % 26, so entry lengths vary. For example,
    // writer 0's entry 100 is "W0 100 www": 100 % 97 = 3 letters, and 100 % 26 = 22 gives 'w'. A
    // torn or merged write then shows up as text that matches no entry.
    return tag + " " + std::to_string(i) + " " + std::string(static_cast<size_t>(i % 97), static_cast<char>('a' + i % 26));
}

TEST(DesktopLogAppend, ParallelWritersLoseAndTearNoEntry)
{
    // The process id keeps concurrent runs apart. Deleting first keeps leftover lines from an
    // earlier run out of the count.
    const std::string name = "drosvel-append-" + std::to_string(GetCurrentProcessId()) + ".log";
    const std::string log = DesktopFolder() + "\\" + name;
    DeleteFileA(log.c_str());
    const std::string eventName = "drosvel-append-start-" + std::to_string(GetCurrentProcessId());
    // The event is manual-reset and starts unsignalled, so one SetEvent releases every waiter at
    // once and stays set. Its name goes to each driver on its command line.
    HANDLE start = CreateEventA(nullptr, TRUE, FALSE, eventName.c_str());
    ASSERT_NE(start, nullptr);

    std::vector<std::unique_ptr<qvtest::Process>> writers;
    for (int w = 0; w < kWriters; ++w) {
        std::ostringstream command;
        // Each driver gets the bare file name, its tag W0 to W5, the entry count and the event
        // name.
        command << '"' << qvtest::TestDir() << "\\drosvel_log_driver.exe\" " << name << " W" << w << ' '
                << kEntries << ' ' << eventName;
        writers.push_back(std::make_unique<qvtest::Process>(command.str()));
        ASSERT_TRUE(writers.back()->started());
    }
    // Signalled only after every writer has started, so their writes overlap as much as possible.
    SetEvent(start);
    for (auto& writer : writers) {
        // Starts at 1, so the check fails unless Wait sets a zero exit code.
        DWORD exitCode = 1;
        ASSERT_TRUE(writer->Wait(150000, &exitCode));
        EXPECT_EQ(exitCode, 0u);
    }
    CloseHandle(start);

    const std::string text = qvtest::ReadFileBytes(log);
    // The file is deleted before any assertion, so a failing run leaves no log behind.
    DeleteFileA(log.c_str());
    const std::vector<std::string> lines = SplitCrLf(text);

    // Each entry once and whole; an odd entry right after the empty line of its CR LF.
    std::map<std::string, int> seen;
    int emptyLines = 0;
    int misplaced = 0;
    // Empty lines are only counted. Every other line is counted in seen by its exact text, so torn
    // or foreign text stays in the map.
    for (size_t n = 0; n < lines.size(); ++n) {
        if (lines[n].empty()) {
            ++emptyLines;
            continue;
        }
        ++seen[lines[n]];
        const size_t blank = lines[n].find(' ');
        // The number follows the first blank: "W3 17 rrr" gives atoi("17 rrr") = 17, which is odd,
        // so the line before it must be empty. A line with no blank gives 0 and is never counted
        // as misplaced.
        const int i = blank == std::string::npos ? 0 : std::atoi(lines[n].c_str() + blank + 1);
        if (i % 2 && (n == 0 || !lines[n - 1].empty())) ++misplaced;
    }
    int missing = 0;
    int doubled = 0;
    // Each expected entry is erased once found, so whatever is left in seen afterwards matched no
    // entry.
    for (int w = 0; w < kWriters; ++w) {
        for (int i = 0; i < kEntries; ++i) {
            auto at = seen.find(EntryText("W" + std::to_string(w), i));
            if (at == seen.end()) {
                ++missing;
                continue;
            }
            if (at->second != 1) ++doubled;
            seen.erase(at);
        }
    }
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(doubled, 0);
    EXPECT_EQ(seen.size(), 0u) << "torn or foreign lines, e.g. " << (seen.empty() ? "" : seen.begin()->first);
    EXPECT_EQ(misplaced, 0);
    // One empty line per odd entry: 750 per writer, 4500 in all.
    EXPECT_EQ(emptyLines, kWriters * kEntries / 2);
    // The file must end in CR LF. A text shorter than 2 bytes is compared whole, so it fails.
    EXPECT_EQ(text.size() >= 2 ? text.substr(text.size() - 2) : text, "\r\n");
}

}  // namespace
