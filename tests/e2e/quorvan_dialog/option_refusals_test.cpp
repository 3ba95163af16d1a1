// OK against keys of the settings tree that grant only reading: the registry's error box names
// the first value refused, nothing after it is saved, and the dialog stays open; once the key
// may be written again, the next OK saves everything and closes.
#include <gtest/gtest.h>
#include <windows.h>
#include "dialog_env.h"

using namespace qvdialog;

namespace {

struct Stored {
    const char* key;
    const char* name;
    int number;
};

struct RefusalCase {
    const char* name;
    const char* readOnly;         // under HKEY_CURRENT_USER
    std::vector<Stored> before;   // written before the start
    const char* refused;          // the value the box names
    std::vector<Stored> after;    // as the refused OK leaves them
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

const RefusalCase kCases[] = {
    // The first key OK writes: nothing is saved.
    {"Output", kOutput, {}, "DestDir", {{kOutput, "OpenFolder", 1}, {kFilePack, "PackFileExp", 5}, {kTextConv, "CharCode", 0}}},
    // The packing options before it are saved.
    {"TextConv", kTextConv, {}, "CharCode", {{kOutput, "OpenFolder", 0}, {kFilePack, "PackFileExp", 7}, {kTextConv, "CharCode", 0}}},
    // The tree's own key, read for WindowPosition: the position is due and refused.
    {"PositionInTheTreeKey", kTree, {{kTree, "WindowPosition", 1}}, "PositionX",
     {{kOutput, "OpenFolder", 0}, {kFilePack, "PackFileExp", 7}, {kTextConv, "CharCode", 2}}},
};

class RefusedOptionWrites : public DialogTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedOptionWrites, EndOkWithTheRegistryErrorAndTheDialogOpen)
{
    const RefusalCase& c = GetParam();
    qvtest::Scratch s("qvoptrefused");
    Prepare(s, AllLibraries());
    for (const Stored& v : c.before) ASSERT_TRUE(SetRegNumber(v.key, v.name, v.number));
    // The key of the install root, which OK makes below the tree's own key.
    ASSERT_TRUE(qvtest::SetRegString(HKEY_CURRENT_USER, std::string(kTree) + "\\InstallRoot", "", "D:\\old"));
    Dialog d(s);
    ASSERT_TRUE(d.ok());   // its start has written the tree
    ASSERT_EQ(RegNumber(kTextConv, "CharCode"), 0);
    qvtest::ReadOnlyKey readOnly(HKEY_CURRENT_USER, c.readOnly);
    ASSERT_TRUE(readOnly.applied());
    for (const char* caption : {"解凍先を開く", "-lh7-", "EUC"}) {
        ASSERT_TRUE(d.Settle());
        ASSERT_TRUE(d.Click(caption)) << caption;
    }
    ASSERT_TRUE(d.Settle());
    ASSERT_TRUE(d.Click("OK"));
    HWND box = d.WaitBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(robot::MessageBoxText(box), "値 '" + std::string(c.refused) + "' を書き込めませんでした.");
    ASSERT_TRUE(robot::AnswerMessageBox(box, IDOK));
    ASSERT_TRUE(robot::WaitWindowGone(box, 10000));
    ASSERT_TRUE(d.Settle());   // the handler has ended, and the dialog is still there
    EXPECT_TRUE(IsWindowVisible(d.window()));
    for (const Stored& v : c.after) EXPECT_EQ(RegNumber(v.key, v.name), v.number) << v.name;

    readOnly.Restore();
    ASSERT_TRUE(d.Ok());
    EXPECT_EQ(RegNumber(kOutput, "OpenFolder"), 0);
    EXPECT_EQ(RegNumber(kFilePack, "PackFileExp"), 7);
    EXPECT_EQ(RegNumber(kTextConv, "CharCode"), 2);
    EXPECT_EQ(qvtest::RegString(HKEY_CURRENT_USER, std::string(kTree) + "\\InstallRoot", ""), s.path());
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedOptionWrites, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

}  // namespace
