// Drosvel.exe's version button with the real QUILDORN.DLL beside it: the dialog's texts and
// lists against the stand-ins present, the copy button through the clipboard, the update
// button with the CALDIX.EXE recorder, and Drosvel's current folder afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "dialog_program.h"
#include "drosvel_env.h"
#include "robot.h"

using namespace drosveltest;
using qvtest::Scratch;
using robot::Eventually;
using robot::Item;

namespace {

constexpr char PROPERTIES_CAPTION[] = "解凍のプロパティ - Drosvel";
constexpr char VERSION_CAPTION[] = "Drosvel Family バージョン情報";
// Both ids are buttons of the properties dialog.
constexpr int VERSION_BUTTON = 103;
constexpr int EXTEND_BUTTON = 102;

// One row of a list: its mark, as the copy text shows it, and its three columns.
struct Row {
    // The mark appears only in the copied text; the list entry is item(), the three columns
    // without it.
    std::string mark;
    std::string caption;
    std::string file;
    std::string version;
    std::string item() const { return caption + "\t" + file + "\t" + version; }
    // For example, kHostRow gives "◎|解凍本体\tDROSVEL.EXE  \tVer.2.2.6.1\r\n": two spaces follow the
    // file name before the tab.
    std::string line() const { return mark + "|" + caption + "\t" + file + "  \t" + version + "\r\n"; }
};

// The host row heads the extraction list in every case the tests expect.
const Row kHostRow = {"◎", "解凍本体", "DROSVEL.EXE", "Ver.2.2.6.1"};

// These are the ten library rows in the dialog's order when nothing is found; 7-ZIP32.DLL serves
// two of them, ZIP A and 7Z.
std::vector<Row> MissingExtractRows()
{
    return {{"×", "LZH 解凍", "UNLHA32.DLL", "未検出"}, {"×", "ZIP 解凍 A", "7-ZIP32.DLL", "未検出"},
            {"×", "ZIP 解凍 B", "UNZIP32.DLL", "未検出"}, {"×", "7Z 解凍", "7-ZIP32.DLL", "未検出"},
            {"×", "CAB 解凍", "CAB32.DLL", "未検出"},   {"×", "TAR 解凍", "TAR32.DLL", "未検出"},
            {"×", "BGA 解凍", "BGA32.DLL", "未検出"},   {"×", "YZ1 解凍", "YZ1.DLL", "未検出"},
            {"×", "RAR 解凍", "UNRAR32.DLL", "未検出"}, {"×", "JAK 結合", "JACK32.DLL", "未検出"}};
}

std::vector<Row> MissingCompressRows()
{
    // These are nine rows, the first naming VANTROPE.KVX as the compression host; every case in
    // kInstalled also expects nine, which Open relies on.
    return {{"×", "圧縮本体", "VANTROPE.KVX", "未検出"}, {"×", "LZH 圧縮", "UNLHA32.DLL", "未検出"},
            {"×", "ZIP 圧縮", "ZIP32J.DLL", "未検出"},   {"×", "7Z 圧縮", "7-ZIP32.DLL", "未検出"},
            {"×", "CAB 圧縮", "CAB32.DLL", "未検出"},    {"×", "TAR 圧縮", "TAR32.DLL", "未検出"},
            {"×", "BGA 圧縮", "BGA32.DLL", "未検出"},    {"×", "YZ1 圧縮", "YZ1.DLL", "未検出"},
            {"×", "JAK 分割", "JACK32.DLL", "未検出"}};
}

std::vector<std::string> Items(const std::vector<Row>& rows)
{
    std::vector<std::string> items;
    for (const Row& r : rows) items.push_back(r.item());
    return items;
}

std::string Lines(const std::vector<Row>& rows)
{
    std::string text;
    // No separator is added between rows, since each line() already ends in CRLF.
    for (const Row& r : rows) text += r.line();
    return text;
}

// The memory line of a system text ("空きメモリ :\t<free> KB / 実メモリ : <total> KB") with
// both figures replaced by '#', so texts collected at different moments compare; empty when
// the line is missing, out of form, or its figures are not plausible (none, or free above total).
std::string WithMemoryMasked(const std::string& text)
{
    // For example, "空きメモリ :\t1024 KB / 実メモリ : 4096 KB\r\n" becomes "空きメモリ :\t# KB / 実メモリ : #
    // KB\r\n", and everything before and after it is kept as it was; only the first such line is
    // masked.
    const std::string head = "空きメモリ :\t", middle = " KB / 実メモリ : ", tail = " KB\r\n";
    const size_t at = text.find(head);
    if (at == std::string::npos) return {};
    const size_t freeAt = at + head.size();
    const size_t mid = text.find(middle, freeAt);
    if (mid == std::string::npos) return {};
    const size_t totalAt = mid + middle.size();
    const size_t end = text.find(tail, totalAt);
    if (end == std::string::npos) return {};
    const std::string freeKb = text.substr(freeAt, mid - freeAt), totalKb = text.substr(totalAt, end - totalAt);
    const auto isFigure = [](const std::string& f) {
        // The cap of 15 digits keeps std::stoull well inside the range of unsigned long long, so
        // it cannot throw on overflow.
        return !f.empty() && f.size() <= 15 && std::all_of(f.begin(), f.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!isFigure(freeKb) || !isFigure(totalKb)) return {};
    // A total of 0 or free above total counts as implausible, for example 5000 free against 4096
    // total.
    if (std::stoull(totalKb) == 0 || std::stoull(freeKb) > std::stoull(totalKb)) return {};
    return text.substr(0, freeAt) + "#" + middle + "#" + text.substr(end);
}

std::string WithoutTrailingBackslash(std::string path)
{
    while (!path.empty() && path.back() == '\\') path.pop_back();
    return path;
}

// Drosvel.exe with the real QUILDORN.DLL in a scratch folder, its properties dialog and
// the version dialog opened from it.
class VersionDialog : public DialogProgramTest<::testing::Test> {
protected:
    // && stops early, so QUILDORN.DLL is not added when preparing Drosvel fails.
    bool Prepare(const Scratch& s) { return PrepareDrosvel(s) && s.AddProgram("QUILDORN.DLL"); }
    HWND Start(const Scratch& s) { return StartDrosvel(s, PROPERTIES_CAPTION); }
    // The dialog shows itself before it fills its texts and lists; the compression list,
    // filled last, tells that it is done.
    HWND Open(HWND properties)
    {
        if (!robot::ClickId(properties, VERSION_BUTTON)) return nullptr;
        HWND dialog = WaitDialog(VERSION_CAPTION, 15000);
        // The count is compared with MissingCompressRows() only for its size of nine, which stays
        // the same whatever is installed; if it never gets there, Open reports nullptr.
        if (!Eventually([&] { return Item(dialog, 1002).items.size() == MissingCompressRows().size(); })) return nullptr;
        return dialog;
    }
    // Copy, and the text the clipboard then holds.
    std::string Copy(HWND dialog)
    {
        // Clearing first means that text left by an earlier copy cannot pass for this one; 11 is
        // the copy button, and either failure gives an empty string.
        if (!robot::ClearClipboard() || !robot::ClickId(dialog, 11)) return {};
        return robot::ClipboardText();
    }
    bool CloseDialog(HWND dialog) { return robot::ClickId(dialog, IDOK) && robot::WaitWindowGone(dialog, 10000); }
};

std::string UserName()
{
    // The buffer starts empty, so a failed call gives "" rather than garbage.
    char user[256] = "";
    DWORD size = sizeof user;
    GetUserNameA(user, &size);
    return user;
}

TEST_F(VersionDialog, WithoutEnginesShowsTheFamilySystemAndEmptyRowsAndCopiesThemFreshEachTime)
{
    Scratch s("qdnver");
    ASSERT_TRUE(Prepare(s));
    HWND properties = Start(s);
    ASSERT_NE(properties, nullptr);
    HWND dialog = Open(properties);
    ASSERT_NE(dialog, nullptr);

    // Centred in the work area, owned by the properties dialog.
    RECT work{}, at{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(dialog, &at);
    // For example, a work area 1024 wide and a dialog 420 wide give a left edge of 302.
    EXPECT_EQ(at.left, (work.right - (at.right - at.left)) / 2);
    EXPECT_EQ(at.top, (work.bottom - (at.bottom - at.top)) / 2);
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), properties);

    const std::string family = Item(dialog, 1003).text;
    ASSERT_FALSE(family.empty());
    const std::string head = "Drosvel Family Pelrune Core Pack Ver.2.2.6.1\r\n";
    EXPECT_EQ(family.substr(0, head.size()), head);
    // Four line breaks and none at the end make exactly five lines.
    EXPECT_EQ(std::count(family.begin(), family.end(), '\n'), 4);
    EXPECT_NE(family.back(), '\n');

    const std::string system = Item(dialog, 1004).text;
    // The system text begins with CRLF, and this head expects the host to report Windows 7 SP1,
    // build 7601.
    const std::string windows = "\r\nシステム :\tWindows 7 Service Pack 1\r\n\t\t(NT 系/Ver.6.1 Build 7601)\r\n";
    EXPECT_EQ(system.substr(0, windows.size()), windows);
    // This takes the line after the Windows head up to and including its CRLF, hence the + 2.
    const std::string memory = system.substr(windows.size(), system.find("\r\n", windows.size()) + 2 - windows.size());
    EXPECT_EQ(memory.rfind("空きメモリ :\t", 0), 0u) << memory;
    EXPECT_NE(memory.find(" KB / 実メモリ : "), std::string::npos) << memory;
    EXPECT_EQ(memory.substr(memory.size() - 5), " KB\r\n") << memory;
    EXPECT_FALSE(WithMemoryMasked(memory).empty()) << memory;
    // The rest must be only the user line, so the system block has exactly three parts.
    EXPECT_EQ(system.substr(windows.size() + memory.size()), "ユーザー名 :\t" + UserName() + "\r\n");

    std::vector<Row> extract = {kHostRow};
    for (const Row& r : MissingExtractRows()) extract.push_back(r);
    EXPECT_EQ(Item(dialog, 1001).items, Items(extract));
    EXPECT_EQ(Item(dialog, 1002).items, Items(MissingCompressRows()));
    // Control 10 is the update button, hidden here because the folder has no CALDIX.EXE.
    EXPECT_FALSE(Item(dialog, 10).visible);

    // "[システム情報]" is followed directly by the system text, whose own leading CRLF ends the heading
    // line.
    const std::string expected = family + "\r\n\r\n[システム情報]" + system + "\r\n[解凍エンジンのバージョン情報]\r\n" +
                                 Lines(extract) + "\r\n[圧縮エンジンのバージョン情報]\r\n" + Lines(MissingCompressRows());
    EXPECT_EQ(Copy(dialog), expected);
    // A second copy must give the same text, not the first text with more added.
    EXPECT_EQ(Copy(dialog), expected);
    ASSERT_TRUE(CloseDialog(dialog));

    // A new opening collects a new text; the free memory has moved since, so the figures are
    // compared by their form only.
    const std::string masked = WithMemoryMasked(expected);
    ASSERT_FALSE(masked.empty()) << expected;
    dialog = Open(properties);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(WithMemoryMasked(Copy(dialog)), masked);
    ASSERT_TRUE(CloseDialog(dialog));
    EXPECT_TRUE(Finish(properties));
}

// A folder of stand-ins and the rows the dialog shows for it.
struct Installed {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;              // stand-in, name in the folder
    std::vector<std::pair<std::string, std::string>> versions;           // section, Version
    std::vector<Row> extract;   // host row and library rows, in order
    // The shown order follows the directory, so the test compares plug-ins as a set.
    std::vector<Row> plugins;   // in any order
    std::vector<Row> compress;
    bool screenshot;            // the picture of the dialog for the project's front page
    // These are written as raw contents; "not a library" makes Broken.kvx show as "無効".
    std::vector<std::pair<std::string, std::string>> written = {};   // name in the folder, contents
};

// Prints the case's name when Google Test reports a parameter.
void PrintTo(const Installed& i, std::ostream* os) { *os << i.name; }

// The second and third cases differ only by ZIP32.DLL, which turns the ZIP 圧縮 mark from ○ to ！;
// the first has no VANTROPE.KVX and marks its present compression libraries ！.
const Installed kInstalled[] = {
    {"libraries_without_the_packing_plugin",
     {{"UNLHA32.DLL", ""}, {"7-ZIP32.DLL", ""}, {"JACK32.DLL", ""}, {"XACRETT.DLL", ""}, {"ZIP32J.DLL", ""},
      {"noversion\\CAB32.DLL", ""}, {"KvxGood.kvx", ""}, {"KvxWrongProtocol.kvx", ""}, {"KvxNoProtocol.kvx", ""}},
     {{"7-ZIP32.DLL", "920"}, {"JACK32.DLL", "30"}, {"XACRETT.DLL", "51"}, {"ZIP32J.DLL", "300"}},
     {kHostRow,
      {"○", "LZH 解凍", "UNLHA32.DLL", "Ver.2.55.12.34"},
      {"○", "ZIP 解凍 A", "7-ZIP32.DLL", "Ver.9.20"},
      {"×", "ZIP 解凍 B", "UNZIP32.DLL", "未検出"},
      {"○", "7Z 解凍", "7-ZIP32.DLL", "Ver.9.20"},
      {"×", "CAB 解凍", "CAB32.DLL", "未検出"},
      {"×", "TAR 解凍", "TAR32.DLL", "未検出"},
      {"×", "BGA 解凍", "BGA32.DLL", "未検出"},
      {"×", "YZ1 解凍", "YZ1.DLL", "未検出"},
      {"×", "RAR 解凍", "UNRAR32.DLL", "未検出"},
      {"□", "JAK 結合", "JACK32.DLL", "Ver.0.30"},
      {"○", "解凍支援", "XacRett.DLL", "Ver.0.51"}},
     {{"●", "KVX 拡張", "KvxGood.kvx", "Ver.1.50.0"},
      {"！", "KVX 拡張", "KvxWrongProtocol.kvx", "Ver.1.50.0"},
      {"！", "KVX 拡張", "KvxNoProtocol.kvx", "Ver.1.50.0"}},
     {{"×", "圧縮本体", "VANTROPE.KVX", "未検出"},
      {"！", "LZH 圧縮", "UNLHA32.DLL", "Ver.2.55.12.34"},
      {"！", "ZIP 圧縮", "ZIP32J.DLL", "Ver.3.00"},
      {"！", "7Z 圧縮", "7-ZIP32.DLL", "Ver.9.20"},
      {"×", "CAB 圧縮", "CAB32.DLL", "未検出"},
      {"×", "TAR 圧縮", "TAR32.DLL", "未検出"},
      {"×", "BGA 圧縮", "BGA32.DLL", "未検出"},
      {"×", "YZ1 圧縮", "YZ1.DLL", "未検出"},
      {"！", "JAK 分割", "JACK32.DLL", "Ver.0.30"}},
     true},
    {"packing_plugin_and_both_zip_libraries",
     {{"UNLHA32.DLL", ""}, {"ZIP32J.DLL", ""}, {"ZIP32.DLL", ""}, {"KvxGood.kvx", "VANTROPE.KVX"}},
     {{"ZIP32J.DLL", "300"}, {"VANTROPE.KVX", "2261"}},
     {kHostRow,
      {"○", "LZH 解凍", "UNLHA32.DLL", "Ver.2.55.12.34"},
      {"×", "ZIP 解凍 A", "7-ZIP32.DLL", "未検出"},
      {"×", "ZIP 解凍 B", "UNZIP32.DLL", "未検出"},
      {"×", "7Z 解凍", "7-ZIP32.DLL", "未検出"},
      {"×", "CAB 解凍", "CAB32.DLL", "未検出"},
      {"×", "TAR 解凍", "TAR32.DLL", "未検出"},
      {"×", "BGA 解凍", "BGA32.DLL", "未検出"},
      {"×", "YZ1 解凍", "YZ1.DLL", "未検出"},
      {"×", "RAR 解凍", "UNRAR32.DLL", "未検出"},
      {"×", "JAK 結合", "JACK32.DLL", "未検出"}},
     {{"●", "KVX 拡張", "VANTROPE.KVX", "Ver.2.26.1"}},
     {{"◎", "圧縮本体", "VANTROPE.KVX", "Ver.2.26.1"},
      {"○", "LZH 圧縮", "UNLHA32.DLL", "Ver.2.55.12.34"},
      {"○", "ZIP 圧縮", "ZIP32J.DLL", "Ver.3.00"},
      {"×", "7Z 圧縮", "7-ZIP32.DLL", "未検出"},
      {"×", "CAB 圧縮", "CAB32.DLL", "未検出"},
      {"×", "TAR 圧縮", "TAR32.DLL", "未検出"},
      {"×", "BGA 圧縮", "BGA32.DLL", "未検出"},
      {"×", "YZ1 圧縮", "YZ1.DLL", "未検出"},
      {"×", "JAK 分割", "JACK32.DLL", "未検出"}},
     false},
    {"zip32j_without_zip32",
     {{"UNLHA32.DLL", ""}, {"ZIP32J.DLL", ""}, {"KvxGood.kvx", "VANTROPE.KVX"}},
     {{"ZIP32J.DLL", "300"}, {"VANTROPE.KVX", "2261"}},
     {kHostRow,
      {"○", "LZH 解凍", "UNLHA32.DLL", "Ver.2.55.12.34"},
      {"×", "ZIP 解凍 A", "7-ZIP32.DLL", "未検出"},
      {"×", "ZIP 解凍 B", "UNZIP32.DLL", "未検出"},
      {"×", "7Z 解凍", "7-ZIP32.DLL", "未検出"},
      {"×", "CAB 解凍", "CAB32.DLL", "未検出"},
      {"×", "TAR 解凍", "TAR32.DLL", "未検出"},
      {"×", "BGA 解凍", "BGA32.DLL", "未検出"},
      {"×", "YZ1 解凍", "YZ1.DLL", "未検出"},
      {"×", "RAR 解凍", "UNRAR32.DLL", "未検出"},
      {"×", "JAK 結合", "JACK32.DLL", "未検出"}},
     {{"●", "KVX 拡張", "VANTROPE.KVX", "Ver.2.26.1"}},
     {{"◎", "圧縮本体", "VANTROPE.KVX", "Ver.2.26.1"},
      {"○", "LZH 圧縮", "UNLHA32.DLL", "Ver.2.55.12.34"},
      {"！", "ZIP 圧縮", "ZIP32J.DLL", "Ver.3.00"},
      {"×", "7Z 圧縮", "7-ZIP32.DLL", "未検出"},
      {"×", "CAB 圧縮", "CAB32.DLL", "未検出"},
      {"×", "TAR 圧縮", "TAR32.DLL", "未検出"},
      {"×", "BGA 圧縮", "BGA32.DLL", "未検出"},
      {"×", "YZ1 圧縮", "YZ1.DLL", "未検出"},
      {"×", "JAK 分割", "JACK32.DLL", "未検出"}},
     false},
    {"plugins_without_a_version",
     {{"KvxNoVersion.kvx", ""}},
     {},
     {kHostRow,
      {"×", "LZH 解凍", "UNLHA32.DLL", "未検出"},
      {"×", "ZIP 解凍 A", "7-ZIP32.DLL", "未検出"},
      {"×", "ZIP 解凍 B", "UNZIP32.DLL", "未検出"},
      {"×", "7Z 解凍", "7-ZIP32.DLL", "未検出"},
      {"×", "CAB 解凍", "CAB32.DLL", "未検出"},
      {"×", "TAR 解凍", "TAR32.DLL", "未検出"},
      {"×", "BGA 解凍", "BGA32.DLL", "未検出"},
      {"×", "YZ1 解凍", "YZ1.DLL", "未検出"},
      {"×", "RAR 解凍", "UNRAR32.DLL", "未検出"},
      {"×", "JAK 結合", "JACK32.DLL", "未検出"}},
     {{"！", "KVX 拡張", "KvxNoVersion.kvx", "無効"},
      {"！", "KVX 拡張", "Broken.kvx", "無効"}},
     MissingCompressRows(),
     false,
     {{"Broken.kvx", "not a library"}}},
};

class InstalledEngines : public VersionDialog, public ::testing::WithParamInterface<Installed> {};

TEST_P(InstalledEngines, RowsAndMarksFollowWhatIsInstalled)
{
    const Installed& in = GetParam();
    Scratch s("qdnrows");
    ASSERT_TRUE(Prepare(s));
    for (const auto& f : in.files) ASSERT_TRUE(s.CopyIn(qvtest::StandinDir() + "\\" + f.first, f.second)) << f.first;
    for (const auto& f : in.written) ASSERT_TRUE(s.Write(f.first, f.second)) << f.first;
    // Every case gives UNLHA32.DLL 255 and 1234, which shows as "Ver.2.55.12.34".
    s.SetStandin("UNLHA32.DLL", "Version", "255");
    s.SetStandin("UNLHA32.DLL", "SubVersion", "1234");
    // Per-case versions are set after, so a case could override the defaults above.
    for (const auto& v : in.versions) s.SetStandin(v.first, "Version", v.second);
    HWND properties = Start(s);
    ASSERT_NE(properties, nullptr);
    HWND dialog = Open(properties);
    ASSERT_NE(dialog, nullptr);

    // The plug-ins follow the directory order.
    const std::vector<std::string> shown = Item(dialog, 1001).items;
    // List 1001 holds the extraction rows first and the plug-in rows after them.
    ASSERT_EQ(shown.size(), in.extract.size() + in.plugins.size());
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + in.extract.size()), Items(in.extract));
    std::vector<std::string> shownPlugins(shown.begin() + in.extract.size(), shown.end());
    std::vector<std::string> expectedPlugins = Items(in.plugins);
    // This rebuilds the expected plug-in rows in the order shown, so the copied text can be
    // predicted; it depends on each plug-in row's item being unique within its case, which all
    // four cases meet.
    std::vector<Row> pluginsInOrder;
    for (const std::string& item : shownPlugins)
        for (const Row& r : in.plugins)
            if (r.item() == item) pluginsInOrder.push_back(r);
    std::sort(shownPlugins.begin(), shownPlugins.end());
    std::sort(expectedPlugins.begin(), expectedPlugins.end());
    // Sorting both sides compares the plug-ins as sets.
    EXPECT_EQ(shownPlugins, expectedPlugins);
    EXPECT_EQ(Item(dialog, 1002).items, Items(in.compress));
    if (in.screenshot) {
        EXPECT_TRUE(robot::SaveScreenshot(dialog, qvtest::ScreenshotPath("quildorn-version")));
    }

    const std::string copied = Copy(dialog);
    const std::string lists = "\r\n[解凍エンジンのバージョン情報]\r\n" + Lines(in.extract) + Lines(pluginsInOrder) +
                              "\r\n[圧縮エンジンのバージョン情報]\r\n" + Lines(in.compress);
    // Only the tail is compared, since the family and system blocks come before it and vary.
    ASSERT_GE(copied.size(), lists.size());
    EXPECT_EQ(copied.substr(copied.size() - lists.size()), lists);
    ASSERT_TRUE(CloseDialog(dialog));
    EXPECT_TRUE(Finish(properties));
}

INSTANTIATE_TEST_SUITE_P(Quildorn, InstalledEngines, ::testing::ValuesIn(kInstalled),
                         [](const ::testing::TestParamInfo<Installed>& info) { return std::string(info.param.name); });

// A plug-in put into the system folder for one test, under a name no other test uses, and
// removed again.
class SystemFolderPlugin {
public:
    SystemFolderPlugin()
    {
        char system[MAX_PATH];
        const UINT length = GetSystemDirectoryA(system, sizeof system);
        // A length of 0 means failure, and one of MAX_PATH or more means the buffer was too small;
        // either way path_ stays empty.
        if (length == 0 || length >= sizeof system) return;
        path_ = std::string(system) + "\\QvUnknownHost.kvx";
        // FALSE lets the copy overwrite a file left by an earlier run; if the copy fails, path_ is
        // cleared so the destructor deletes nothing.
        if (!CopyFileA((qvtest::StandinDir() + "\\KvxGood.kvx").c_str(), path_.c_str(), FALSE)) path_.clear();
    }
    ~SystemFolderPlugin()
    {
        if (!path_.empty()) DeleteFileA(path_.c_str());
    }
    // Copying is removed so the file is deleted only once.
    SystemFolderPlugin(const SystemFolderPlugin&) = delete;
    SystemFolderPlugin& operator=(const SystemFolderPlugin&) = delete;
    bool made() const { return !path_.empty(); }

private:
    std::string path_;
};

// Drosvel.exe in a folder whose path Windows cuts to its parent's: the dialog lists no plug-in
// and offers no updater, neither of the folder it cannot name nor of the parent, nor of the
// folder that is current while the lists are filled (the system folder).
TEST_F(VersionDialog, HostInADeepFolderListsNoPluginAndOffersNoUpdater)
{
    SystemFolderPlugin systemPlugin;
    // The plug-in in the system folder must not show in the list either.
    ASSERT_TRUE(systemPlugin.made());
    Scratch s("qdndeep");
    const qvtest::DeepFolder deep = qvtest::MakeDeepFolder(s);
    ASSERT_FALSE(deep.folder.empty());
    const std::string own = deep.folder + "\\";
    const std::string parent = deep.parent + "\\";
    for (const char* program : {"Drosvel.exe", "QUILDORN.DLL"})
        ASSERT_TRUE(CopyFileA((qvtest::BinDir() + "\\" + program).c_str(), (own + program).c_str(), FALSE));
    // Both folders get an updater and a plug-in, so a listing of either one would show up in the
    // rows or in the update button.
    for (const std::string& folder : {own, parent}) {
        ASSERT_TRUE(CopyFileA((qvtest::StandinDir() + "\\CALDIX.EXE").c_str(), (folder + "CALDIX.EXE").c_str(), FALSE));
        ASSERT_TRUE(CopyFileA((qvtest::StandinDir() + "\\KvxGood.kvx").c_str(), (folder + "Plugin.kvx").c_str(), FALSE));
    }
    // The quotes keep the path a single argument, and deep.parent is passed to Start.
    HWND properties = DialogProgramTest::Start("\"" + own + "Drosvel.exe\"", deep.parent, PROPERTIES_CAPTION);
    ASSERT_NE(properties, nullptr);
    HWND dialog = Open(properties);
    ASSERT_NE(dialog, nullptr);
    std::vector<Row> extract = {kHostRow};
    for (const Row& r : MissingExtractRows()) extract.push_back(r);
    // Only the host and the missing-library rows appear: no plug-in from any of the three folders.
    EXPECT_EQ(Item(dialog, 1001).items, Items(extract));
    EXPECT_FALSE(Item(dialog, 10).visible);
    ASSERT_TRUE(CloseDialog(dialog));
    EXPECT_TRUE(Finish(properties));
    EXPECT_TRUE(qvtest::ReadJournal(deep.folder).empty());
    EXPECT_TRUE(qvtest::ReadJournal(deep.parent).empty());
}

TEST_F(VersionDialog, NinthPluginIsNotListed)
{
    Scratch s("qdnnine");
    ASSERT_TRUE(Prepare(s));
    // The nine copies are named P1.kvx to P9.kvx.
    for (int i = 1; i <= 9; ++i) ASSERT_TRUE(s.CopyIn(qvtest::StandinDir() + "\\KvxGood.kvx", "P" + std::to_string(i) + ".kvx"));
    HWND properties = Start(s);
    ASSERT_NE(properties, nullptr);
    HWND dialog = Open(properties);
    ASSERT_NE(dialog, nullptr);
    const std::vector<std::string> shown = Item(dialog, 1001).items;
    // The list holds 11 extraction rows and 8 plug-ins, so the ninth is dropped.
    EXPECT_EQ(shown.size(), 11u + 8u);
    ASSERT_TRUE(CloseDialog(dialog));
    EXPECT_TRUE(Finish(properties));
}

TEST_F(VersionDialog, UpdateButtonStartsTheUpdaterAndDrosvelKeepsItsCurrentFolder)
{
    Scratch s("qdncaldix");
    ASSERT_TRUE(Prepare(s));
    ASSERT_TRUE(s.AddStandin("CALDIX.EXE"));
    // Assoc.kvx gives the extended settings a plug-in whose configuration call can be recorded
    // later.
    ASSERT_TRUE(s.CopyIn(qvtest::StandinDir() + "\\KvxGood.kvx", "Assoc.kvx"));
    HWND properties = Start(s);
    ASSERT_NE(properties, nullptr);
    HWND dialog = Open(properties);
    ASSERT_NE(dialog, nullptr);

    robot::Control update = Item(dialog, 10);
    EXPECT_TRUE(update.visible);
    EXPECT_EQ(update.text, "エンジン更新(&U)");
    ASSERT_TRUE(robot::Click(update.hwnd));
    std::vector<std::string> runs = RecordedRuns(s, "CALDIX.EXE", 1);
    ASSERT_EQ(runs.size(), 1u);
    // The recorded run must name the CALDIX.EXE in the scratch folder.
    EXPECT_NE(runs[0].find(s / "CALDIX.EXE"), std::string::npos) << runs[0];
    ASSERT_TRUE(CloseDialog(dialog));

    // After the dialog, a plug-in's settings still run in Drosvel's own folder.
    ASSERT_TRUE(robot::ClickId(properties, EXTEND_BUTTON));
    HWND extend = WaitDialog("Drosvel 拡張設定");
    ASSERT_NE(extend, nullptr);
    ASSERT_TRUE(robot::ClickId(extend, 10011));
    // OK becomes usable only after control 10011 is clicked.
    ASSERT_TRUE(Eventually([&] { return Item(extend, IDOK).enabled; }));
    ASSERT_TRUE(robot::ClickId(extend, IDOK));
    ASSERT_TRUE(robot::WaitWindowGone(extend, 10000));
    auto configs = Calls(s, "Assoc.kvx", "KvxConfigDialog");
    ASSERT_EQ(configs.size(), 1u);
    // The configuration ran in the scratch folder, so the version dialog and its updater left
    // Drosvel's current folder as it was.
    EXPECT_EQ(WithoutTrailingBackslash(configs[0].cwd()), WithoutTrailingBackslash(s.path()));
    auto updater = Calls(s, "CALDIX.EXE", "run");
    ASSERT_EQ(updater.size(), 1u);
    // The updater also ran with the scratch folder as its current folder.
    EXPECT_EQ(WithoutTrailingBackslash(updater[0].cwd()), WithoutTrailingBackslash(s.path()));
    EXPECT_TRUE(Finish(properties));
}

// Wine reports the Windows version that HKCU\Software\Wine\AppDefaults names for a program.
struct ReportedWindows {
    const char* name;
    // This is the value written as Version under the program's AppDefaults key.
    const char* wineVersion;
    const char* systemHead;
};

void PrintTo(const ReportedWindows& r, std::ostream* os) { *os << r.name; }

const ReportedWindows kReportedWindows[] = {
    {"xp", "winxp", "\r\nシステム :\tWindows XP Professional Service Pack 3\r\n\t\t(NT 系/Ver.5.1 Build 2600)\r\n"},
    {"98", "win98", "\r\nシステム :\tWindows 98 Second Edition\r\n\t\t(9x 系/Ver.4.10 Build 2222)\r\n"},
};

class OlderWindows : public VersionDialog, public ::testing::WithParamInterface<ReportedWindows> {};

TEST_P(OlderWindows, SystemBlockNamesTheReportedWindows)
{
    const ReportedWindows& r = GetParam();
    const std::string key = "Software\\Wine\\AppDefaults\\Drosvel.exe";
    qvtest::RegistryGuard guard(key);
    HKEY opened = nullptr;
    // The key is created under HKEY_CURRENT_USER for Drosvel.exe only.
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &opened, nullptr),
              ERROR_SUCCESS);
    // The size counts the terminating null, as REG_SZ data includes it.
    RegSetValueExA(opened, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(r.wineVersion),
                   static_cast<DWORD>(strlen(r.wineVersion) + 1));
    RegCloseKey(opened);

    Scratch s("qdnold");
    ASSERT_TRUE(Prepare(s));
    HWND properties = Start(s);
    ASSERT_NE(properties, nullptr);
    HWND dialog = Open(properties);
    ASSERT_NE(dialog, nullptr);
    const std::string system = Item(dialog, 1004).text;
    // Only the head is compared; the memory and user lines follow it.
    EXPECT_EQ(system.substr(0, strlen(r.systemHead)), r.systemHead) << system;
    ASSERT_TRUE(CloseDialog(dialog));
    EXPECT_TRUE(Finish(properties));
}

INSTANTIATE_TEST_SUITE_P(Quildorn, OlderWindows, ::testing::ValuesIn(kReportedWindows),
                         [](const ::testing::TestParamInfo<ReportedWindows>& info) { return std::string(info.param.name); });

}  // namespace
