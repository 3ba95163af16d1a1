// OK and the erase button against class keys that grant only reading, as HKEY_CLASSES_ROOT
// does for a standard user: the first refused write ends the handler with one box naming its
// key, nothing after it is written, and the dialog stays open for Cancel or another try. The
// association keys are compared whole, before and after.
#include <gtest/gtest.h>
#include <windows.h>
#include <algorithm>
#include <map>
#include "dialog_env.h"

using namespace qvdialog;

namespace {

using Lines = std::vector<std::string>;
// Each watched key of HKEY_CLASSES_ROOT with everything below it, as Dump lines; no lines
// for a key that does not exist.
using Trees = std::map<std::string, Lines>;

constexpr char kBoxCaption[] = "関連付けの書き込み - Quorvan";
constexpr char kBoxText[] = "次の関連付けを書き込めませんでした。管理者権限が必要です。\n\n";
constexpr char kErase[] = "設定全消去";
// Stands for the program's path in the expected lines.
constexpr char kProgram[] = "<P>";
constexpr char kOldCommand[] = "\"D:\\old\\QUORVAN.EXE\" \"%1\"";

// The keys the program touches, and the other program's file types.
std::vector<std::string> WatchedKeys()
{
    std::vector<std::string> keys = AssociationKeys();
    keys.push_back("Other.Zip");
    keys.push_back("Other.Arj");
    return keys;
}

Trees Dump()
{
    Trees trees;
    for (const std::string& top : WatchedKeys()) {
        Lines& lines = trees[top] = qvtest::KeyTreeLines(HKEY_CLASSES_ROOT, top);
        std::sort(lines.begin(), lines.end());   // the lines name their keys: no order of the registry's counts
    }
    return trees;
}

std::string WithProgram(std::string line, const std::string& program)
{
    for (size_t at = line.find(kProgram); at != std::string::npos; at = line.find(kProgram, at + program.size()))
        line.replace(at, std::string(kProgram).size(), program);
    return line;
}

// A file-type record of this program as OK writes it, with no icon set before.
Lines Record(const std::string& suffix)
{
    struct Row {
        const char* suffix;
        const char* description;
        int icon;
        const char* verb;
    };
    static const Row rows[] = {{"Lzh", "Archive file (LZH)", 3, "Quorvanで解凍"},
                               {"Zip", "Archive file (ZIP)", 4, "Quorvanで解凍"},
                               {"Arj", "Archive file (ARJ)", 5, "Quorvanで解凍"},
                               {"Cab", "Archive file (CAB)", 6, "Quorvanで解凍"},
                               {"Tar", "Archive file (TAR)", 7, "Quorvanで解凍"},
                               {"Bga", "Archive file (BGA)", 12, "Quorvanで解凍"},
                               {"Jak", "Divided file (JAK)", 14, "Quorvanで結合"},
                               {"Rar", "Archive file (RAR)", 8, "Quorvanで解凍"},
                               {"Yz1", "Archive file (YZ1)", 10, "Quorvanで解凍"},
                               {"Ish", "Archive file (ISH)", 11, "Quorvanで復元"}};
    for (const Row& r : rows) {
        if (suffix != r.suffix) continue;
        const std::string k = "QuorvanArchive." + suffix;
        return {k + " |  = " + r.description, k + "\\DefaultIcon |  = <P>," + std::to_string(r.icon),
                k + "\\Shell |  = ArchExtract", k + "\\Shell\\ArchExtract |  = " + r.verb,
                k + "\\Shell\\ArchExtract\\Command |  = \"<P>\" \"%1\""};
    }
    return {};
}

struct Default {
    const char* key;
    std::string value;
};

struct RefusalCase {
    const char* name;
    std::vector<Default> before;        // default values under HKEY_CLASSES_ROOT before the start
    const char* readOnly;               // the key that grants only reading
    std::vector<std::string> toggles;   // association buttons clicked, by caption
    const char* button;                 // "OK" or the erase button
    const char* refused;                // what the box names
    Trees changed;                      // the watched keys that the refused click changes, as they are after it
    Trees retried;                      // none: Cancel follows; else some watched keys as the same click
                                        // leaves them once the key may be written
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

Trees AllRecords()
{
    Trees trees;
    for (const char* t : {"Lzh", "Zip", "Arj", "Cab", "Tar", "Bga", "Jak", "Rar", "Yz1", "Ish"})
        trees["QuorvanArchive." + std::string(t)] = Record(t);
    return trees;
}

Trees Merged(Trees trees, const Trees& more)
{
    for (const auto& [key, lines] : more) trees[key] = lines;
    return trees;
}

const RefusalCase kCases[] = {
    // The ZIP record's command key refuses: the LZH record before it is written, the ZIP
    // record up to its verb text, and .zip keeps naming the other program's type.
    {"OkRefusedInTheZipRecord",
     {{".zip", "Other.Zip"},
      {"Other.Zip\\shell\\open\\command", "\"C:\\Other\\other.exe\" \"%1\""},
      {"QuorvanArchive.Zip\\Shell\\ArchExtract\\Command", ""}},
     "QuorvanArchive.Zip\\Shell\\ArchExtract\\Command",
     {".zip"},
     "OK",
     "QuorvanArchive.Zip",
     {{"QuorvanArchive.Lzh", Record("Lzh")},
      {"QuorvanArchive.Zip",
       {"QuorvanArchive.Zip |  = Archive file (ZIP)", "QuorvanArchive.Zip\\DefaultIcon |  = <P>,4",
        "QuorvanArchive.Zip\\Shell |  = ArchExtract", "QuorvanArchive.Zip\\Shell\\ArchExtract |  = Quorvanで解凍",
        "QuorvanArchive.Zip\\Shell\\ArchExtract\\Command |  = "}}},
     {}},
    // ARJ's extension refuses: every record, LZH's release and ZIP's claim are written; the
    // claims of RAR (down since the start) and CAB and the release of TAR come after it.
    {"OkRefusedInALaterExtension",
     {{".lzh", "QuorvanArchive.Lzh"},
      {".arj", "Other.Arj"},
      {"Other.Arj\\shell\\open\\command", "\"C:\\Other\\other.exe\" \"%1\""},
      {".rar", "QuorvanArchive.Rar"},
      {".tar", "QuorvanArchive.Tar"},
      {".tgz", "QuorvanArchive.Tar"}},
     ".arj",
     {".lzh", ".zip", ".arj", ".cab", ".tar"},
     "OK",
     ".arj",
     Merged(AllRecords(),
            {{".lzh", {}},
             {".lha", {".lha"}},
             {".lzs", {".lzs"}},
             {".zip", {".zip |  = QuorvanArchive.Zip", ".zip | Content Type = application/x-zip-compressed"}},
             {".jar", {".jar |  = QuorvanArchive.Zip"}}}),
     {{".arj", {".arj |  = QuorvanArchive.Arj", ".arj | Content Type = application/x-arj-compressed"}},
      {".rar", {".rar |  = QuorvanArchive.Rar", ".rar | Content Type = application/x-rar-compressed"}},
      {".cab", {".cab |  = QuorvanArchive.Cab", ".cab | Content Type = application/x-cab-compressed"}},
      {".tar", {}},
      {".tgz", {}}}},
    // The erase button: .zip, the fourth extension it examines, refuses; the ones before it
    // are released or left empty, nothing after it is touched and every file type stays.
    {"EraseRefusedAtZip",
     {{".lzh", "QuorvanArchive.Lzh"},
      {".zip", "QuorvanArchive.Zip"},
      {".jar", "QuorvanArchive.Zip"},
      {"QuorvanArchive\\Shell\\Open\\Command", kOldCommand},
      {"QuorvanArchive.Lzh\\Shell\\ArchExtract\\Command", kOldCommand},
      {"QuorvanArchive.Zip\\Shell\\ArchExtract\\Command", kOldCommand}},
     ".zip",
     {},
     kErase,
     ".zip",
     {{".lzh", {}}, {".lzs", {".lzs"}}, {".lha", {".lha"}}},
     {{".zip", {}}, {".jar", {}}, {"QuorvanArchive", {}}, {"QuorvanArchive.Lzh", {}}, {"QuorvanArchive.Zip", {}}}},
    // The erase button refused at .tar, late in its order: .zip before it is released and
    // gets Windows' handler back, .cab is released; the tar family after it stays, also
    // through the Cancel that follows.
    {"EraseRefusedInALaterExtension",
     {{"CompressedFolder", "Compressed (zipped) Folder"},
      {"CLSID\\{E88DCCE0-B7B3-11d1-A9F0-00AA0060FA31}", ""},
      {".zip", "QuorvanArchive.Zip"},
      {".cab", "QuorvanArchive.2"},
      {".tar", "QuorvanArchive.3"},
      {".tgz", "QuorvanArchive.Tar"},
      {"QuorvanArchive.2\\Shell\\Open\\Command", kOldCommand},
      {"QuorvanArchive.3\\Shell\\Open\\Command", kOldCommand},
      {"QuorvanArchive.Tar\\Shell\\ArchExtract\\Command", kOldCommand}},
     ".tar",
     {},
     kErase,
     ".tar",
     {{".lzh", {".lzh"}}, {".lzs", {".lzs"}}, {".lha", {".lha"}}, {".zip", {".zip |  = CompressedFolder"}},
      {".jar", {".jar"}}, {".arj", {".arj"}}, {".yz1", {".yz1"}}, {".gza", {".gza"}}, {".bza", {".bza"}},
      {".jak", {".jak"}}, {".ish", {".ish"}}, {".cab", {}}, {".rar", {".rar"}}},
     {}},
};

// The expected trees with the program's path put in, their lines in Dump's order.
Trees WithProgram(const Trees& trees, const std::string& program)
{
    Trees out;
    for (const auto& [key, lines] : trees) {
        Lines& expanded = out[key];
        for (const std::string& line : lines) expanded.push_back(WithProgram(line, program));
        std::sort(expanded.begin(), expanded.end());
    }
    return out;
}

class RefusedAssociationWrites : public DialogTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedAssociationWrites, EndTheHandlerWithTheDialogOpen)
{
    const RefusalCase& c = GetParam();
    const bool ok = std::string(c.button) == "OK";
    qvtest::ClassesGuard others{{"Other.Zip", "Other.Arj"}};
    qvtest::Scratch s("qvrefused");
    Prepare(s, AllLibraries());
    const std::string program = s / "QUORVAN.EXE";
    for (const Default& v : c.before) ASSERT_TRUE(qvtest::SetRegString(HKEY_CLASSES_ROOT, v.key, "", v.value)) << v.key;
    qvtest::ReadOnlyKey readOnly(HKEY_CLASSES_ROOT, c.readOnly);
    ASSERT_TRUE(readOnly.applied());
    Dialog d(s);
    ASSERT_TRUE(d.ok());
    const Trees before = Dump();   // after the start's probe, which leaves empty keys behind
    ASSERT_EQ(RegNumber(kFilePack, "PackFileExp"), 5);
    ASSERT_EQ(RegNumber(kOutput, "OpenFolder"), 1);
    ASSERT_TRUE(d.Click("-lh7-"));          // stored after the associations
    ASSERT_TRUE(d.Click("解凍先を開く"));   // stored before them
    for (const std::string& caption : c.toggles) ASSERT_TRUE(ToggleAssociation(d, caption)) << caption;
    ASSERT_TRUE(d.Settle());
    ASSERT_TRUE(d.Click(c.button));
    HWND box = robot::WaitTopWindow({kBoxCaption, "#32770", d.pid()}, 10000);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(robot::MessageBoxText(box), kBoxText + std::string(c.refused));
    ASSERT_TRUE(robot::AnswerMessageBox(box, IDOK));
    ASSERT_TRUE(robot::WaitWindowGone(box, 10000));
    ASSERT_TRUE(d.Settle());   // the handler has ended, and the dialog is still there
    EXPECT_TRUE(IsWindowVisible(d.window()));

    const Trees refused = Dump();
    EXPECT_EQ(refused, Merged(before, WithProgram(c.changed, program)));
    if (ok) {
        EXPECT_EQ(RegNumber(kOutput, "OpenFolder"), 0);
        EXPECT_EQ(RegNumber(kFilePack, "PackFileExp"), 5);
    } else {
        EXPECT_FALSE(qvtest::KeyExists(HKEY_CURRENT_USER, kTree));   // deleted first, and it stays so
    }

    if (c.retried.empty()) {
        ASSERT_TRUE(d.Cancel());
        EXPECT_EQ(Dump(), refused);
        EXPECT_EQ(RegNumber(kFilePack, "PackFileExp"), ok ? 5 : -999);
        return;
    }
    // The same click again, now that the key may be written, goes through to the end; a
    // second OK writes the associations again, as they were not all written.
    readOnly.Restore();
    ASSERT_TRUE(d.Click(c.button));
    ASSERT_TRUE(d.Exited());
    const Trees retried = Dump();
    for (const auto& [key, lines] : WithProgram(c.retried, program)) EXPECT_EQ(retried.at(key), lines) << key;
    if (ok) {
        EXPECT_EQ(RegNumber(kFilePack, "PackFileExp"), 7);
    } else {
        for (const std::string& key : WatchedKeys()) {
            if (key.rfind("QuorvanArchive", 0) == 0) {
                EXPECT_TRUE(retried.at(key).empty()) << key;
            }
        }
        EXPECT_FALSE(qvtest::KeyExists(HKEY_CURRENT_USER, kTree));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedAssociationWrites, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

}  // namespace
