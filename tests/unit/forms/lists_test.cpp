// The folder list and the drive box: folder changes from code and from the user.
#include <gtest/gtest.h>
#include <cctype>
#include <string>
#include <vector>
#include "forms.h"
#include "gui_support.h"
#include "qvtest.h"

using namespace forms;

namespace {

// Test form holding a drive box and a folder list, with the box linked to the list. The drive
// tests below depend on that link in both directions.
class ListForm : public TForm {
public:
    TDriveComboBox DrvCB{this};
    TDirectoryListBox DirLB{this};
    ListForm() {
        SetClientSize(220, 240);
        DrvCB.SetBounds(8, 8, 185, 18);
        DirLB.SetBounds(8, 32, 185, 153);
        // The link lets a drive chosen in the box move the list, and lets the box follow the drive
        // the list ends on.
        DrvCB.SetDirList(&DirLB);
    }
};

// Each test gets a fresh scratch folder. Its tree holds plain and double-byte folder names nested
// up to three deep, plus one file, so tests can check that files are neither listed nor accepted
// as a folder.
class FolderListTest : public ::testing::Test {
protected:
    qvtest::Scratch scratch{"dirlb"};
    void SetUp() override {
        // Parents come before their children in this list. ASSERT_TRUE inside SetUp stops the test
        // before its body if any folder could not be made.
        for (const char* d : {"a", "b", "b\\inner", "表", "ソフト", "表\\ソ", "表\\ソ\\能"}) ASSERT_TRUE(scratch.MakeDir(d));
        ASSERT_TRUE(scratch.Write("file.txt", "x"));  // files are not listed
    }
};

// The same folder spelt three ways, as plain, with a trailing backslash and via "b\\..", counts as
// no change, so seen stays at one entry. The list must compare resolved paths, not raw text.
TEST_F(FolderListTest, SettingTheFolderRunsChangeSynchronouslyAndOnlyOnChange) {
    ListForm f;
    std::vector<std::string> seen;
    f.DirLB.OnChange = [&](TObject* sender) {
        // The sender passed to OnChange is the list itself, not the form or the drive box.
        EXPECT_EQ(sender, &f.DirLB);
        seen.push_back(f.DirLB.Directory());
    };
    f.DirLB.SetDirectory(scratch / "a");
    // This is checked right after the call with no message pump, which is what proves the handler
    // ran inside SetDirectory.
    ASSERT_EQ(seen.size(), 1u);  // ran inside the call
    f.DirLB.SetDirectory(scratch / "a");
    f.DirLB.SetDirectory(scratch / "a\\");     // the same folder, written with a backslash
    f.DirLB.SetDirectory(scratch / "b\\..\\a");
    EXPECT_EQ(seen.size(), 1u);
    f.DirLB.SetDirectory(scratch / "表");
    EXPECT_EQ(seen, (std::vector<std::string>{scratch / "a", scratch / "表"}));
}

// The handler re-enters SetDirectory. Both changes are reported in order, and the inner one wins:
// the outer call does not put "b" back after the handler returns.
TEST_F(FolderListTest, ChangeHandlerMaySetTheFolderAgainInside) {
    ListForm f;
    // Start at the scratch root so the move to "b" below is a real change that fires the handler.
    f.DirLB.SetDirectory(scratch.path());
    std::vector<std::string> seen;
    const std::string refused = scratch / "b";
    f.DirLB.OnChange = [&](TObject*) {
        seen.push_back(f.DirLB.Directory());
        // The comparison stops recursion. The nested call fires OnChange again with "a", the test
        // is false, and the handler only records it.
        if (f.DirLB.Directory() == refused) f.DirLB.SetDirectory(scratch / "a");  // move back elsewhere
    };
    f.DirLB.SetDirectory(refused);
    EXPECT_EQ(seen, (std::vector<std::string>{refused, scratch / "a"}));
    EXPECT_EQ(f.DirLB.Directory(), scratch / "a");
}

// A drive root keeps its trailing backslash, while any other folder has it removed. The expected
// 'c' assumes the scratch folder lies on drive C.
TEST_F(FolderListTest, RootsKeepTheirBackslashOtherFoldersLoseIt) {
    ListForm f;
    f.DirLB.SetDirectory("C:\\");
    EXPECT_EQ(f.DirLB.Directory(), "C:\\");
    f.DirLB.SetDirectory(scratch / "ソフト\\");
    EXPECT_EQ(f.DirLB.Directory(), scratch / "ソフト");
    // Drive() reports a lower-case letter, and the linked box reports the same drive as the list.
    EXPECT_EQ(f.DirLB.Drive(), 'c');
    EXPECT_EQ(f.DrvCB.Drive(), 'c');
}

// A missing path and a path naming a file both throw EInOutError. The folder and handler count
// stay as before, so the check happens before any state changes.
TEST_F(FolderListTest, MissingFolderThrowsAndChangesNothing) {
    ListForm f;
    f.DirLB.SetDirectory(scratch / "a");
    int changes = 0;
    // The handler is installed after the first SetDirectory so that change is not counted.
    f.DirLB.OnChange = [&](TObject*) { ++changes; };
    EXPECT_THROW(f.DirLB.SetDirectory(scratch / "missing"), EInOutError);
    EXPECT_THROW(f.DirLB.SetDirectory(scratch / "file.txt"), EInOutError);
    EXPECT_EQ(f.DirLB.Directory(), scratch / "a");
    EXPECT_EQ(changes, 0);
}

// Items run from the drive root down to the open folder, then its subfolders. Opening "b" (one
// subfolder) gives at least root, "b" and "inner"; "file.txt" never appears.
TEST_F(FolderListTest, ItemsAreTheOpenPathThenTheSubfolders) {
    ListForm f;
    f.DirLB.SetDirectory(scratch / "b");
    const int n = f.DirLB.ItemCount();
    ASSERT_GE(n, 3);
    // The first three characters of the scratch path are the drive root, e.g. "C:\\" from
    // "C:\\x\\dirlb".
    EXPECT_EQ(f.DirLB.GetItemPath(0), scratch.path().substr(0, 3));
    EXPECT_EQ(f.DirLB.GetItemPath(n - 2), scratch / "b");
    EXPECT_EQ(f.DirLB.GetItemPath(n - 1), scratch / "b\\inner");
    // The current folder is the selected item.
    EXPECT_EQ(SendMessageA(f.DirLB.Handle(), LB_GETCURSEL, 0, 0), n - 2);
}

// Per the test name, these names end in a 0x5C byte, which must not be read as a separator. The
// trailing backslash is stripped without eating the last character, and the item text is the whole
// name.
TEST_F(FolderListTest, NamesEndingInA5CByteAreWholeItems) {
    ListForm f;
    f.DirLB.SetDirectory(scratch / "表\\ソ\\");
    EXPECT_EQ(f.DirLB.Directory(), scratch / "表\\ソ");
    const int n = f.DirLB.ItemCount();
    ASSERT_GE(n, 4);
    EXPECT_EQ(f.DirLB.GetItemPath(n - 1), scratch / "表\\ソ\\能");
    EXPECT_EQ(f.DirLB.GetItemPath(n - 2), scratch / "表\\ソ");
    EXPECT_EQ(f.DirLB.GetItemPath(n - 3), scratch / "表");
    // Zeroed buffer of MAX_PATH, large enough for one item's text.
    char text[MAX_PATH] = {};
    SendMessageA(f.DirLB.Handle(), LB_GETTEXT, static_cast<WPARAM>(n - 2), reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "ソ");
}

// A single click only selects; a double click opens the folder under the mouse. Pump runs before
// the final check, so the open may be delivered later through the message loop.
TEST_F(FolderListTest, DoubleClickOpensTheFolderUnderTheMouse) {
    ListForm f;
    // Shown so the list has laid-out items and LB_GETITEMRECT returns real coordinates.
    f.Show();
    f.DirLB.SetDirectory(scratch / "b");
    std::vector<std::string> seen;
    f.DirLB.OnChange = [&](TObject*) { seen.push_back(f.DirLB.Directory()); };
    // Folder "b" has exactly one subfolder, so the last item is "inner".
    const int last = f.DirLB.ItemCount() - 1;  // "inner"
    RECT r{};
    SendMessageA(f.DirLB.Handle(), LB_GETITEMRECT, static_cast<WPARAM>(last), reinterpret_cast<LPARAM>(&r));
    // The point is 30 pixels into the item and halfway down its height; MAKELPARAM puts x in the
    // low word and y in the high word.
    const LPARAM at = MAKELPARAM(r.left + 30, (r.top + r.bottom) / 2);
    SendMessageA(f.DirLB.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(f.DirLB.Handle(), WM_LBUTTONUP, 0, at);
    EXPECT_TRUE(seen.empty());  // one click only selects
    SendMessageA(f.DirLB.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessageA(f.DirLB.Handle(), WM_LBUTTONUP, 0, at);
    formstest::Pump();
    EXPECT_EQ(seen, (std::vector<std::string>{scratch / "b\\inner"}));
}

// Only WM_LBUTTONDOWN and WM_LBUTTONDBLCLK produce OnMouseDown, giving exactly two entries. The
// double-click message carries ssDouble; the button-up messages add nothing.
TEST_F(FolderListTest, ListReportsMouseDownWithDoubleClickFlag) {
    ListForm f;
    f.Show();
    f.DirLB.SetDirectory(scratch.path());
    std::vector<bool> doubles;
    f.DirLB.OnMouseDown = [&](TObject*, TMouseButton, TShiftState shift, int, int) {
        doubles.push_back(shift.Contains(ssDouble));
    };
    SendMessageA(f.DirLB.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 5));
    SendMessageA(f.DirLB.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(30, 5));
    SendMessageA(f.DirLB.Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(30, 5));
    SendMessageA(f.DirLB.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(30, 5));
    EXPECT_EQ(doubles, (std::vector<bool>{false, true}));
}

// SetDrive takes 'Z' but Drive() reports 'z'. Then a user choice of drive c brings the list back
// to the folder it had before. This test needs a Z drive and drive items whose text starts with a
// lower-case letter.
TEST_F(FolderListTest, ChoosingADriveMovesTheListToThatDrive) {
    ListForm f;
    f.Show();
    f.DirLB.SetDirectory(scratch.path() + "\\b\\inner");
    const std::string before = f.DirLB.Directory();
    std::vector<std::string> seen;
    f.DirLB.OnChange = [&](TObject*) { seen.push_back(f.DirLB.Directory()); };
    f.DrvCB.SetDrive('Z');
    EXPECT_EQ(f.DrvCB.Drive(), 'z');
    ASSERT_EQ(seen.size(), 1u);
    // toupper lets the new folder's first letter match in either case. The cast keeps toupper
    // defined for bytes above 127.
    EXPECT_EQ(std::toupper(static_cast<unsigned char>(seen[0][0])), 'Z');
    // The user picks drive c in the box.
    const LRESULT count = SendMessageA(f.DrvCB.Handle(), CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        char text[64] = {};
        SendMessageA(f.DrvCB.Handle(), CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        // There is no break, so every item whose text starts with 'c' is selected and reported in
        // turn.
        if (text[0] == 'c') {
            // CB_SETCURSEL alone sends no notification, so the CBN_SELCHANGE the user would cause
            // is sent to the parent form, built from the box's control id.
            SendMessageA(f.DrvCB.Handle(), CB_SETCURSEL, static_cast<WPARAM>(i), 0);
            SendMessageA(f.Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(f.DrvCB.Handle()), CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(f.DrvCB.Handle()));
        }
    }
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(f.DirLB.Drive(), 'c');
    EXPECT_EQ(f.DirLB.Directory(), before);  // back where the list was on that drive
}

// A change handler that refuses the new drive and moves the list back: the box follows
// the list, and no drive change is reported.
TEST_F(FolderListTest, DriveBoxShowsTheDriveTheListEndsOn) {
    ListForm f;
    f.Show();
    f.DirLB.SetDirectory(scratch.path());
    // Read back from the list so later comparisons use its own normalised form of the path.
    const std::string home = f.DirLB.Directory();
    int boxChanges = 0;
    f.DrvCB.OnChange = [&](TObject*) { ++boxChanges; };
    f.DirLB.OnChange = [&](TObject*) {
        // This refuses any drive but c by moving the list back inside the handler, a nested
        // SetDirectory.
        if (f.DirLB.Drive() != 'c') f.DirLB.SetDirectory(home);
    };
    // Reads the text of the box's selected item, so the test checks what is shown, not only
    // Drive().
    auto shownText = [&] {
        char text[64] = {};
        const LRESULT sel = SendMessageA(f.DrvCB.Handle(), CB_GETCURSEL, 0, 0);
        SendMessageA(f.DrvCB.Handle(), CB_GETLBTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(text));
        return std::string(text);
    };
    f.DrvCB.SetDrive('z');
    EXPECT_EQ(f.DirLB.Directory(), home);
    EXPECT_EQ(f.DrvCB.Drive(), 'c');
    EXPECT_EQ(shownText()[0], 'c');
    // The box's OnChange never fires, because the drive ends where it began.
    EXPECT_EQ(boxChanges, 0);
    // The same through the user's choice in the box.
    const LRESULT count = SendMessageA(f.DrvCB.Handle(), CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        char text[64] = {};
        SendMessageA(f.DrvCB.Handle(), CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        if (text[0] != 'z') continue;
        SendMessageA(f.DrvCB.Handle(), CB_SETCURSEL, static_cast<WPARAM>(i), 0);
        SendMessageA(f.Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(f.DrvCB.Handle()), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(f.DrvCB.Handle()));
    }
    EXPECT_EQ(f.DirLB.Directory(), home);
    EXPECT_EQ(f.DrvCB.Drive(), 'c');
    EXPECT_EQ(shownText()[0], 'c');
    EXPECT_EQ(boxChanges, 0);
}

}  // namespace
