// Drosvel.exe started without arguments: the properties dialog, the extended-configuration
// dialog and the version information, in English and Japanese, driven by the robot.
#include <gtest/gtest.h>

#include "archive_files.h"
#include "dialog_program.h"
#include "drosvel_env.h"
#include "robot.h"

using namespace drosveltest;
using qvtest::Scratch;
using robot::Eventually;
using robot::Item;

namespace {

// Both files are packed into every archive the tests build; an extraction is checked by reading
// a.txt back as "alpha" or b.txt as "beta" under out\<archive name without extension>\.
const std::vector<Entry> kTwoFiles = {{"a.txt", "alpha"}, {"b.txt", "beta"}};

// The texts that tell the two languages apart.
struct Language {
    // Printed by PrintTo, used as the test-name suffix by the generator in
    // INSTANTIATE_TEST_SUITE_P, and appended to the screenshot file names, so it must stay a valid
    // gtest name such as "English".
    const char* name;
    // Written to [Global] AutoLang before the start; the English row sets "0" and the Japanese row
    // "1", and every caption below must match the language this selects.
    const char* autoLang;
    const char* propertiesCaption;
    const char* groupText;
    const char* sameDirText;
    const char* extendCaption;
    const char* versionCaption;
    // Expected verbatim in the version box, including any trailing space, because the box text is
    // compared by its exact tail.
    const char* pluginHeading;
    // Text shown in the extended dialog's slot for Wrong.kvx, the plug-in copied from
    // KvxWrongProtocol.kvx, whose slot the test expects disabled.
    const char* wrongProtocolCaption;
    const char* longCaption;   // a plug-in caption longer than the 20 bytes shown
    const char* shownCaption;  // what of it is shown
};

// Each row runs every LanguageDialogs test once. For English, the 30-character longCaption is
// expected to appear as its first 20 characters, shownCaption.
const Language kLanguages[] = {
    {"English", "0", "Extraction Properties - Drosvel", "Extraction settings.", "Extract to &Source folder.",
     "Drosvel extended configuration.", "Drosvel / Version information.",
     "DLL for Drosvel eXtenDing ( .kvx ) available.", "Err: Incorrect Ver.", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123",
     "ABCDEFGHIJKLMNOPQRST"},
    {"Japanese", "1", "解凍のプロパティ - Drosvel", "解凍の設定", "書庫と同じ場所に解凍(&S)", "Drosvel 拡張設定",
     "Drosvel バージョン情報", "Drosvel 拡張 DLL (拡張子 .kvx) が利用可能です。 ", "(規格違いの Kvx)",
     "a表示設定ソフトウェア能力", "a表示設定ソフトウェ"},
};

// gtest prints a parameter through PrintTo in failure messages; printing only the name keeps the
// Japanese byte strings out of the output.
void PrintTo(const Language& l, std::ostream* os) { *os << l.name; }

// Screen rectangle of the primary display minus taskbars, used as the bounds that opened and moved
// dialogs are checked against.
RECT WorkArea()
{
    RECT work;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

// Window rectangle in screen coordinates, frame included; `r` starts zeroed.
RECT WindowRect(HWND window)
{
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

// Drosvel.exe without arguments, its properties dialog, and its end.
class Dialogs : public DialogProgramTest<DrosvelTest> {
protected:
    // Hides the three-argument Start of DialogProgramTest and returns the dialog even when it is
    // null, so each test asserts on it. The job is created only after the dialog has appeared.
    HWND Start(const Scratch& s, const char* caption)
    {
        HWND dialog = StartDrosvel(s, caption);
        // The processes it starts from now on are counted in the job.
        job_ = process_->started() ? CreateJobObjectA(nullptr, nullptr) : nullptr;
        // Processes created by Drosvel.exe after this call join the same job, which is what
        // StartedProcesses counts.
        if (job_ != nullptr) AssignProcessToJobObject(job_, process_->handle());
        return dialog;
    }
    // How many processes the program has started since Start.
    DWORD StartedProcesses() const
    {
        // Zero-initialised so a failed query leaves no stray counts.
        JOBOBJECT_BASIC_ACCOUNTING_INFORMATION info{};
        if (job_ == nullptr ||
            !QueryInformationJobObject(job_, JobObjectBasicAccountingInformation, &info, sizeof info, nullptr))
            return 0;
        // TotalProcesses also counts Drosvel.exe itself, so one is subtracted: Drosvel.exe plus
        // one launched folder program gives 2, reported as 1. With no job, or a failed query, the
        // result is 0.
        return info.TotalProcesses > 0 ? info.TotalProcesses - 1 : 0;
    }
    // The base TearDown kills and waits for a still-running program first; the job handle is
    // closed only after that.
    void TearDown() override
    {
        DialogProgramTest<DrosvelTest>::TearDown();
        if (job_ != nullptr) CloseHandle(job_);
    }
    // Null when the program did not start or the job could not be created.
    HANDLE job_ = nullptr;
};

// Runs the language-dependent tests once for each row of kLanguages.
class LanguageDialogs : public Dialogs, public ::testing::WithParamInterface<Language> {};

TEST_P(LanguageDialogs, PropertiesDialogShowsTheSettingsAndCancelSavesNothing)
{
    const Language& l = GetParam();
    Scratch s("drodlg");
    ASSERT_TRUE(PrepareDrosvel(s));
    SetIni(s, "Global", "AutoLang", l.autoLang);
    // Leaves the checkbox 1102 unticked, which the test checks below.
    SetIni(s, "UnPack", "OpenDir", "0");
    HWND dialog = Start(s, l.propertiesCaption);
    ASSERT_NE(dialog, nullptr);

    EXPECT_EQ(Item(dialog, 1101).text, s / "out\\");
    EXPECT_EQ(Item(dialog, 1001).text, l.groupText);
    EXPECT_EQ(Item(dialog, 1103).text, l.sameDirText);
    EXPECT_EQ(Item(dialog, 1102).checked, robot::Check::Unchecked);
    EXPECT_EQ(Item(dialog, 1103).checked, robot::Check::Unchecked);
    EXPECT_EQ(Item(dialog, 1104).checked, robot::Check::Checked);
    // Every listed control must be enabled; streaming the id names the failing control in the
    // message.
    for (int id : {1, 2, 101, 102, 103, 1002, 1003, 1004, 1101, 1104}) EXPECT_TRUE(Item(dialog, id).enabled) << id;
    EXPECT_TRUE(robot::SaveScreenshot(dialog, qvtest::ScreenshotPath(std::string("drosvel-properties-") + l.name)));

    // Cancel ends the program. Because Dialog_X is read back as the "none" default, Cancel wrote
    // no position (OK does, see OkSavesTheEditedSettingsAndThePosition).
    ASSERT_TRUE(Finish(dialog));
    char x[32];
    GetPrivateProfileStringA("Global", "Dialog_X", "none", x, sizeof x, IniPath(s).c_str());
    EXPECT_STREQ(x, "none");
}

TEST_P(LanguageDialogs, ExtendedDialogOffersWhatIsInstalled)
{
    const Language& l = GetParam();
    Scratch s("drodlg");
    ASSERT_TRUE(PrepareDrosvel(s));
    SetIni(s, "Global", "AutoLang", l.autoLang);
    // With these two libraries installed, only entries 10001 and 10008 may be enabled below.
    ASSERT_TRUE(s.AddStandin("UNLHA32.DLL"));
    ASSERT_TRUE(s.AddStandin("JACK32.DLL"));
    ASSERT_TRUE(s.CopyIn(qvtest::StandinDir() + "\\KvxGood.kvx", "Assoc.kvx"));
    // Wrong.kvx must still get a slot, but a disabled one labelled wrongProtocolCaption.
    ASSERT_TRUE(s.CopyIn(qvtest::StandinDir() + "\\KvxWrongProtocol.kvx", "Wrong.kvx"));
    // Gives the good plug-in a caption longer than its slot shows, so the truncation can be
    // checked.
    s.SetStandin("Assoc.kvx", "ConfigCaption", l.longCaption);
    HWND properties = Start(s, l.propertiesCaption);
    ASSERT_NE(properties, nullptr);

    // ClickId does not wait for the handler, because button 102 opens the modal extended dialog.
    ASSERT_TRUE(robot::ClickId(properties, 102));
    HWND extend = WaitDialog(l.extendCaption);
    ASSERT_NE(extend, nullptr);
    for (int id = 10001; id <= 10008; ++id)
        EXPECT_EQ(Item(extend, id).enabled, id == 10001 || id == 10008) << id;
    // Button 1 (Config) stays disabled until an entry is chosen; it turns enabled after 10001 is
    // clicked below.
    EXPECT_FALSE(Item(extend, 1).enabled);   // Config waits for a choice

    // The slots follow the directory order: find each plug-in by its caption.
    std::vector<std::string> enabled, disabled;
    // Slots 10011 and 10012 are filled in directory order, which the test does not fix. Each text
    // is split into caption and suffix, and the caption is sorted by enabled state. For n = 1 the
    // suffix is " (&1/8)", so the last 7 characters are cut off.
    for (int n = 1; n <= 2; ++n) {
        robot::Control c = Item(extend, 10010 + n);
        std::string suffix = " (&" + std::to_string(n) + "/8)";
        (c.enabled ? enabled : disabled).push_back(c.text.substr(0, c.text.size() - suffix.size()));
        EXPECT_EQ(c.text.substr(c.text.size() - suffix.size()), suffix);
    }
    // Exactly one enabled slot, showing the cut caption; for English, the first 20 of 30
    // characters.
    EXPECT_EQ(enabled, std::vector<std::string>{l.shownCaption});
    EXPECT_EQ(disabled, std::vector<std::string>{l.wrongProtocolCaption});
    // Only two plug-ins are installed, so the third slot is disabled but keeps its "(&3/8)"
    // numbering.
    robot::Control third = Item(extend, 10013);
    EXPECT_FALSE(third.enabled);
    EXPECT_NE(third.text.find("(&3/8)"), std::string::npos);
    EXPECT_TRUE(robot::SaveScreenshot(extend, qvtest::ScreenshotPath(std::string("drosvel-extended-") + l.name)));

    // Choosing entry 10001 enables Config. Pressing Config closes the extended dialog and leads to
    // exactly one UnlhaConfigDialog call, so 10001 is the UNLHA32.DLL entry.
    ASSERT_TRUE(robot::ClickId(extend, 10001));
    ASSERT_TRUE(Eventually([&] { return Item(extend, 1).enabled; }));
    ASSERT_TRUE(robot::ClickId(extend, 1));
    EXPECT_TRUE(robot::WaitWindowGone(extend, 10000));
    auto configs = Calls(s, "UNLHA32.DLL", "UnlhaConfigDialog");
    ASSERT_EQ(configs.size(), 1u);
    // Argument 2 of that call is checked against "1"; ExtendedDialogOpensThePluginSettings expects
    // the same value from KvxConfigDialog.
    EXPECT_EQ(configs[0].arg(2), "1");
    EXPECT_TRUE(Finish(properties));
}

TEST_P(LanguageDialogs, OwnVersionBoxListsLibrariesAndPlugins)
{
    const Language& l = GetParam();
    Scratch s("drodlg");
    ASSERT_TRUE(PrepareDrosvel(s));
    SetIni(s, "Global", "AutoLang", l.autoLang);
    ASSERT_TRUE(s.AddStandin("UNLHA32.DLL"));
    ASSERT_TRUE(s.AddStandin("TAR32.DLL"));
    // Version 250 and SubVersion 1234 must show as "Ver.2.50.12.34". TAR32.DLL gets no SubVersion
    // and shows as "Ver.3.00".
    s.SetStandin("UNLHA32.DLL", "Version", "250");
    s.SetStandin("UNLHA32.DLL", "SubVersion", "1234");
    s.SetStandin("TAR32.DLL", "Version", "300");
    ASSERT_TRUE(s.CopyIn(qvtest::StandinDir() + "\\KvxGood.kvx", "Assoc.kvx"));
    HWND properties = Start(s, l.propertiesCaption);
    ASSERT_NE(properties, nullptr);

    // ClickId rather than PressAndWait: the handler stays in the modal box until it is answered.
    ASSERT_TRUE(robot::ClickId(properties, 103));
    HWND box = WaitDialog(l.versionCaption);
    ASSERT_NE(box, nullptr);
    std::string text = robot::MessageBoxText(box);
    // rfind at position 0 is a starts-with test: the box must open with the program name and
    // version line.
    EXPECT_EQ(text.rfind("Drosvel for Windows Ver.2.2.6.1\n", 0), 0u) << text;
    EXPECT_NE(text.find("\n\n  E-Mail : "), std::string::npos);
    EXPECT_NE(text.find("\n  Web URL : "), std::string::npos);
    // Each name is padded to 13 columns before the tab: "UNLHA32.DLL" has 11 characters plus 2
    // spaces, "TAR32.DLL" and "Assoc.kvx" have 9 plus 4. Libraries come first, then a blank line,
    // the plug-in heading, and the plug-ins.
    std::string tail = "\n\tUNLHA32.DLL  \t Ver.2.50.12.34\n\tTAR32.DLL    \t Ver.3.00\n\n " +
                       std::string(l.pluginHeading) + "\n\tAssoc.kvx    \t Ver.1.50.0";
    // Without this guard, a short text would make substr's start position wrap around and throw
    // instead of failing the expectation.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    EXPECT_TRUE(robot::SaveScreenshot(box, qvtest::ScreenshotPath(std::string("drosvel-version-") + l.name)));

    ASSERT_TRUE(robot::AnswerMessageBox(box, IDOK));
    EXPECT_TRUE(robot::WaitWindowGone(box, 10000));
    EXPECT_TRUE(Finish(properties));
}

// The generator names each instance after Language::name, e.g.
// Drosvel/LanguageDialogs.OwnVersionBoxListsLibrariesAndPlugins/English.
INSTANTIATE_TEST_SUITE_P(Drosvel, LanguageDialogs, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.name); });

TEST_F(Dialogs, VersionLibraryShowsItsDialogOnlyWhenItAnswersTheProtocol)
{
    // "2203" is the protocol value the test treats as accepted; "0" is rejected. Each pass uses a
    // fresh scratch folder and program; the previous program has already been ended by Finish.
    for (const char* protocol : {"2203", "0"}) {
        SCOPED_TRACE(protocol);
        Scratch s("drodlg");
        ASSERT_TRUE(PrepareDrosvel(s));
        ASSERT_TRUE(s.AddStandin("QUILDORN.DLL"));
        s.SetStandin("QUILDORN.DLL", "ProtocolVer", protocol);
        HWND properties = Start(s, "解凍のプロパティ - Drosvel");
        ASSERT_NE(properties, nullptr);

        bool accepted = std::string(protocol) == "2203";
        HWND box = nullptr;
        // When accepted, the program shows no box of its own. PressAndWait returning true proves
        // the handler ended, so finding no box afterwards is conclusive.
        if (accepted) {
            // The handler ends without a box of its own.
            EXPECT_TRUE(PressAndWait(properties, 103));
            box = robot::FindTopWindow({"Drosvel バージョン情報", "#32770", process_->pid()});
            EXPECT_EQ(box, nullptr);
        } else {
            // When rejected, the own version box appears and holds the handler, so the click must
            // not wait for it.
            ASSERT_TRUE(robot::ClickId(properties, 103));
            box = WaitDialog("Drosvel バージョン情報");
            EXPECT_NE(box, nullptr);
        }
        // The box is answered before the journal checks so the handler can return.
        if (box) robot::AnswerMessageBox(box, IDOK);
        // Polled, because the journal entries may appear only after the handler has run.
        ASSERT_TRUE(Eventually([&] { return !Calls(s, "QUILDORN.DLL", "QdnGetProtocolVer").empty(); }));
        auto set = Calls(s, "QUILDORN.DLL", "QdnSetDrosvelVer");
        // The version string is passed to the library exactly once, with the same "Ver.2.2.6.1"
        // the own box starts with.
        ASSERT_EQ(set.size(), 1u);
        EXPECT_EQ(set[0].arg(0), "Ver.2.2.6.1");
        // QdnPutVersionDialog is called once when the protocol is accepted and never when it is
        // not.
        EXPECT_EQ(Calls(s, "QUILDORN.DLL", "QdnPutVersionDialog").size(), accepted ? 1u : 0u);
        EXPECT_TRUE(Finish(properties));
    }
}

TEST_F(Dialogs, SourceFolderOptionGreysOutTheDestination)
{
    Scratch s("drodlg");
    ASSERT_TRUE(PrepareDrosvel(s));
    HWND dialog = Start(s, "解凍のプロパティ - Drosvel");
    ASSERT_NE(dialog, nullptr);

    // The checkbox 1103 starts unticked, so the first click ticks it and the second unticks it.
    // The Eventually waits until the click has been handled before the four dependent controls are
    // checked.
    for (bool ticked : {true, false}) {
        ASSERT_TRUE(robot::ClickId(dialog, 1103));
        ASSERT_TRUE(Eventually([&] { return (Item(dialog, 1103).checked == robot::Check::Checked) == ticked; }));
        // While "Extract to source folder" is ticked, all four destination controls are disabled;
        // they are enabled again when it is unticked.
        for (int id : {1002, 1101, 1003, 1004}) EXPECT_EQ(Item(dialog, id).enabled, !ticked) << id;
    }
    EXPECT_TRUE(Finish(dialog));
}

TEST_F(Dialogs, OkSavesTheEditedSettingsAndThePosition)
{
    Scratch s("drodlg");
    ASSERT_TRUE(PrepareDrosvel(s));
    HWND dialog = Start(s, "解凍のプロパティ - Drosvel");
    ASSERT_NE(dialog, nullptr);

    ASSERT_TRUE(robot::SetEditText(robot::FindControl(dialog, 1101), s / "target\\"));
    // The checkbox 1102 starts ticked under the prepared settings; after the click, OpenDir must
    // be saved as "0".
    ASSERT_TRUE(robot::ClickId(dialog, 1102));
    ASSERT_TRUE(Eventually([&] { return Item(dialog, 1102).checked == robot::Check::Unchecked; }));
    // Read before OK, because the window is destroyed when the program ends.
    RECT at = WindowRect(dialog);
    ASSERT_TRUE(robot::ClickId(dialog, IDOK));
    // OK ends the program, and the settings are expected in the ini file by then.
    ASSERT_TRUE(process_->Wait(10000));

    char value[MAX_PATH];
    const std::string ini = IniPath(s);
    GetPrivateProfileStringA("UnPack", "DestDir", "", value, sizeof value, ini.c_str());
    EXPECT_EQ(std::string(value), s / "target\\");
    GetPrivateProfileStringA("UnPack", "OpenDir", "", value, sizeof value, ini.c_str());
    EXPECT_STREQ(value, "0");
    // The saved position is the window's outer top-left corner in screen coordinates; the -1
    // default would show a missing key.
    EXPECT_EQ(GetPrivateProfileIntA("Global", "Dialog_X", -1, ini.c_str()), at.left);
    EXPECT_EQ(GetPrivateProfileIntA("Global", "Dialog_Y", -1, ini.c_str()), at.top);
}

TEST_F(Dialogs, ReadOnlySettingsCannotBeSaved)
{
    Scratch s("drodlg");
    ASSERT_TRUE(PrepareDrosvel(s));
    SetIni(s, "Global", "AutoLang", "0");
    // With the ini file read-only, the dialog must disable OK and 101 and mark the group caption.
    ASSERT_TRUE(SetFileAttributesA(IniPath(s).c_str(), FILE_ATTRIBUTE_READONLY));
    HWND dialog = Start(s, "Extraction Properties - Drosvel");
    ASSERT_NE(dialog, nullptr);

    EXPECT_FALSE(Item(dialog, IDOK).enabled);
    EXPECT_FALSE(Item(dialog, 101).enabled);
    EXPECT_EQ(Item(dialog, 1001).text, "Extraction settings. (ReadOnly)");
    EXPECT_TRUE(Finish(dialog));
}

TEST_F(Dialogs, BrowseFromAFilePathStartsAtTheDesktopAndCancelKeepsTheEditText)
{
    Scratch s("drodlg");
    ASSERT_TRUE(PrepareDrosvel(s));
    ASSERT_TRUE(s.Write("not-a-folder.txt", "x"));
    // The destination points at a file rather than a folder, so the browser cannot start in it.
    SetIni(s, "UnPack", "DestDir", s / "not-a-folder.txt");
    HWND dialog = Start(s, "解凍のプロパティ - Drosvel");
    ASSERT_NE(dialog, nullptr);
    const std::string shown = Item(dialog, 1101).text;

    ASSERT_TRUE(robot::ClickId(dialog, 1003));
    HWND browser = nullptr;
    // The browser is any top-level dialog of the program other than the properties dialog; it is
    // polled because it opens after the click.
    ASSERT_TRUE(Eventually([&] {
        for (HWND w : robot::FindTopWindows({"", "#32770", process_->pid()}))
            if (w != dialog) browser = w;
        return browser != nullptr;
    }));
    // The folder browser is recognised by its Japanese prompt text.
    EXPECT_NE(robot::FindControl(browser, "解凍先フォルダを選択して下さい。"), nullptr);
    ASSERT_TRUE(robot::ClickId(browser, IDCANCEL));
    ASSERT_TRUE(robot::WaitWindowGone(browser, 10000));

    // Cancelling the browser leaves the edit text exactly as it was shown.
    EXPECT_EQ(Item(dialog, 1101).text, shown);
    ASSERT_TRUE(robot::ClickId(dialog, IDOK));   // saves the Desktop the browser fell back to
    ASSERT_TRUE(process_->Wait(10000));
    char value[MAX_PATH];
    GetPrivateProfileStringA("UnPack", "DestDir", "", value, sizeof value, IniPath(s).c_str());
    EXPECT_STREQ(value, "//desktop");
}

TEST_F(Dialogs, OpenButtonOpensAnExistingDestination)
{
    Scratch s("drodlg");
    ASSERT_TRUE(PrepareDrosvel(s));
    // OpDirOp is expected in front of the quoted destination on the folder program's command line.
    SetIni(s, "UnPack", "OpDirOp", "/n,");
    HWND dialog = Start(s, "解凍のプロパティ - Drosvel");
    ASSERT_NE(dialog, nullptr);

    ASSERT_TRUE(robot::ClickId(dialog, 1004));
    // With the destination existing, one explorer.exe run is recorded. Its command line must end
    // in ` /n, "<scratch>\out\"`.
    std::vector<std::string> runs = RecordedRuns(s, "explorer.exe", 1);
    ASSERT_EQ(runs.size(), 1u);
    const std::string tail = " /n, \"" + s / "out\\" + "\"";
    EXPECT_EQ(runs[0].substr(runs[0].size() - tail.size()), tail);

    // Points the destination at a folder that does not exist.
    ASSERT_TRUE(robot::SetEditText(robot::FindControl(dialog, 1101), s / "missing\\"));
    // PressAndWait makes sure the second press's handler has ended before the job is counted.
    ASSERT_TRUE(PressAndWait(dialog, 1004));
    EXPECT_EQ(StartedProcesses(), 1u);   // only the first press started the folder program
    EXPECT_TRUE(Finish(dialog));
}

TEST_F(Dialogs, ExtendedDialogOpensThePluginSettings)
{
    Scratch s("drodlg");
    ASSERT_TRUE(PrepareDrosvel(s));
    ASSERT_TRUE(s.CopyIn(qvtest::StandinDir() + "\\KvxGood.kvx", "Assoc.kvx"));
    HWND properties = Start(s, "解凍のプロパティ - Drosvel");
    ASSERT_NE(properties, nullptr);

    ASSERT_TRUE(robot::ClickId(properties, 102));
    HWND extend = WaitDialog("Drosvel 拡張設定");
    ASSERT_NE(extend, nullptr);
    // The only installed plug-in takes the first plug-in slot, 10011.
    ASSERT_TRUE(robot::ClickId(extend, 10011));
    ASSERT_TRUE(Eventually([&] { return Item(extend, 1).enabled; }));
    ASSERT_TRUE(robot::ClickId(extend, 1));
    EXPECT_TRUE(robot::WaitWindowGone(extend, 10000));
    auto configs = Calls(s, "Assoc.kvx", "KvxConfigDialog");
    ASSERT_EQ(configs.size(), 1u);
    EXPECT_EQ(configs[0].arg(2), "1");
    auto names = Calls(s, "Assoc.kvx", "KvxConfigName");
    ASSERT_FALSE(names.empty());
    // The last three fields are compared by index from the end, so fields added at the front do
    // not shift them.
    const std::vector<std::string>& f = names[0].fields;   // ..., mode, code page, cwd
    ASSERT_GE(f.size(), 4u);
    // The plug-in is asked for its name in mode 1.
    EXPECT_EQ(f[f.size() - 3], "1");     // caption mode
    EXPECT_EQ(f[f.size() - 2], "932");   // AutoLang on, Japanese system
    EXPECT_TRUE(Finish(properties));
}

// Where the dialog opens for a stored position (work-area relative expectations).
struct Position {
    const char* name;
    int x, y;               // Dialog_X, Dialog_Y; -9999 centres
    char expectX, expectY;  // 'c' centred, 'l'/'t' left/top edge, 'r'/'b' right/bottom edge, 's' as stored
};

// One row per placement rule: the centring value -9999, an in-range position kept as stored, and
// positions off the left/top and beyond the right/bottom that are pulled back inside.
const Position kPositions[] = {
    {"first_start_is_centred", -9999, -9999, 'c', 'c'},
    {"stored_position_is_kept", 40, 30, 's', 's'},
    {"left_of_the_screen_is_pulled_in", -400, -300, 'l', 't'},
    {"beyond_the_screen_is_pulled_in", 5000, 5000, 'r', 'b'},
};

// Names the Position parameter by its row name in gtest output.
void PrintTo(const Position& p, std::ostream* os) { *os << p.name; }

// Expected top-left coordinate along one axis. With work area 0..1920 and a 400-wide dialog: 'c'
// gives (1920 − 400) / 2 = 760, 'l' gives 0, 'r' gives 1520, and 's' gives the stored value.
int Expected(char how, int stored, int low, int high, int size)
{
    switch (how) {
    case 'c': return (high - size) / 2;
    case 'l': case 't': return low;
    case 'r': case 'b': return high - size;
    default: return stored;
    }
}

class DialogPosition : public Dialogs, public ::testing::WithParamInterface<Position> {};

TEST_P(DialogPosition, DialogOpensInsideTheWorkArea)
{
    const Position& p = GetParam();
    Scratch s("drodlg");
    ASSERT_TRUE(PrepareDrosvel(s));
    // Both coordinates are written before the start; the dialog places itself from them while
    // opening.
    SetIni(s, "Global", "Dialog_X", std::to_string(p.x));
    SetIni(s, "Global", "Dialog_Y", std::to_string(p.y));
    HWND dialog = Start(s, "解凍のプロパティ - Drosvel");
    ASSERT_NE(dialog, nullptr);

    RECT r = WindowRect(dialog);
    RECT work = WorkArea();
    // The dialog's own width and height feed Expected, so the check does not depend on the
    // dialog's size or the screen resolution.
    EXPECT_EQ(r.left, Expected(p.expectX, p.x, work.left, work.right, r.right - r.left));
    EXPECT_EQ(r.top, Expected(p.expectY, p.y, work.top, work.bottom, r.bottom - r.top));
    EXPECT_TRUE(Finish(dialog));
}

INSTANTIATE_TEST_SUITE_P(Drosvel, DialogPosition, ::testing::ValuesIn(kPositions),
                         [](const ::testing::TestParamInfo<Position>& info) { return std::string(info.param.name); });

TEST_F(Dialogs, MovedDialogSnapsToANearEdge)
{
    Scratch s("drodlg");
    ASSERT_TRUE(PrepareDrosvel(s));
    // Starts away from every edge so that only the moves below bring it near one.
    SetIni(s, "Global", "Dialog_X", "200");
    SetIni(s, "Global", "Dialog_Y", "200");
    HWND dialog = Start(s, "解凍のプロパティ - Drosvel");
    ASSERT_NE(dialog, nullptr);
    RECT work = WorkArea();

    // Distances of 5 and 9 pixels from an edge must snap onto it; a distance of 15 must leave the
    // position alone. The coordinate that is not near an edge keeps its value.
    struct Move { int x, y, expectX, expectY; };
    for (Move m : {Move{work.left + 5, 200, work.left, 200}, Move{work.left + 15, 200, work.left + 15, 200},
                   Move{300, work.top + 9, 300, work.top}}) {
        // SetWindowPos moves the window without a move loop, so the WM_EXITSIZEMOVE that ends a
        // user's drag is sent by hand below.
        SetWindowPos(dialog, nullptr, m.x, m.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        DWORD_PTR ignored;
        // SendMessageTimeoutA returns only after the dialog has handled the message, so the
        // rectangle read next already shows any snap.
        SendMessageTimeoutA(dialog, WM_EXITSIZEMOVE, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
        RECT r = WindowRect(dialog);
        EXPECT_EQ(r.left, m.expectX) << m.x << "," << m.y;
        EXPECT_EQ(r.top, m.expectY) << m.x << "," << m.y;
    }
    EXPECT_TRUE(Finish(dialog));
}

TEST_F(Dialogs, DropsExtractArchivesOrPackWhenAFolderComesFirst)
{
    Scratch s("drodlg");
    ASSERT_TRUE(PrepareDrosvel(s));
    ASSERT_TRUE(s.AddStandin("UNLHA32.DLL"));
    ASSERT_TRUE(s.CopyIn(qvtest::StandinDir() + "\\KvxGood.kvx", "Vantrope.kvx"));
    SetIni(s, "UnPack", "OpenDir", "0");
    // Three separate archives, so each of the three drops below has an archive of its own.
    for (const char* name : {"a.lzh", "b.lzh", "c.lzh"})
        ASSERT_TRUE(s.Write(std::string("in\\") + name, MakeOwnArchive("LZH", kTwoFiles)));
    ASSERT_TRUE(s.MakeDir("in\\docs"));
    HWND dialog = Start(s, "解凍のプロパティ - Drosvel");
    ASSERT_NE(dialog, nullptr);
    // Re-reads the journal on every call, so each check sees the current count.
    auto packs = [&] { return Calls(s, "Vantrope.kvx", "KvxPackArchive"); };

    // A lone archive is extracted into out\a\.
    ASSERT_TRUE(robot::DropFiles(dialog, {s / "in\\a.lzh"}));
    EXPECT_TRUE(Eventually([&] { return s.Read("out\\a\\b.txt") == "beta"; }));

    // With a folder first, the whole drop goes to the plug-in as one pack. The list quotes each
    // name relative to the common folder, gives folders a trailing \*, and ends each entry with a
    // space. b.lzh is packed, not extracted.
    ASSERT_TRUE(robot::DropFiles(dialog, {s / "in\\docs", s / "in\\b.lzh"}));
    ASSERT_TRUE(Eventually([&] { return packs().size() == 1; }));
    ASSERT_TRUE(robot::Settle(dialog));   // the drop's handler has ended
    EXPECT_EQ(packs()[0].arg(0), "\"docs\\*\" \"b.lzh\" ");
    EXPECT_EQ(packs()[0].arg(1), "\"" + s / "in\\" + "\"");
    EXPECT_FALSE(s.Exists("out\\b"));

    // With an archive first, the drop is extracted and not packed: the pack count stays 1.
    ASSERT_TRUE(robot::DropFiles(dialog, {s / "in\\c.lzh", s / "in\\docs"}));
    EXPECT_TRUE(Eventually([&] { return s.Read("out\\c\\a.txt") == "alpha"; }));
    ASSERT_TRUE(robot::Settle(dialog));
    EXPECT_EQ(packs().size(), 1u);
    EXPECT_TRUE(Finish(dialog));
}

TEST_F(Dialogs, DropTooLargeToListIsNotPacked)
{
    Scratch s("drodlg");
    ASSERT_TRUE(PrepareDrosvel(s));
    ASSERT_TRUE(s.CopyIn(qvtest::StandinDir() + "\\KvxGood.kvx", "Vantrope.kvx"));
    ASSERT_TRUE(s.MakeDir("in\\docs"));
    HWND dialog = Start(s, "解凍のプロパティ - Drosvel");
    ASSERT_NE(dialog, nullptr);
    // A folder first, then `count` long names (about 240 bytes each in the list).
    auto name = [](int i) { return std::to_string(i) + std::string(230, 'n') + ".txt"; };
    auto drop = [&](int count) {
        std::vector<std::string> paths = {s / "in\\docs"};
        for (int i = 0; i < count; ++i) paths.push_back(s / ("in\\" + name(i)));
        return robot::DropFiles(dialog, paths);
    };
    auto packs = [&] { return Calls(s, "Vantrope.kvx", "KvxPackArchive"); };

    // The list for 200 names is 9 bytes for the folder plus 10·238 + 90·239 + 100·240 = 47,899
    // bytes in total.
    ASSERT_TRUE(drop(200));   // fits
    ASSERT_TRUE(Eventually([&] { return packs().size() == 1; }));
    std::string list = "\"docs\\*\" ";
    for (int i = 0; i < 200; ++i) list += "\"" + name(i) + "\" ";
    EXPECT_EQ(packs()[0].arg(0), list);

    // The list for 300 names would reach 71,899 bytes. No pack call is made, which the next step
    // shows: the second pack's list holds the folder alone.
    ASSERT_TRUE(drop(300));   // does not fit: nothing is packed
    // A drop of the folder alone gives the list `"docs\*" `.
    ASSERT_TRUE(drop(0));     // a later drop packs again
    ASSERT_TRUE(Eventually([&] { return packs().size() == 2; }));
    EXPECT_EQ(packs()[1].arg(0), "\"docs\\*\" ");
    EXPECT_TRUE(Finish(dialog));
}

// A 7-ZIP32.DLL that runs the dialog's messages while its command works, as a library showing
// its progress does, until the test writes its release file; a.zip is dropped and its command
// waits there.
class BusyLibrary : public Dialogs {
protected:
    // `library`: the stand-in to take as 7-ZIP32.DLL, relative to the stand-ins' folder.
    HWND StartWithBusyCommand(const std::string& library)
    {
        // Every failed step returns null, so the tests fail at their ASSERT_NE on the dialog.
        if (!PrepareDrosvel(s_) || !s_.CopyIn(qvtest::StandinDir() + "\\" + library, "7-ZIP32.DLL")) return nullptr;
        SetIni(s_, "UnPack", "OpenDir", "0");
        s_.SetStandin("7-ZIP32.DLL", "RunMessagesUntil", "release.txt");
        for (const char* name : {"a.zip", "b.zip"})
            if (!s_.Write(std::string("in\\") + name, MakeZip(kTwoFiles))) return nullptr;
        HWND dialog = Start(s_, "解凍のプロパティ - Drosvel");
        // Returns only once a.zip's SevenZip call has been made, so the command is in progress
        // when the test continues.
        if (dialog == nullptr || !robot::DropFiles(dialog, {s_ / "in\\a.zip"}) || !CommandsRunning(1)) return nullptr;
        return dialog;
    }
    // True once `count` commands have been called.
    bool CommandsRunning(size_t count) const
    {
        // Compares for equality, so an extra call keeps this false until Eventually gives up.
        return Eventually([&] { return Calls(s_, "7-ZIP32.DLL", "SevenZip").size() == count; });
    }
    // Writing release.txt lets every waiting command continue.
    bool Release() const { return s_.Write("release.txt", "go"); }
    bool Extracted(const std::string& name) const
    {
        return Eventually([&] { return s_.Read("out\\" + name + "\\b.txt") == "beta"; });
    }
    // The log shows the extraction of in\<name> as succeeded.
    bool LoggedSuccess(const std::string& name) const
    {
        return DesktopLog().find(s_ / ("in\\" + name) + " : [OK] Drosvel succeeded in processing of this file.") !=
               std::string::npos;
    }
    // Whether the library is loaded in Drosvel.exe at this moment.
    bool LibraryLoaded() const { return HasModule(process_->handle(), "7-ZIP32.DLL"); }
    // Drosvel.exe is still running with its dialog, and closing the dialog ends it normally.
    void ExpectDialogStillThere(HWND dialog)
    {
        // The program must still be running and its dialog must still exist after the commands.
        EXPECT_FALSE(process_->Wait(0));
        EXPECT_TRUE(IsWindow(dialog));
        robot::ClickId(dialog, IDCANCEL);
        // Starts at 1, so only an exit code the wait actually reports as 0 passes.
        DWORD exitCode = 1;
        EXPECT_TRUE(process_->Wait(10000, &exitCode));
        EXPECT_EQ(exitCode, 0u);
    }
    // gtest builds a new fixture for each test, so every test gets its own "drobusy" scratch
    // folder.
    Scratch s_{"drobusy"};
};

TEST_F(BusyLibrary, ArchiveDroppedDuringACommandIsExtractedAndTheCommandFinishes)
{
    HWND dialog = StartWithBusyCommand("7-ZIP32.DLL");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(LibraryLoaded());

    // Dropped while a.zip's command is still waiting.
    ASSERT_TRUE(robot::DropFiles(dialog, {s_ / "in\\b.zip"}));
    ASSERT_TRUE(CommandsRunning(2));   // b.zip's command runs inside a.zip's
    ASSERT_TRUE(Release());
    EXPECT_TRUE(Extracted("b"));
    // b.zip's command runs inside a.zip's, so b finishes first; a completes only after that call
    // has returned.
    EXPECT_TRUE(Extracted("a"));
    ASSERT_TRUE(robot::Settle(dialog));   // both drops' handlers have ended
    EXPECT_TRUE(LoggedSuccess("a.zip"));
    EXPECT_TRUE(LoggedSuccess("b.zip"));
    // Freed once the last command into it had returned.
    EXPECT_FALSE(LibraryLoaded());
    ExpectDialogStillThere(dialog);
}

TEST_F(BusyLibrary, VersionBoxDuringACommandListsTheLibraryAndTheCommandFinishes)
{
    // Without a sub-version export the version box frees the library's row.
    HWND dialog = StartWithBusyCommand("nosubversion\\7-ZIP32.DLL");
    ASSERT_NE(dialog, nullptr);

    ASSERT_TRUE(robot::ClickId(dialog, 103));   // no QUILDORN.DLL: the own box
    HWND box = WaitDialog("Drosvel バージョン情報");
    ASSERT_NE(box, nullptr);
    // The library is listed while its command is still waiting, without a sub-version part.
    EXPECT_NE(robot::MessageBoxText(box).find("\n\t7-ZIP32.DLL  \t Ver.1.04"), std::string::npos);
    ASSERT_TRUE(robot::AnswerMessageBox(box, IDOK));
    ASSERT_TRUE(robot::WaitWindowGone(box, 10000));
    ASSERT_TRUE(robot::Settle(dialog));   // back in the command
    // Still loaded, because the waiting command uses it.
    EXPECT_TRUE(LibraryLoaded());

    ASSERT_TRUE(Release());
    EXPECT_TRUE(Extracted("a"));
    ASSERT_TRUE(robot::Settle(dialog));
    EXPECT_TRUE(LoggedSuccess("a.zip"));
    // Freed once the released command has returned.
    EXPECT_FALSE(LibraryLoaded());
    ExpectDialogStillThere(dialog);
}

// A packing plug-in that runs the dialog's messages in KvxPackArchive before it reads its lists,
// as one showing its own dialog does, until the test writes its release file; meanwhile a
// second drop arrives.
struct SecondDrop {
    const char* name;
    const char* item;   // under the scratch folder
    bool packed;        // a folder is packed in a call of its own, an archive is extracted
};

void PrintTo(const SecondDrop& c, std::ostream* os) { *os << c.name; }

// A folder as the second drop must trigger a second pack; an archive must be extracted with
// UNLHA32.DLL while the first pack waits.
const SecondDrop kSecondDrops[] = {
    {"folder", "in2\\second", true},
    {"archive", "in2\\b.lzh", false},
};

class DropDuringAPack : public Dialogs, public ::testing::WithParamInterface<SecondDrop> {};

TEST_P(DropDuringAPack, EachPackReadsWhatItsOwnDropHeld)
{
    const SecondDrop& c = GetParam();
    Scratch s("dropack");
    ASSERT_TRUE(PrepareDrosvel(s));
    ASSERT_TRUE(s.AddStandin("UNLHA32.DLL"));
    ASSERT_TRUE(s.CopyIn(qvtest::StandinDir() + "\\KvxGood.kvx", "Vantrope.kvx"));
    // The plug-in's KvxPackArchive keeps running messages until release.txt is written, so the
    // second drop arrives while it waits.
    s.SetStandin("Vantrope.kvx", "RunMessagesUntil", "release.txt");
    SetIni(s, "UnPack", "OpenDir", "0");
    ASSERT_TRUE(s.MakeDir("in\\first"));
    ASSERT_TRUE(s.MakeDir("in2\\second"));
    ASSERT_TRUE(s.Write("in2\\b.lzh", MakeOwnArchive("LZH", kTwoFiles)));
    HWND dialog = Start(s, "解凍のプロパティ - Drosvel");
    ASSERT_NE(dialog, nullptr);
    auto calls = [&](const char* call) { return Calls(s, "Vantrope.kvx", call); };

    ASSERT_TRUE(robot::DropFiles(dialog, {s / "in\\first"}));
    ASSERT_TRUE(Eventually([&] { return calls("KvxPackArchive").size() == 1; }));   // waits in its dialog
    ASSERT_TRUE(robot::DropFiles(dialog, {s / c.item}));
    if (c.packed) {
        // The second pack call is made inside the first, which is still waiting.
        ASSERT_TRUE(Eventually([&] { return calls("KvxPackArchive").size() == 2; }));
    } else {
        // The archive is extracted while the first pack still waits.
        ASSERT_TRUE(Eventually([&] { return s.Read("out\\b\\b.txt") == "beta"; }));
    }
    ASSERT_TRUE(s.Write("release.txt", "go"));
    // A "KvxPackArchive.read" entry is written when a pack call reads its lists, which happens
    // only after the release.
    ASSERT_TRUE(Eventually([&] { return calls("KvxPackArchive.read").size() == (c.packed ? 2u : 1u); }));
    ASSERT_TRUE(robot::Settle(dialog));   // both drops' handlers have ended

    // The call made inside the first one returns first.
    std::vector<std::vector<std::string>> read;
    // Each read pairs the name list with the base folder. The nested pack reads first, and each
    // pack must see its own drop's list and folder.
    for (const qvtest::JournalLine& line : calls("KvxPackArchive.read")) read.push_back({line.arg(0), line.arg(1)});
    std::vector<std::vector<std::string>> expected;
    if (c.packed) expected.push_back({"\"second\\*\" ", "\"" + s / "in2\\" + "\""});
    expected.push_back({"\"first\\*\" ", "\"" + s / "in\\" + "\""});
    EXPECT_EQ(read, expected);
    EXPECT_TRUE(Finish(dialog));
}

INSTANTIATE_TEST_SUITE_P(SecondDrops, DropDuringAPack, ::testing::ValuesIn(kSecondDrops),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Dialogs, LibrariesInstalledWhileTheDialogIsOpenAreUsed)
{
    Scratch s("drodlg");
    ASSERT_TRUE(PrepareDrosvel(s));
    SetIni(s, "UnPack", "OpenDir", "0");
    // PackExp lists "zip" and "001", which the two items below use.
    SetIni(s, "UnPack", "PackExp", "zip,001");
    ASSERT_TRUE(s.Write("in\\a.zip", MakeZip(kTwoFiles)));
    ASSERT_TRUE(s.Write("in\\movie.001", "first piece"));
    s.SetStandin("JACK32.DLL", "Check", "1");
    s.SetStandin("JACK32.DLL", "Result", "0");
    HWND dialog = Start(s, "解凍のプロパティ - Drosvel");
    ASSERT_NE(dialog, nullptr);

    // A drop finds the library missing; installed then, it takes the next drop of the item.
    const struct {
        const char* library;
        const char* item;   // in the folder "in"
    } libraries[] = {{"7-ZIP32.DLL", "a.zip"}, {"JACK32.DLL", "movie.001"}};
    for (const auto& l : libraries) {
        SCOPED_TRACE(l.library);
        const std::string item = s / "in\\" + l.item;
        ASSERT_TRUE(robot::DropFiles(dialog, {item}));
        ASSERT_TRUE(robot::Settle(dialog));
        // Anchoring on "\r\n" makes the NG line start with the full path of this item.
        EXPECT_NE(DesktopLog().find("\r\n" + item + " : [NG] This file has not been recognized."), std::string::npos);
        ASSERT_TRUE(s.AddStandin(l.library));
        // Dropping the same item again must use the library that was just installed.
        ASSERT_TRUE(robot::DropFiles(dialog, {item}));
        ASSERT_TRUE(robot::Settle(dialog));
        EXPECT_NE(DesktopLog().find(item + " : [OK] Drosvel succeeded in processing of this file."), std::string::npos);
    }
    // a.zip went through 7-ZIP32.DLL, and movie.001 through one JackCombine call.
    EXPECT_EQ(s.Read("out\\a\\b.txt"), "beta");
    EXPECT_EQ(Calls(s, "JACK32.DLL", "JackCombine").size(), 1u);

    // Each opening of the extended dialog looks again.
    for (bool installed : {false, true}) {
        SCOPED_TRACE(installed);
        if (installed) {
            ASSERT_TRUE(s.AddStandin("UNLHA32.DLL"));
        }
        ASSERT_TRUE(robot::ClickId(dialog, 102));
        HWND extend = WaitDialog("Drosvel 拡張設定");
        ASSERT_NE(extend, nullptr);
        EXPECT_EQ(Item(extend, 10001).enabled, installed);
        EXPECT_TRUE(Item(extend, 10003).enabled);
        EXPECT_TRUE(Item(extend, 10008).enabled);
        // The dialog is cancelled and its window must be gone before the next opening, so
        // WaitDialog cannot find the old one.
        ASSERT_TRUE(robot::ClickId(extend, IDCANCEL));
        ASSERT_TRUE(robot::WaitWindowGone(extend, 10000));
    }
    EXPECT_TRUE(Finish(dialog));
}

}  // namespace
