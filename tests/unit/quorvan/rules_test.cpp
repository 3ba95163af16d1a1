/*
 * Rules of switches, stored settings and passwords, tested as plain functions without the dialog.
 * Each switch test builds a fresh BindingContext, whose Options and State are what ApplySwitch
 * writes. The stored pack code, fall-back, folder and position helpers take values and return a
 * choice, so each is driven over a table of inputs. The password tests cover the protect/unprotect
 * round trip and which passwords fit in one command token.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>
#include "options_rules.h"
#include "qvtest.h"
#include "password_store.h"
#include "switches.h"

namespace {

// ---- switches

struct SwitchCase {
    // The command-line argument given to ApplySwitch.
    const char* argument;
    // Whether ApplySwitch should report the argument as a switch.
    bool isSwitch;
    // The fields after the argument, starting from MakeDir 1, FileNumCut 0, OpenFolder 0,
    // SamePlace 0, DestDir "C:\stored".
    bool makeDir, fileNumCut, openFolder, samePlace;
    const char* destDir;
};

// From the table: "-a-" clears MakeDir, while "-a" and "-ax" keep it set. "-n" sets FileNumCut,
// "-d-" sets SamePlace and ignores any folder after it, and only "-eopen" turns OpenFolder on.
// Upper-case letters, unknown letters, a bare "-" and plain names are not switches and change
// nothing.
const SwitchCase kSwitches[] = {
    {"-a-", true, false, false, false, false, "C:\\stored"},
    {"-a", true, true, false, false, false, "C:\\stored"},
    {"-ax", true, true, false, false, false, "C:\\stored"},
    {"-a--", true, false, false, false, false, "C:\\stored"},
    {"-n", true, true, true, false, false, "C:\\stored"},
    {"-n-", true, true, false, false, false, "C:\\stored"},
    {"-d-", true, true, false, false, true, "C:\\stored"},
    {"-d", true, true, false, false, false, "C:\\stored"},
    {"-dC:", true, true, false, false, false, "C:\\stored"},
    {"-dD:\\", true, true, false, false, false, "D:\\"},
    {"-dD:\\out\\", true, true, false, false, false, "D:\\out\\"},
    {"-dD:\\out\\..\\in\\.", true, true, false, false, false, "D:\\in"},
    {"-dD:\\表\\ソ", true, true, false, false, false, "D:\\表\\ソ"},
    {"-d-D:\\out", true, true, false, false, true, "C:\\stored"},
    {"-e", true, true, false, false, false, "C:\\stored"},
    {"-e1", true, true, false, false, false, "C:\\stored"},
    {"-eon", true, true, false, false, false, "C:\\stored"},
    {"-eopen", true, true, false, true, false, "C:\\stored"},
    {"-e-", true, true, false, false, false, "C:\\stored"},
    {"-A", false, true, false, false, false, "C:\\stored"},
    {"-D-", false, true, false, false, false, "C:\\stored"},
    {"-x", false, true, false, false, false, "C:\\stored"},
    {"-", false, true, false, false, false, "C:\\stored"},
    {"a.lzh", false, true, false, false, false, "C:\\stored"},
    {"", false, true, false, false, false, "C:\\stored"},
};

class Switch : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(Switch, ActsOnItsFieldsOnly)
{
    const SwitchCase& c = GetParam();
    BindingContext context(false);
    JobOptions& options = context.Options;
    JobState& state = context.State;
    // MakeDir starts true so that clearing it shows. DestDir and DestArcDir share a value so that
    // a switch that ignores its folder leaves both alone.
    state.MakeDir = true;
    state.DestDir = state.DestArcDir = "C:\\stored";
    EXPECT_EQ(ApplySwitch(c.argument, context), c.isSwitch);
    EXPECT_EQ(state.MakeDir, c.makeDir);
    EXPECT_EQ(state.FileNumCut, c.fileNumCut);
    EXPECT_EQ(state.OpenFolder, c.openFolder);
    EXPECT_EQ(options.SamePlace, c.samePlace);
    EXPECT_EQ(state.DestDir, c.destDir);
    EXPECT_EQ(state.DestArcDir, c.destDir);
    // None of these arguments writes a log line.
    EXPECT_EQ(state.LogLine, "");
}

INSTANTIATE_TEST_SUITE_P(Table, Switch, ::testing::ValuesIn(kSwitches));

TEST(Switches, OpenFolderOnKeepsOnAndOffTurnsOff)
{
    BindingContext context(false);
    context.State.OpenFolder = true;
    ApplySwitch("-e", context);
    EXPECT_TRUE(context.State.OpenFolder);
    ApplySwitch("-e-", context);
    EXPECT_FALSE(context.State.OpenFolder);
}

// A folder of up to 259 bytes is taken unchanged; a longer one is never cut (the cut could
// end in a lone lead byte, or name another folder): it is refused with a failure line and
// the destination stays.
TEST(Switches, AFolderOfMoreThan259BytesIsRefusedAndTheDestinationStays)
{
    // 253 bytes plus six ASCII bytes, or three characters the case names call double-byte, reaches
    // the 259-byte limit exactly.
    const std::string base = "C:\\" + std::string(250, 'x');   // 253 bytes
    struct Case {
        const char* name;
        std::string folder;
        bool taken;
    };
    const Case cases[] = {
        {"ASCII at the limit", base + "abcdef", true},
        {"ASCII one over", base + "abcdefg", false},
        {"double-byte at the limit", base + "表表表", true},
        {"double-byte over, cut between lead and trail", base + "a表表表", false},
        {"double-byte over, cut after a whole character", base + "表表表a", false},
        {"a longer name of a folder that exists shorter", base + "abcdef_old", false},
        {"short, with double-byte characters", "C:\\表\\ソフト", true},
    };
    for (const Case& c : cases) {
        BindingContext context(false);
        context.State.DestDir = context.State.DestArcDir = "C:\\stored";
        // A refused folder is still a switch, so ApplySwitch returns true.
        ASSERT_TRUE(ApplySwitch("-d" + c.folder, context)) << c.name;
        const std::string expected = c.taken ? c.folder : "C:\\stored";
        EXPECT_EQ(context.State.DestDir, expected) << c.name;
        EXPECT_EQ(context.State.DestArcDir, expected) << c.name;
        // A refusal names the full folder as given in its log line.
        EXPECT_EQ(context.State.LogLine, c.taken ? "" : "出力先が長すぎる　　: " + c.folder) << c.name;
    }
}

// A relative or drive-relative folder names its place in the current folder, made full once
// for every path after it; one whose full path is longer than 259 bytes is refused as well.
TEST(Switches, ARelativeFolderIsMadeFull)
{
    qvtest::Scratch scratch("switchdir");
    char saved[MAX_PATH] = "";
    ASSERT_GT(GetCurrentDirectoryA(MAX_PATH, saved), 0u);
    ASSERT_TRUE(SetCurrentDirectoryA(scratch.path().c_str()));
    // The destructor restores the saved current folder even when an ASSERT below returns early.
    struct Restore {
        const char* folder;
        ~Restore() { SetCurrentDirectoryA(folder); }
    } restore{saved};
    const std::string here = scratch.path();
    // The scratch folder must be on drive C, so that "C:out" resolves to the current folder.
    ASSERT_EQ(here.substr(0, 3), "C:\\");
    const std::string parent = here.substr(0, here.rfind('\\'));
    const std::pair<std::string, std::string> cases[] = {
        {"out", here + "\\out"},
        {".\\out\\", here + "\\out\\"},
        {"..\\out", parent + "\\out"},
        {"C:out", here + "\\out"},
        {"表\\..\\ソ", here + "\\ソ"},
    };
    for (const auto& [folder, full] : cases) {
        BindingContext context(false);
        ASSERT_TRUE(ApplySwitch("-d" + folder, context)) << folder;
        EXPECT_EQ(context.State.DestDir, full) << folder;
        EXPECT_EQ(context.State.DestArcDir, full) << folder;
        EXPECT_EQ(context.State.LogLine, "") << folder;
    }
    // Full path = here + "\\" + (259 - here.size()) bytes = 260 bytes, one over the limit.
    const std::string tooLong(259 - here.size(), 'x');   // one byte over once it is full
    BindingContext context(false);
    context.State.DestDir = context.State.DestArcDir = "C:\\stored";
    ASSERT_TRUE(ApplySwitch("-d" + tooLong, context));
    EXPECT_EQ(context.State.DestDir, "C:\\stored");
    EXPECT_EQ(context.State.DestArcDir, "C:\\stored");
    EXPECT_EQ(context.State.LogLine, "出力先が長すぎる　　: " + tooLong);
}

// ---- stored pack code

std::string RadioName(const StoredPackChoice& choice)
{
    // Indexed by the PackRadio value, so the names must follow that enum's order.
    if (choice.reset) return "reset";
    static const char* names[] = {"Lh5",      "Lh6",      "Lh7",    "ZipSpeed", "ZipNormal", "ZipPack", "CabMSZIP",
                                  "CabLZX21", "TarTGZ",   "TarBZ2", "Gza",      "Bza",       "Tenbrisk"};
    return names[static_cast<int>(choice.radio)];
}

TEST(StoredPackCode, EveryCodeFromMinus5To85SelectsAsTabled)
{
    // Traced: codes below 0 or above 80, and the listed codes, reset. The listed pairs select
    // their own radio, so 46 gives TarTGZ. Every other code, such as 12 or 80, selects Tenbrisk.
    const std::set<int> reset = {0, 2, 3, 4, 5, 8, 9, 10, 23, 24, 32, 33, 34, 35, 36, 37, 38, 39, 40, 50, 60, 70};
    const std::map<int, std::string> own = {{6, "Lh6"},       {7, "Lh7"},       {11, "ZipSpeed"}, {16, "ZipNormal"},
                                            {19, "ZipPack"},  {20, "CabMSZIP"}, {21, "CabLZX21"}, {30, "TarTGZ"},
                                            {46, "TarTGZ"},   {31, "TarBZ2"},   {59, "TarBZ2"},   {69, "Gza"},
                                            {79, "Bza"}};
    for (int code = -5; code <= 85; ++code) {
        std::string expected = "Tenbrisk";
        if (code < 0 || code > 80 || reset.count(code)) expected = "reset";
        else if (own.count(code)) expected = own.at(code);
        EXPECT_EQ(RadioName(StoredPackRadio(code)), expected) << code;
    }
    // INT32_MIN and 100 check that the extreme and far-out codes also reset.
    EXPECT_EQ(RadioName(StoredPackRadio(INT32_MIN)), "reset");
    EXPECT_EQ(RadioName(StoredPackRadio(100)), "reset");
}

// ---- fall-backs

struct FallBackCase {
    PackFallBack fallBack;
    std::set<PackRadio> enabled;
    PackRadio radio;
    int32_t code;
};

// Each fall-back tries its alternatives in order: Zip tries CabMSZIP then TarTGZ; Cab tries
// ZipSpeed then TarTGZ; Bzip2 tries TarTGZ, ZipSpeed, CabMSZIP; Gzip tries CabMSZIP then ZipSpeed.
// Otherwise Lh5 (code 5) is chosen, even when Lh6 is enabled. TarTGZ carries code 30 under Bzip2
// but 46 under Zip and Cab.
const FallBackCase kFallBacks[] = {
    {PackFallBack::Zip, {PackRadio::CabMSZIP, PackRadio::TarTGZ}, PackRadio::CabMSZIP, 20},
    {PackFallBack::Zip, {PackRadio::TarTGZ}, PackRadio::TarTGZ, 46},
    {PackFallBack::Zip, {}, PackRadio::Lh5, 5},
    {PackFallBack::Cab, {PackRadio::ZipSpeed}, PackRadio::ZipSpeed, 11},
    {PackFallBack::Cab, {PackRadio::TarTGZ, PackRadio::Lh5}, PackRadio::TarTGZ, 46},
    {PackFallBack::Bzip2, {PackRadio::TarTGZ, PackRadio::ZipSpeed}, PackRadio::TarTGZ, 30},
    {PackFallBack::Bzip2, {PackRadio::ZipSpeed, PackRadio::CabMSZIP}, PackRadio::ZipSpeed, 11},
    {PackFallBack::Bzip2, {PackRadio::CabMSZIP}, PackRadio::CabMSZIP, 20},
    {PackFallBack::Bzip2, {}, PackRadio::Lh5, 5},
    {PackFallBack::Gzip, {PackRadio::TarTGZ, PackRadio::CabMSZIP}, PackRadio::CabMSZIP, 20},
    {PackFallBack::Gzip, {PackRadio::ZipSpeed}, PackRadio::ZipSpeed, 11},
    {PackFallBack::Gzip, {PackRadio::Lh6}, PackRadio::Lh5, 5},
};

TEST(FallBack, TakesTheFirstEnabledAlternativeElseLh5)
{
    for (const FallBackCase& c : kFallBacks) {
        // The predicate answers whether a radio is enabled, taken from the case's set.
        const PackAlternative chosen =
            ChooseFallBack(c.fallBack, [&c](PackRadio r) { return c.enabled.count(r) != 0; });
        EXPECT_EQ(chosen.radio, c.radio) << static_cast<int>(c.fallBack);
        EXPECT_EQ(chosen.code, c.code) << static_cast<int>(c.fallBack);
    }
}

// ---- stored folder and position

TEST(StoredDestDir, FourWays)
{
    // Traced: first argument false, or a folder of "" or "C:", gives WriteCurrent. Otherwise a
    // true third argument, or the root "E:\\", gives Use. Any other folder, including "E:/", gives
    // ProgramFolder.
    EXPECT_EQ(ChooseStoredDestDir(false, "", false), StoredFolderUse::WriteCurrent);
    EXPECT_EQ(ChooseStoredDestDir(true, "C:", true), StoredFolderUse::WriteCurrent);
    EXPECT_EQ(ChooseStoredDestDir(true, "", false), StoredFolderUse::WriteCurrent);
    EXPECT_EQ(ChooseStoredDestDir(true, "C:\\out", true), StoredFolderUse::Use);
    EXPECT_EQ(ChooseStoredDestDir(true, "E:\\", false), StoredFolderUse::Use);
    EXPECT_EQ(ChooseStoredDestDir(true, "E:\\x", false), StoredFolderUse::ProgramFolder);
    EXPECT_EQ(ChooseStoredDestDir(true, "E:/", false), StoredFolderUse::ProgramFolder);
    EXPECT_EQ(ChooseStoredDestDir(true, "C:\\gone", false), StoredFolderUse::ProgramFolder);
}

TEST(StoredPosition, PastTheScreenLess10IsZeroNegativeStays)
{
    // The limit is the screen size less 10: with 1024, a position of 1015 or more becomes 0, 1014
    // stays, and negatives stay.
    EXPECT_EQ(ClampStoredPosition(5000, 1024), 0);
    EXPECT_EQ(ClampStoredPosition(1015, 1024), 0);
    EXPECT_EQ(ClampStoredPosition(1014, 1024), 1014);
    EXPECT_EQ(ClampStoredPosition(0, 1024), 0);
    EXPECT_EQ(ClampStoredPosition(-300, 1024), -300);
}

// ---- protected password

TEST(Password, RoundTripHidesTheText)
{
    // The password mixes a space, a double-byte character and a quote, so the round trip must keep
    // every byte.
    const std::string password = "pw 表\"x";
    const std::string bytes = ProtectPassword(password);
    ASSERT_FALSE(bytes.empty());
    // The protected bytes must not contain the plain text.
    EXPECT_EQ(bytes.find("pw"), std::string::npos);
    EXPECT_EQ(UnprotectPassword(bytes), password);
}

TEST(Password, EmptyIsNoBytesAndJunkReadsEmpty)
{
    EXPECT_EQ(ProtectPassword(""), "");
    EXPECT_EQ(UnprotectPassword(""), "");
    // Bytes that do not unprotect give an empty password rather than an error.
    EXPECT_EQ(UnprotectPassword("12345678"), "");
}

TEST(Password, OnlyOneCommandTokenFits)
{
    // Spaces, tabs and double quotes would split or end the token; other punctuation, backslash
    // and double-byte characters fit.
    EXPECT_TRUE(PasswordFitsCommand(""));
    EXPECT_TRUE(PasswordFitsCommand("pw"));
    EXPECT_TRUE(PasswordFitsCommand("表ソ能-P'\\"));
    EXPECT_FALSE(PasswordFitsCommand("p w"));
    EXPECT_FALSE(PasswordFitsCommand("p\tw"));
    EXPECT_FALSE(PasswordFitsCommand("p\"w"));
}

}  // namespace
