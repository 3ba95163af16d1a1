// The position clamp and the stored archive-folder rule, on scratch folders and a registry
// key of this test's own.
#include <gtest/gtest.h>
#include "forms.h"
#include "qvtest.h"
#include "shared_options.h"

namespace {

TEST(ClampStoredPosition, PastTheScreenGivesTheFallBack) {
    // A value above the screen size minus 10 gives the fallback: with a 1920 screen, 1910 stays
    // and 1911 becomes 16. Nothing is clamped from below.
    EXPECT_EQ(ClampStoredPosition(5000, 1920, 16), 16);
    EXPECT_EQ(ClampStoredPosition(5000, 1024, 0), 0);
    EXPECT_EQ(ClampStoredPosition(1910, 1920, 16), 1910);   // exactly the screen minus 10 stays
    EXPECT_EQ(ClampStoredPosition(1911, 1920, 16), 16);
    EXPECT_EQ(ClampStoredPosition(-40, 1920, 16), -40);     // negative values stay
}

// This key belongs to this test alone. The guard and the fixture's registry both use it, so every
// test reads and writes the same place.
const char kKey[] = "Software\\QvTest\\TenbriskStoredFolder";

class StoredFolder : public ::testing::Test {
protected:
    qvtest::RegistryGuard guard_{kKey};
    qvtest::Scratch scratch_{"tbfolder"};
    forms::TRegistry registry_;
    // Handed to each Take. The existing-folder test expects it to be nullptr again afterwards.
    HANDLE probe_ = nullptr;

    void SetUp() override { ASSERT_TRUE(registry_.OpenKey(std::string("\\") + kKey, true)); }

    // An absent DestArcDir is passed as nullopt, not as an empty string. C:\Desktop is the current
    // folder and scratch\program the fallback folder.
    std::optional<std::string> Take() {
        const std::optional<std::string> stored =
            registry_.ValueExists("DestArcDir") ? std::optional<std::string>(Stored()) : std::nullopt;
        return TakeStoredArchiveFolder(registry_, stored, "C:\\Desktop", scratch_ / "program", probe_);
    }
    std::string Stored() { return registry_.ReadString("DestArcDir"); }
};

TEST_F(StoredFolder, MissingWritesTheCurrentFolder) {
    EXPECT_FALSE(Take().has_value());
    EXPECT_EQ(Stored(), "C:\\Desktop");
}

// A two-character value counts as unusable, the same as having no value.
TEST_F(StoredFolder, ShorterThanThreeCharactersWritesTheCurrentFolder) {
    registry_.WriteString("DestArcDir", "C:");
    EXPECT_FALSE(Take().has_value());
    EXPECT_EQ(Stored(), "C:\\Desktop");
}

TEST_F(StoredFolder, AnExistingFolderIsTakenAndNotRewritten) {
    const std::string folder = scratch_ / "表\\out";
    ASSERT_TRUE(scratch_.MakeDir("表\\out"));
    registry_.WriteString("DestArcDir", folder);
    EXPECT_EQ(Take().value_or(""), folder);
    EXPECT_EQ(Stored(), folder);
    EXPECT_EQ(probe_, nullptr);   // the probe is closed again
}

// The stored path ends in a double-byte character and must come back unchanged.
TEST_F(StoredFolder, AFolderEndingInTheSecondByteOfADoubleByteCharacterOpens) {
    ASSERT_TRUE(scratch_.MakeDir("ソ"));
    registry_.WriteString("DestArcDir", scratch_ / "ソ");
    EXPECT_EQ(Take().value_or(""), scratch_ / "ソ");
}

TEST_F(StoredFolder, AnUnreadableDriveRootIsKeptAndNotWritten) {
    registry_.WriteString("DestArcDir", "Q:\\");
    EXPECT_EQ(Take().value_or(""), "Q:\\");
    EXPECT_EQ(Stored(), "Q:\\");
}

// A vanished folder gives the program folder, and that folder replaces the stored value.
TEST_F(StoredFolder, ADeletedFolderGivesTheProgramFolderWrittenBack) {
    registry_.WriteString("DestArcDir", scratch_ / "gone");
    EXPECT_EQ(Take().value_or(""), scratch_ / "program");
    EXPECT_EQ(Stored(), scratch_ / "program");
}

TEST(IsDriveRootText, ThreeCharactersWithColonAndBackslash) {
    EXPECT_TRUE(IsDriveRootText("Q:\\"));
    EXPECT_FALSE(IsDriveRootText("Q:"));
    EXPECT_FALSE(IsDriveRootText("Q:\\x"));
    EXPECT_FALSE(IsDriveRootText("Q;\\"));
}

}  // namespace
