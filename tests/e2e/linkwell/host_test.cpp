// LINKWELL.KVX inside Drosvel.exe: its caption in the extended dialog, the start of the
// launcher by full path from the plug-in's folder, the failure box, the dialog opened in
// Drosvel.exe itself before Windows 6.0, and its version box for a .kvx given as input.
#include <gtest/gtest.h>

#include <memory>

#include "dialog_program.h"
#include "drosvel_env.h"
#include "linkwell_env.h"
#include "robot.h"

using namespace drosveltest;
using namespace linkwelltest;
using qvtest::Scratch;
using robot::Eventually;
using robot::Item;

namespace {

// ConfigurePlugin chooses slot 10011 and then presses kConfig, which is the extended dialog's
// IDOK.
constexpr int kPluginSlot1 = 10011;
constexpr int kConfig = IDOK;

// Each test gets one scratch folder that is ready for Drosvel.exe and holds LINKWELL.KVX;
// Linkwell.exe is present only when a test copies it in.
class InDrosvel : public DialogProgramTest<DrosvelTest> {
protected:
    void SetUp() override
    {
        // The base SetUp runs first, and a failed ASSERT here ends the test before its body runs.
        DrosvelTest::SetUp();
        ASSERT_TRUE(PrepareDrosvel(s_));
        ASSERT_TRUE(s_.AddProgram("LINKWELL.KVX"));
    }
    HWND StartProperties(const char* caption) { return StartDrosvel(s_, caption); }
    // Opens the extended dialog, chooses the plug-in and presses Config.
    bool ConfigurePlugin(HWND properties)
    {
        // Returns false at the first step that fails, so the caller's ASSERT_TRUE stops before it
        // acts on a window that never appeared.
        if (!robot::ClickId(properties, IDC_EXTEND_BUTTON)) return false;
        // The Japanese caption is awaited, so tests that call this rely on the default settings
        // giving the Japanese dialog.
        HWND extend = WaitDialog("Drosvel 拡張設定");
        if (!extend || !robot::ClickId(extend, kPluginSlot1)) return false;
        if (!Eventually([&] { return Item(extend, kConfig).enabled; })) return false;
        return robot::ClickId(extend, kConfig);
    }
    static constexpr int IDC_EXTEND_BUTTON = 102;
    Scratch s_{"lwhost"};
};

// Each case pairs the AutoLang value written to the ini with the three captions it must produce.
struct CaptionCase {
    const char* name;
    const char* autoLang;
    const char* properties;
    const char* extend;
    const char* caption;
};

void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.name; }

const CaptionCase kCaptions[] = {
    {"japanese", "1", "解凍のプロパティ - Drosvel", "Drosvel 拡張設定", "関連付けの設定 (&1/8)"},
    {"auto_lang_off", "0", "Extraction Properties - Drosvel", "Drosvel extended configuration.",
     "Associate to Drosvel (&1/8)"},
};

class Captions : public InDrosvel, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(Captions, EnabledEntryInTheExtendedDialog)
{
    const CaptionCase& c = GetParam();
    // SetIni runs before StartProperties so that Drosvel.exe reads the value when it starts; "1"
    // gives the Japanese captions and "0" the English ones.
    SetIni(s_, "Global", "AutoLang", c.autoLang);
    HWND properties = StartProperties(c.properties);
    ASSERT_NE(properties, nullptr);
    ASSERT_TRUE(robot::ClickId(properties, IDC_EXTEND_BUTTON));
    HWND extend = WaitDialog(c.extend);
    ASSERT_NE(extend, nullptr);
    robot::Control entry = Item(extend, kPluginSlot1);
    EXPECT_EQ(entry.text, c.caption);
    EXPECT_TRUE(entry.enabled);
    ASSERT_TRUE(robot::ClickId(extend, IDCANCEL));
    ASSERT_TRUE(robot::WaitWindowGone(extend, 10000));
    EXPECT_TRUE(Finish(properties));
}

// No name generator is passed, so the cases are numbered, and PrintTo shows their names in failure
// messages.
INSTANTIATE_TEST_SUITE_P(Languages, Captions, ::testing::ValuesIn(kCaptions));

TEST_F(InDrosvel, StartsTheLauncherBesideThePluginInItsFolder)
{
    // recorder.exe is copied in under the launcher's name, so each start leaves a line in the
    // folder's journal instead of opening a dialog.
    ASSERT_TRUE(s_.CopyIn(qvtest::StandinDir() + "\\recorder.exe", "Linkwell.exe"));
    HWND properties = StartProperties("解凍のプロパティ - Drosvel");
    ASSERT_NE(properties, nullptr);
    ASSERT_TRUE(ConfigurePlugin(properties));
    ASSERT_EQ(RecordedRuns(s_, "Linkwell.exe", 1).size(), 1u);

    // After the version information has been shown, the same start from the same folder.
    ASSERT_TRUE(robot::ClickId(properties, 103));
    HWND version = WaitDialog("Drosvel バージョン情報");
    ASSERT_NE(version, nullptr);
    ASSERT_TRUE(robot::AnswerMessageBox(version, IDOK));
    ASSERT_TRUE(robot::WaitWindowGone(version, 10000));
    ASSERT_TRUE(ConfigurePlugin(properties));
    ASSERT_EQ(RecordedRuns(s_, "Linkwell.exe", 2).size(), 2u);

    std::vector<std::string> folders;
    // Only the launcher's lines are kept, and each of them gives the current folder of that run;
    // both runs must have started in the scratch folder.
    for (const qvtest::JournalLine& line : s_.Journal())
        if (line.dll() == "Linkwell.exe") folders.push_back(line.cwd());
    EXPECT_EQ(folders, (std::vector<std::string>{s_.path(), s_.path()}));
    EXPECT_TRUE(Finish(properties));
}

TEST_F(InDrosvel, MissingLauncherGivesTheErrorBoxWithCodeTwo)
{
    // Nothing is copied under Linkwell.exe here, so configuring the plug-in must end in the error
    // box with code 0x00000002.
    HWND properties = StartProperties("解凍のプロパティ - Drosvel");
    ASSERT_NE(properties, nullptr);
    ASSERT_TRUE(ConfigurePlugin(properties));
    HWND box = WaitDialog("LINKWELL.KVX 実行エラー");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(robot::MessageBoxText(box), "管理者権限の昇格に必要なファイルが実行できませんでした。\nエラーコード : 0x00000002");
    ASSERT_TRUE(robot::AnswerMessageBox(box, IDOK));
    ASSERT_TRUE(robot::WaitWindowGone(box, 10000));
    EXPECT_TRUE(Finish(properties));
}

// Before Windows 6.0 the dialog opens inside Drosvel.exe, and the command names Drosvel.exe.
TEST_F(InDrosvel, OlderWindowsOpensTheDialogInTheHost)
{
    qvtest::ClassesGuard classes(AssociationKeys());
    // Wine's AppDefaults Version value for Drosvel.exe makes Wine report Windows XP to that
    // program only, and the RegistryGuard holds the key for the test; the size 6 counts "winxp"
    // with its terminator.
    const std::string appDefaults = "Software\\Wine\\AppDefaults\\Drosvel.exe";
    qvtest::RegistryGuard versionOverride(appDefaults);
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, appDefaults.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>("winxp"), 6);
    RegCloseKey(key);
    // With UNZIP32.DLL in the folder, 1001 must be enabled in the dialog that opens inside
    // Drosvel.exe.
    ASSERT_TRUE(s_.AddStandin("UNZIP32.DLL"));

    HWND properties = StartProperties("解凍のプロパティ - Drosvel");
    ASSERT_NE(properties, nullptr);
    ASSERT_TRUE(ConfigurePlugin(properties));
    HWND dialog = WaitDialog("Drosvel 関連付け");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(Item(dialog, 1001).enabled);
    ASSERT_TRUE(robot::ClickId(dialog, 1001));
    ASSERT_TRUE(Eventually([&] { return Item(dialog, 1001).checked == robot::Check::Checked; }));
    ASSERT_TRUE(robot::ClickId(dialog, IDOK));
    ASSERT_TRUE(robot::WaitWindowGone(dialog, 10000));

    std::string drosvel = s_ / "Drosvel.exe";
    // The expected command holds the whole path in lower case, file name included.
    CharLowerA(&drosvel[0]);
    EXPECT_EQ(qvtest::ReadDefaultValue(HKEY_CLASSES_ROOT, ".zip"), "Hoblin.Zip");
    EXPECT_EQ(qvtest::ReadDefaultValue(HKEY_CLASSES_ROOT, "Hoblin.Zip\\Shell\\Open\\Command"),
              "\"" + drosvel + "\" \"%1\"");
    EXPECT_FALSE(qvtest::KeyExists(HKEY_CLASSES_ROOT, "Hoblin.Zip\\Shell\\Explorer"));
    EXPECT_TRUE(Finish(properties));
}

TEST_F(InDrosvel, PluginFileGivenAsInputShowsItsVersionBox)
{
    // process_ is started directly rather than through StartProperties, because this command line
    // brings up the version box and no properties window.
    process_ = std::make_unique<qvtest::Process>(
        "\"" + s_ / "Drosvel.exe" + "\" \"" + s_ / "LINKWELL.KVX" + "\"", s_.path());
    HWND box = WaitDialog("LINKWELL.KVX Version information.");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(robot::MessageBoxText(box),
              "LINKWELL.KVX Ver.2.26.1 (KVX Protocol v2.00.0)\n\n この KVX ファイルは関連付けを担当します。\n\n"
              "Windows NT/2000/XP/2003 をご利用の方は、関連付けを行うために、管理者権限が必要です。\n"
              "(ただし、LINKWELL.KVX はドメイン ユーザーの管理者権限による関連付けには対応していません。)\n\n"
              "Windows Vista / Windows 7 / Windows Server 2008 またはそれ以降のバージョンの\n"
              "Windows をご利用の方は、Linkwell.exe 経由で管理者権限の昇格が必要です。");
    ASSERT_TRUE(robot::AnswerMessageBox(box, IDOK));
    DWORD exitCode = 1;
    ASSERT_TRUE(process_->Wait(10000, &exitCode));
    EXPECT_EQ(exitCode, 0u);
    // Showing the version leaves the .kvx given as input in place.
    EXPECT_TRUE(qvtest::FileExists(s_ / "LINKWELL.KVX"));
}

}  // namespace
