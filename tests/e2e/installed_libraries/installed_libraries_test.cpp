// QUORVAN.EXE and TENBRISK.EXE with copies of a library in several of the folders where
// libraries are installed: the program's folder, the system folder, the Windows folder's
// System folder and the Windows folder. The first of them, in that order, that holds a copy
// for the programs' machine is the one used: by a real extraction, by a real packing and by
// the library reports of QUORVAN.EXE's settings dialog and TENBRISK.EXE's settings window; a
// library built for the other machine or a folder under the library's name is passed over.
// Each copy answers a version of its own (its standin.ini) and journals beside itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "archive_files.h"
#include "brisk_env.h"
#include "dialog_env.h"
#include "quorvan_env.h"

namespace {

enum Where { Program, System32, System, Windows };

// What lies under the library's name in a folder.
enum Kind {
    Standin,        // the stand-in, of the programs' machine
    OtherMachine,   // a library of the other machine
    Folder,         // a folder (only beside the program: the others are shared)
};

struct Holder {
    Where where;
    Kind kind = Standin;
};

struct SearchCase {
    const char* name;
    std::vector<Holder> holders;   // the folders that hold something under the name
    Where used;                    // the copy that must be used
};

void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

const SearchCase kCases[] = {
    {"SystemBeforeItsSystemFolder", {{System32}, {System}}, System32},
    {"SystemBeforeWindows", {{System32}, {Windows}}, System32},
    {"SystemFolderBeforeWindows", {{System}, {Windows}}, System},
    {"ThreeFolders", {{System32}, {System}, {Windows}}, System32},
    {"ProgramFirst", {{Program}, {System32}, {System}}, Program},
    {"OtherMachineBesideTheProgram", {{Program, OtherMachine}, {System32}, {Windows}}, System32},
    {"OtherMachineInItsSystemFolder", {{System, OtherMachine}, {Windows}}, Windows},
    {"FolderBesideTheProgram", {{Program, Folder}, {System}}, System},
};

std::string CaseName(const ::testing::TestParamInfo<SearchCase>& info) { return info.param.name; }

// Versions 2.01 to 2.04, one per folder, so a report names the copy it saw.
int VersionOf(Where w) { return 201 + static_cast<int>(w); }
std::string VersionText(Where w) { return "2.0" + std::to_string(VersionOf(w) % 100); }

// A copy of a stand-in library in a folder outside the scratch folders, answering `version`;
// the copy, its standin.ini and its journal go again with the object. None of them may be
// there before.
class InstalledStandin {
public:
    InstalledStandin(const std::string& folder, const std::string& file, int version) : folder_(folder)
    {
        const bool clean = !qvtest::FileExists(Path("standin.ini")) && !qvtest::FileExists(Path("journal.txt"));
        library_ = std::make_unique<qvtest::InstalledLibrary>(folder, qvtest::StandinDir() + "\\" + file, file);
        ok_ = clean && library_->ok() &&
              qvtest::WriteFileBytes(Path("standin.ini"),
                                     "[" + file + "]\r\nVersion=" + std::to_string(version) + "\r\n");
    }
    ~InstalledStandin()
    {
        if (ok_) {
            DeleteFileA(Path("standin.ini").c_str());
            DeleteFileA(Path("journal.txt").c_str());
        }
        library_.reset();   // and the folder when it was made for the copy
    }
    InstalledStandin(const InstalledStandin&) = delete;
    InstalledStandin& operator=(const InstalledStandin&) = delete;

    bool ok() const { return ok_; }

private:
    std::string Path(const std::string& name) const { return folder_ + "\\" + name; }

    std::string folder_;
    std::unique_ptr<qvtest::InstalledLibrary> library_;
    bool ok_ = false;
};

// The copies of one library that a case installs, the program's own in `program`.
class Copies {
public:
    Copies(const SearchCase& c, const std::string& file, const std::string& program) : case_(c)
    {
        folders_ = {program, qvtest::SystemFolder(), qvtest::WindowsSystemFolder(), qvtest::WindowsFolder()};
        ok_ = !folders_[System32].empty() && !folders_[Windows].empty() &&
              qvtest::WriteFileBytes(fixtures_ / file, qvtest::OtherMachineLibrary());
        for (const Holder& h : c.holders) {
            if (!ok_) break;
            switch (h.kind) {
            case Standin:
                standins_.push_back(std::make_unique<InstalledStandin>(folders_[h.where], file, VersionOf(h.where)));
                ok_ = standins_.back()->ok();
                break;
            case OtherMachine:
                others_.push_back(std::make_unique<qvtest::InstalledLibrary>(folders_[h.where], fixtures_ / file, file));
                ok_ = others_.back()->ok();
                break;
            case Folder:
                ok_ = h.where == Program && CreateDirectoryA((folders_[h.where] + "\\" + file).c_str(), nullptr);
                break;
            }
        }
    }
    bool ok() const { return ok_; }

    // The exports each copy was called by.
    std::vector<std::string> CallsOf(Where w) const
    {
        std::vector<std::string> calls;
        for (const qvtest::JournalLine& line : qvtest::ReadJournal(folders_[w])) calls.push_back(line.call());
        return calls;
    }
    // The copy of the case was called by `calls`, the others by nothing.
    void ExpectOnlyTheUsedCopyCalled(const std::vector<std::string>& calls) const
    {
        for (const Holder& h : case_.holders) {
            if (h.kind != Standin) continue;
            SCOPED_TRACE(folders_[h.where]);
            EXPECT_EQ(CallsOf(h.where), h.where == case_.used ? calls : std::vector<std::string>{});
        }
    }

private:
    const SearchCase& case_;
    qvtest::Scratch fixtures_{"others"};   // the library of the other machine, to be copied
    std::vector<std::string> folders_;
    std::vector<std::unique_ptr<InstalledStandin>> standins_;
    std::vector<std::unique_ptr<qvtest::InstalledLibrary>> others_;
    bool ok_ = false;
};

class QuorvanLibraries : public ::testing::TestWithParam<SearchCase> {};

TEST_P(QuorvanLibraries, AnExtractionUsesTheFirstCopy)
{
    quorvantest::QuorvanFolder folder;
    const Copies copies(GetParam(), "UNZIP32.DLL", folder.path());
    ASSERT_TRUE(copies.ok());
    ASSERT_TRUE(folder.MakeDir("out"));
    quorvantest::Store("Output", "DestDir", quorvantest::Text(folder / "out"));
    quorvantest::Store("Output", "OpenFolder", quorvantest::Dword(0));
    ASSERT_TRUE(folder.Write("a.zip", drosveltest::MakeZip({{"a.txt", "alpha"}})));
    const qvtest::RunResult run = folder.Run("a.zip");
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_EQ(folder.Read("out\\a\\a.txt"), "alpha");
    EXPECT_EQ(folder.LogEntries(), std::vector<std::string>{});
    const std::vector<std::string> calls = copies.CallsOf(GetParam().used);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "UnZip"), calls.end());
    copies.ExpectOnlyTheUsedCopyCalled(calls);
}

TEST_P(QuorvanLibraries, TheDialogsReportNamesTheFirstCopy)
{
    qvtest::RegistryGuard tree(qvdialog::kTree);
    qvtest::ClassesGuard classes(qvdialog::AssociationKeys());
    qvtest::Scratch s("qvinstalled");
    qvdialog::Prepare(s, {});
    const Copies copies(GetParam(), "UNZIP32.DLL", s.path());
    ASSERT_TRUE(copies.ok());
    {
        qvdialog::Dialog d(s);
        ASSERT_TRUE(d.ok());
        ASSERT_TRUE(d.Settle());
        ASSERT_TRUE(d.Cancel());
    }
    const std::vector<std::string> log = qvdialog::RunLogLines(s);
    const std::string line = "UNZIP32.DLL  Ver. " + VersionText(GetParam().used) + " がZIPの解凍に利用可能です。";
    EXPECT_NE(std::find(log.begin(), log.end(), line), log.end()) << line;
    copies.ExpectOnlyTheUsedCopyCalled({"UnZipGetVersion"});
}

INSTANTIATE_TEST_SUITE_P(Folders, QuorvanLibraries, ::testing::ValuesIn(kCases), CaseName);

class BriskLibraries : public brisktest::BriskTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(BriskLibraries, TheSettingsWindowShowsTheFirstCopy)
{
    const Copies copies(GetParam(), "CAB32.DLL", s_.path());
    ASSERT_TRUE(copies.ok());
    Start();
    HWND window = WaitWindow(brisktest::kSettingsCaption);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(brisktest::ControlAfter(window, "CAB32.DLL .........................").text,
              " Ver." + VersionText(GetParam().used));
    ASSERT_TRUE(robot::ClickText(window, "キャンセル"));
    EXPECT_EQ(Finish(), std::optional<DWORD>(0));
    copies.ExpectOnlyTheUsedCopyCalled({"CabGetVersion"});
}

// ZIP32.DLL, which the packing needs as well, lies beside the program.
TEST_P(BriskLibraries, APackingUsesTheFirstCopy)
{
    const Copies copies(GetParam(), "ZIP32J.DLL", s_.path());
    ASSERT_TRUE(copies.ok());
    AddStandins({"ZIP32.DLL"});
    brisktest::SetDword(brisktest::kFilePackKey, "PackFileExp", 16);
    Start({Source("a.txt")});
    HWND window = WaitWindow(brisktest::kNameWindowCaption);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(robot::ClickText(window, "OK"));
    EXPECT_EQ(Finish(), std::optional<DWORD>(0));
    const std::string zip = s_.Read("out\\a.zip");
    EXPECT_EQ(zip.substr(0, 4), "PK\x03\x04");
    EXPECT_NE(zip.find("a.txt"), std::string::npos);
    const std::vector<std::string> calls = copies.CallsOf(GetParam().used);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Zip"), calls.end());
    copies.ExpectOnlyTheUsedCopyCalled(calls);
}

INSTANTIATE_TEST_SUITE_P(Folders, BriskLibraries, ::testing::ValuesIn(kCases), CaseName);

}  // namespace
