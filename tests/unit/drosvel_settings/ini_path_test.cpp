// Which INI file is used when its path is long: a path that does not fit 260 bytes is never
// cut, since the cut one names another file. Each case runs in a copy of this test program in a
// program folder of its own length, under a user name of 70 characters: Wine answers
// GetUserNameA from the process's WINEUSERNAME, which the copy sets for itself (a started
// process gets the Unix user's name again).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "paths.h"
#include "qvtest.h"
#include "settings.h"

namespace {

constexpr char kChildVariable[] = "QV_INI_PATH_EXPECT";
constexpr char kUser[] = "IniPathUserOfSeventyCharacters_abcdefghijklmnopqrstuvwxyz0123456789ABC";
static_assert(sizeof(kUser) - 1 == 70, "a user name of 70 characters");
constexpr char kProgram[] = "c.exe";
constexpr char kSavedDestDir[] = "D:\\saved\\";

enum class Used { UserIni, DrosvelIni, None };

const char* UsedName(Used used)
{
    return used == Used::UserIni ? "user" : used == Used::DrosvelIni ? "drosvel" : "none";
}

std::string ChildExpectation()
{
    char value[16] = {};
    return GetEnvironmentVariableA(kChildVariable, value, sizeof(value)) > 0 ? value : "";
}

std::string Text(char* (*getter)(char*, int))
{
    char out[DROSVEL_PATH_SIZE];
    return getter(out, sizeof(out));
}

// In the copy: the INI path, what is read, what is made and saved.
TEST(IniPathCase, OnlyTheWholePathIsReadAndWritten)
{
    const std::string expectation = ChildExpectation();
    if (expectation.empty()) {
        GTEST_SKIP() << "runs in the copies of IniPathLength only";
    }
    ASSERT_TRUE(SetEnvironmentVariableA("WINEUSERNAME", kUser));
    char user[256];
    DWORD size = sizeof(user);
    ASSERT_TRUE(GetUserNameA(user, &size));
    ASSERT_STREQ(user, kUser);

    char folder[DROSVEL_PATH_SIZE];
    const std::string program = GetProgramFolder(folder, sizeof(folder));
    ASSERT_FALSE(program.empty());
    const std::string expected = expectation == "user"      ? program + kUser + ".ini"
                                 : expectation == "drosvel" ? program + "DROSVEL.INI"
                                                            : "";
    char ini[DROSVEL_PATH_SIZE];
    EXPECT_EQ(std::string(GetIniPath(ini, sizeof(ini))), expected);

    // Nothing of a file under a cut name: the defaults.
    LoadSettings();
    EXPECT_EQ(Text(GetPackKvx), "vantrope.kvx");
    EXPECT_FALSE(GetWriteLog());
    EXPECT_FALSE(GetSameDir());
    // The probe works on the whole name, 4 bytes longer: where the folder is writable, the
    // INI file is, also when that name is over the ANSI file calls' limit.
    EXPECT_EQ(GetReadOnly() != FALSE, expected.empty());
    if (expected.empty()) {
        return;   // nothing is saved: the properties dialog offers no way to
    }
    EXPECT_TRUE(qvtest::FileExists(expected));
    SetDestDir(kSavedDestDir);
    SaveSettings(nullptr);
    SetDestDir("");
    LoadSettings();
    EXPECT_EQ(Text(GetDestDir), kSavedDestDir);
}

struct Row {
    const char* name;
    size_t folderBytes;   // the program folder with its trailing backslash
    Used used;
    qvtest::FolderNames names = qvtest::FolderNames::DoubleByte;
};

void PrintTo(const Row& c, std::ostream* os) { *os << c.name; }

// Per-user path = folder + 74 bytes; DROSVEL.INI path = folder + 11 bytes. Single-byte folder
// names give as many characters as bytes: the writability probe's name, 4 bytes longer than the
// INI path, is then over the ANSI file calls' limit.
constexpr auto kSingleByte = qvtest::FolderNames::SingleByte;
const Row kRows[] = {
    {"user_ini_fits_exactly", 185, Used::UserIni},           // 259 bytes
    {"user_ini_one_byte_too_long", 186, Used::DrosvelIni},   // 260; DROSVEL.INI 197
    {"folder_of_201_bytes", 201, Used::DrosvelIni},          // 275; DROSVEL.INI 212
    {"drosvel_ini_fits_exactly", 248, Used::DrosvelIni},     // 322; DROSVEL.INI 259
    {"nothing_fits", 249, Used::None},                       // 323; DROSVEL.INI 260
    {"single_byte_user_ini_of_257_bytes", 183, Used::UserIni, kSingleByte},
    {"single_byte_user_ini_of_258_bytes", 184, Used::UserIni, kSingleByte},
    {"single_byte_user_ini_fits_exactly", 185, Used::UserIni, kSingleByte},
    {"single_byte_user_ini_one_byte_too_long", 186, Used::DrosvelIni, kSingleByte},
    {"single_byte_drosvel_ini_of_257_bytes", 246, Used::DrosvelIni, kSingleByte},
    {"single_byte_drosvel_ini_fits_exactly", 248, Used::DrosvelIni, kSingleByte},
    {"single_byte_nothing_fits", 249, Used::None, kSingleByte},
};

class IniPathLength : public ::testing::TestWithParam<Row> {};

TEST_P(IniPathLength, ACutPathIsNeverUsed)
{
    const Row& c = GetParam();
    qvtest::Scratch scratch("inipath");
    const std::string folder = qvtest::MakeFolderOfLength(scratch, c.folderBytes - 1, c.names);
    ASSERT_FALSE(folder.empty());
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    ASSERT_TRUE(CopyFileA(self, (folder + "\\" + kProgram).c_str(), FALSE));

    // A file under each cut name, with settings that must not be read.
    const std::string userIni = folder + "\\" + kUser + ".ini";
    const std::string drosvelIni = folder + "\\DROSVEL.INI";
    std::vector<std::string> names = {kProgram};
    std::vector<std::pair<std::string, std::string>> decoys;
    for (const std::string& path : {userIni, drosvelIni}) {
        if (path.size() < DROSVEL_PATH_SIZE) continue;
        const std::string cut = path.substr(0, DROSVEL_PATH_SIZE - 1);   // the name part is ASCII
        const struct {
            const char* section;
            const char* key;
            std::string value;
        } keys[] = {{"Global", "Versions", "2261"},
                    {"Global", "WriteLog", "1"},
                    {"UnPack", "SameDir", "1"},
                    {"UnPack", "DestDir", scratch / "decoy\\"},
                    {"Pack", "PackKvx", "Decoy.kvx"}};
        for (const auto& k : keys) ASSERT_TRUE(WritePrivateProfileStringA(k.section, k.key, k.value.c_str(), cut.c_str()));
        decoys.emplace_back(cut, qvtest::ReadFileBytes(cut));
        names.push_back(cut.substr(folder.size() + 1));
    }
    ASSERT_EQ(decoys.size(), c.used == Used::UserIni ? 0u : c.used == Used::DrosvelIni ? 1u : 2u);
    const std::string used = c.used == Used::UserIni ? userIni : c.used == Used::DrosvelIni ? drosvelIni : "";
    if (!used.empty()) names.push_back(used.substr(folder.size() + 1));

    const std::string report = scratch / "report.xml";
    SetEnvironmentVariableA(kChildVariable, UsedName(c.used));
    auto run = qvtest::Run("\"" + folder + "\\" + kProgram + "\" --gtest_filter=IniPathCase.* --gtest_output=xml:" + report,
                           scratch.path());
    SetEnvironmentVariableA(kChildVariable, nullptr);
    ASSERT_TRUE(run.finished);
    const std::string xml = qvtest::ReadFileBytes(report);
    EXPECT_EQ(run.exitCode, 0u) << xml;
    EXPECT_NE(xml.find("name=\"OnlyTheWholePathIsReadAndWritten\""), std::string::npos) << xml;
    EXPECT_EQ(xml.find("<skipped"), std::string::npos) << xml;

    // The folder holds the program, the files under cut names as they were, and the file used.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(qvtest::ListDir(folder), names);
    for (const auto& decoy : decoys) EXPECT_EQ(qvtest::ReadFileBytes(decoy.first), decoy.second) << decoy.first;
    if (!used.empty()) {
        EXPECT_NE(qvtest::ReadFileBytes(used).find(std::string("DestDir=") + kSavedDestDir), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Drosvel, IniPathLength, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
