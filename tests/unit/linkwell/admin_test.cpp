// The administrator test's outcomes and the configuration captions they give.
#include <gtest/gtest.h>

#include <cstring>

#include "admin_check.h"
#include "launcher_start.h"

namespace {

// Each field goes straight into AdminOutcomeFrom, and expected is its answer.
struct OutcomeCase {
    const char* name;
    bool loaded;
    bool hasExport;
    DWORD status;
    std::vector<std::string> groups;
    AdminCheckResult expected;
};

// gtest names a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

// The group match is exact and case-sensitive. ERROR_MORE_DATA still uses the groups that were
// read. A loaded library without the export gives ADMIN_API_MISSING, but no library at all gives
// ADMIN_NO.
const OutcomeCase kOutcomes[] = {
    {"member", true, true, 0, {"Users", "Administrators"}, ADMIN_YES},
    {"not_a_member", true, true, 0, {"Users", "Power Users"}, ADMIN_NO},
    {"case_matters", true, true, 0, {"administrators", "ADMINISTRATORS"}, ADMIN_NO},
    {"no_groups", true, true, 0, {}, ADMIN_NO},
    {"more_data_counts_what_was_read", true, true, ERROR_MORE_DATA, {"Administrators"}, ADMIN_YES},
    {"status_1", true, true, 1, {"Administrators"}, ADMIN_API_MISSING},
    {"user_not_found", true, true, 2221, {}, ADMIN_NOT_LOCAL_USER},
    {"access_denied", true, true, 5, {}, ADMIN_NO},
    {"export_missing", true, false, 0, {}, ADMIN_API_MISSING},
    {"library_missing", false, false, 0, {}, ADMIN_NO},
};

class Outcome : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(Outcome, FollowsTheQuery)
{
    const OutcomeCase& c = GetParam();
    EXPECT_EQ(AdminOutcomeFrom(c.loaded, c.hasExport, c.status, c.groups), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Queries, Outcome, ::testing::ValuesIn(kOutcomes));

// This depends on the environment the tests run in, not on a table case.
TEST(Outcome, WineAnswersAsAMemberOfAdministrators)
{
    EXPECT_EQ(IsUserAdministrator(), ADMIN_YES);
}

struct CaptionCase {
    AdminCheckResult outcome;
    // shift changes the result only for ADMIN_NOT_LOCAL_USER. There it turns the disabled "unknown
    // rights" caption into an enabled trial caption.
    bool shift;
    const char* japanese;
    const char* english;
    // enabled is what WriteAdminCaption returns, not a field it fills.
    BOOL enabled;
};

const CaptionCase kCaptions[] = {
    {ADMIN_YES, false, "関連付けの設定", "Associate to Drosvel", TRUE},
    {ADMIN_YES, true, "関連付けの設定", "Associate to Drosvel", TRUE},
    {ADMIN_NOT_LOCAL_USER, false, "関連付け (権限不明)", "Associate (DomUser)", FALSE},
    {ADMIN_NOT_LOCAL_USER, true, "関連付け (試行)", "Associate (Trial)", TRUE},
    {ADMIN_API_MISSING, false, "関連付け (APIError)", "Associate (API Err)", FALSE},
    {ADMIN_API_MISSING, true, "関連付け (APIError)", "Associate (API Err)", FALSE},
    {ADMIN_NO, false, "関連付け (権限無し)", "Associate (NoAllow)", FALSE},
    {ADMIN_NO, true, "関連付け (権限無し)", "Associate (NoAllow)", FALSE},
};

TEST(Caption, EachOutcomeInBothLanguages)
{
    for (const CaptionCase& c : kCaptions) {
        // Only code page 932 gives Japanese; both 9999 and 1252 give the English text.
        for (int codePage : {932, 9999, 1252}) {
            char caption[260];
            // Pre-filling with 'x' lets the check below see whether any byte after the terminator
            // was written.
            std::memset(caption, 'x', sizeof caption);
            EXPECT_EQ(WriteAdminCaption(c.outcome, c.shift, codePage, caption), c.enabled);
            const char* expected = codePage == 932 ? c.japanese : c.english;
            EXPECT_STREQ(caption, expected) << c.outcome << " shift " << c.shift << " cp " << codePage;
            EXPECT_LE(std::strlen(caption), static_cast<size_t>(ADMIN_CAPTION_MAX));
            EXPECT_EQ(caption[std::strlen(caption) + 1], 'x');   // nothing written past the terminator
        }
    }
}

TEST(Caption, NoBufferGivesTheFlagOnly)
{
    // With a null buffer nothing is written, but the enabled flag is still returned.
    EXPECT_EQ(WriteAdminCaption(ADMIN_NOT_LOCAL_USER, true, 932, nullptr), TRUE);
    EXPECT_EQ(WriteAdminCaption(ADMIN_NO, false, 932, nullptr), FALSE);
}

struct LaunchCase {
    UINT_PTR result;
    bool japanese;
    UINT icon;
    const char* caption;
    const char* text;
};

// Result 5 gives a warning box and every other listed result an error box. The code is printed as
// eight lower-case hex digits, so 26 shows as 0x0000001a.
const LaunchCase kLaunches[] = {
    {2, false, MB_ICONERROR, "LINKWELL.KVX run error", "Linkwell.exe call failed.\nError code : 0x00000002"},
    {2, true, MB_ICONERROR, "LINKWELL.KVX 実行エラー",
     "管理者権限の昇格に必要なファイルが実行できませんでした。\nエラーコード : 0x00000002"},
    {26, false, MB_ICONERROR, "LINKWELL.KVX run error", "Linkwell.exe call failed.\nError code : 0x0000001a"},
    {5, false, MB_ICONWARNING, "LINKWELL.KVX run warning",
     "Linkwell.exe (for associate to Drosvel) cancel by user.\nError code : 0x00000005"},
    {5, true, MB_ICONWARNING, "LINKWELL.KVX 実行(関連付け)のキャンセル",
     "管理者権限の昇格がキャンセルされ、LINKWELL.EXE 実行に失敗しました。\nWindows Vista 以降 (Windows 7 / Windows 8 "
     "等を含む)の OS では、関連付けの操作を完了させるには管理者権限への昇格が必須となります。\n\n"
     "関連付けダイアログの表示を中止しました。"},
};

TEST(LaunchFailure, BoxByResultAndLanguage)
{
    for (const LaunchCase& c : kLaunches) {
        LaunchFailureBox box{};
        ASSERT_TRUE(DescribeLaunchFailure(c.result, c.japanese, box)) << c.result;
        EXPECT_EQ(box.icon, c.icon);
        EXPECT_STREQ(box.caption, c.caption);
        EXPECT_STREQ(box.text, c.text);
    }
}

TEST(LaunchFailure, OnlyTheListedResultsShowABox)
{
    // The answer depends on the result code only, so one language is enough here.
    for (UINT_PTR result : {0, 2, 3, 8, 11, 26, 5}) {
        LaunchFailureBox box{};
        EXPECT_TRUE(DescribeLaunchFailure(result, false, box)) << result;
    }
    // These codes give no box, and the caller then shows nothing.
    for (UINT_PTR result : {1, 4, 31, 32, 33, 42}) {
        LaunchFailureBox box{};
        EXPECT_FALSE(DescribeLaunchFailure(result, false, box)) << result;
    }
}

}  // namespace
