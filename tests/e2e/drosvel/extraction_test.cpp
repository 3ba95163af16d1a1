// Drosvel.exe started with paths: extraction into optimised destinations, opening the
// result, deleting the archive, and the Desktop log, against the archiver stand-ins.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "archive_files.h"
#include "drosvel_env.h"

using namespace drosveltest;
using qvtest::Scratch;

namespace {

// Each archive's log entry opens with an empty line, hence the leading CRLF; the kind text must
// match the log exactly.
std::string Recognized(const std::string& path, const std::string& kind)
{
    return "\r\n" + path + " : [OK] This file has been recognized to be " + kind + ".\r\n";
}
std::string Succeeded(const std::string& path)
{
    return path + " : [OK] Drosvel succeeded in processing of this file.\r\n";
}
// Command lines are compared byte for byte, including the double space that follows the switches
// in every expected command.
std::string Command(const std::string& path, const std::string& library, const std::string& command)
{
    return path + " : [" + library + " cmd] <" + command + ">\r\n";
}
// Recorded folder-program runs are checked only at their end, where the quoted folder stands,
// since these tests do not fix the text before it.
bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// a.txt holds "alpha" and b.txt "beta"; these are the values most tests read back from the
// destination.
const std::vector<Entry> kTwoFiles = {{"a.txt", "alpha"}, {"b.txt", "beta"}};

class Extraction : public DrosvelTest {};

// The version parts "-1.2.3" and "_2024" are cut, and ".tar" and ".gz" both go, so the archives
// land in out\tool and out\data. Both archives stay because DelArFl is not set.
TEST_F(Extraction, TwoArchivesGoEachIntoItsOwnFolderWithoutVersionSuffix)
{
    Scratch s("dro");
    ASSERT_TRUE(PrepareDrosvel(s));
    ASSERT_TRUE(s.AddStandin("7-ZIP32.DLL"));
    ASSERT_TRUE(s.AddStandin("TAR32.DLL"));
    const std::string zip = s / "tool-1.2.3.zip";
    const std::string tgz = s / "data_2024.tar.gz";
    ASSERT_TRUE(qvtest::WriteFileBytes(zip, MakeZip(kTwoFiles)));
    // The "docs/" entry with empty contents stands for a folder member, so y.txt must land under
    // docs.
    ASSERT_TRUE(qvtest::WriteFileBytes(tgz, MakeTarGz({{"x.txt", "ex"}, {"docs/", ""}, {"docs/y.txt", "why"}})));

    qvtest::RunResult run = RunDrosvel(s, {zip, tgz});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0u);

    EXPECT_EQ(s.Read("out\\tool\\a.txt"), "alpha");
    EXPECT_EQ(s.Read("out\\tool\\b.txt"), "beta");
    EXPECT_EQ(s.Read("out\\data\\x.txt"), "ex");
    EXPECT_EQ(s.Read("out\\data\\docs\\y.txt"), "why");
    EXPECT_TRUE(s.Exists("tool-1.2.3.zip"));
    EXPECT_TRUE(s.Exists("data_2024.tar.gz"));

    const std::string toolDir = s / "out\\tool\\";
    const std::string dataDir = s / "out\\data\\";
    // 7-ZIP32.DLL handles the zip and TAR32.DLL the tar.gz, each logged with its own switches and
    // with a destination that ends in a backslash.
    EXPECT_EQ(DesktopLog(),
              Recognized(zip, "Zip/7z archive") +
                  Command(zip, "7-ZIP32.DLL", "x  \"" + zip + "\" \"" + toolDir + "\"") + Succeeded(zip) +
                  Recognized(tgz, "Tape ARchive (TAR)") +
                  Command(tgz, "TAR32.DLL", "-x -f  \"" + tgz + "\" -o \"" + dataDir + "\"") + Succeeded(tgz));

    // Two folders are opened but the journal's order is not fixed, so the runs are sorted, which
    // puts data before tool.
    std::vector<std::string> runs = RecordedRuns(s, "explorer.exe", 2);
    ASSERT_EQ(runs.size(), 2u);
    std::sort(runs.begin(), runs.end());
    EXPECT_TRUE(EndsWith(runs[0], " \"" + dataDir + "\"")) << runs[0];
    EXPECT_TRUE(EndsWith(runs[1], " \"" + toolDir + "\"")) << runs[1];
}

// The zip holds only the top folder pkg, so its files go to out\pkg rather than into a nested
// folder, and out holds nothing else.
TEST_F(Extraction, ArchiveWithOneTopFolderNeedsNoFolderOfItsOwnAndThatFolderIsOpened)
{
    Scratch s("dro");
    ASSERT_TRUE(PrepareDrosvel(s));
    ASSERT_TRUE(s.AddStandin("7-ZIP32.DLL"));
    // OpDirOp is placed before the quoted folder in the opener's command line, as the final check
    // expects.
    SetIni(s, "UnPack", "OpDirOp", "/e,");
    const std::string zip = s / "pkg-2.0.zip";
    ASSERT_TRUE(qvtest::WriteFileBytes(zip, MakeZip({{"pkg/", ""}, {"pkg/a.txt", "A"}, {"pkg/sub/b.txt", "B"}})));

    ASSERT_TRUE(RunDrosvel(s, {zip}).finished);

    EXPECT_EQ(s.Read("out\\pkg\\a.txt"), "A");
    EXPECT_EQ(s.Read("out\\pkg\\sub\\b.txt"), "B");
    EXPECT_EQ(qvtest::ListDir(s / "out"), std::vector<std::string>{"pkg"});
    std::vector<std::string> runs = RecordedRuns(s, "explorer.exe", 1);
    ASSERT_EQ(runs.size(), 1u);
    // The opened folder is out\pkg, with no trailing backslash.
    EXPECT_TRUE(EndsWith(runs[0], " /e, \"" + s / "out\\pkg" + "\"")) << runs[0];
}

// What happens to the archive after each kind of outcome, with DelArFl on.
struct Outcome {
    const char* name;
    const char* key;     // stand-in behaviour of UNLHA32.DLL, or nullptr
    const char* value;
    bool withoutCommand;  // the library lacks its command export: nothing runs
    bool readOnly;        // the archive has the read-only attribute
    // Whether notes.lzh is gone afterwards; of all the rows, only the success with a writable
    // archive deletes it.
    bool deleted;
    // Whether the folder program ran; it is also the run's only possible child.
    bool opened;
    // A printf format whose %s takes the archive path; nullptr adds nothing after the command
    // line.
    const char* logTail;  // the last log line, after the command line
};

// The partial result 5 still opens the folder but keeps the archive. 0x8000 and 0x8003 open
// nothing, and 0x8003 is logged with an empty name after its colon.
const Outcome kOutcomes[] = {
    {"success", nullptr, nullptr, false, false, true, true, "\r\n%s : [Del] This file is deleted.\r\n"},
    // A read-only archive is kept, with its attribute, as the file system keeps it.
    {"success with a read only archive", nullptr, nullptr, false, true, false, true,
     "%s : [OK] Drosvel succeeded in processing of this file.\r\n"},
    {"partial", "Result", "5", false, false, false, true,
     "%s : [NG?] Drosvel failed in processing of this file. (0x0005 files can't extracted)\r\n"},
    {"error", "Result", "0x8000", false, false, false, false,
     "%s : [NG] Drosvel failed in processing of this file. (0x8000:ERROR_START)\r\n"},
    {"unnamed error", "Result", "0x8003", false, false, false, false,
     "%s : [NG] Drosvel failed in processing of this file. (0x8003:)\r\n"},
    {"nothing run", nullptr, nullptr, true, false, false, false, nullptr},
};

void PrintTo(const Outcome& c, std::ostream* os) { *os << c.name; }

class ArchiveOutcome : public DrosvelTest, public ::testing::WithParamInterface<Outcome> {};

TEST_P(ArchiveOutcome, ArchiveIsDeletedOnlyAfterCompleteSuccess)
{
    const Outcome& c = GetParam();
    Scratch s("dro");
    ASSERT_TRUE(PrepareDrosvel(s));
    // The nocommand variant lacks the command export, so the LHa archive is recognised but never
    // extracted.
    ASSERT_TRUE(s.AddStandin(c.withoutCommand ? "nocommand\\UNLHA32.DLL" : "UNLHA32.DLL"));
    if (c.key) {
        s.SetStandin("UNLHA32.DLL", c.key, c.value);
        s.SetStandin("UNLHA32.DLL", "Work", "1");   // the files land, whatever the result says
    }
    SetIni(s, "UnPack", "DelArFl", "1");
    const std::string lzh = s / "notes.lzh";
    ASSERT_TRUE(qvtest::WriteFileBytes(lzh, MakeOwnArchive("LZH", kTwoFiles)));
    if (c.readOnly) {
        ASSERT_TRUE(SetFileAttributesA(lzh.c_str(), FILE_ATTRIBUTE_READONLY));
    }

    DWORD children = 0;
    ASSERT_TRUE(RunDrosvel(s, {lzh}, &children).finished);

    EXPECT_EQ(s.Exists("notes.lzh"), !c.deleted);
    if (c.readOnly) {
        EXPECT_EQ(GetFileAttributesA(lzh.c_str()) & FILE_ATTRIBUTE_READONLY, static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    }
    EXPECT_EQ(RecordedRuns(s, "explorer.exe").size(), c.opened ? 1u : 0u);
    // Drosvel.exe starts no program here other than the folder program, so the child count equals
    // the number of opened folders.
    EXPECT_EQ(children, c.opened ? 1u : 0u);
    std::string log = DesktopLog();
    std::string expected = Recognized(lzh, "LHa archive");
    // Without the command export no command line is logged.
    if (!c.withoutCommand)
        expected += Command(lzh, "UNLHA32.DLL", "x -jf0 -jsp1 -a1  \"" + lzh + "\" \"" + s / "out\\notes\\" + "\"");
    // A deleting success logs Succeeded before its [Del] tail; every other outcome carries its
    // whole last line in logTail.
    if (c.deleted) expected += Succeeded(lzh);
    if (c.logTail) {
        char tail[1024];
        // The %s in the tail becomes the archive's path, giving for example "<scratch>\notes.lzh :
        // [NG] ...".
        std::snprintf(tail, sizeof tail, c.logTail, lzh.c_str());
        expected += tail;
    }
    EXPECT_EQ(log, expected);
}

// Test names replace spaces with underscores, because gtest parameter names may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Drosvel, ArchiveOutcome, ::testing::ValuesIn(kOutcomes),
                         [](const ::testing::TestParamInfo<Outcome>& info) {
                             std::string n = info.param.name;
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

// With DelArFl, an archive extracted into its own folder (SameDir and NoMkDir) that holds a
// member of its own name gets that member written over it: what then lies at its path is no
// longer the archive and stays, and no deletion is logged. Without such a member the archive
// is deleted as ever.
struct SelfNamedMember {
    const char* name;
    const char* archive;   // in the folder "in"
    const char* member;    // written at the archive's path, or nullptr
    bool plugin;           // unpacked by a plug-in, else by UNZIP32.DLL
    bool sizeAndTime;      // the member written in place has the archive's size and stored time
};

// The case row checks that a member PACK.ZIP written over Pack.zip still counts as the archive's
// own name. The last two rows are the cases in which the archive is deleted as usual.
const SelfNamedMember kSelfNamedMembers[] = {
    {"nested_archive_of_its_own_name", "pack.zip", "pack.zip", false, false},
    {"nested_archive_of_its_name_in_other_case", "Pack.zip", "PACK.ZIP", false, false},
    {"plugin_writes_the_archive_name", "pack.arc", "pack.arc", true, false},
    {"plugin_writes_the_archive_name_with_its_size_and_time", "pack.arc", "pack.arc", true, true},
    {"no_member_of_its_own_name", "pack.zip", nullptr, false, false},
    {"plugin_without_the_archive_name", "pack.arc", nullptr, true, false},
};

// When the archive was downloaded: the time it has, and the stored time of its member.
FILETIME DownloadTime()
{
    // A fixed time, used both as the archive's last write time and as the plug-in's stored time
    // for the member it writes.
    const SYSTEMTIME at = {2021, 4, 1, 5, 6, 7, 8, 0};
    FILETIME time{};
    SystemTimeToFileTime(&at, &time);
    return time;
}

bool SetLastWriteTime(const std::string& path, const FILETIME& time)
{
    // Opened for attribute writes only, sharing read and write, and only the last write time is
    // set; the creation and access times stay as they are.
    HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const BOOL set = SetFileTime(file, nullptr, nullptr, &time);
    CloseHandle(file);
    return set != FALSE;
}

void PrintTo(const SelfNamedMember& c, std::ostream* os) { *os << c.name; }

class SelfNamedMembers : public DrosvelTest, public ::testing::WithParamInterface<SelfNamedMember> {};

TEST_P(SelfNamedMembers, OnlyTheArchiveItselfIsDeleted)
{
    const SelfNamedMember& c = GetParam();
    Scratch s("dro");
    ASSERT_TRUE(PrepareDrosvel(s));
    SetIni(s, "UnPack", "SameDir", "1");
    SetIni(s, "UnPack", "NoMkDir", "1");
    SetIni(s, "UnPack", "DelArFl", "1");
    const std::string archive = s / "in\\" + c.archive;
    const std::string nested = MakeZip({{"inner.txt", "inner"}});
    std::string readme = "read me";
    std::string memberBytes = nested;
    if (c.plugin) {
        ASSERT_TRUE(s.CopyIn(qvtest::StandinDir() + "\\KvxGood.kvx", "Unpacker.kvx"));
        s.SetStandin("Unpacker.kvx", "UnpackFiles", std::string("readme.txt") + (c.member ? std::string(";") + c.member : ""));
        // The plug-in writes the archive's path into each file: an archive that holds its own
        // path gets a member of its size written over it, which is given the archive's time.
        ASSERT_TRUE(s.Write(std::string("in\\") + c.archive, c.sizeAndTime ? archive : "not for any library"));
        // With sizeAndTime, the archive's contents are its own path, so the member the plug-in
        // writes over it has the same bytes and, through UnpackTime, the same time.
        if (c.sizeAndTime) {
            const FILETIME downloaded = DownloadTime();
            ASSERT_TRUE(SetLastWriteTime(archive, downloaded));
            // UnpackTime takes the FILETIME as one 64-bit number in decimal: the high half shifted
            // left by 32, ORed with the low half.
            const ULONGLONG stored = (static_cast<ULONGLONG>(downloaded.dwHighDateTime) << 32) | downloaded.dwLowDateTime;
            s.SetStandin("Unpacker.kvx", "UnpackTime", std::to_string(stored));
        }
        // The plug-in writes the archive's path into every file, so readme.txt and the member both
        // hold that path.
        readme = memberBytes = archive;
    } else {
        // A real zip holding readme.txt and, when the row has one, a nested zip under the
        // archive's own name.
        ASSERT_TRUE(s.AddStandin("UNZIP32.DLL"));
        std::vector<Entry> entries = {{"readme.txt", readme}};
        if (c.member) entries.push_back({c.member, nested});
        ASSERT_TRUE(s.Write(std::string("in\\") + c.archive, MakeZip(entries)));
    }

    // Taken before the run so that it can be compared with what lies at the archive's path
    // afterwards.
    const std::string before = SizeAndTime(archive);
    ASSERT_TRUE(RunDrosvel(s, {archive}).finished);

    EXPECT_EQ(s.Read("in\\readme.txt"), readme);
    // The member written in place must leave the size and write time unchanged, which is what
    // SizeAndTime compares.
    if (c.sizeAndTime) {
        EXPECT_EQ(SizeAndTime(archive), before) << "the member is to look like the archive";
    }
    if (c.member) {
        // NoMkDir means no folder is made, so "in" holds only readme.txt and the file at the
        // archive's path. That file keeps the archive's spelling even in the case row, and it
        // holds the member's bytes.
        EXPECT_EQ(qvtest::ListDir(s / "in"), (std::vector<std::string>{c.archive, "readme.txt"}));
        EXPECT_EQ(qvtest::ReadFileBytes(archive), memberBytes);
    } else {
        EXPECT_EQ(qvtest::ListDir(s / "in"), std::vector<std::string>{"readme.txt"});
    }
    const std::string log = DesktopLog();
    // Succeeded is always logged. The [Del] entry, with its own leading empty line, follows only
    // when no member replaced the archive.
    const std::string tail = Succeeded(archive) + (c.member ? "" : "\r\n" + archive + " : [Del] This file is deleted.\r\n");
    EXPECT_TRUE(EndsWith(log, tail)) << log;
    EXPECT_EQ(log.find("[Del]") == std::string::npos, c.member != nullptr) << log;
}

INSTANTIATE_TEST_SUITE_P(Drosvel, SelfNamedMembers, ::testing::ValuesIn(kSelfNamedMembers),
                         [](const ::testing::TestParamInfo<SelfNamedMember>& info) { return std::string(info.param.name); });

// Where an archive goes under the destination settings.
struct Placement {
    const char* name;
    const char* key;
    const char* value;
    const char* archive;   // relative to the scratch folder
    const char* folder;    // where a.txt lands: relative to the scratch folder, or to the
                           // Desktop when it starts with '>'
};

// A leading blank is trimmed and the version cut, so " spaced 1.0.lzh" lands in out\spaced; an
// empty DestDir sends the files to a folder on the Desktop.
const Placement kPlacements[] = {
    {"optimised", nullptr, nullptr, "tool-1.2.3.lzh", "out\\tool"},
    {"not_optimised", "OptmDir", "0", "tool-1.2.3.lzh", "out\\tool-1.2.3"},
    {"no_folder", "NoMkDir", "1", "tool-1.2.3.lzh", "out"},
    {"next_to_archive", "SameDir", "1", "dl\\tool-1.2.3.lzh", "dl\\tool"},
    {"blanks_trimmed", nullptr, nullptr, " spaced 1.0.lzh", "out\\spaced"},
    {"double_byte_name", nullptr, nullptr, "表ソ能.lzh", "out\\表ソ能"},
    {"empty_destination_means_desktop", "DestDir", "", "drosvel-fallback-check.lzh", ">drosvel-fallback-check"},
};

void PrintTo(const Placement& c, std::ostream* os) { *os << c.name; }

class ArchivePlacement : public DrosvelTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(ArchivePlacement, ArchiveLandsInTheFolderTheSettingsName)
{
    const Placement& c = GetParam();
    Scratch s("dro");
    ASSERT_TRUE(PrepareDrosvel(s));
    ASSERT_TRUE(s.AddStandin("UNLHA32.DLL"));
    if (c.key) SetIni(s, "UnPack", c.key, c.value);
    ASSERT_TRUE(s.Write(c.archive, MakeOwnArchive("LZH", kTwoFiles)));
    // c.folder + 1 skips the '>' marker; every other folder is taken relative to the scratch
    // folder.
    std::string folder = c.folder[0] == '>' ? DesktopFolder() + "\\" + (c.folder + 1) : s / c.folder;

    ASSERT_TRUE(RunDrosvel(s, {s / c.archive}).finished);

    EXPECT_EQ(qvtest::ReadFileBytes(folder + "\\a.txt"), "alpha") << folder;
    EXPECT_EQ(qvtest::ReadFileBytes(folder + "\\b.txt"), "beta");
    // The Desktop lies outside the scratch folder, so the files and the folder made there are
    // removed here.
    if (c.folder[0] == '>') {
        DeleteFileA((folder + "\\a.txt").c_str());
        DeleteFileA((folder + "\\b.txt").c_str());
        RemoveDirectoryA(folder.c_str());
    }
}

INSTANTIATE_TEST_SUITE_P(Drosvel, ArchivePlacement, ::testing::ValuesIn(kPlacements),
                         [](const ::testing::TestParamInfo<Placement>& info) { return std::string(info.param.name); });

// The per-archive folder is named after the archive's long form, however the path names it.
enum class GivenAs { Stored, ShortName, UpperCase, ForwardSlashes };

struct NameForm {
    const char* name;
    const char* stored;    // the archive's name in the folder "in"
    GivenAs given;
    const char* folder;    // the folder made under the destination
};

// Every row names the same kind of stored file, and the version suffixes "-1.2" and "-2" are cut
// from the folder whatever form is given.
const NameForm kNameForms[] = {
    {"as_stored", "Long Archive Name-1.2.lzh", GivenAs::Stored, "Long Archive Name"},
    {"short_name", "Long Archive Name-1.2.lzh", GivenAs::ShortName, "Long Archive Name"},
    {"other_case", "Long Archive Name-1.2.lzh", GivenAs::UpperCase, "Long Archive Name"},
    {"forward_slashes", "Long Archive Name-1.2.lzh", GivenAs::ForwardSlashes, "Long Archive Name"},
    {"double_byte_as_stored", "表ソ能 アーカイブ-2.lzh", GivenAs::Stored, "表ソ能 アーカイブ"},
    {"double_byte_short_name", "表ソ能 アーカイブ-2.lzh", GivenAs::ShortName, "表ソ能 アーカイブ"},
};

void PrintTo(const NameForm& c, std::ostream* os) { *os << c.name; }

std::string GivenPath(const Scratch& s, const NameForm& c)
{
    const std::string stored = s / "in\\" + c.stored;
    switch (c.given) {
    case GivenAs::ShortName: {
        char shortPath[MAX_PATH] = {};
        // The check that the short path differs makes the row fail on a volume without 8.3 names,
        // where the row would otherwise just repeat as_stored.
        const DWORD length = GetShortPathNameA(stored.c_str(), shortPath, MAX_PATH);
        EXPECT_TRUE(length > 0 && length < MAX_PATH);
        EXPECT_NE(std::string(shortPath), stored);
        return shortPath;
    }
    case GivenAs::UpperCase: {
        std::string upper = stored;
        // CharUpperBuffA uppercases in place using the ANSI code page; the check makes sure the
        // path actually changed.
        CharUpperBuffA(&upper[0], static_cast<DWORD>(upper.size()));
        EXPECT_NE(upper, stored);
        return upper;
    }
    case GivenAs::ForwardSlashes:
        // Only the separator before the file name is a forward slash; the scratch part keeps its
        // backslashes.
        return s / "in/" + c.stored;
    case GivenAs::Stored:
        break;
    }
    return stored;
}

class ArchiveNameForms : public DrosvelTest, public ::testing::WithParamInterface<NameForm> {};

TEST_P(ArchiveNameForms, FolderIsNamedAfterTheLongForm)
{
    const NameForm& c = GetParam();
    Scratch s("dro");
    ASSERT_TRUE(PrepareDrosvel(s));
    ASSERT_TRUE(s.AddStandin("UNLHA32.DLL"));
    ASSERT_TRUE(s.MakeDir("in"));
    ASSERT_TRUE(s.Write(std::string("in\\") + c.stored, MakeOwnArchive("LZH", kTwoFiles)));
    const std::string given = GivenPath(s, c);

    ASSERT_TRUE(RunDrosvel(s, {given}).finished);

    // out holds exactly one folder, named after the long form whatever form was given.
    EXPECT_EQ(qvtest::ListDir(s / "out"), std::vector<std::string>{c.folder});
    EXPECT_EQ(s.Read(std::string("out\\") + c.folder + "\\a.txt"), "alpha");
    EXPECT_EQ(s.Read(std::string("out\\") + c.folder + "\\b.txt"), "beta");
}

INSTANTIATE_TEST_SUITE_P(Drosvel, ArchiveNameForms, ::testing::ValuesIn(kNameForms),
                         [](const ::testing::TestParamInfo<NameForm>& info) { return std::string(info.param.name); });

// Destinations at the end of the path buffer: the per-archive folder with its trailing
// backslash must fit 259 characters, or the archive is not extracted at all.
struct LongDestination {
    const char* name;
    size_t length;   // of DestDir, with its trailing backslash
    bool extracted;
};

// The per-archive folder adds "a\" to DestDir. 257 + 2 = 259 fits, while 258 or 259 push the
// backslash or the folder itself past 259 characters.
const LongDestination kLongDestinations[] = {
    {"folder_fits_exactly", 257, true},
    {"no_room_for_the_last_backslash", 258, false},
    {"no_room_for_the_folder", 259, false},
};

void PrintTo(const LongDestination& c, std::ostream* os) { *os << c.name; }

class LongDestinations : public DrosvelTest, public ::testing::WithParamInterface<LongDestination> {};

TEST_P(LongDestinations, DestinationAlwaysEndsWithABackslash)
{
    const LongDestination& c = GetParam();
    Scratch s("dro");
    ASSERT_TRUE(PrepareDrosvel(s));
    ASSERT_TRUE(s.AddStandin("UNLHA32.DLL"));
    // The destination starts from s / "", is padded with 'd' up to length - 1 bytes and closed
    // with a backslash, so its size is exactly length. A 20-byte start and length 257 give 236 'd'
    // characters.
    std::string destination = s / "";
    ASSERT_LT(destination.size() + 1, c.length);
    destination += std::string(c.length - destination.size() - 1, 'd') + "\\";
    SetIni(s, "UnPack", "DestDir", destination);
    // DelArFl is on so that a refused archive shows it was kept.
    SetIni(s, "UnPack", "DelArFl", "1");
    const std::string lzh = s / "a.lzh";
    ASSERT_TRUE(qvtest::WriteFileBytes(lzh, MakeOwnArchive("LZH", kTwoFiles)));

    ASSERT_TRUE(RunDrosvel(s, {lzh}).finished);

    // arg(1) of the Unlha call is the command text, which must end with the quoted destination
    // plus "a\".
    auto commands = Calls(s, "UNLHA32.DLL", "Unlha");
    ASSERT_EQ(commands.size(), c.extracted ? 1u : 0u);
    if (c.extracted) {
        const std::string tail = " \"" + destination + "a\\\"";
        ASSERT_GE(commands[0].arg(1).size(), tail.size());
        EXPECT_EQ(commands[0].arg(1).substr(commands[0].arg(1).size() - tail.size()), tail);
    } else {
        // When the folder does not fit, the library is never called, the archive stays despite
        // DelArFl, and the log has only the [NG] line.
        EXPECT_TRUE(s.Exists("a.lzh"));
        EXPECT_EQ(DesktopLog(), "\r\n" + lzh + " : [NG] The destination path is too long.\r\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Drosvel, LongDestinations, ::testing::ValuesIn(kLongDestinations),
                         [](const ::testing::TestParamInfo<LongDestination>& info) { return std::string(info.param.name); });

TEST_F(Extraction, SplitPieceIsJoinedStraightIntoTheDestination)
{
    Scratch s("dro");
    ASSERT_TRUE(PrepareDrosvel(s));
    ASSERT_TRUE(s.AddStandin("JACK32.DLL"));
    s.SetStandin("JACK32.DLL", "Check", "1");
    s.SetStandin("JACK32.DLL", "Result", "0");
    const std::string piece = s / "movie.001";
    ASSERT_TRUE(qvtest::WriteFileBytes(piece, "first piece"));
    SetIni(s, "UnPack", "PackExp", "001");

    ASSERT_TRUE(RunDrosvel(s, {piece}).finished);

    auto joins = Calls(s, "JACK32.DLL", "JackCombine");
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_EQ(joins[0].arg(0), piece);
    EXPECT_EQ(joins[0].arg(1), s / "out\\");
    EXPECT_EQ(DesktopLog(), Recognized(piece, "jack form ripped") + piece + " : [JACK32.DLL API] JackCombine(\"" +
                                piece + "\",\"" + s / "out\\" + "\");\r\n" + Succeeded(piece));
    std::vector<std::string> runs = RecordedRuns(s, "explorer.exe", 1);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(EndsWith(runs[0], " \"" + s / "out\\" + "\"")) << runs[0];
}

TEST_F(Extraction, MissingAndUnrecognisedItemsAreOnlyLogged)
{
    Scratch s("dro");
    ASSERT_TRUE(PrepareDrosvel(s));
    ASSERT_TRUE(s.AddStandin("UNLHA32.DLL"));
    SetIni(s, "UnPack", "PackExp", "");   // every file counts as an archive
    const std::string missing = s / "gone.lzh";
    const std::string text = s / "readme.txt";
    // A name of 260 'x' characters plus ".lzh" makes the path too long on its own, whatever the
    // scratch folder is.
    const std::string tooLong = s / (std::string(260, 'x') + ".lzh");
    ASSERT_TRUE(qvtest::WriteFileBytes(text, "plain text, no archive"));

    DWORD children = 0;
    // The three items fail in three ways, each with its own log entry, and none is extracted or
    // has a folder opened.
    ASSERT_TRUE(RunDrosvel(s, {missing, text, tooLong}, &children).finished);

    EXPECT_EQ(DesktopLog(), "\r\n" + missing + " : [NG] This file was not found.\r\n" + "\r\n" + text +
                                " : [NG] This file has not been recognized.\r\n" + "\r\n" + tooLong +
                                " : [NG] This path is too long.\r\n");
    EXPECT_TRUE(s.Exists("readme.txt"));
    EXPECT_TRUE(qvtest::ListDir(s / "out").empty());
    EXPECT_EQ(children, 0u);
}

// With WriteLog 0 the archive is still extracted and deleted, and the missing second item does not
// create a log either.
TEST_F(Extraction, NothingIsLoggedWithLoggingOff)
{
    Scratch s("dro");
    ASSERT_TRUE(PrepareDrosvel(s));
    ASSERT_TRUE(s.AddStandin("UNLHA32.DLL"));
    SetIni(s, "Global", "WriteLog", "0");
    SetIni(s, "UnPack", "DelArFl", "1");
    ASSERT_TRUE(s.Write("a.lzh", MakeOwnArchive("LZH", kTwoFiles)));

    ASSERT_TRUE(RunDrosvel(s, {s / "a.lzh", s / "gone.lzh"}).finished);

    EXPECT_EQ(s.Read("out\\a\\a.txt"), "alpha");
    EXPECT_FALSE(s.Exists("a.lzh"));
    EXPECT_FALSE(qvtest::FileExists(DesktopFolder() + "\\DROSVEL.LOG"));
}

// Relative paths mean the program folder, also for 7-ZIP32.DLL, which extracts with the
// destination as its current folder: each path is made full once, the log names it as given.
struct RelativePath {
    const char* name;
    const char* argument;   // relative to the scratch folder, the program's folder
    const char* key;        // an UnPack setting, or nullptr
    const char* value;
    const char* folder;     // where the files land, relative to the scratch folder
};

// A DestDir of "typed" without a backslash is read like "typed\"; SameDir puts the folder next to
// the archive in "in".
const RelativePath kRelativePaths[] = {
    {"bare_name", "rel.zip", nullptr, nullptr, "out\\rel"},
    {"sub_folder", "in\\rel.zip", nullptr, nullptr, "out\\rel"},
    {"next_to_archive", "in\\rel.zip", "SameDir", "1", "in\\rel"},
    {"relative_destination", "rel.zip", "DestDir", "typed\\", "typed\\rel"},
    {"relative_destination_without_backslash", "in\\rel.zip", "DestDir", "typed", "typed\\rel"},
};

void PrintTo(const RelativePath& c, std::ostream* os) { *os << c.name; }

class RelativePaths : public DrosvelTest, public ::testing::WithParamInterface<RelativePath> {};

TEST_P(RelativePaths, MeanTheProgramFolder)
{
    const RelativePath& c = GetParam();
    Scratch s("dro");
    ASSERT_TRUE(PrepareDrosvel(s));
    ASSERT_TRUE(s.AddStandin("7-ZIP32.DLL"));
    if (c.key) SetIni(s, "UnPack", c.key, c.value);
    ASSERT_TRUE(s.Write(c.argument, MakeZip(kTwoFiles)));

    // The temp folder is the current folder, so relative arguments can resolve only through the
    // program's own folder.
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    // The argument is passed unquoted, since none of the relative paths has a blank.
    const std::string command = "\"" + s / "Drosvel.exe" + "\" " + c.argument;
    ASSERT_TRUE(RunSettled(command, temp).finished);   // started from another folder

    EXPECT_EQ(s.Read(std::string(c.folder) + "\\a.txt"), "alpha");
    EXPECT_EQ(s.Read(std::string(c.folder) + "\\b.txt"), "beta");
    const std::string full = s / c.argument;
    // The log keeps the relative argument, while the command gives 7-ZIP32.DLL the full archive
    // path and the full destination.
    EXPECT_EQ(DesktopLog(), Recognized(c.argument, "Zip/7z archive") +
                                Command(c.argument, "7-ZIP32.DLL",
                                        "x  \"" + full + "\" \"" + s / c.folder + "\\\"") +
                                Succeeded(c.argument));
}

INSTANTIATE_TEST_SUITE_P(Drosvel, RelativePaths, ::testing::ValuesIn(kRelativePaths),
                         [](const ::testing::TestParamInfo<RelativePath>& info) { return std::string(info.param.name); });

// Every path is made a full, normal path before it is extracted: "." and ".." steps, forward
// slashes and drive-relative forms name the archive they mean, and the library is given its
// normal path; the log names the archive as given.
struct ArchiveForm {
    const char* name;
    const char* argument;   // '>' stands for the scratch folder, the program's folder, '@' for its drive
};

// '>' becomes the scratch path and '@' its drive with colon, so "@in\rel.zip" reads like
// "C:in\rel.zip". That form is relative to the current folder on that drive, which RunDrosvel sets
// to the scratch folder.
const ArchiveForm kArchiveForms[] = {
    {"parent_step", ">\\in\\sub\\..\\rel.zip"},
    {"folder_step", ">\\in\\.\\rel.zip"},
    {"double_byte_parent_step", ">\\in\\表\\..\\rel.zip"},
    {"forward_slashes", ">/in/rel.zip"},
    {"drive_relative", "@in\\rel.zip"},
    {"dot_relative", ".\\in\\rel.zip"},
    {"relative_parent_step", "in\\sub\\..\\rel.zip"},
};

void PrintTo(const ArchiveForm& c, std::ostream* os) { *os << c.name; }

class ArchiveForms : public DrosvelTest, public ::testing::WithParamInterface<ArchiveForm> {};

TEST_P(ArchiveForms, AreExtractedByTheirNormalPath)
{
    const ArchiveForm& c = GetParam();
    Scratch s("dro");
    ASSERT_TRUE(PrepareDrosvel(s));
    ASSERT_TRUE(s.AddStandin("7-ZIP32.DLL"));
    ASSERT_TRUE(s.Write("in\\rel.zip", MakeZip(kTwoFiles)));
    // Made so that the ".." steps pass through folders that exist.
    ASSERT_TRUE(s.MakeDir("in\\sub"));
    ASSERT_TRUE(s.MakeDir("in\\表"));
    // The '@' form takes the first two characters as the drive, so the scratch path must start
    // with a drive letter.
    ASSERT_EQ(s.path()[1], ':');
    std::string argument;
    for (const char* p = c.argument; *p; ++p) {
        if (*p == '>')
            argument += s.path();
        else if (*p == '@')
            argument += s.path().substr(0, 2);
        else
            argument += *p;
    }

    ASSERT_TRUE(RunDrosvel(s, {argument}).finished);

    EXPECT_EQ(s.Read("out\\rel\\a.txt"), "alpha");
    EXPECT_EQ(s.Read("out\\rel\\b.txt"), "beta");
    // The log keeps the argument as given, but the command has the normal path, so every row
    // yields the same command.
    EXPECT_EQ(DesktopLog(), Recognized(argument, "Zip/7z archive") +
                                Command(argument, "7-ZIP32.DLL",
                                        "x  \"" + s / "in\\rel.zip" + "\" \"" + s / "out\\rel\\" + "\"") +
                                Succeeded(argument));
}

INSTANTIATE_TEST_SUITE_P(Drosvel, ArchiveForms, ::testing::ValuesIn(kArchiveForms),
                         [](const ::testing::TestParamInfo<ArchiveForm>& info) { return std::string(info.param.name); });

// An archive given by its short name whose long form is longer than 259 bytes: the shell can
// only give that cut (a 26-character stem would keep 23), so the folder is named after the
// name as given.
TEST_F(Extraction, ShortNameOfATooLongLongFormNamesTheFolder)
{
    Scratch s("dro");
    ASSERT_TRUE(PrepareDrosvel(s));
    ASSERT_TRUE(s.AddStandin("7-ZIP32.DLL"));
    SetIni(s, "UnPack", "OptmDir", "0");   // the folder is the name without its extension
    qvtest::LongPaths made;
    // stem has 26 characters. Whatever the scratch length, the folder comes to 235 bytes, so 235 +
    // 1 + 23 = 259 and the full path of 235 + 1 + 30 = 266 bytes is beyond MAX_PATH.
    const std::string stem = "arc-" + std::string(22, 'n');
    const std::string folder = s / std::string(259 - 24 - s.path().size() - 1, 'f');
    // LongPaths makes the folder and the file even though their full paths pass MAX_PATH.
    ASSERT_TRUE(made.MakeDir(folder));
    ASSERT_TRUE(made.MakeFile(folder + "\\" + stem + ".zip", MakeZip(kTwoFiles)));
    ASSERT_EQ(folder.size() + 1 + 23, 259u);   // the cut long form would end after 23 characters
    const std::string archive = qvtest::ShortPathOf(folder + "\\" + stem + ".zip");
    ASSERT_FALSE(archive.empty());
    // given is the short name without its extension, the folder name expected under out.
    std::string given = archive.substr(archive.rfind('\\') + 1);
    given = given.substr(0, given.rfind('.'));
    // If the short name equalled the stem, the two naming choices could not be told apart.
    ASSERT_NE(given, stem);

    ASSERT_TRUE(RunDrosvel(s, {archive}).finished);

    EXPECT_EQ(qvtest::ListDir(s / "out"), std::vector<std::string>{given});
    EXPECT_EQ(s.Read("out\\" + given + "\\a.txt"), "alpha");
    EXPECT_EQ(s.Read("out\\" + given + "\\b.txt"), "beta");
}

// Archive names that leave no folder name ("...zip" would become ".."): the files go into
// the destination itself, never above it, and the archive is deleted after that success.
struct DotName {
    const char* archive;
    const char* library;
    bool tar;
};

// Once the extension goes, each name leaves only dots and blanks, so no folder name remains.
const DotName kDotNames[] = {
    {"...zip", "7-ZIP32.DLL", false},
    {".. .zip", "7-ZIP32.DLL", false},
    {"...tgz", "TAR32.DLL", true},
    {"...tar.gz", "TAR32.DLL", true},
    {". .tar.gz", "TAR32.DLL", true},
};

void PrintTo(const DotName& c, std::ostream* os) { *os << c.archive; }

class DotNames : public DrosvelTest, public ::testing::WithParamInterface<DotName> {};

TEST_P(DotNames, ExtractIntoTheDestinationItself)
{
    const DotName& c = GetParam();
    Scratch s("dro");
    ASSERT_TRUE(PrepareDrosvel(s));
    ASSERT_TRUE(s.AddStandin(c.library));
    SetIni(s, "UnPack", "DelArFl", "1");
    ASSERT_TRUE(s.MakeDir("in"));
    const std::string archive = s / "in\\" + c.archive;
    ASSERT_TRUE(qvtest::WriteFileBytes(archive, c.tar ? MakeTarGz(kTwoFiles) : MakeZip(kTwoFiles)));

    ASSERT_TRUE(RunDrosvel(s, {archive}).finished);

    EXPECT_EQ(s.Read("out\\a.txt"), "alpha");
    EXPECT_EQ(s.Read("out\\b.txt"), "beta");
    // Nothing may land above the destination, whether in the scratch folder or next to the
    // archive.
    EXPECT_FALSE(s.Exists("a.txt"));
    EXPECT_FALSE(s.Exists("in\\a.txt"));
    EXPECT_FALSE(qvtest::FileExists(archive));
    const std::string out = s / "out\\";
    const std::string command = c.tar ? "-x -f  \"" + archive + "\" -o \"" + out + "\""
                                      : "x  \"" + archive + "\" \"" + out + "\"";
    EXPECT_EQ(DesktopLog(), Recognized(archive, c.tar ? "Tape ARchive (TAR)" : "Zip/7z archive") +
                                Command(archive, c.library, command) + Succeeded(archive) + "\r\n" + archive +
                                " : [Del] This file is deleted.\r\n");
}

INSTANTIATE_TEST_SUITE_P(Drosvel, DotNames, ::testing::ValuesIn(kDotNames),
                         [](const ::testing::TestParamInfo<DotName>& info) {
                             // '.' becomes "dot" and ' ' an underscore, so "...zip" names the case
                             // dotdotdotzip.
                             std::string n;
                             for (const char* p = info.param.archive; *p; ++p)
                                 n += *p == '.' ? "dot" : *p == ' ' ? "_" : std::string(1, *p);
                             return n;
                         });

// A version suffix is not cut when that would leave a device name, of which no folder can be
// made: the folder keeps the whole name.
TEST_F(Extraction, VersionCutNeverLeavesADeviceName)
{
    Scratch s("dro");
    ASSERT_TRUE(PrepareDrosvel(s));
    ASSERT_TRUE(s.AddStandin("UNZIP32.DLL"));
    // Cutting the suffix would leave aux, con or nul, so each folder keeps its whole name.
    const std::vector<std::string> names = {"aux-1.0", "con_2", "nul-2024"};
    std::vector<std::string> archives;
    for (const std::string& name : names) {
        archives.push_back(s / (name + ".zip"));
        ASSERT_TRUE(qvtest::WriteFileBytes(archives.back(), MakeZip(kTwoFiles)));
    }

    ASSERT_TRUE(RunDrosvel(s, archives).finished);

    EXPECT_EQ(qvtest::ListDir(s / "out"), names);
    std::string expected;
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(s.Read("out\\" + names[i] + "\\a.txt"), "alpha") << names[i];
        EXPECT_EQ(s.Read("out\\" + names[i] + "\\b.txt"), "beta") << names[i];
        // UNZIP32.DLL recognises these archives as "Zip archive" and uses its own switches in the
        // command.
        expected += Recognized(archives[i], "Zip archive") +
                    Command(archives[i], "UNZIP32.DLL",
                            "-x -qedde -qUdee  \"" + archives[i] + "\" \"" + s / ("out\\" + names[i] + "\\") + "\"") +
                    Succeeded(archives[i]);
    }
    EXPECT_EQ(DesktopLog(), expected);
}

// 7-ZIP32.DLL extracts into the destination as its current folder: the whole missing path
// is made first, and a destination that cannot be made is logged as a failure.
TEST_F(Extraction, MissingDestinationFoldersAreMadeForTheCurrentFolderLibrary)
{
    Scratch s("dro");
    ASSERT_TRUE(PrepareDrosvel(s));
    ASSERT_TRUE(s.AddStandin("7-ZIP32.DLL"));
    // The destination and the two folders above it do not exist yet, and one of them has a
    // double-byte name.
    SetIni(s, "UnPack", "DestDir", s / "new\\ソ\\deeper\\");
    const std::string zip = s / "a.zip";
    ASSERT_TRUE(qvtest::WriteFileBytes(zip, MakeZip(kTwoFiles)));

    ASSERT_TRUE(RunDrosvel(s, {zip}).finished);

    EXPECT_EQ(s.Read("new\\ソ\\deeper\\a\\a.txt"), "alpha");
    EXPECT_EQ(DesktopLog(), Recognized(zip, "Zip/7z archive") +
                                Command(zip, "7-ZIP32.DLL", "x  \"" + zip + "\" \"" + s / "new\\ソ\\deeper\\a\\" + "\"") +
                                Succeeded(zip));
}

TEST_F(Extraction, DestinationThatCannotBeMadeIsLoggedAndTheArchiveKept)
{
    Scratch s("dro");
    ASSERT_TRUE(PrepareDrosvel(s));
    ASSERT_TRUE(s.AddStandin("7-ZIP32.DLL"));
    // file.txt is a plain file, so no folder can be made beneath it.
    ASSERT_TRUE(s.Write("file.txt", "a file, no folder"));
    SetIni(s, "UnPack", "DestDir", s / "file.txt\\sub\\");
    SetIni(s, "UnPack", "DelArFl", "1");
    const std::string zip = s / "a.zip";
    ASSERT_TRUE(qvtest::WriteFileBytes(zip, MakeZip(kTwoFiles)));

    DWORD children = 0;
    ASSERT_TRUE(RunDrosvel(s, {zip}, &children).finished);

    EXPECT_TRUE(s.Exists("a.zip"));
    // The library is never called, the archive is kept despite DelArFl, and no folder is opened.
    EXPECT_TRUE(Calls(s, "7-ZIP32.DLL", "SevenZip").empty());
    EXPECT_EQ(children, 0u);
    EXPECT_EQ(DesktopLog(), Recognized(zip, "Zip/7z archive") + zip +
                                " : [NG] Drosvel failed in processing of this file. (the folder \"" +
                                s / "file.txt\\sub\\a\\" + "\" cannot be made)\r\n");
}

// The shell starts one Drosvel.exe per selected archive, all at once: every run's lines
// reach the shared log whole, each on its own line, none lost.
TEST_F(Extraction, ParallelRunsShareTheLogWithoutLosingOrTearingLines)
{
    // 56 archives run at most 8 at a time; once 8 are running, the oldest is waited for before the
    // next one starts.
    constexpr int kArchives = 56;
    constexpr size_t kAtOnce = 8;
    Scratch s("dro");
    ASSERT_TRUE(PrepareDrosvel(s));
    ASSERT_TRUE(s.AddStandin("7-ZIP32.DLL"));
    // OpenDir 0 keeps the runs from starting folder programs.
    SetIni(s, "UnPack", "OpenDir", "0");
    std::vector<std::string> archives;
    for (int i = 0; i < kArchives; ++i) {
        // Names run from a100z.zip to a155z.zip, and each folder keeps the whole stem, as the
        // expected out\a100z shows.
        archives.push_back(s / ("a" + std::to_string(100 + i) + "z.zip"));
        ASSERT_TRUE(qvtest::WriteFileBytes(archives.back(), MakeZip({{"f.txt", std::to_string(i)}})));
    }

    std::vector<std::unique_ptr<qvtest::Process>> running;
    for (const std::string& archive : archives) {
        if (running.size() == kAtOnce) {
            ASSERT_TRUE(running.front()->Wait(60000));
            running.erase(running.begin());
        }
        running.push_back(std::make_unique<qvtest::Process>("\"" + s / "Drosvel.exe" + "\" \"" + archive + "\"",
                                                            s.path()));
        ASSERT_TRUE(running.back()->started());
    }
    for (auto& process : running) ASSERT_TRUE(process->Wait(60000));

    // Split the log into lines and group them by archive, keeping their order.
    const std::string log = DesktopLog();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log.substr(log.size() - 2), "\r\n");
    std::map<std::string, std::string> byArchive;
    size_t emptyLines = 0;
    size_t start = 0;
    // Lines are split at CRLF. Each archive's entry starts with an empty line, and every other
    // line is grouped under the text before " : ", which is its archive path.
    for (size_t end; (end = log.find("\r\n", start)) != std::string::npos; start = end + 2) {
        const std::string line = log.substr(start, end - start);
        if (line.empty()) {
            ++emptyLines;
            continue;
        }
        byArchive[line.substr(0, line.find(" : "))] += line + "\r\n";
    }
    // One empty line per archive shows that every entry began on a line of its own.
    EXPECT_EQ(emptyLines, archives.size());
    EXPECT_EQ(byArchive.size(), archives.size());
    for (size_t i = 0; i < archives.size(); ++i) {
        const std::string& zip = archives[i];
        const std::string folder = s / ("out\\a" + std::to_string(100 + i) + "z\\");
        // substr(2) drops the leading empty line, since the grouping counted it apart; each
        // archive's three lines must appear whole and in order.
        std::string expected = Recognized(zip, "Zip/7z archive").substr(2) +
                               Command(zip, "7-ZIP32.DLL", "x  \"" + zip + "\" \"" + folder + "\"") + Succeeded(zip);
        EXPECT_EQ(byArchive[zip], expected);
        EXPECT_EQ(qvtest::ReadFileBytes(folder + "f.txt"), std::to_string(i));
    }
}

}  // namespace
