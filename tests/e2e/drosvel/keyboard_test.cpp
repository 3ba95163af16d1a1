// Drosvel.exe's properties and extended dialogs driven by the keyboard alone, in English and
// Japanese: real key presses through Wine's input, the focus read from the dialog's thread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_program.h"
#include "drosvel_env.h"
#include "robot.h"

using namespace drosveltest;
using qvtest::Scratch;
using robot::Eventually;
using robot::Item;

namespace {

struct Language {
    const char* name;
    const char* autoLang;
    const char* propertiesCaption;
    const char* extendCaption;
};

const Language kLanguages[] = {
    {"English", "0", "Extraction Properties - Drosvel", "Drosvel extended configuration."},
    {"Japanese", "1", "解凍のプロパティ - Drosvel", "Drosvel 拡張設定"},
};

void PrintTo(const Language& l, std::ostream* os) { *os << l.name; }

std::string IniValue(const Scratch& s, const char* section, const char* key)
{
    char value[1024];
    GetPrivateProfileStringA(section, key, "(none)", value, sizeof value, IniPath(s).c_str());
    return value;
}

class Keyboard : public DialogProgramTest<DrosvelTest> {
protected:
    // Drosvel.exe without arguments in language `l`, its properties dialog once every message
    // of its set-up has been handled.
    HWND Open(const Language& l)
    {
        if (!PrepareDrosvel(s_)) return nullptr;
        SetIni(s_, "Global", "AutoLang", l.autoLang);
        HWND dialog = StartDrosvel(s_, l.propertiesCaption);
        return dialog != nullptr && robot::Settle(dialog) ? dialog : nullptr;
    }
    // The dialog id of the control of `dialog` that has the focus; 0 when none of them has it.
    static int FocusedId(HWND dialog)
    {
        HWND focus = robot::FocusedControl(dialog);
        return focus != nullptr && IsChild(dialog, focus) ? GetDlgCtrlID(focus) : 0;
    }
    // Presses the key and waits for the focus to move: the id it moved to, 0 when it stayed.
    static int MoveFocus(HWND dialog, WORD key, unsigned modifiers = 0)
    {
        const int before = FocusedId(dialog);
        if (!robot::PressKey(dialog, key, modifiers)) return 0;
        int now = before;
        Eventually([&] { return (now = FocusedId(dialog)) != before; });
        return now != before ? now : 0;
    }
    // Apply by its accelerator; true once its handler has ended. The handler has begun once
    // the INI file has been replaced; what is posted after that is handled after it. The file
    // is watched without being read, which would open it and keep the save from replacing it.
    bool Apply(HWND dialog) const
    {
        const std::string before = SizeAndTime(IniPath(s_));
        return robot::PressKey(dialog, 'A', robot::kAlt) &&
               Eventually([&] { return SizeAndTime(IniPath(s_)) != before; }) && robot::Settle(dialog);
    }
    Scratch s_{"drokey"};
};

class PropertiesByKeyboard : public Keyboard, public ::testing::WithParamInterface<Language> {};

// The dialog opens on Browse with the destination shown, and Tab runs through every control
// in the order of the dialog, back to Browse; Shift+Tab runs the other way.
TEST_P(PropertiesByKeyboard, OpensOnBrowseAndTabKeepsItsOrder)
{
    HWND dialog = Open(GetParam());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(FocusedId(dialog), 1003);
    EXPECT_EQ(Item(dialog, 1101).text, s_ / "out\\");

    const std::vector<int> order = {1004, 1101, 1102, 1103, 1104, 102, 103, IDOK, IDCANCEL, 101, 1003};
    std::vector<int> forwards;
    for (size_t i = 0; i < order.size(); ++i) forwards.push_back(MoveFocus(dialog, VK_TAB));
    EXPECT_EQ(forwards, order);
    std::vector<int> backwards;
    for (size_t i = 0; i < order.size(); ++i) backwards.push_back(MoveFocus(dialog, VK_TAB, robot::kShift));
    const std::vector<int> reversed = {101, IDCANCEL, IDOK, 103, 102, 1104, 1103, 1102, 1101, 1004, 1003};
    EXPECT_EQ(backwards, reversed);

    // Nothing of that changed a setting: Apply saves the destination the dialog opened with.
    ASSERT_TRUE(Apply(dialog));
    EXPECT_EQ(IniValue(s_, "UnPack", "DestDir"), s_ / "out\\");
    EXPECT_EQ(IniValue(s_, "UnPack", "OpenDir"), "1");
    EXPECT_EQ(IniValue(s_, "UnPack", "SameDir"), "0");
    EXPECT_TRUE(Finish(dialog));
}

// Alt+F goes to the destination box, and what is typed then lands there and nowhere else.
TEST_P(PropertiesByKeyboard, FolderAcceleratorTypesIntoTheDestinationBox)
{
    HWND dialog = Open(GetParam());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(MoveFocus(dialog, 'F', robot::kAlt), 1101);

    ASSERT_TRUE(robot::TypeText(dialog, "D:\\apps"));
    EXPECT_TRUE(Eventually([&] { return Item(dialog, 1101).text == "D:\\apps"; })) << Item(dialog, 1101).text;
    EXPECT_EQ(FocusedId(dialog), 1101);
    EXPECT_EQ(Item(dialog, 1102).checked, robot::Check::Checked);
    EXPECT_EQ(Item(dialog, 1103).checked, robot::Check::Unchecked);
    EXPECT_EQ(Item(dialog, 1104).checked, robot::Check::Checked);
    EXPECT_TRUE(Item(dialog, 1101).enabled);
    EXPECT_EQ(IniValue(s_, "Global", "Dialog_X"), "(none)");   // nothing saved yet

    ASSERT_TRUE(Apply(dialog));
    EXPECT_EQ(IniValue(s_, "UnPack", "DestDir"), "D:\\apps");
    EXPECT_EQ(IniValue(s_, "UnPack", "OpenDir"), "1");
    EXPECT_EQ(IniValue(s_, "UnPack", "SameDir"), "0");
    EXPECT_EQ(IniValue(s_, "UnPack", "OptmDir"), "1");
    EXPECT_TRUE(Finish(dialog));
}

INSTANTIATE_TEST_SUITE_P(Drosvel, PropertiesByKeyboard, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.name); });

// What is installed beside Drosvel.exe, and the choice of the extended dialog that Tab reaches.
struct Installed {
    const char* name;
    std::vector<const char*> libraries;
    const char* plugin;   // copied from KvxGood.kvx, or null
    int firstChoice;      // the radio button Tab reaches
    const char* configured;
    const char* configCall;
};

void PrintTo(const Installed& c, std::ostream* os) { *os << c.name; }

const Installed kInstalled[] = {
    {"UnlhaAndJack", {"UNLHA32.DLL", "JACK32.DLL"}, nullptr, 10001, "UNLHA32.DLL", "UnlhaConfigDialog"},
    {"UnzipOnly", {"UNZIP32.DLL"}, nullptr, 10002, "UNZIP32.DLL", "UnZipConfigDialog"},
    {"SevenZipAndJack", {"7-ZIP32.DLL", "JACK32.DLL"}, nullptr, 10003, "7-ZIP32.DLL", "SevenZipConfigDialog"},
    {"JackOnly", {"JACK32.DLL"}, nullptr, 10008, "JACK32.DLL", "JackConfigDialog"},
    {"PluginOnly", {}, "Assoc.kvx", 10011, "Assoc.kvx", "KvxConfigDialog"},
};

class ExtendByKeyboard : public Keyboard, public ::testing::WithParamInterface<std::tuple<Language, Installed>> {};

// Alt+X opens the extended dialog; Tab and Shift+Tab reach its choices whichever is installed,
// Space chooses, and Config by the keyboard opens the chosen one's settings.
TEST_P(ExtendByKeyboard, TabReachesTheFirstInstalledChoice)
{
    const Language& l = std::get<0>(GetParam());
    const Installed& c = std::get<1>(GetParam());
    for (const char* library : c.libraries) ASSERT_TRUE(s_.AddStandin(library));
    if (c.plugin != nullptr) {
        ASSERT_TRUE(s_.CopyIn(qvtest::StandinDir() + "\\KvxGood.kvx", c.plugin));
    }
    HWND properties = Open(l);
    ASSERT_NE(properties, nullptr);
    ASSERT_TRUE(robot::PressKey(properties, 'X', robot::kAlt));
    HWND extend = WaitDialog(l.extendCaption);
    ASSERT_NE(extend, nullptr);
    ASSERT_TRUE(robot::Settle(extend));

    // From Cancel, Shift+Tab (past Config, disabled while nothing is chosen) and Tab both
    // reach the choice.
    for (int i = 0; i < 3 && FocusedId(extend) != IDCANCEL; ++i) MoveFocus(extend, VK_TAB);
    ASSERT_EQ(FocusedId(extend), IDCANCEL);
    EXPECT_EQ(MoveFocus(extend, VK_TAB, robot::kShift), c.firstChoice);
    ASSERT_EQ(MoveFocus(extend, VK_TAB), IDCANCEL);
    ASSERT_EQ(MoveFocus(extend, VK_TAB), c.firstChoice);

    ASSERT_TRUE(robot::PressKey(extend, VK_SPACE));
    ASSERT_TRUE(Eventually([&] { return Item(extend, c.firstChoice).checked == robot::Check::Checked; }));
    ASSERT_TRUE(Eventually([&] { return Item(extend, IDOK).enabled; }));
    ASSERT_EQ(MoveFocus(extend, VK_TAB), IDOK);
    ASSERT_TRUE(robot::PressKey(extend, VK_SPACE));
    EXPECT_TRUE(robot::WaitWindowGone(extend, 10000));
    EXPECT_EQ(Calls(s_, c.configured, c.configCall).size(), 1u);
    EXPECT_TRUE(Finish(properties));
}

INSTANTIATE_TEST_SUITE_P(Drosvel, ExtendByKeyboard, ::testing::Combine(::testing::ValuesIn(kLanguages),
                                                                       ::testing::ValuesIn(kInstalled)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

}  // namespace
