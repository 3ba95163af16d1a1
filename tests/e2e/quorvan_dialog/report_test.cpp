// The library report of an interactive start, one table of stand-in sets: the run log's
// report, the version labels, the controls of missing libraries, the association buttons,
// and the warning when no library was found.
#include <gtest/gtest.h>
#include <algorithm>
#include "dialog_env.h"

using namespace qvdialog;

namespace {

using Lines = std::vector<std::string>;

// One value written with Scratch::SetStandin for the library named by dll before the dialog
// starts. A Version of 229 is expected as " Ver. 2.29", 152 as " Ver. 1.52" and 49 as " Ver.
// 0.49".
struct Setting {
    const char* dll;
    const char* key;
    const char* value;
};

// One row of the parameterized test. Its name also names the generated test, so each name must be
// unique and usable as a gtest name.
struct ReportCase {
    const char* name;
    Lines libraries;                  // copied beside the program; "noversion\\X.DLL" takes a variant
    std::vector<Setting> settings;    // standin.ini
    Lines lines;                      // report lines expected, in this order (others may lie between)
    Lines absent;                     // lines that must not be there
    // top is the label's top edge in the client coordinates of its "DLL情報" parent, with left fixed
    // at 100 by VersionLabelAt. The cases put UNLHA32.DLL at 16, ZIP32J.DLL at 48, CAB32.DLL at
    // 80, TAR32.DLL at 96 and BZ2LIB.DLL at 112.
    std::vector<std::pair<int, const char*>> labels;   // version label by its row's top, caption
    Lines disabled;                   // captions of controls disabled
    Lines enabled;                    // captions of controls enabled
    // True when the no-library box must appear at start. False makes the test assert that no
    // dialog-class window of the process exists after settling.
    bool warning;
};

// Each marker must occur exactly once in the run log. The full-report test takes everything from
// kStart to the log's end, so kEnd must be the last line.
const char kStart[] = "----- vv DLL Version Information Start vv -----";
const char kEnd[] = "----- ^^ DLL Version Information End   ^^ -----";

const Lines kPackRadios = {"-lh5-", "-lh6-", "-lh7-", "速度重視", "通常圧縮", "圧縮重視", "MSZIP",
                           "LZX/21", "tgz形式", "tbz形式", "gza形式", "bza形式"};

// kCases[0] must stay NothingInstalled, because the second test compares its lines with the whole
// report. Lines are matched as an ordered subsequence, so a case lists only the lines it cares
// about. The noversion CAB32.DLL with no setting is expected as "Ver. 0.00".
const ReportCase kCases[] = {
    {"NothingInstalled", {}, {},
     {kStart, "UNLHA32.DLL  は利用できないようです。", "UNZIP32.DLL  は利用できないようです。",
      "ZIP32J.DLL   は利用できないようです。", "UNARJ32J.DLL は利用できないようです。",
      "CAB32.DLL    は利用できないようです。", "TAR32.DLL    は利用できないようです。",
      "BZ2LIB.DLL   は利用できないようです。", "BGA32.DLL    は利用できないようです。",
      "UNRAR32.DLL  は利用できないようです。", "Jack32.DLL   は利用できないようです。",
      "ISH32.DLL    は利用できないようです。", "AISH32.DLL   は利用できないようです。",
      "UNKANJ.DLL   は利用できないようです。", kEnd},
     {}, {{16, " 未導入　　"}, {160, " 未導入　　"}},
     {"-lh5-", "-lh6-", "-lh7-", "速度重視", "通常圧縮", "圧縮重視", "MSZIP", "LZX/21", "tgz形式", "tbz形式",
      "gza形式", "bza形式", "フォルダのドロップで圧縮する", "ShiftJIS", "変換後にメモ帳で開く", ".lzh", ".ish"},
     {}, true},
    {"ZipPackingOnly", {"ZIP32J.DLL", "ZIP32.DLL"}, {{"ZIP32J.DLL", "Version", "229"}},
     {kStart, "ZIP32J.DLL   Ver. 2.29 がZIPの圧縮に利用可能です。", kEnd}, {}, {{48, " Ver. 2.29"}},
     {"-lh5-", "MSZIP", "tgz形式"}, {"速度重視", "通常圧縮", "圧縮重視", "フォルダのドロップで圧縮する"}, true},
    {"ZipPackingWithoutPartner", {"ZIP32J.DLL", "UNLHA32.DLL"}, {},
     {"ZIP32J.DLL   は利用できないようです。"}, {}, {{48, " DLL無効"}}, {"速度重視", "通常圧縮", "圧縮重視"}, {}, false},
    {"Unlha152", {"UNLHA32.DLL"}, {{"UNLHA32.DLL", "Version", "152"}},
     {"UNLHA32.DLL  Ver. 1.52 がLZHの解凍/圧縮に利用可能です。"}, {}, {{16, " Ver. 1.52"}}, {},
     {"-lh5-", "-lh6-", "-lh7-", ".lzh"}, false},
    {"Tar49WithoutBz2", {"TAR32.DLL"}, {{"TAR32.DLL", "Version", "49"}},
     {"TAR32.DLL    Ver. 0.49 がTGZ等の解凍/圧縮に利用可能です。", "BGA32.DLL    は利用できないようです。"},
     {"BZ2LIB.DLL   は利用できないようです。"}, {{96, " Ver. 0.49"}, {112, " 未導入　　"}}, {"tbz形式"},
     {"tgz形式", ".tar"}, false},
    {"Tar100WithoutBz2", {"TAR32.DLL"}, {{"TAR32.DLL", "Version", "100"}},
     {"TAR32.DLL    Ver. 1.00 がTGZ等の解凍/圧縮に利用可能です。", "BGA32.DLL    は利用できないようです。"},
     {"BZ2LIB.DLL   は利用できないようです。"}, {{112, " 未導入　　"}}, {}, {"tgz形式", "tbz形式"}, false},
    {"Tar100WithBz2", {"TAR32.DLL", "BZ2LIB.DLL"}, {{"TAR32.DLL", "Version", "100"}, {"BZ2LIB.DLL", "Version", "102"}},
     {"TAR32.DLL    Ver. 1.00 がTGZ等の解凍/圧縮に利用可能です。", "BZ2LIB.DLL   Ver. 1.02 がありますが利用されません。",
      "BGA32.DLL    は利用できないようです。"},
     {}, {{112, " Ver. 1.02"}}, {}, {"tgz形式", "tbz形式"}, false},
    {"Tar49WithBz2", {"TAR32.DLL", "BZ2LIB.DLL"}, {{"TAR32.DLL", "Version", "49"}, {"BZ2LIB.DLL", "Version", "102"}},
     {"TAR32.DLL    Ver. 0.49 がTGZ等の解凍/圧縮に利用可能です。", "BZ2LIB.DLL   Ver. 1.02 がBZ2の解凍/圧縮に利用可能です。"},
     {}, {{112, " Ver. 1.02"}}, {}, {"tgz形式", "tbz形式"}, false},
    {"Bz2Alone", {"BZ2LIB.DLL"}, {{"BZ2LIB.DLL", "Version", "102"}},
     {"TAR32.DLL    は利用できないようです。", "BZ2LIB.DLL   Ver. 1.02 がありますが単体では使えません。"}, {},
     {{112, " 要TAR32"}}, {"tgz形式", "tbz形式"}, {}, true},
    {"Unrar32WithoutUnrar", {"UNRAR32.DLL"}, {{"UNRAR32.DLL", "Version", "300"}},
     {"UNRAR32.DLL  Ver. 0.00 がありますが単体では使えません。"}, {}, {{144, " DLL無効"}}, {".rar"}, {}, true},
    {"Aish32WithoutIsh32", {"AISH32.DLL"}, {{"AISH32.DLL", "Version", "35"}},
     {"ISH32.DLL    は利用できないようです。", "AISH32.DLL   Ver. 0.35 が導入済みですが利用されません。"}, {},
     {{208, " Ver. 0.35"}}, {}, {".ish"}, false},
    {"JackMissingBgaPresent", {"BGA32.DLL"}, {},
     {"Jack32.DLL   は利用できないようです。"}, {}, {}, {".jak"}, {"gza形式", "bza形式", ".bga"}, false},
    {"CabWithoutVersionExport", {"noversion\\CAB32.DLL"}, {},
     {"CAB32.DLL    Ver. 0.00 がCABの解凍/圧縮に利用可能です。"}, {}, {{80, " Ver. 0.00"}}, {},
     {"MSZIP", "LZX/21", ".cab"}, false},
};

// gtest calls this to print a parameter in failure output; only the name is printed, not the
// fields.
void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

// The version label of the library row at `top`.
std::string VersionLabelAt(const Dialog& d, int top)
{
    // Keeps only Static children of the control captioned "DLL情報", and the first whose position
    // matches wins. "(no label)" comes back otherwise, so a missing row fails as a plain string
    // mismatch.
    for (const robot::Control& c : robot::Controls(d.window())) {
        if (c.className != "Static" || robot::Text(c.parent) != "DLL情報") continue;
        RECT r{};
        GetWindowRect(c.hwnd, &r);
        // With a null source, the RECT's two corners are mapped as two POINTs from the screen to
        // the parent's client coordinates, the system the row tops in kCases use.
        MapWindowPoints(nullptr, c.parent, reinterpret_cast<POINT*>(&r), 2);
        if (r.left == 100 && r.top == top) return c.text;
    }
    return "(no label)";
}

// The control with this caption; the association buttons are asked among the toggle buttons
// (the caption panels carry the same texts).
robot::Control ByCaption(const Dialog& d, const std::string& text)
{
    // A caption starting with '.' matches only a QvSpeedButton; any other caption takes the first
    // control in enumeration order. A default Control is returned when nothing matches.
    for (const robot::Control& c : robot::Controls(d.window()))
        if (c.text == text && (text[0] != '.' || c.className == "QvSpeedButton")) return c;
    return {};
}

// The fixture serves both the parameterized test and the plain TEST_F below, which reads no
// parameter.
class Report : public DialogTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(Report, LinesLabelsControlsAndWarning)
{
    const ReportCase& c = GetParam();
    qvtest::Scratch s("qvreport");
    Prepare(s, {});
    // Libraries and their settings are placed before Dialog starts the program, because the
    // warning check below expects the box right after start.
    for (const std::string& lib : c.libraries) ASSERT_TRUE(s.CopyIn(qvtest::StandinDir() + "\\" + lib));
    for (const Setting& set : c.settings) ASSERT_TRUE(s.SetStandin(set.dll, set.key, set.value));
    Dialog d(s);
    ASSERT_TRUE(d.ok());

    if (c.warning) {
        // The box is found by caption, dialog class and the program's process id within 10 s. Only
        // the fixed head of its text is compared; what follows is not checked.
        HWND box = robot::WaitTopWindow({"必要なDLLがありません - Quorvan", "#32770", d.pid()}, 10000);
        ASSERT_NE(box, nullptr);
        const std::string text = robot::MessageBoxText(box);
        const std::string head = "Quorvanが必要とするDLLファイルはひとつも見つかりませんでした。\n"
                                 "以下のURLから各種DLLを入手してください。\n\n  ";
        EXPECT_EQ(text.substr(0, head.size()), head);
        // The box must offer OK and no Cancel, and answering OK must close it while the main
        // dialog stays visible.
        EXPECT_NE(robot::FindControl(box, IDOK), nullptr);
        EXPECT_EQ(robot::FindControl(box, IDCANCEL), nullptr);
        ASSERT_TRUE(robot::AnswerMessageBox(box, IDOK));
        ASSERT_TRUE(robot::WaitWindowGone(box, 10000));
        EXPECT_TRUE(IsWindowVisible(d.window()));   // the dialog stays open
    }
    // Settle runs on both paths; when there was a box, it runs after the box is gone.
    ASSERT_TRUE(d.Settle());
    if (!c.warning) {
        // Without the warning, no dialog-class top window of the process may exist, and the main
        // window must be enabled, so no modal box holds it.
        EXPECT_EQ(robot::FindTopWindow({"", "#32770", d.pid()}), nullptr);
        EXPECT_TRUE(IsWindowEnabled(d.window()));
    }

    for (const auto& [top, caption] : c.labels) EXPECT_EQ(VersionLabelAt(d, top), caption) << "row at " << top;
    for (const std::string& text : c.disabled) EXPECT_FALSE(ByCaption(d, text).enabled) << text;
    for (const std::string& text : c.enabled) EXPECT_TRUE(ByCaption(d, text).enabled) << text;
    ASSERT_TRUE(d.Cancel());

    const Lines log = RunLogLines(s);
    // Each search starts at the previous hit, so expected lines must appear in the given order,
    // with other lines allowed between. For a log of kStart, A, B, kEnd and lines {kStart, B}, at
    // moves to 0 and then to 2, while {B, A} fails.
    auto at = log.begin();
    for (const std::string& line : c.lines) {
        at = std::find(at, log.end(), line);
        ASSERT_NE(at, log.end()) << "missing or out of order: " << line;
    }
    // Lines in absent must not occur at all, and each marker exactly once, so a report written
    // twice fails.
    for (const std::string& line : c.absent) EXPECT_EQ(std::count(log.begin(), log.end(), line), 0) << line;
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string(kStart)), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string(kEnd)), 1);
}

// Names each instance by its case, e.g.
// StandinSets/Report.LinesLabelsControlsAndWarning/NothingInstalled.
INSTANTIATE_TEST_SUITE_P(StandinSets, Report, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

TEST_F(Report, NothingInstalledWritesTheWholeReportAndNothingElse)
{
    qvtest::Scratch s("qvrepall");
    Prepare(s, {});
    Dialog d(s);
    ASSERT_TRUE(d.ok());
    HWND box = robot::WaitTopWindow({"必要なDLLがありません - Quorvan", "#32770", d.pid()}, 10000);
    // No Settle here: OK is answered and the dialog cancelled at once.
    ASSERT_TRUE(robot::AnswerMessageBox(box, IDOK));
    ASSERT_TRUE(d.Cancel());
    const Lines log = RunLogLines(s);
    const auto start = std::find(log.begin(), log.end(), std::string(kStart));
    ASSERT_NE(start, log.end());
    // Everything from kStart to the log's end must equal kCases[0].lines exactly, so nothing may
    // follow kEnd or lie between the report lines.
    EXPECT_EQ(Lines(start, log.end()), kCases[0].lines);
}

}  // namespace
