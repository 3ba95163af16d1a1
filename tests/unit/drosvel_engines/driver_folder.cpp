/*
 * Runs the test driver in a scratch folder and reads back what it wrote there. Run removes the
 * previous output files and journal entries, quotes a command line, waits for the driver, then
 * parses driver.txt into (verb, value) pairs kept in results_. Value and LogLines read the last
 * run, so they must follow Run.
 */
#include "driver_folder.h"

#include <gtest/gtest.h>

namespace {

// One command-line argument as the C runtime splits it back: quoted, with a trailing
// backslash doubled so that it does not escape the closing quote.
std::string Quote(const std::string& arg)
{
    std::string quoted = "\"" + arg;
    size_t slashes = 0;
    for (size_t i = arg.size(); i > 0 && arg[i - 1] == '\\'; --i) ++slashes;
    quoted.append(slashes, '\\');
    return quoted + "\"";
}

}  // namespace

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t at = 0;
    // Text is cut at each CR LF; a final CR LF adds no empty line and empty text gives none, while
    // "a\r\n\r\nb" gives a, an empty line, then b.
    while (at < text.size()) {
        size_t end = text.find("\r\n", at);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

DriverFolder::DriverFolder() : scratch_("eng")
{
    EXPECT_TRUE(scratch_.CopyIn(qvtest::TestDir() + "\\drosvel_engines_driver.exe", "driver.exe"));
}

std::vector<std::pair<std::string, std::string>> DriverFolder::Run(
    const std::vector<std::string>& args) const
{
    // Old output is removed first, so a driver that writes nothing leaves empty results rather
    // than those of an earlier run.
    DeleteFileA((scratch_ / "driver.txt").c_str());
    DeleteFileA((scratch_ / "log.txt").c_str());
    scratch_.ClearJournal();
    std::string commandLine = Quote(scratch_ / "driver.exe");
    for (const std::string& arg : args) commandLine += " " + Quote(arg);
    const qvtest::RunResult run = qvtest::Run(commandLine, scratch_.path());
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0u);

    results_.clear();
    for (const std::string& line : SplitLines(scratch_.Read("driver.txt"))) {
        // Lines without '=' are skipped; the split is at the first '=', so a value may itself hold
        // '='.
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        results_.emplace_back(line.substr(0, eq), line.substr(eq + 1));
    }
    return results_;
}

std::string DriverFolder::Value(const std::string& verb, int n) const
{
    // n counts down only on lines of the same verb, so n = 1 returns the second such line, and a
    // negative n never matches.
    for (const auto& result : results_)
        if (result.first == verb && n-- == 0) return result.second;
    return "<missing>";
}

std::vector<std::string> DriverFolder::LogLines() const
{
    std::vector<std::string> lines;
    for (const std::string& line : SplitLines(scratch_.Read("log.txt"))) {
        const size_t bar = line.find('|');
        lines.push_back(bar == std::string::npos ? line : line.substr(bar + 1));
    }
    return lines;
}
