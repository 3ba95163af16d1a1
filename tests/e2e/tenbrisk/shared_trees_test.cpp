// What the settings window reads outside the Quorvan tree: the association probes under
// HKEY_CLASSES_ROOT (read, never created) and the update checker's record.
#include "brisk_env.h"

using namespace brisktest;

namespace {

// The extension keys the probes look at: deleted before and after each test.
class ClassKeys {
public:
    // Clearing in both the constructor and the destructor means every test starts without the
    // .lzh, .cab and .tar keys and leaves none behind, whatever it set in between.
    ClassKeys() { Clear(); }
    ~ClassKeys() { Clear(); }
    static void SetDefault(const char* key, const char* value) {
        HKEY h = nullptr;
        RegCreateKeyExA(HKEY_CLASSES_ROOT, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr);
        // A null value name sets the key's default value; the size counts the terminating null, so
        // "QuorvanArchive.2" (16 characters) writes 17 bytes.
        RegSetValueExA(h, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), static_cast<DWORD>(strlen(value) + 1));
        RegCloseKey(h);
    }
    static bool Exists(const char* key) {
        HKEY h = nullptr;
        // Opening read-only lets the check itself create nothing; any failure, not only a missing
        // key, counts as absent.
        if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key, 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
        RegCloseKey(h);
        return true;
    }

private:
    static void Clear() {
        // RegDeleteTreeA removes each key with its subkeys; the error for a key that is already
        // gone is ignored.
        for (const char* key : {".lzh", ".cab", ".tar"}) RegDeleteTreeA(HKEY_CLASSES_ROOT, key);
    }
};

class SharedTrees : public BriskTest {
protected:
    HWND Open() {
        Start();
        return WaitWindow(kSettingsCaption);
    }
    // Only the Checked state counts as pressed; any other state reads as up.
    bool Down(HWND window, const char* format) { return ControlByText(window, format).checked == robot::Check::Checked; }
    // Clicks the Japanese Cancel button and expects exit code 0, so the registry checks after it
    // see the state left by the ended process.
    void Cancel(HWND window) {
        ASSERT_TRUE(robot::ClickText(window, "キャンセル"));
        EXPECT_EQ(Finish(), std::optional<DWORD>(0));
    }
    // Held by value so its constructor and destructor run around each test.
    ClassKeys classes_;
};

TEST_F(SharedTrees, AnAssociatedCabPressesItsButtonOnly) {
    AddStandins({"UNLHA32.DLL", "CAB32.DLL", "TAR32.DLL"});
    ClassKeys::SetDefault(".cab", "QuorvanArchive.2");
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Down(window, ".cab"));
    EXPECT_FALSE(Down(window, ".lzh"));
    EXPECT_EQ(ControlsOfClass(window, "QvPanel").at(0).text, "LZH -lh5-");   // label and code stay
    EXPECT_EQ(ReadDword(kFilePackKey, "PackFileExp"), std::optional<DWORD>(5));
    EXPECT_FALSE(ClassKeys::Exists(".lzh"));   // the probes create nothing
    EXPECT_FALSE(ClassKeys::Exists(".tar"));
    Cancel(window);
}

TEST_F(SharedTrees, OnlyTheWholeFileTypeCounts) {
    AddStandins({"UNLHA32.DLL", "TAR32.DLL"});
    // This default adds "x" to an accepted type name, so .tar's button must stay up; an exact
    // "QuorvanArchive" for .lzh is pressed.
    ClassKeys::SetDefault(".tar", "QuorvanArchive.3x");
    ClassKeys::SetDefault(".lzh", "QuorvanArchive");
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Down(window, ".lzh"));
    EXPECT_FALSE(Down(window, ".tgz"));
    Cancel(window);
}

const char kUpcheckKey[] = "Software\\Upcheck";

TEST_F(SharedTrees, WithoutTheUpdateCheckerNoRecordIsLeft) {
    qvtest::RegistryGuard upcheck(kUpcheckKey);
    AddStandins({"UNLHA32.DLL"});
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    Cancel(window);
    HKEY h = nullptr;
    // The key did not exist before the run, so a failed open shows that no record was written.
    EXPECT_NE(RegOpenKeyExA(HKEY_CURRENT_USER, kUpcheckKey, 0, KEY_READ, &h), ERROR_SUCCESS);
}

// The update checker's key, as an installed checker leaves it.
bool CreateUpcheckKey() {
    HKEY h = nullptr;
    // Creating the bare key stands in for an installed checker; the record test expects the record
    // only after this key exists.
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kUpcheckKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr) != ERROR_SUCCESS)
        return false;
    RegCloseKey(h);
    return true;
}

TEST_F(SharedTrees, TheUpdateCheckerFindsTheRecord) {
    qvtest::RegistryGuard upcheck(kUpcheckKey);
    ASSERT_TRUE(CreateUpcheckKey());
    AddStandins({"UNLHA32.DLL"});
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    Cancel(window);
    const std::string program = std::string(kUpcheckKey) + "\\quorvan@example.com\\QuorvanBrisk";
    EXPECT_EQ(ReadDword(program, "Build"), std::optional<DWORD>(700));
    EXPECT_EQ(ReadString(program, "DisplayName"), std::optional<std::string>("Quorvan Brisk"));
    EXPECT_EQ(ReadString(program, "FilePath"), std::optional<std::string>(s_ / "TENBRISK.EXE"));
}

// Only the settings window leaves the record: a start with paths, which makes none, leaves
// none, whether it packs or is cancelled.
TEST_F(SharedTrees, AStartWithPathsLeavesNoRecord) {
    qvtest::RegistryGuard upcheck(kUpcheckKey);
    ASSERT_TRUE(CreateUpcheckKey());
    AddStandins({"UNLHA32.DLL"});
    // Runs twice, Cancel then OK, each with a fresh process; SCOPED_TRACE tags any failure with
    // the button.
    for (const char* button : {"Cancel", "OK"}) {
        SCOPED_TRACE(button);
        Start({Source("a.txt")});
        HWND window = WaitWindow(kNameWindowCaption);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(robot::ClickText(window, button));
        EXPECT_EQ(Finish(), std::optional<DWORD>(0));
        // The dump must hold only the key's own header line, with no subkeys or values.
        EXPECT_EQ(DumpTree(kUpcheckKey), "[" + std::string(kUpcheckKey) + "]\n");
    }
    // Only the OK pass packs, so after the loop out\a.lzh exists.
    EXPECT_TRUE(s_.Exists("out\\a.lzh"));
}

}  // namespace
