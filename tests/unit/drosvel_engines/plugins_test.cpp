// The plug-in host against the stand-in plug-ins: the slot table, the checks before each
// call, unpacking, packing, configuration, captions and the plug-in file test.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "driver_folder.h"
#include "robot.h"

namespace {

bool AddPlugin(const DriverFolder& folder, const std::string& variant, const std::string& as)
{
    // Copies a plug-in variant under the file name as, which is then the name the journal and the
    // slot list show.
    return folder.scratch().CopyIn(qvtest::StandinDir() + "\\" + variant + ".kvx", as);
}

// The calls of the last run that went to the plug-in `file`.
std::vector<std::string> CallsTo(const DriverFolder& folder, const std::string& file)
{
    std::vector<std::string> calls;
    // Matches on the file the plug-in was loaded from, which tells apart one variant copied under
    // several names.
    for (const qvtest::JournalLine& line : folder.scratch().Journal())
        if (line.dll() == file) calls.push_back(line.call());
    return calls;
}

bool Called(const DriverFolder& folder, const std::string& file, const std::string& call)
{
    const std::vector<std::string> calls = CallsTo(folder, file);
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

TEST(PluginSlotsTest, NinePluginsGiveEightSlotsOnce)
{
    DriverFolder folder;
    std::set<std::string> names;
    // Nine copies of one good plug-in, so only the slot limit decides how many are kept.
    for (int n = 1; n <= 9; ++n) {
        const std::string name = "p" + std::to_string(n) + ".kvx";
        ASSERT_TRUE(AddPlugin(folder, "KvxGood", name));
        names.insert(name);
    }
    // The second enumerate returns -1 once the slots are filled; plugins then lists them as count
    // and slot1 to slot8.
    folder.Run({"enumerate", "enumerate", "plugins"});
    EXPECT_EQ(folder.Value("enumerate", 0), "8");
    EXPECT_EQ(folder.Value("enumerate", 1), "-1");
    EXPECT_EQ(folder.Value("count"), "8");
    // Which eight of the nine get in follows the directory search, so the check is only that eight
    // distinct given names appear, each with version 1500.
    std::set<std::string> slots;
    for (int slot = 0; slot < 8; ++slot) {
        const std::string value = folder.Value("slot" + std::to_string(slot + 1));
        ASSERT_NE(value, "<missing>");
        const std::string name = value.substr(0, value.find(':'));
        EXPECT_EQ(value.substr(value.find(':') + 1), "1500");
        EXPECT_TRUE(names.count(name)) << name;
        slots.insert(name);
    }
    EXPECT_EQ(slots.size(), 8u);
    EXPECT_EQ(folder.Value("slot9"), "<missing>");
}

TEST(PluginSlotsTest, NoPluginsAndNamesOutOfRange)
{
    DriverFolder folder;
    // With no plug-ins, the caption indexes 0 and 9 are out of range and leave the caption as the
    // driver preset it, reported as unchanged.
    folder.Run({"plugins", "findunpack", folder / "a.xyz", "findbyname", "",
                "findbyname", "x.kvx", "caption", "0", "932", "caption", "9", "932"});
    EXPECT_EQ(folder.Value("count"), "0");
    EXPECT_EQ(folder.Value("findunpack"), "0");
    EXPECT_EQ(folder.Value("findbyname", 0), "-1");
    EXPECT_EQ(folder.Value("findbyname", 1), "-1");
    EXPECT_EQ(folder.Value("caption", 0), "0:unchanged");
    EXPECT_EQ(folder.Value("caption", 1), "0:unchanged");
}

TEST(PluginSlotsTest, EveryEntryEnumeratesFirst)
{
    // Each first verb is followed by enumerate, which returns -1 only when that verb has already
    // run the enumeration; the arguments need not name real files.
    const std::vector<std::vector<std::string>> firstCalls = {
        {"findbyname", ""},          {"packkvx", "", "pack", "none.txt", "none.txt"},
        {"name", "0"},               {"name", "9"},
        {"unpack", "a.xyz", "out\\", "0"}, {"configbyindex", "1", "0"},
        {"caption", "0", "932"},     {"findunpack", "a.xyz"},
        {"singleplugin", "a.xyz"},
    };
    for (const std::vector<std::string>& calls : firstCalls) {
        SCOPED_TRACE(calls[0] + " " + calls[1]);
        DriverFolder folder;
        ASSERT_TRUE(AddPlugin(folder, "KvxGood", "a.kvx"));
        std::vector<std::string> args = calls;
        args.push_back("enumerate");
        folder.Run(args);
        EXPECT_EQ(folder.Value("enumerate"), "-1");
        // Indexes 0 and 9 leave the name unchanged, while index 1 below gives the plug-in's file
        // name.
        if (calls[0] == "name") {
            EXPECT_EQ(folder.Value("name"), "unchanged");
        }
    }
    DriverFolder folder;
    ASSERT_TRUE(AddPlugin(folder, "KvxGood", "a.kvx"));
    folder.Run({"name", "1"});
    EXPECT_EQ(folder.Value("name"), "a.kvx");
}

struct VariantCase {
    const char* variant;
    const char* version;        // GetPluginVersion
    bool unpacks;               // asked to check and unpack
    const char* caption;        // GetPluginConfigName with code page 1252
    bool configured;            // KvxConfigDialog reached through ShowPluginConfigByIndex
};

TEST(PluginVariantTest, EachVariantIsUsedOnlyAsFarAsItQualifies)
{
    // KvxVersionZero and KvxNoProtocol report version 0 and are never checked or asked to unpack,
    // yet KvxVersionZero's dialog still opens; KvxNoConfigName fails only its caption.
    const VariantCase cases[] = {
        {"KvxGood", "1500", true, "1:KvxGood settings", true},
        {"KvxVersionZero", "0", false, "1:KvxVersionZero settings", true},
        {"KvxNoSingleDir", "1500", true, "1:KvxNoSingleDir settings", true},
        {"KvxNoProtocol", "0", false, "0:Err: KvxGetVer.", false},
        {"KvxNoConfigName", "1500", true, "0:Err: NoName.", true},
    };
    for (const VariantCase& c : cases) {
        SCOPED_TRACE(c.variant);
        DriverFolder folder;
        const std::string file = std::string(c.variant) + ".kvx";
        ASSERT_TRUE(AddPlugin(folder, c.variant, file));
        folder.scratch().Write("a.xyz", "abc");
        // findunpack gives the slot found, here 1, or 0; unpack gives the plug-in's own result,
        // which is 1 for these variants when they unpack.
        folder.Run({"plugins", "findunpack", folder / "a.xyz",
                    "unpack", folder / "a.xyz", folder / "out\\", "1",
                    "caption", "1", "1252", "configbyindex", "1", "1"});
        EXPECT_EQ(folder.Value("slot1"), file + ":" + c.version);
        EXPECT_EQ(folder.Value("findunpack"), c.unpacks ? "1" : "0");
        EXPECT_EQ(folder.Value("unpack"), c.unpacks ? "1" : "0");
        EXPECT_EQ(Called(folder, file, "KvxCheckArchive"), c.unpacks);
        for (const qvtest::JournalLine& line : folder.scratch().Journal())
            if (line.call() == "KvxCheckArchive") {
                EXPECT_EQ(line.arg(0), folder / "a.xyz");
            }
        EXPECT_EQ(Called(folder, file, "KvxUnpackArchive"), c.unpacks);
        EXPECT_EQ(folder.Value("caption"), c.caption);
        EXPECT_EQ(Called(folder, file, "KvxConfigDialog"), c.configured);
    }
}

TEST(PluginVariantTest, OnlyLowByteOneAccepts)
{
    // Plug-in checks count only a low byte of exactly 1: 0x101 accepts, while 2, 0x100 and -1 (low
    // byte 0xFF) do not.
    const std::pair<const char*, const char*> answers[] = {
        {"1", "1"}, {"0", "0"}, {"2", "0"}, {"0x100", "0"}, {"0x101", "1"}, {"-1", "0"}};
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.first);
        DriverFolder folder;
        AddPlugin(folder, "KvxGood", "a.kvx");
        AddPlugin(folder, "KvxGood", "b.kvx");
        folder.scratch().SetStandin("a.kvx", "CheckResult", answer.first);
        folder.scratch().SetStandin("b.kvx", "CheckResult", answer.first);
        folder.scratch().SetStandin("a.kvx", "SingleDirResult", answer.first);
        // Only a.kvx answers the single-folder query with the test's value and the name doc, so
        // 1:doc can come only from a.kvx; b.kvx always answers 0.
        folder.scratch().SetStandin("a.kvx", "SingleDirName", "doc");
        folder.scratch().SetStandin("b.kvx", "SingleDirResult", "0");
        // x.xyz is never written; the plug-ins are still asked.
        folder.Run({"findunpack", folder / "x.xyz", "singleplugin", folder / "x.xyz"});
        // Both plug-ins answer alike, so the first slot wins whenever the answer counts.
        EXPECT_EQ(folder.Value("findunpack") != "0", std::string(answer.second) == "1");
        const std::string single = folder.Value("singleplugin");
        if (std::string(answer.second) == "1")
            EXPECT_EQ(single, "1:doc");
        else
            EXPECT_EQ(single.substr(0, 2), "0:");
    }
}

TEST(PluginCallsTest, SingleFolderAnswerCountsAndMissingExportIsSkipped)
{
    DriverFolder folder;
    // a.kvx lacks the single-folder export and is passed over; b.kvx answers with a non-ASCII
    // folder name, which must come back intact.
    AddPlugin(folder, "KvxNoSingleDir", "a.kvx");
    AddPlugin(folder, "KvxGood", "b.kvx");
    folder.scratch().SetStandin("b.kvx", "SingleDirResult", "1");
    folder.scratch().SetStandin("b.kvx", "SingleDirName", "表示");
    folder.Run({"singleplugin", folder / "x.xyz", "singlepluginquery", folder / "x.xyz"});
    EXPECT_EQ(folder.Value("singleplugin"), "1:表示");
    EXPECT_EQ(folder.Value("singlepluginquery"), "1");
    const std::vector<qvtest::JournalLine> journal = folder.scratch().Journal();
    bool asked = false;
    for (const qvtest::JournalLine& line : journal) {
        if (line.call() != "KvxCheckArchiveInSingleDir") continue;
        asked = true;
        EXPECT_EQ(line.dll(), "b.kvx");
        EXPECT_EQ(line.arg(0), folder / "x.xyz");
        // singlepluginquery asks with no buffer and size 0; singleplugin passes a 260-character
        // buffer.
        if (line.arg(2) == "0") {
            EXPECT_EQ(line.arg(1), "(null)");   // asked without a buffer
        } else {
            EXPECT_EQ(line.arg(1), "");         // the buffer arrives zero-filled
            EXPECT_EQ(line.arg(2), "260");
        }
    }
    EXPECT_TRUE(asked);
}

struct UnpackCase {
    const char* file;
    const char* result;    // the plug-in's KvxUnpackArchive result
    const char* logLine;   // after the archive path
};

TEST(PluginCallsTest, UnpackLogsItsOutcomeByTheLowByte)
{
    const UnpackCase cases[] = {
        {"good.kvx", "1", " : [OK] Drosvel succeeded in processing of this file."},
        {"high.kvx", "0x101", " : [OK] Drosvel succeeded in processing of this file."},
        {"odd.kvx", "0x102", " : [NG] Drosvel failed in processing of this file. (0x2)"},
        {"zero.kvx", "0", " : [NG] Drosvel failed in processing of this file. (0x0)"},
    };
    DriverFolder folder;
    for (const UnpackCase& c : cases) {
        ASSERT_TRUE(AddPlugin(folder, "KvxGood", c.file));
        folder.scratch().SetStandin(c.file, "UnpackResult", c.result);
    }
    const std::string archive = folder / "a.xyz";
    const std::string destination = folder / "out\\";
    // Slots 0 and 9 are out of range with four plug-ins: no call, no log line, result 0.
    folder.Run({"log", "plugins", "unpack", archive, destination, "0", "unpack", archive, destination, "9"});
    EXPECT_EQ(folder.Value("unpack", 0), "0");
    EXPECT_EQ(folder.Value("unpack", 1), "0");
    EXPECT_TRUE(folder.LogLines().empty());
    for (const UnpackCase& c : cases) EXPECT_FALSE(Called(folder, c.file, "KvxUnpackArchive"));

    // The slots follow the directory search: find each plug-in's slot by its name.
    std::vector<std::string> slotNames;
    for (int slot = 1; slot <= 4; ++slot) {
        const std::string value = folder.Value("slot" + std::to_string(slot));
        slotNames.push_back(value.substr(0, value.find(':')));
    }
    for (const UnpackCase& c : cases) {
        SCOPED_TRACE(c.file);
        const auto at = std::find(slotNames.begin(), slotNames.end(), c.file);
        ASSERT_NE(at, slotNames.end());
        const std::string slot = std::to_string(at - slotNames.begin() + 1);
        folder.Run({"log", "unpack", archive, destination, slot});
        // unpack returns the plug-in's full result, so 0x101 comes back as 257, while the log
        // judges its low byte alone: 1 succeeds, 0x102 fails as 0x2 and 0 fails as 0x0.
        EXPECT_EQ(folder.Value("unpack"), std::to_string(std::stol(c.result, nullptr, 0)));
        EXPECT_TRUE(Called(folder, c.file, "KvxUnpackArchive"));
        EXPECT_EQ(folder.LogLines(), std::vector<std::string>{archive + c.logLine});
    }
    // The plug-in's unpacking wrote this file under the destination.
    EXPECT_TRUE(folder.scratch().Exists("out\\unpacked.txt"));
}

TEST(PluginCallsTest, SlowFailingUnpackIsReportedAsFailure)
{
    DriverFolder folder;
    AddPlugin(folder, "KvxSlowFail", "slow.kvx");
    // A 200 ms delay before the unpack returns; the driver must wait for it and report 0 with an
    // NG line.
    folder.scratch().SetStandin("slow.kvx", "UnpackDelayMs", "200");
    const std::string archive = folder / "a.xyz";
    ASSERT_TRUE(folder.scratch().Write("a.xyz", "abc"));
    folder.Run({"log", "findunpack", archive, "unpack", archive, folder / "out\\", "1"});
    EXPECT_EQ(folder.Value("findunpack"), "1");
    EXPECT_EQ(folder.Value("unpack"), "0");
    const std::vector<std::string> expectedLog = {
        archive + " : [NG] Drosvel failed in processing of this file. (0x0)"};
    EXPECT_EQ(folder.LogLines(), expectedLog);
}

TEST(PluginCallsTest, PackGoesToThePluginNamedByPackKvx)
{
    // The pack lists are handed over as the text of these files, so the plug-in must get items and
    // base exactly as written, trailing spaces included.
    const std::string items = "\"a.txt\" \"docs\\*\" ";
    DriverFolder folder;
    AddPlugin(folder, "KvxGood", "other.kvx");
    AddPlugin(folder, "KvxGood", "vantrope.kvx");
    AddPlugin(folder, "KvxWrongProtocol", "wrong.kvx");
    AddPlugin(folder, "KvxVersionZero", "zero.kvx");
    folder.scratch().Write("items.txt", items);
    const std::string base = "\"" + folder.scratch().path() + "\\\" ";
    folder.scratch().Write("base.txt", base);
    const std::string itemsFile = folder / "items.txt";
    const std::string baseFile = folder / "base.txt";

    // The name after packkvx is matched without regard to case.
    folder.Run({"packkvx", "Vantrope.KVX", "pack", itemsFile, baseFile});
    EXPECT_EQ(folder.Value("pack"), "1");
    std::vector<qvtest::JournalLine> packs;
    for (const qvtest::JournalLine& line : folder.scratch().Journal())
        if (line.call() == "KvxPackArchive") packs.push_back(line);
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0].dll(), "vantrope.kvx");
    EXPECT_EQ(packs[0].arg(0), items);
    EXPECT_EQ(packs[0].arg(1), base);

    // An empty name, a name with no file, another protocol and version 0 each make pack return 0
    // without calling KvxPackArchive.
    for (const char* name : {"", "missing.kvx", "wrong.kvx", "zero.kvx"}) {
        SCOPED_TRACE(name);
        folder.Run({"packkvx", name, "pack", itemsFile, baseFile});
        EXPECT_EQ(folder.Value("pack"), "0");
        for (const qvtest::JournalLine& line : folder.scratch().Journal())
            EXPECT_NE(line.call(), "KvxPackArchive");
    }
}

TEST(PluginConfigTest, CaptionsFollowTheCodePageAndProtocol)
{
    DriverFolder folder;
    AddPlugin(folder, "KvxGood", "good.kvx");
    // Code page 932 gives the plug-in's Japanese caption; 9999 gives its English one.
    folder.Run({"caption", "1", "932", "caption", "1", "9999"});
    EXPECT_EQ(folder.Value("caption", 0), "1:goodの設定");
    EXPECT_EQ(folder.Value("caption", 1), "1:good settings");
    // Both calls asked for a caption (mode 1) with the code page given.
    std::vector<std::string> asked;
    for (const qvtest::JournalLine& line : folder.scratch().Journal())
        if (line.call() == "KvxConfigName") asked.push_back(line.arg(1) + ":" + line.arg(2));
    EXPECT_EQ(asked, (std::vector<std::string>{"1:932", "1:9999"}));

    // Another protocol: captioned as such, and never asked to check or unpack.
    DriverFolder wrong;
    AddPlugin(wrong, "KvxWrongProtocol", "wrong.kvx");
    wrong.scratch().Write("a.xyz", "abc");
    // caption runs before plugins here, so the caption query itself enumerates and finds the
    // plug-in.
    wrong.Run({"caption", "1", "1252", "plugins", "findunpack", wrong / "a.xyz",
               "unpack", wrong / "a.xyz", wrong / "out\\", "1"});
    EXPECT_EQ(wrong.Value("caption"), "0:Err: Incorrect Ver.");
    // The wrong-protocol plug-in still takes slot 1, shown with version 0.
    EXPECT_EQ(wrong.Value("slot1"), "wrong.kvx:0");
    EXPECT_EQ(wrong.Value("findunpack"), "0");
    EXPECT_EQ(wrong.Value("unpack"), "0");
    for (const char* call : {"KvxConfigName", "KvxCheckArchive", "KvxUnpackArchive"})
        EXPECT_FALSE(Called(wrong, "wrong.kvx", call)) << call;
}

TEST(PluginConfigTest, ConfigurationCallsTheDialogWithItsMode)
{
    DriverFolder folder;
    AddPlugin(folder, "KvxGood", "good.kvx");
    AddPlugin(folder, "KvxVersionZero", "zero.kvx");
    // A full path and a bare name both reach the dialog; a missing file and an empty name do not.
    folder.Run({"pluginconfig", folder / "good.kvx", "0", "pluginconfig", "zero.kvx", "2",
                "pluginconfig", "missing.kvx", "1", "pluginconfig", "", "1"});
    std::vector<std::string> modes;
    for (const qvtest::JournalLine& line : folder.scratch().Journal()) {
        if (line.call() != "KvxConfigDialog") continue;
        modes.push_back(line.dll() + ":" + line.arg(0) + ":" + line.arg(1) + ":" + line.arg(2));
    }
    // The dialog gets two null arguments and the mode from the verb.
    const std::vector<std::string> expected = {"good.kvx:(null):(null):0",
                                               "zero.kvx:(null):(null):2"};
    EXPECT_EQ(modes, expected);
}

TEST(PluginConfigTest, WrongProtocolShowsTheWarningInsteadOfTheDialog)
{
    DriverFolder folder;
    AddPlugin(folder, "KvxWrongProtocol", "wrong.kvx");
    // The driver is started directly rather than through Run, which would wait for it while the
    // box blocks, so the journal is cleared by hand.
    folder.scratch().ClearJournal();
    qvtest::Process driver("\"" + (folder / "driver.exe") + "\" configbyindex 1 1",
                           folder.scratch().path());
    ASSERT_TRUE(driver.started());
    // #32770 is the standard dialog window class; only a box of the driver's process counts,
    // waited for up to 30 seconds.
    HWND box = robot::WaitTopWindow({"", "#32770", driver.pid()}, 30000);
    ASSERT_NE(box, nullptr);
    char caption[256] = "";
    char text[256] = "";
    GetWindowTextA(box, caption, sizeof caption);
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    EXPECT_STREQ(caption, "Info: DLL for Drosvel eXtenDing. - Drosvel");
    EXPECT_STREQ(text, "This kvx file incorrect protocol version.");
    // Pressing OK through a posted WM_COMMAND lets the driver go on and exit.
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    // Starts at 1 so that a failed Wait cannot pass the exit-code check by chance.
    DWORD exitCode = 1;
    EXPECT_TRUE(driver.Wait(30000, &exitCode));
    EXPECT_EQ(exitCode, 0u);
    EXPECT_FALSE(Called(folder, "wrong.kvx", "KvxConfigDialog"));
}

struct PluginFileCase {
    const char* name;
    const char* bytes;   // nullptr: a copy of a real plug-in
    bool expected;
};

TEST(PluginFileTest, ExtensionAndMzHeaderDecide)
{
    // Both a .kvx name in any case and MZ as the first two bytes are needed: one byte M, an empty
    // file, the reversed ZM, a .kvx.txt name and a real plug-in named .dll all fail.
    const PluginFileCase cases[] = {
        {"x.kvx", "MZ text", true},   {"UPPER.KVX", "MZ", true},   {"real.kvx", nullptr, true},
        {"x.dll", nullptr, false},    {"y.kvx", "ZM text", false}, {"short.kvx", "M", false},
        {"empty.kvx", "", false},     {"x.kvx.txt", "MZ", false},  {"表.kvx", "MZ", true},
    };
    DriverFolder folder;
    std::vector<std::string> args;
    for (const PluginFileCase& c : cases) {
        if (c.bytes)
            folder.scratch().Write(c.name, c.bytes);
        else
            AddPlugin(folder, "KvxGood", c.name);
        args.push_back("isplugin");
        args.push_back(folder / c.name);
    }
    // A last file that does not exist gives 0 at index size(cases).
    args.push_back("isplugin");
    args.push_back(folder / "missing.kvx");
    folder.Run(args);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(folder.Value("isplugin", static_cast<int>(i)), cases[i].expected ? "1" : "0")
            << cases[i].name;
    EXPECT_EQ(folder.Value("isplugin", static_cast<int>(std::size(cases))), "0");
}

}  // namespace
