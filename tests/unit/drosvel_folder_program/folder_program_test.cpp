// A folder program given by bare name and found on the PATH: the first entry that is a full
// path and holds it, never the folder being opened or the current folder, however an entry
// spells them, and never through a relative, '.' or empty entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "folder_program.h"
#include "qvtest.h"
#include "settings.h"

using qvtest::Scratch;

namespace {

constexpr char kProgram[] = "pathprog.exe";

// Folders of the scratch that hold a copy of the recorder as pathprog.exe; "opened" is the
// folder being opened and "current" the current folder, "sub" lies below it.
const char* const kHolders[] = {"opened", "current", "current\\sub", "tools", "later", "semi;colon"};

struct PathCase {
    const char* name;
    // PATH entries; "<x>" stands for the full path of the scratch folder x.
    std::vector<std::string> entries;
    const char* started;   // the folder whose copy runs; null: nothing starts
};

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

const PathCase kCases[] = {
    {"found_on_path", {"<tools>"}, "tools"},
    {"first_entry_holding_it", {"<empty>", "<tools>", "<later>"}, "tools"},
    {"quoted_entry", {"\"<tools>\""}, "tools"},
    {"semicolon_inside_quotes", {"\"<semi;colon>\""}, "semi;colon"},
    {"empty_entries", {"", "", "<tools>", ""}, "tools"},
    {"entry_with_dot_dot", {"<current>\\..\\tools"}, "tools"},
    {"opened_folder_skipped", {"<opened>", "<tools>"}, "tools"},
    {"opened_folder_spelt_otherwise", {"<OPENED>\\", "<current>\\..\\opened", "<later>"}, "later"},
    {"current_folder_skipped", {"<current>", "<tools>"}, "tools"},
    {"dot_skipped", {".", "<tools>"}, "tools"},
    {"relative_entry_skipped", {"sub", ".\\sub", "<tools>"}, "tools"},
    {"drive_relative_entry_skipped", {"C:sub", "<tools>"}, "tools"},
    {"root_relative_entry_skipped", {"<\\tools>"}, nullptr},
    {"only_skipped_entries", {"<opened>", ".", "<current>", "sub", ""}, nullptr},
};

class FolderProgramOnPath : public ::testing::TestWithParam<PathCase> {
protected:
    void SetUp() override
    {
        char cwd[MAX_PATH];
        GetCurrentDirectoryA(sizeof cwd, cwd);
        savedCwd_ = cwd;
        const DWORD size = GetEnvironmentVariableA("PATH", nullptr, 0);
        savedPath_.assign(size, '\0');
        savedPath_.resize(GetEnvironmentVariableA("PATH", &savedPath_[0], size));
        for (const char* folder : kHolders) {
            ASSERT_TRUE(s_.MakeDir(folder));
            ASSERT_TRUE(qvtest::WriteFileBytes(s_ / folder + "\\" + kProgram, recorder_));
        }
        ASSERT_TRUE(s_.MakeDir("empty"));
        SetOpDirCm("pathprog");
        SetOpDirOp("");
    }
    void TearDown() override
    {
        SetCurrentDirectoryA(savedCwd_.c_str());
        SetEnvironmentVariableA("PATH", savedPath_.c_str());
    }

    // "<x>" made the full path of scratch folder x; "<OPENED>" in capitals, "<\x>" without
    // its drive.
    std::string Entry(const std::string& entry) const
    {
        const size_t open = entry.find('<');
        if (open == std::string::npos) return entry;
        const size_t close = entry.find('>', open);
        std::string name = entry.substr(open + 1, close - open - 1);
        std::string folder;
        if (name == "OPENED") {
            folder = s_ / "opened";
            CharUpperA(&folder[0]);
        } else if (name[0] == '\\') {
            folder = (s_ / name.substr(1)).substr(2);
        } else {
            folder = s_ / name;
        }
        return entry.substr(0, open) + folder + entry.substr(close + 1);
    }

    std::vector<std::string> Runs(const std::string& folder) const
    {
        std::vector<std::string> runs;
        for (const qvtest::JournalLine& line : qvtest::ReadJournal(s_ / folder))
            if (line.dll() == kProgram) runs.push_back(line.arg(0));
        return runs;
    }

    Scratch s_{"dvpath"};
    const std::string recorder_ = qvtest::ReadFileBytes(qvtest::StandinDir() + "\\recorder.exe");
    std::string savedCwd_;
    std::string savedPath_;
};

TEST_P(FolderProgramOnPath, FirstFullPathEntryThatIsNeitherTheOpenedNorTheCurrentFolder)
{
    const PathCase& c = GetParam();
    ASSERT_FALSE(recorder_.empty());
    std::string path;
    for (size_t i = 0; i < c.entries.size(); ++i) path += (i ? ";" : "") + Entry(c.entries[i]);
    ASSERT_TRUE(SetEnvironmentVariableA("PATH", path.c_str()));
    ASSERT_TRUE(SetCurrentDirectoryA((s_ / "current").c_str()));

    const std::string opened = s_ / "opened";
    EXPECT_EQ(StartFolderProgram(nullptr, opened.c_str()), c.started != nullptr ? TRUE : FALSE) << path;
    if (c.started != nullptr) {
        std::vector<std::string> runs;
        for (int waited = 0; waited < 10000 && runs.empty(); waited += 50) {
            Sleep(50);
            runs = Runs(c.started);
        }
        ASSERT_EQ(runs.size(), 1u) << path;
        const std::string program = "\"" + s_ / c.started + "\\" + kProgram + "\"";
        const std::string parameter = " \"" + opened + "\"";
        EXPECT_EQ(runs[0].rfind(program, 0), 0u) << runs[0];
        ASSERT_GE(runs[0].size(), parameter.size());
        EXPECT_EQ(runs[0].substr(runs[0].size() - parameter.size()), parameter) << runs[0];
    }
    for (const char* folder : kHolders) {
        if (c.started == nullptr || std::string(folder) != c.started) {
            EXPECT_TRUE(Runs(folder).empty()) << folder;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Drosvel, FolderProgramOnPath, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

}  // namespace
