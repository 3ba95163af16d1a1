// Per-item packing: every pack-format code's command and log line, the option switches in
// their order, the library-version rules, the archive-folder and CD-ROM rules, the JACK split.
#include <gtest/gtest.h>
#include "harness.h"

namespace {

using bindext::At;
using bindext::Behaviour;
using bindext::Bench;
using bindext::Settings;

// The item that every EveryCode row and most Cases rows pack; SetUpTestSuite creates it as
// work\docs, and it appears in this same {S} form inside the expected commands and log lines.
const char kDocs[] = "{S}\\work\\docs";

// The expected outcome of packing kDocs under one PackFileExp code: the library that must receive
// the command, the full command text, and the log label written before the item path.
struct CodeRow {
    int code;
    std::string dll;
    std::string command;   // {S} is the scratch folder; the item is {S}\work\docs
    std::string label;
};

// Builds one row per code under test. Codes 1, 5, 6 and 7 are the LZH methods, 11–19 are ZIP
// levels and 20–29 are CAB methods. 30 and 31 are the default TAR levels, and 41–49 and 51–59 the
// TAR gzip and bzip2 levels. 61–69 and 71–79 are the BGA GZA and BZA levels. Every other listed
// code falls back to plain LZH lh5.
std::vector<CodeRow> EveryCode()
{
    std::vector<CodeRow> rows;
    // The LZH and ZIP bases end in a space, so an appended switch such as " -jm1" leaves two
    // spaces before it, as in "-a1  -jm1". The driver's command must match that byte for byte.
    const std::string lzh = "a \"{S}\\out\\docs.lzh\" \"{S}\\work\\docs\\\" *.* -x1 -r2 -a1 ";
    const std::string zip = "\"{S}\\out\\docs.zip\" \"{S}\\work\\docs\\\" *.* -r -S ";
    const std::string cab = "-a \"{S}\\out\\docs.cab\" \"{S}\\work\\docs\\\" *.* -r";
    auto add = [&](int code, const char* dll, const std::string& command, const std::string& label) {
        rows.push_back({code, dll, command, label});
    };
    add(1, "UNLHA32.DLL", lzh + " -jm1", "LZH(lh1)形式で圧縮　: ");
    add(5, "UNLHA32.DLL", lzh, "LZH(lh5)形式で圧縮　: ");
    add(6, "UNLHA32.DLL", lzh + " -jm3", "LZH(lh6)形式で圧縮　: ");
    add(7, "UNLHA32.DLL", lzh + " -jm4", "LZH(lh7)形式で圧縮　: ");
    // Negatives, zero, out-of-range codes, round tens without a level such as 10, 40 and 70, and
    // 32, 33, 38 and 39 are all expected to pack as LZH lh5 with no method switch.
    for (int code : {-7, -1, 0, 2, 3, 4, 8, 9, 10, 32, 33, 38, 39, 40, 50, 60, 70, 81, 90, 100})
        add(code, "UNLHA32.DLL", lzh, "LZH(lh5)形式で圧縮　: ");
    for (int level = 1; level <= 9; ++level) {
        const std::string digit = std::to_string(level);
        // Level 6 (code 16) is the ZIP default and adds no switch. Any other level appends its
        // digit, so code 19 ends "-r -S  -9" and is logged as "ZIP(Lv9)…".
        add(10 + level, "ZIP32J.DLL", zip + (level == 6 ? "" : " -" + digit), "ZIP(Lv" + digit + ")形式で圧縮　: ");
    }
    const char* const cabSwitch[] = {" -mz", " -ml:21", " -ml:20", " -mz", " -mz",
                                     " -ml:15", " -ml:16", " -ml:17", " -ml:18", " -ml:19"};
    const char* const cabLabel[] = {"CAB(MSZIP)形式で圧縮: ", "CAB(LZX21)形式で圧縮: ", "CAB(LZX20)形式で圧縮: ",
                                    "CAB(MSZIP)形式で圧縮: ", "CAB(MSZIP)形式で圧縮: ", "CAB(LZX15)形式で圧縮: ",
                                    "CAB(LZX16)形式で圧縮: ", "CAB(LZX17)形式で圧縮: ", "CAB(LZX18)形式で圧縮: ",
                                    "CAB(LZX19)形式で圧縮: "};
    // Both tables are indexed by code minus 20: code 22 appends " -ml:20" and logs LZX20, while
    // codes 20, 23 and 24 all give MSZIP. The CAB base ends in "-r" with no space, so a single
    // space separates it from the switch.
    for (int i = 0; i < 10; ++i) add(20 + i, "CAB32.DLL", cab + cabSwitch[i], cabLabel[i]);
    // TAR puts its options first and the archive after them, and unlike the other formats nothing
    // follows the final *.*.
    auto tar = [](const std::string& options, const char* ext) {
        return options + " \"{S}\\out\\docs" + ext + "\" \"{S}\\work\\docs\\\" *.*";
    };
    // The two defaults equal level rows with a fixed level: 30 sends the same command as 46 (gzip
    // 6), and 31 the same as 59 (bzip2 9).
    add(30, "TAR32.DLL", tar("-c -z6 ", ".tgz"), "TAR(GZIP)形式で圧縮 : ");
    add(31, "TAR32.DLL", tar("-c -B9 ", ".tbz"), "TAR(BZ2)形式で圧縮　: ");
    for (int level = 1; level <= 9; ++level) {
        const std::string d = std::to_string(level);
        add(40 + level, "TAR32.DLL", tar("-c -z" + d + " ", ".tgz"), "TAR(GZIP)形式で圧縮 : ");
        add(50 + level, "TAR32.DLL", tar("-c -B" + d + " ", ".tbz"), "TAR(BZ2)形式で圧縮　: ");
        // The two BGA families differ only in -m1 with .gza versus -m2 with .bza; the level digit
        // goes after -l, so code 73 sends "-m2 -l3".
        add(60 + level, "BGA32.DLL",
            "a -a -r -m1 -l" + d + " \"{S}\\out\\docs.gza\" \"{S}\\work\\docs\\\" *.* -x1 -r2 -a1 ",
            "GZA(Lv" + d + ")形式で圧縮　: ");
        add(70 + level, "BGA32.DLL",
            "a -a -r -m2 -l" + d + " \"{S}\\out\\docs.bza\" \"{S}\\work\\docs\\\" *.* -x1 -r2 -a1 ",
            "BZA(Lv" + d + ")形式で圧縮　: ");
    }
    return rows;
}

std::vector<Behaviour> Quiet(std::vector<Behaviour> first = {})
{
    for (const std::string& dll : bindext::AllStandins()) first.push_back({dll, "Result", "0"});
    first.push_back({"TAR32.DLL", "Version", "100"});
    first.push_back({"CAB32.DLL", "Version", "80"});
    return first;
}

// One scratch folder with every library for the whole suite.
class Packers : public ::testing::Test {
protected:
    // Runs once before the suite, and every test shares this bench. Folders and files made by one
    // test stay for the tests that follow, which is why each test rewrites standin.ini before it
    // runs.
    static void SetUpTestSuite()
    {
        bench_ = new Bench(bindext::AllStandins());
        bench_->MakeDir("work\\docs");
        bench_->MakeDir("out");
    }
    static void TearDownTestSuite()
    {
        delete bench_;
        bench_ = nullptr;
    }
    static Bench* bench_;
};
Bench* Packers::bench_ = nullptr;

// Runs PackByMethod once per EveryCode row. Each run must produce exactly that row's library and
// command, and one log line of label, item and \*.*. No error may be counted, and the settings
// given must still be in the state afterwards.
TEST_F(Packers, EveryPackFormatCode)
{
    Bench& bench = *bench_;
    const std::string s = bench.path();
    bench.Write("standin.ini", bindext::StandinIni(Quiet()));
    for (const CodeRow& row : EveryCode()) {
        SCOPED_TRACE("code " + std::to_string(row.code));
        const auto run = bench.Run("PackByMethod", At(kDocs, s),
                                   {{"PackFileExp", std::to_string(row.code)}, {"DestArcDir", s + "\\out"},
                                    {"FileNumCut", "1"}});
        // Ends the whole test at the first row whose driver did not finish, before its log or
        // state is read.
        ASSERT_TRUE(run.finished) << "driver exit code " << run.exitCode;
        EXPECT_EQ(bench.Commands(), std::vector<std::string>{row.dll + "|" + At(row.command, s)});
        EXPECT_EQ(run.log, std::vector<std::string>{row.label + At(kDocs, s) + "\\*.*"});
        // Every label must be exactly 22 bytes long, so the item path always starts at the same
        // offset in a log line.
        EXPECT_EQ(row.label.size(), 22u);
        EXPECT_EQ(run.state.at("ErrorCount"), "0");
        EXPECT_EQ(run.state.at("NameMode"), "1024");
        EXPECT_EQ(run.state.at("FileNumCut"), "1");
        EXPECT_EQ(run.state.at("DestArcDir"), s + "\\out");
    }
}

struct PackCase {
    const char* title;
    const char* call;
    const char* item;
    Settings settings;
    std::vector<Behaviour> behaviours;
    // Libraries deleted from the bench for this case only and put back right after the run.
    std::vector<std::string> absent;
    // The expected return value; it is not compared for PackByMethod rows.
    int result;
    std::vector<std::string> commands;
    // Processes expected to be launched, each as program|command line; here the only ones open the
    // archive folder with explorer.
    std::vector<std::string> started;
    std::vector<std::string> log;
    int errors;
    // DestArcDir as expected in the state after the run, which some rules rewrite; for example
    // "D:\" becomes "D:".
    const char* destArcDirAfter;
    std::vector<std::string> boxes;
};

const char* const kOut = "{S}\\out";
// Expected in a box titled after the driver when CAB32.DLL reports version 79 while DosName is
// set; the CAB command then lacks the -q switch.
const char kCabNotice[] =
    "CAB32.DLLのバージョンが古いのでDOSファイル名での圧縮の設定は無効化されます。\n(CAB32.DLL Ver.0.80以降をご利用下さい。)";

// Each row pins one rule. LZH puts the DosName switches before the method. ZIP puts -k before -e
// before the level. CAB puts -v:N, then -q, then the method, and drops -v for 100000 or -5 while
// keeping it for 99999. TAR below version 100 uses the joined form, such as "z6cvf".
std::vector<PackCase> Cases()
{
    // More rules follow. TAR bzip2 needs BZ2LIB.DLL only at version 49, and gzip never does. A
    // drive-root destination loses its backslash. PackSameDir packs beside the item and makes the
    // item's parent the DestArcDir. Digits and dots in a folder name stay in the archive name.
    // Explorer starts only after a zero result, and a nonzero library result is still logged with
    // no error counted. ZIP32J.DLL works with IZIP32J.DLL alone. Code 80 is refused per item,
    // splits a file in batch mode, and refuses a folder with a box.
    return {
        {"drive root destination", "LhaPack", kDocs, {{"PackFileExp", "6"}, {"DestArcDir", "D:\\"}}, {}, {}, 0,
         {"UNLHA32.DLL|a \"D:\\docs.lzh\" \"{S}\\work\\docs\\\" *.* -x1 -r2 -a1  -jm3"}, {},
         {"LZH(lh6)形式で圧縮　: {S}\\work\\docs\\*.*"}, 0, "D:", {}},
        {"lzh dos names before the method", "LhaPack", kDocs,
         {{"PackFileExp", "7"}, {"DestArcDir", kOut}, {"DosName", "1"}}, {}, {}, 0,
         {"UNLHA32.DLL|a \"{S}\\out\\docs.lzh\" \"{S}\\work\\docs\\\" *.* -x1 -r2 -a1  -ji1 -h1 -i0 -jm4"}, {},
         {"LZH(lh7)形式で圧縮　: {S}\\work\\docs\\*.*"}, 0, kOut, {}},
        {"zip dos names and password, level 6", "ZipPack", kDocs,
         {{"PackFileExp", "16"}, {"DestArcDir", kOut}, {"DosName", "1"}, {"ZipPw", "1"}}, {}, {}, 0,
         {"ZIP32J.DLL|\"{S}\\out\\docs.zip\" \"{S}\\work\\docs\\\" *.* -r -S  -k -e"}, {},
         {"ZIP(Lv6)形式で圧縮　: {S}\\work\\docs\\*.*"}, 0, kOut, {}},
        {"zip password then level", "ZipPack", kDocs, {{"PackFileExp", "19"}, {"DestArcDir", kOut}, {"ZipPw", "1"}},
         {}, {}, 0, {"ZIP32J.DLL|\"{S}\\out\\docs.zip\" \"{S}\\work\\docs\\\" *.* -r -S  -e -9"}, {},
         {"ZIP(Lv9)形式で圧縮　: {S}\\work\\docs\\*.*"}, 0, kOut, {}},
        {"cab volumes, dos names, method", "CabPack", kDocs,
         {{"PackFileExp", "22"}, {"DestArcDir", kOut}, {"MultiVolume", "1423"}, {"DosName", "1"}}, {}, {}, 0,
         {"CAB32.DLL|-a \"{S}\\out\\docs.cab\" \"{S}\\work\\docs\\\" *.* -r -v:1423  -q -ml:20"}, {},
         {"CAB(LZX20)形式で圧縮: {S}\\work\\docs\\*.*"}, 0, kOut, {}},
        {"cab 0.79 cannot store dos names", "CabPack", kDocs,
         {{"PackFileExp", "22"}, {"DestArcDir", kOut}, {"MultiVolume", "1423"}, {"DosName", "1"}},
         {{"CAB32.DLL", "Version", "79"}}, {}, 0,
         {"CAB32.DLL|-a \"{S}\\out\\docs.cab\" \"{S}\\work\\docs\\\" *.* -r -v:1423  -ml:20"}, {},
         {"CAB(LZX20)形式で圧縮: {S}\\work\\docs\\*.*"}, 0, kOut, {std::string("bindext_driver|") + kCabNotice}},
        {"largest volume", "CabPack", kDocs, {{"PackFileExp", "20"}, {"DestArcDir", kOut}, {"MultiVolume", "99999"}},
         {}, {}, 0, {"CAB32.DLL|-a \"{S}\\out\\docs.cab\" \"{S}\\work\\docs\\\" *.* -r -v:99999  -mz"}, {},
         {"CAB(MSZIP)形式で圧縮: {S}\\work\\docs\\*.*"}, 0, kOut, {}},
        {"volume too large", "CabPack", kDocs, {{"PackFileExp", "20"}, {"DestArcDir", kOut}, {"MultiVolume", "100000"}},
         {}, {}, 0, {"CAB32.DLL|-a \"{S}\\out\\docs.cab\" \"{S}\\work\\docs\\\" *.* -r -mz"}, {},
         {"CAB(MSZIP)形式で圧縮: {S}\\work\\docs\\*.*"}, 0, kOut, {}},
        {"negative volume", "CabPack", kDocs, {{"PackFileExp", "20"}, {"DestArcDir", kOut}, {"MultiVolume", "-5"}},
         {}, {}, 0, {"CAB32.DLL|-a \"{S}\\out\\docs.cab\" \"{S}\\work\\docs\\\" *.* -r -mz"}, {},
         {"CAB(MSZIP)形式で圧縮: {S}\\work\\docs\\*.*"}, 0, kOut, {}},
        {"tar 0.99 gzip", "TarPack", kDocs, {{"PackFileExp", "30"}, {"DestArcDir", kOut}},
         {{"TAR32.DLL", "Version", "99"}}, {}, 0,
         {"TAR32.DLL|z6cvf \"{S}\\out\\docs.tgz\" \"{S}\\work\\docs\\\" *.*"}, {},
         {"TAR(GZIP)形式で圧縮 : {S}\\work\\docs\\*.*"}, 0, kOut, {}},
        {"tar 0.99 bzip2", "TarPack", kDocs, {{"PackFileExp", "31"}, {"DestArcDir", kOut}},
         {{"TAR32.DLL", "Version", "99"}}, {}, 0,
         {"TAR32.DLL|B9cvf \"{S}\\out\\docs.tbz\" \"{S}\\work\\docs\\\" *.*"}, {},
         {"TAR(BZ2)形式で圧縮　: {S}\\work\\docs\\*.*"}, 0, kOut, {}},
        {"bzip2 on tar 0.49 without BZ2LIB", "TarPack", kDocs, {{"PackFileExp", "55"}, {"DestArcDir", kOut}},
         {{"TAR32.DLL", "Version", "49"}}, {"BZ2LIB.DLL"}, -1, {}, {}, {"BZ2LIB.DLLがない　　: {S}\\work\\docs"}, 1,
         kOut, {}},
        {"bzip2 on tar 0.50 without BZ2LIB", "TarPack", kDocs, {{"PackFileExp", "55"}, {"DestArcDir", kOut}},
         {{"TAR32.DLL", "Version", "50"}}, {"BZ2LIB.DLL"}, 0,
         {"TAR32.DLL|B5cvf \"{S}\\out\\docs.tbz\" \"{S}\\work\\docs\\\" *.*"}, {},
         {"TAR(BZ2)形式で圧縮　: {S}\\work\\docs\\*.*"}, 0, kOut, {}},
        {"bzip2 on tar 0.49 with BZ2LIB", "TarPack", kDocs, {{"PackFileExp", "55"}, {"DestArcDir", kOut}},
         {{"TAR32.DLL", "Version", "49"}}, {}, 0,
         {"TAR32.DLL|B5cvf \"{S}\\out\\docs.tbz\" \"{S}\\work\\docs\\\" *.*"}, {},
         {"TAR(BZ2)形式で圧縮　: {S}\\work\\docs\\*.*"}, 0, kOut, {}},
        {"gzip never needs BZ2LIB", "TarPack", kDocs, {{"PackFileExp", "45"}, {"DestArcDir", kOut}},
         {{"TAR32.DLL", "Version", "49"}}, {"BZ2LIB.DLL"}, 0,
         {"TAR32.DLL|z5cvf \"{S}\\out\\docs.tgz\" \"{S}\\work\\docs\\\" *.*"}, {},
         {"TAR(GZIP)形式で圧縮 : {S}\\work\\docs\\*.*"}, 0, kOut, {}},
        {"beside the item, digits kept", "PackByMethod", "{S}\\photos 2023",
         {{"PackFileExp", "5"}, {"DestArcDir", kOut}, {"PackSameDir", "1"}, {"FileNumCut", "1"}}, {}, {}, 0,
         {"UNLHA32.DLL|a \"{S}\\photos 2023.lzh\" \"{S}\\photos 2023\\\" *.* -x1 -r2 -a1 "}, {},
         {"LZH(lh5)形式で圧縮　: {S}\\photos 2023\\*.*"}, 0, "{S}", {}},
        {"folder name keeps its extension", "LhaPack", "{S}\\work\\site.old", {{"DestArcDir", kOut}}, {}, {}, 0,
         {"UNLHA32.DLL|a \"{S}\\out\\site.old.lzh\" \"{S}\\work\\site.old\\\" *.* -x1 -r2 -a1 "}, {},
         {"LZH(lh5)形式で圧縮　: {S}\\work\\site.old\\*.*"}, 0, kOut, {}},
        {"archive folder opened", "BgaPack", kDocs, {{"PackFileExp", "73"}, {"DestArcDir", kOut}, {"OpenArcFolder", "1"}},
         {}, {}, 0, {"BGA32.DLL|a -a -r -m2 -l3 \"{S}\\out\\docs.bza\" \"{S}\\work\\docs\\\" *.* -x1 -r2 -a1 "},
         {"explorer.exe|explorer \"{S}\\out\\\""}, {"BZA(Lv3)形式で圧縮　: {S}\\work\\docs\\*.*"}, 0, kOut, {}},
        {"failed command still logged, folder not opened", "LhaPack", kDocs,
         {{"DestArcDir", kOut}, {"OpenArcFolder", "1"}}, {{"UNLHA32.DLL", "Result", "32774"}}, {}, 32774,
         {"UNLHA32.DLL|a \"{S}\\out\\docs.lzh\" \"{S}\\work\\docs\\\" *.* -x1 -r2 -a1 "}, {},
         {"LZH(lh5)形式で圧縮　: {S}\\work\\docs\\*.*"}, 0, kOut, {}},
        {"zip with only IZIP32J", "ZipPack", kDocs, {{"PackFileExp", "11"}, {"DestArcDir", kOut}}, {}, {"ZIP32.DLL"},
         0, {"ZIP32J.DLL|\"{S}\\out\\docs.zip\" \"{S}\\work\\docs\\\" *.* -r -S  -1"}, {},
         {"ZIP(Lv1)形式で圧縮　: {S}\\work\\docs\\*.*"}, 0, kOut, {}},
        {"zip without a partner", "ZipPack", kDocs, {{"PackFileExp", "11"}, {"DestArcDir", kOut}}, {},
         {"ZIP32.DLL", "IZIP32J.DLL"}, -1, {}, {}, {"ZIP32.DLLがない 　　: {S}\\work\\docs"}, 1, kOut, {}},
        {"zip32j missing", "ZipPack", kDocs, {{"PackFileExp", "11"}, {"DestArcDir", kOut}}, {}, {"ZIP32J.DLL"}, -1, {},
         {}, {"ZIP32.DLLがない 　　: {S}\\work\\docs"}, 1, kOut, {}},
        {"unlha missing", "LhaPack", kDocs, {{"DestArcDir", kOut}}, {}, {"UNLHA32.DLL"}, -1, {}, {},
         {"UNLHA32.DLLがない 　: {S}\\work\\docs"}, 1, kOut, {}},
        {"cab missing", "CabPack", kDocs, {{"DestArcDir", kOut}}, {}, {"CAB32.DLL"}, -1, {}, {},
         {"CAB32.DLLがない 　　: {S}\\work\\docs"}, 1, kOut, {}},
        {"tar missing", "TarPack", kDocs, {{"PackFileExp", "30"}, {"DestArcDir", kOut}}, {}, {"TAR32.DLL"}, -1, {}, {},
         {"TAR32.DLLがない 　　: {S}\\work\\docs"}, 1, kOut, {}},
        {"bga missing", "BgaPack", kDocs, {{"PackFileExp", "61"}, {"DestArcDir", kOut}}, {}, {"BGA32.DLL"}, -1, {}, {},
         {"BGA32.DLLがない 　　: {S}\\work\\docs"}, 1, kOut, {}},
        {"jack missing", "JackSplit", kDocs, {{"PackFileExp", "80"}, {"DestArcDir", kOut}}, {}, {"JACK32.DLL"}, -1, {},
         {}, {"JACK32.DLLがない　　: {S}\\work\\docs"}, 1, kOut, {}},
        {"jack split refused per item", "PackByMethod", kDocs, {{"PackFileExp", "80"}, {"DestArcDir", kOut}}, {}, {}, 0,
         {}, {}, {"Jack分割は未対応　　: {S}\\work\\docs   (Quorvan Briskが分割に対応します)"}, 1, kOut, {}},
        {"jack split of a file in batch mode", "JackSplit", "{S}\\work\\big.iso",
         {{"PerItemMode", "0"}, {"PackFileExp", "80"}, {"DestArcDir", "D:\\"}, {"OpenArcFolder", "1"}}, {}, {}, 0,
         {"JACK32.DLL|-r  \"{S}\\work\\big.iso\" \"D:\""}, {"explorer.exe|explorer \"D:\\\""}, {}, 0, "D:", {}},
        {"jack split of a folder in batch mode", "JackSplit", kDocs,
         {{"PerItemMode", "0"}, {"PackFileExp", "80"}, {"DestArcDir", kOut}}, {}, {}, 0, {}, {}, {}, 0, kOut,
         {"Jack分割 - Quorvan Brisk|フォルダはJack分割できません。\nJack分割できるのは一度にひとつのファイルだけです。"}},
    };
}

// The vector form of At: each text goes through the string form with the same scratch path, in
// order, so a whole expected list can be compared at once.
std::vector<std::string> At(const std::vector<std::string>& texts, const std::string& scratch)
{
    std::vector<std::string> out;
    for (const std::string& t : texts) out.push_back(At(t, scratch));
    return out;
}

// Runs every Cases row in the shared bench. It first adds the items some rows need: a folder whose
// name has a space and digits, one whose name has a dot, and a file for the JACK split.
TEST_F(Packers, SwitchesRulesAndLines)
{
    Bench& bench = *bench_;
    const std::string s = bench.path();
    bench.MakeDir("photos 2023");
    bench.MakeDir("work\\site.old");
    bench.Write("work\\big.iso", "data");
    for (const PackCase& c : Cases()) {
        SCOPED_TRACE(c.title);
        // Rewritten for each case, because each row brings its own behaviours ahead of the quiet
        // defaults.
        bench.Write("standin.ini", bindext::StandinIni(Quiet(c.behaviours)));
        // Deleting the library file makes the driver find it missing for this one run.
        for (const std::string& dll : c.absent) DeleteFileA((bench / dll).c_str());
        Settings settings;
        // Each setting value, like the item and every expected list, goes through At with the same
        // scratch path, so rows written with {S} are compared in a single form.
        for (const auto& [key, value] : c.settings) settings.emplace_back(key, At(value, s));
        const auto run = bench.Run(c.call, At(c.item, s), settings);
        // Restored before any assertion, so a failed ASSERT cannot leave the shared bench without
        // a library for the cases and tests that follow.
        for (const std::string& dll : c.absent) bench.AddStandin(dll);
        ASSERT_TRUE(run.finished) << "driver exit code " << run.exitCode;
        if (std::string(c.call) != "PackByMethod") {
            EXPECT_EQ(run.result(), c.result);
        }
        EXPECT_EQ(bench.Commands(), At(c.commands, s));
        EXPECT_EQ(bench.Started(), At(c.started, s));
        EXPECT_EQ(run.log, At(c.log, s));
        EXPECT_EQ(run.state.at("ErrorCount"), std::to_string(c.errors));
        EXPECT_EQ(run.state.at("DestArcDir"), At(c.destArcDirAfter, s));
        EXPECT_EQ(run.state.at("NameMode"), "1024");
        EXPECT_EQ(run.boxes, c.boxes);
    }
}

// With PackSameDir set but the item on a CD-ROM drive, the archive goes to DestArcDir rather than
// beside the item. DestArcDir is left as it was, unlike the "beside the item" case, where it
// becomes the item's parent.
TEST_F(Packers, ItemOnCdromKeepsDestArcDir)
{
    Bench& bench = *bench_;
    qvtest::Scratch disc("disc");
    disc.MakeDir("photos");
    qvtest::CdromDrive drive(disc.path());
    // A letter of 0 means no CD-ROM drive was set up, and the test ends there.
    ASSERT_NE(drive.letter(), 0) << "Wine did not define a CD-ROM drive";
    const std::string item = std::string(1, drive.letter()) + ":\\photos";
    bench.Write("standin.ini", bindext::StandinIni(Quiet()));
    const auto run = bench.Run("PackByMethod", item, {{"DestArcDir", bench / "out"}, {"PackSameDir", "1"}});
    ASSERT_TRUE(run.finished) << "driver exit code " << run.exitCode;
    EXPECT_EQ(bench.Commands(), std::vector<std::string>{"UNLHA32.DLL|a \"" + bench / "out\\photos.lzh\" \"" + item +
                                                         "\\\" *.* -x1 -r2 -a1 "});
    EXPECT_EQ(run.state.at("DestArcDir"), bench / "out");
}

}  // namespace
