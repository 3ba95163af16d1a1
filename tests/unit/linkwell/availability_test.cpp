// Which types the association dialog offers, with stand-ins in the host program's folder.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>

#include "qvtest.h"

namespace {

unsigned Types(std::initializer_list<int> types)
{
    unsigned mask = 0;
    for (int type : types) mask |= 1u << type;
    return mask;
}

using Files = std::vector<std::pair<std::string, std::string>>;   // stand-in, copied as

struct Case {
    const char* name;
    Files files;
    unsigned available;
    Files otherMachine = {};   // copied with the machine field of the other architecture
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const unsigned kAllButSevenZip = Types({1, 2, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16});

const Case kCases[] = {
    {"nothing", {}, Types({16})},
    {"unlha", {{"UNLHA32.DLL", ""}}, Types({1, 16})},
    {"unzip", {{"UNZIP32.DLL", ""}}, Types({2, 16})},
    {"seven_zip", {{"7-ZIP32.DLL", ""}}, Types({2, 3, 16})},
    {"cab_tar_bga", {{"CAB32.DLL", ""}, {"TAR32.DLL", ""}, {"BGA32.DLL", ""}}, Types({4, 5, 6, 16})},
    {"yz1_jack", {{"YZ1.DLL", ""}, {"JACK32.DLL", ""}}, Types({7, 8, 16})},
    {"pellwort", {{"KvxGood.kvx", "PELLWORT.KVX"}}, Types({11, 12, 13, 14, 16})},
    {"xacrett_alone", {{"KvxGood.kvx", "XacRett.kvx"}}, kAllButSevenZip & ~Types({15})},
    {"xacrett_and_pellwort", {{"KvxGood.kvx", "XACRETT.KVX"}, {"KvxGood.kvx", "PELLWORT.KVX"}}, kAllButSevenZip},
    // Data files are looked at, not run: a file that is no library does not count.
    {"not_a_library", {{"standin.ini", "UNLHA32.DLL"}}, Types({16})},
    // A library built for the other machine cannot be loaded by this process.
    {"other_machine", {}, Types({16}), {{"UNLHA32.DLL", ""}, {"CAB32.DLL", ""}, {"KvxGood.kvx", "XacRett.kvx"}}},
    {"other_machine_beside_a_fitting_one", {{"UNZIP32.DLL", ""}}, Types({2, 16}), {{"7-ZIP32.DLL", ""}}},
};

// The machine field of the file header sits 4 bytes behind the PE signature, whose place the
// DOS header gives at 0x3C.
bool CopyForOtherMachine(const qvtest::Scratch& s, const std::string& from, const std::string& as)
{
    std::string image = qvtest::ReadFileBytes(from);
    if (image.size() < 0x40) return false;
    DWORD peOffset = 0;
    std::memcpy(&peOffset, &image[0x3C], sizeof peOffset);
    if (image.size() < peOffset + 6 || image.compare(peOffset, 4, std::string("PE\0\0", 4)) != 0) return false;
    WORD machine = 0;
    std::memcpy(&machine, &image[peOffset + 4], sizeof machine);
    const WORD other = machine == IMAGE_FILE_MACHINE_AMD64 ? IMAGE_FILE_MACHINE_I386 : IMAGE_FILE_MACHINE_AMD64;
    std::memcpy(&image[peOffset + 4], &other, sizeof other);
    return s.Write(as, image);
}

class Availability : public ::testing::TestWithParam<Case> {};

TEST_P(Availability, ByWhatLiesInTheHostFolder)
{
    const Case& c = GetParam();
    qvtest::Scratch s("lwprobe");
    ASSERT_TRUE(s.CopyIn(qvtest::TestDir() + "\\linkwell_probe_driver.exe", "host.exe"));
    ASSERT_TRUE(s.Write("standin.ini", "[x]\r\n"));
    for (const auto& [from, as] : c.files) {
        if (from == "standin.ini") {
            ASSERT_TRUE(s.Write(as, "not a library"));
            continue;
        }
        ASSERT_TRUE(s.CopyIn(qvtest::StandinDir() + "\\" + from, as)) << from;
    }
    for (const auto& [from, as] : c.otherMachine)
        ASSERT_TRUE(CopyForOtherMachine(s, qvtest::StandinDir() + "\\" + from, as.empty() ? from : as)) << from;
    // Started from another folder: the probe looks in the program's folder, not the current one.
    qvtest::Scratch elsewhere("lwcwd");
    ASSERT_TRUE(elsewhere.CopyIn(qvtest::StandinDir() + "\\UNLHA32.DLL"));
    qvtest::RunResult run = qvtest::Run("\"" + s / "host.exe" + "\"", elsewhere.path());
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, c.available) << std::hex << run.exitCode << " want " << c.available;
}

INSTANTIATE_TEST_SUITE_P(Folders, Availability, ::testing::ValuesIn(kCases));

}  // namespace
