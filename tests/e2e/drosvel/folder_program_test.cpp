// Drosvel.exe's folder program started by a bare name after an extraction: found in the
// system, Windows or program folder or on the PATH, never the copy an archive has just put
// into the folder being opened. The system's explorer.exe opens a window, so this program
// takes the desktop.
#include <gtest/gtest.h>

#include "archive_files.h"
#include "drosvel_env.h"

using namespace drosveltest;
using qvtest::Scratch;

namespace {

bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A folder program named by a bare name is never taken from the folder being opened, where
// an archive may just have put a program of that name: the archive holds a copy of the
// recorder, which journals wherever it lies.
enum class Started {
    OWN_RECORDER,     // the recorder of the program folder
    NOTHING,
    SYSTEM_EXPLORER,  // the system folder's explorer.exe, which stays open until it is ended
};

struct PlantedProgram {
    const char* name;
    const char* setting;   // OpDirCm
    const char* planted;   // the recorder's name in the archive
    bool ownCopy;          // a recorder of that name lies beside Drosvel.exe
    bool inProgramFolder;  // SameDir and NoMkDir on: the files land in the program folder
    Started started;
};

const PlantedProgram kPlantedPrograms[] = {
    {"own_copy", "recorder", "recorder.exe", true, false, Started::OWN_RECORDER},
    {"own_copy_named_with_extension", "recorder.exe", "recorder.exe", true, false, Started::OWN_RECORDER},
    {"only_the_planted_copy", "recorder", "recorder.exe", false, false, Started::NOTHING},
    {"destination_is_the_program_folder", "recorder", "recorder.exe", false, true, Started::NOTHING},
    {"explorer", "explorer", "explorer.exe", false, false, Started::SYSTEM_EXPLORER},
};

void PrintTo(const PlantedProgram& c, std::ostream* os) { *os << c.name; }

class PlantedPrograms : public DrosvelTest, public ::testing::WithParamInterface<PlantedProgram> {};

TEST_P(PlantedPrograms, BareFolderProgramNeverComesFromTheExtractedFolder)
{
    const PlantedProgram& c = GetParam();
    Scratch s("dro");
    ASSERT_TRUE(PrepareDrosvel(s));
    ASSERT_TRUE(s.AddStandin("7-ZIP32.DLL"));
    SetIni(s, "UnPack", "OpDirCm", c.setting);
    if (c.inProgramFolder) {
        SetIni(s, "UnPack", "SameDir", "1");
        SetIni(s, "UnPack", "NoMkDir", "1");
    }
    DeleteFileA((s / "explorer.exe").c_str());   // PrepareDrosvel's recorder
    if (c.ownCopy) {
        ASSERT_TRUE(s.CopyIn(qvtest::StandinDir() + "\\recorder.exe", c.planted));
    }
    const std::string recorder = qvtest::ReadFileBytes(qvtest::StandinDir() + "\\recorder.exe");
    ASSERT_FALSE(recorder.empty());
    const std::string zip = s / "trojan.zip";
    ASSERT_TRUE(qvtest::WriteFileBytes(zip, MakeZip({{c.planted, recorder}, {"readme.txt", "read me"}})));
    const std::string opened = c.inProgramFolder ? s.path() + "\\" : s / "out\\trojan\\";

    DWORD children = 0;
    std::vector<std::string> running;
    if (c.started == Started::SYSTEM_EXPLORER) {
        bool finished = false;
        running = RunDrosvelEndingItsPrograms(s, {zip}, &finished);
        ASSERT_TRUE(finished);
    } else {
        ASSERT_TRUE(RunDrosvel(s, {zip}, &children).finished);
    }

    ASSERT_EQ(qvtest::ReadFileBytes(opened + c.planted), recorder);   // the archive was extracted
    EXPECT_TRUE(qvtest::ReadJournal(s / "out\\trojan").empty());     // the planted copy never ran
    std::vector<std::string> runs = RecordedRuns(s, c.planted);
    ASSERT_EQ(runs.size(), c.started == Started::OWN_RECORDER ? 1u : 0u);
    if (c.started == Started::OWN_RECORDER) {
        EXPECT_EQ(children, 1u);
        EXPECT_EQ(runs[0].rfind("\"" + s / c.planted + "\"", 0), 0u) << runs[0];
        EXPECT_TRUE(EndsWith(runs[0], " \"" + opened + "\"")) << runs[0];
    } else if (c.started == Started::NOTHING) {
        EXPECT_EQ(children, 0u);
    } else {
        char system[MAX_PATH];
        GetSystemDirectoryA(system, sizeof system);
        ASSERT_EQ(running.size(), 1u);
        EXPECT_EQ(lstrcmpiA(running[0].c_str(), (std::string(system) + "\\explorer.exe").c_str()), 0) << running[0];
    }
}

INSTANTIATE_TEST_SUITE_P(Drosvel, PlantedPrograms, ::testing::ValuesIn(kPlantedPrograms),
                         [](const ::testing::TestParamInfo<PlantedProgram>& info) { return std::string(info.param.name); });

// A bare folder program found nowhere but on the PATH runs from there; the folder just
// extracted is skipped even when it comes first on the PATH and holds a program of that name.
TEST_F(DrosvelTest, BareFolderProgramOnThePathRunsFromThere)
{
    Scratch s("dro");
    Scratch tools("drotools");
    ASSERT_TRUE(PrepareDrosvel(s));
    ASSERT_TRUE(s.AddStandin("7-ZIP32.DLL"));
    SetIni(s, "UnPack", "OpDirCm", "pathprog");
    ASSERT_TRUE(tools.CopyIn(qvtest::StandinDir() + "\\recorder.exe", "pathprog.exe"));
    const std::string recorder = qvtest::ReadFileBytes(qvtest::StandinDir() + "\\recorder.exe");
    ASSERT_FALSE(recorder.empty());
    const std::string zip = s / "trojan.zip";
    ASSERT_TRUE(qvtest::WriteFileBytes(zip, MakeZip({{"pathprog.exe", recorder}, {"readme.txt", "read me"}})));
    const std::string opened = s / "out\\trojan\\";

    qvtest::PathPrepended later(tools.path());
    qvtest::PathPrepended first(s / "out\\trojan");
    DWORD children = 0;
    ASSERT_TRUE(RunDrosvel(s, {zip}, &children).finished);

    ASSERT_EQ(qvtest::ReadFileBytes(opened + "pathprog.exe"), recorder);
    EXPECT_TRUE(qvtest::ReadJournal(s / "out\\trojan").empty());
    std::vector<std::string> runs = RecordedRuns(tools, "pathprog.exe");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(children, 1u);
    EXPECT_EQ(runs[0].rfind("\"" + tools / "pathprog.exe" + "\"", 0), 0u) << runs[0];
    EXPECT_TRUE(EndsWith(runs[0], " \"" + opened + "\"")) << runs[0];
}

}  // namespace
