// Binding contexts: start values, separate contexts, the run log's state fixed at creation.
#include <gtest/gtest.h>
#include "job.h"
#include "qvtest.h"

namespace {

// The registry key that the fixture's guard is built on; the batch-context test also checks that
// this key does not exist afterwards.
const char* const OutputKey = "Software\\Velkor\\Quorvan\\Output";

// SetUp and TearDown delete this file, so a log left behind by one test cannot change what
// FileExists or ReadFileBytes see in another.
std::string LogPath() { return qvtest::TestDir() + "\\QUORVLOG.TXT"; }

// Any failure to open the key under HKEY_CURRENT_USER, not just a missing key, counts as absent.
bool KeyExists(const char* subKey)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    // Only whether the open succeeded matters, so the handle is closed at once.
    RegCloseKey(key);
    return true;
}

class Context : public ::testing::Test {
protected:
    void SetUp() override { DeleteFileA(LogPath().c_str()); }
    void TearDown() override { DeleteFileA(LogPath().c_str()); }
    qvtest::RegistryGuard guard_{OutputKey};
};

TEST_F(Context, StartValues)
{
    // Both modes are run through every start value. Of all the values checked, only PerItemMode
    // and whether the log is enabled depend on the constructor's argument.
    for (bool perItem : {false, true}) {
        BindingContext context(perItem);
        const JobOptions& o = context.Options;
        EXPECT_EQ(o.PerItemMode, perItem);
        EXPECT_FALSE(o.SamePlace);
        EXPECT_FALSE(o.FolderDrop);
        EXPECT_EQ(o.PackFileExp, 5);
        EXPECT_FALSE(o.DosName);
        EXPECT_FALSE(o.ZipPw);
        EXPECT_FALSE(o.MakeSFX);
        EXPECT_FALSE(o.OpenArcFolder);
        EXPECT_EQ(o.MultiVolume, 0);
        EXPECT_FALSE(o.PackSameDir);
        EXPECT_EQ(o.ArcBaseName, "QuorvanBrisk_Archives");
        EXPECT_FALSE(o.PendingLzh || o.PendingZip || o.PendingCab || o.PendingTar || o.PendingBga);
        EXPECT_EQ(o.TextEditorProg, "notepad");
        EXPECT_EQ(o.NameMode, 1024);
        EXPECT_TRUE(o.ShowErrLog);
        EXPECT_EQ(o.OpenFolderProg, "explorer");

        const JobState& s = context.State;
        EXPECT_EQ(s.DestDir, "");
        EXPECT_EQ(s.DirProbe, nullptr);
        EXPECT_FALSE(s.MakeDir || s.OpenFolder || s.FileNumCut || s.RunNotepad);
        EXPECT_EQ(s.DestArcDir, "");
        EXPECT_EQ(s.Password, "");
        EXPECT_EQ(s.BatchHead, "");
        EXPECT_EQ(s.BatchList, "");
        EXPECT_EQ(s.CharCode, 0);
        EXPECT_EQ(s.EnterCode, 0);
        EXPECT_EQ(s.LogLine, "");
        // A context built per item has its log enabled; a batch context has it disabled.
        EXPECT_EQ(s.ErrorLog.Enabled(), perItem);
        EXPECT_EQ(s.ErrorLog.ErrorCount(), 0);
    }
}

TEST_F(Context, BatchContextsNeverTouchTheLogOrItsTimeStamp)
{
    BindingContext settingsWindow(false);
    BindingContext nameWindow(false);
    // A write through a disabled log is dropped. The count stays 0, no path is set, and neither
    // the file nor the Output key appears.
    settingsWindow.State.ErrorLog.WriteError("x");
    EXPECT_FALSE(settingsWindow.State.ErrorLog.Enabled());
    EXPECT_EQ(settingsWindow.State.ErrorLog.ErrorCount(), 0);
    EXPECT_EQ(settingsWindow.State.ErrorLog.LogPath(), "");
    EXPECT_FALSE(qvtest::FileExists(LogPath()));
    EXPECT_FALSE(KeyExists(OutputKey));
}

TEST_F(Context, ContextsShareNothing)
{
    BindingContext settingsWindow(false);
    BindingContext nameWindow(false);
    // Each change goes to the first context only. If the second context still holds its start
    // values, options and state are held per context rather than shared.
    settingsWindow.Options.ArcBaseName = "one";
    settingsWindow.Options.NameMode = NameModeKeepExt;
    settingsWindow.State.DestArcDir = "C:\\out";
    EXPECT_EQ(nameWindow.Options.ArcBaseName, "QuorvanBrisk_Archives");
    EXPECT_EQ(nameWindow.Options.NameMode, NameModeNormal);
    EXPECT_EQ(nameWindow.State.DestArcDir, "");
}

TEST_F(Context, LogStateIsFixedWhenTheContextIsCreated)
{
    BindingContext context(true);
    // ASSERT rather than EXPECT, because the write and file checks below only mean something with
    // an enabled log.
    ASSERT_TRUE(context.State.ErrorLog.Enabled());
    EXPECT_EQ(context.State.ErrorLog.LogPath(), LogPath());
    context.Options.PerItemMode = false;   // the window code sets it again later
    context.State.ErrorLog.WriteError("still logged");
    EXPECT_EQ(context.State.ErrorLog.ErrorCount(), 1);
    // The logged text is followed by CRLF and preceded by "] ", which ends whatever prefix the log
    // writes.
    EXPECT_NE(qvtest::ReadFileBytes(LogPath()).find("] still logged\r\n"), std::string::npos);

    BindingContext batch(false);
    // Setting PerItemMode after construction does not enable the log, because its state was fixed
    // by the constructor's argument.
    batch.Options.PerItemMode = true;
    EXPECT_FALSE(batch.State.ErrorLog.Enabled());
}

TEST_F(Context, FreeReleasesTextsAndTheLog)
{
    BindingContext context(true);
    context.State.DestDir = "C:\\out";
    context.State.LogLine = "line";
    // Freeing empties the state texts and the editor program option, and it disables the log and
    // clears its path.
    FreeJobGlobals(context);
    EXPECT_EQ(context.State.DestDir, "");
    EXPECT_EQ(context.State.LogLine, "");
    EXPECT_EQ(context.Options.TextEditorProg, "");
    EXPECT_FALSE(context.State.ErrorLog.Enabled());
    EXPECT_EQ(context.State.ErrorLog.LogPath(), "");
}

}  // namespace
