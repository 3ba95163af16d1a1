// The real work behind the command entries: archives from Debian's tools, round trips through
// the stand-ins' own writers, listing, JACK pieces and text conversion.
#include "formats.h"
#include "loaded.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>

using qvtest::Scratch;

namespace {

// The committed fixtures, seen through Wine's Z: drive.
std::string Fixture(const std::string& name) {
    // Every forward slash becomes a backslash, so a fixture folder "/f" and the name "debian.zip"
    // give "Z:\f\debian.zip".
    std::string path = std::string("Z:") + QV_STANDIN_FIXTURES + "/" + name;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

// No escaping is done, so a name that itself contains a double quote would break the argument;
// paths with spaces stay one argument.
std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// The same 200 numbered CRLF lines are written and expected in several tests, so every call must
// give identical bytes.
std::string LongText() {
    std::string text;
    char line[64];
    for (int i = 1; i <= 200; ++i) {
        // "%03d" pads each number to three digits, so all 200 lines have the same length; the
        // 64-byte buffer holds one line with room to spare.
        std::snprintf(line, sizeof line, "line %03d of a text that compresses well\r\n", i);
        text += line;
    }
    return text;
}

// The second file's name has 0x5C as its second byte, so the extracted tree only matches if that
// byte was kept inside the name rather than treated as a folder separator.
void ExpectFixtureTree(const Scratch& s, const std::string& dest) {
    EXPECT_EQ(s.Read(dest + "\\doc\\a.txt"), "hello\r\n");
    // The fixture's content ends in CRLF, unlike the same name written by the round-trip test,
    // which has no line end.
    EXPECT_EQ(s.Read(dest + "\\doc\\\x95\x5C.txt"), "\x95\x5C\r\n");
    EXPECT_EQ(s.Read(dest + "\\doc\\sub\\long.txt"), LongText());
}

}  // namespace

TEST(StandinWork, ExtractsArchivesMadeByDebiansTools) {
    Scratch s("wf");
    struct Case {
        const char* dll;
        const char* entry;
        const char* fixture;
        const char* format;   // %s archive, %s destination
    } const cases[] = {
        {"UNZIP32.DLL", "UnZip", "debian.zip", "-o \"%s\" \"%s\""},
        {"7-ZIP32.DLL", "SevenZip", "debian.zip", "x  \"%s\" \"%s\""},
        {"TAR32.DLL", "Tar", "debian.tar.gz", "-x \"%s\" -o \"%s\""},
        {"TAR32.DLL", "Tar", "debian.tar.gz", "zxvf \"%s\" -o \"%s\""},
        {"XACRETT.DLL", "XacRett", "debian.tar.gz", "x  \"%s\" \"%s\""},
    };
    // n numbers the destinations out1, out2, …, so each case extracts into a fresh folder and no
    // earlier case's files can satisfy a later check.
    int n = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(s.AddStandin(c.dll));
        Loaded lib(s, c.dll);
        std::string dest = "out" + std::to_string(++n);
        char command[1024];
        // The destination is passed with a trailing backslash to mark it as a folder.
        std::snprintf(command, sizeof command, c.format, Fixture(c.fixture).c_str(), (s / dest + "\\").c_str());
        // The check export's name is the entry plus "CheckArchive", so "Tar" gives
        // "TarCheckArchive".
        EXPECT_TRUE(lib.Get<Loaded::Check>((std::string(c.entry) + "CheckArchive").c_str())(Fixture(c.fixture).c_str(), 0));
        // On failure the full command is printed, which shows which format string went wrong.
        EXPECT_EQ(lib.Run(c.entry, command), 0) << command;
        ExpectFixtureTree(s, dest);
    }
}

// Each archive is written by one library's packer and read back by the same or another library's
// extractor, so a writer is checked against a reader.
TEST(StandinWork, PacksWhatItsOwnExtractorsReadBack) {
    Scratch s("wr");
    s.Write("work\\docs\\a.txt", "hello\r\n");
    s.Write("work\\docs\\\x95\x5C.txt", "\x95\x5C");
    s.Write("work\\docs\\sub\\long.txt", LongText());
    struct Case {
        const char* packer;
        const char* packEntry;
        const char* pack;       // %s archive, %s folder of the item
        const char* archive;
        const char* unpacker;
        const char* unpackEntry;
        const char* unpack;     // %s archive, %s destination
    } const cases[] = {
        {"ZIP32J.DLL", "Zip", "\"%s\" \"%s\\docs\\\" *.* -r -S  -k -e -9", "docs.zip", "UNZIP32.DLL", "UnZip", "-o \"%s\" \"%s\""},
        {"ZIP32J.DLL", "Zip", "\"%s\" \"%s\\docs\\\" *.* -r -S  -0", "stored.zip", "7-ZIP32.DLL", "SevenZip", "x  \"%s\" \"%s\""},
        {"TAR32.DLL", "Tar", "-c -z6  \"%s\" \"%s\\docs\\\" *.*", "docs.tgz", "TAR32.DLL", "Tar", "-x \"%s\" -o \"%s\""},
        {"TAR32.DLL", "Tar", "B9cvf \"%s\" \"%s\\docs\\\" *.*", "docs.tbz", "TAR32.DLL", "Tar", "zxvf \"%s\" -o \"%s\""},
        {"UNLHA32.DLL", "Unlha", "a \"%s\" \"%s\\docs\\\" *.* -x1 -r2 -a1  -jm3", "docs.lzh", "UNLHA32.DLL", "Unlha", "x -jc1 -jf0 -a1 \"%s\" \"%s\""},
        {"CAB32.DLL", "Cab", "-a \"%s\" \"%s\\docs\\\" *.* -r", "docs.cab", "CAB32.DLL", "Cab", "-x -o \"%s\" \"%s\""},
        {"BGA32.DLL", "Bga", "a -a -r -m2 -l3 \"%s\" \"%s\\docs\\\" *.* -x1 -r2 -a1 ", "docs.bza", "BGA32.DLL", "Bga", "x -o \"%s\" \"%s\""},
        {"7-ZIP32.DLL", "SevenZip", "a \"%s\" \"%s\\docs\\\" *.* -r", "docs.7z", "XACRETT.DLL", "XacRett", "x  \"%s\" \"%s\""},
    };
    int n = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(s.AddStandin(c.packer));
        ASSERT_TRUE(s.AddStandin(c.unpacker));
        Loaded packer(s, c.packer), unpacker(s, c.unpacker);
        char command[1024];
        // The format adds "\docs\" to the work folder as the base folder and "*.*" as the item, so
        // members are stored relative to docs.
        std::snprintf(command, sizeof command, c.pack, (s / c.archive).c_str(), (s / "work").c_str());
        // ASSERT ends the test here, because unpacking an archive that was never written would
        // only add failures that say nothing.
        ASSERT_EQ(packer.Run(c.packEntry, command), 0) << command;
        std::string dest = "back" + std::to_string(++n);
        std::snprintf(command, sizeof command, c.unpack, (s / c.archive).c_str(), (s / dest + "\\").c_str());
        ASSERT_EQ(unpacker.Run(c.unpackEntry, command), 0) << command;
        // Because docs was the base folder, the files come back at the top of the destination, not
        // under a docs folder.
        EXPECT_EQ(s.Read(dest + "\\a.txt"), "hello\r\n") << c.archive;
        EXPECT_EQ(s.Read(dest + "\\\x95\x5C.txt"), "\x95\x5C") << c.archive;
        EXPECT_EQ(s.Read(dest + "\\sub\\long.txt"), LongText()) << c.archive;
    }
}

TEST(StandinWork, BatchListsAreTakenRelativeToTheBaseFolder) {
    Scratch s("wb");
    s.Write("work\\a.txt", "A");
    s.Write("work\\b.txt", "B");
    s.Write("work\\pics\\p.bmp", "P");
    ASSERT_TRUE(s.AddStandin("UNLHA32.DLL"));
    Loaded lha(s, "UNLHA32.DLL");
    // Only a.txt and pics\*.* are named, so b.txt is left out; with -r2 the pics folder itself is
    // kept as a path, as the listing below shows.
    ASSERT_EQ(lha.Run("Unlha", "a " + Quote(s / "out\\backup.lzh") + " " + Quote(s / "work\\") +
                                   "  \"a.txt\"  \"pics\\*.*\"   -x1 -r2 -a1 "), 0);
    ASSERT_EQ(lha.Run("Unlha", "x " + Quote(s / "out\\backup.lzh") + " " + Quote(s / "x\\")), 0);
    // The listing shows a.txt and pics and nothing else, so b.txt was indeed left out.
    EXPECT_EQ(qvtest::ListDir(s / "x"), (std::vector<std::string>{"a.txt", "pics"}));
    EXPECT_EQ(s.Read("x\\pics\\p.bmp"), "P");
    // Adding to the archive keeps the members already in it.
    ASSERT_EQ(lha.Run("Unlha", "a " + Quote(s / "out\\backup.lzh") + " " + Quote(s / "work\\") + " b.txt"), 0);
    ASSERT_EQ(lha.Run("Unlha", "x " + Quote(s / "out\\backup.lzh") + " " + Quote(s / "y\\")), 0);
    EXPECT_EQ(qvtest::ListDir(s / "y"), (std::vector<std::string>{"a.txt", "b.txt", "pics"}));
    // An archive inside the folder it packs does not take itself in; an absolute name is
    // packed under its own name.
    ASSERT_EQ(lha.Run("Unlha", "a " + Quote(s / "work\\self.lzh") + " " + Quote(s / "work\\") + " *.* " +
                                   Quote(s / "x\\pics\\p.bmp")), 0);
    // The archive, now a file inside work, matches "*.*" on this second pass over the same
    // archive; the listing of z shows it was not stored.
    ASSERT_EQ(lha.Run("Unlha", "a " + Quote(s / "work\\self.lzh") + " " + Quote(s / "work\\") + " *.*"), 0);
    ASSERT_EQ(lha.Run("Unlha", "x " + Quote(s / "work\\self.lzh") + " " + Quote(s / "z\\")), 0);
    EXPECT_EQ(qvtest::ListDir(s / "z"), (std::vector<std::string>{"a.txt", "b.txt", "p.bmp"}));
    // Nothing to pack is an error, and no archive is written.
    EXPECT_NE(lha.Run("Unlha", "a " + Quote(s / "none.lzh") + " " + Quote(s / "work\\") + " \"*.none\""), 0);
    EXPECT_FALSE(s.Exists("none.lzh"));
}

// With recursion a subfolder is packed only on the way to a member or when its own name
// matches; a folder named as an item, empty or not, comes with its whole tree.
TEST(StandinWork, RecursionPacksOnlyTheFoldersOnTheWayToWhatMatched) {
    Scratch s("wm");
    // The comma in the name checks that a quoted item containing a comma is taken as one name, not
    // split into two.
    s.Write("work\\x,y.txt", "XY");
    s.Write("work\\x\\inner.txt", "I");
    s.Write("work\\\x95\x5C\\x,y.txt", "deep");   // 表: its second byte is a backslash
    s.Write("work\\pics\\p.bmp", "P");
    ASSERT_TRUE(s.MakeDir("work\\pics\\blank"));
    ASSERT_TRUE(s.MakeDir("work\\empty"));
    // Each case packs from the same work tree into its own archive; members lists the expected
    // names sorted, with folders ending in a backslash.
    struct Case {
        const char* library;
        const char* entry;
        const char* archive;
        const char* pack;   // %s archive, %s base folder
        std::vector<std::string> members;
    } const cases[] = {
        {"ZIP32J.DLL", "Zip", "a.zip", "\"%s\" \"%s\\\"  \"x,y.txt\"  -r -S ", {"x,y.txt", "\x95\x5C\\", "\x95\x5C\\x,y.txt"}},
        {"TAR32.DLL", "Tar", "a.tgz", "-c -z6  \"%s\" \"%s\\\"  \"x,y.txt\" ", {"x,y.txt", "\x95\x5C\\", "\x95\x5C\\x,y.txt"}},
        {"ZIP32J.DLL", "Zip", "b.zip", "\"%s\" \"%s\\\" *.txt -r",
         {"x,y.txt", "x\\", "x\\inner.txt", "\x95\x5C\\", "\x95\x5C\\x,y.txt"}},
        {"ZIP32J.DLL", "Zip", "c.zip", "\"%s\" \"%s\\\" *.* -r -S ",
         {"empty\\", "pics\\", "pics\\blank\\", "pics\\p.bmp", "x,y.txt", "x\\", "x\\inner.txt", "\x95\x5C\\",
          "\x95\x5C\\x,y.txt"}},
        {"ZIP32J.DLL", "Zip", "d.zip", "\"%s\" \"%s\\\"  \"pics\\*.*\"  -r -S ", {"pics\\blank\\", "pics\\p.bmp"}},
        {"ZIP32J.DLL", "Zip", "e.zip", "\"%s\" \"%s\\\"  \"x\"  \"empty\"  -r -S ", {"empty\\", "x\\", "x\\inner.txt"}},
    };
    // Case a packs only x,y.txt, so folder x is not packed; the 表 folder appears only because its
    // own x,y.txt matched. Case e names x and empty as items, so both come whole.
    for (const Case& c : cases) {
        ASSERT_TRUE(s.AddStandin(c.library));
        Loaded library(s, c.library);
        char command[1024];
        std::snprintf(command, sizeof command, c.pack, (s / c.archive).c_str(), (s / "work").c_str());
        ASSERT_EQ(library.Run(c.entry, command), 0) << command;
        std::string kind;
        standin::Entries entries;
        // The archive is read back directly with ReadArchive instead of an extractor, so the
        // member names are seen exactly as they were stored.
        ASSERT_TRUE(standin::ReadArchive(s / c.archive, kind, entries)) << command;
        std::vector<std::string> members;
        for (const standin::Entry& e : entries) members.push_back(e.name);
        std::sort(members.begin(), members.end());   // byte order: 表 last
        EXPECT_EQ(members, c.members) << command;
    }
}

TEST(StandinWork, SingleGzipFileGoesBesideTheArchiveUnderItsName) {
    Scratch s("wg");
    s.Write("in\\notes.txt", "notes");
    ASSERT_TRUE(s.AddStandin("TAR32.DLL"));
    Loaded tar(s, "TAR32.DLL");
    // A single file given with a .gz archive name and -z9 makes a plain gzip stream.
    ASSERT_EQ(tar.Run("Tar", "-c -z9  " + Quote(s / "in\\notes.txt.gz") + " " + Quote(s / "in\\") + " notes.txt"), 0);
    // The source is deleted so that the read below can only succeed if extraction wrote the file
    // again.
    DeleteFileA((s / "in\\notes.txt").c_str());
    // Only a folder is given, so the extracted name must come from the archive's name minus ".gz".
    ASSERT_EQ(tar.Run("Tar", "-x " + Quote(s / "in\\notes.txt.gz") + " -o " + Quote(s / "in\\")), 0);
    EXPECT_EQ(s.Read("in\\notes.txt"), "notes");
}

TEST(StandinWork, TarArchiveTypeFollowsTheContent) {
    Scratch s("wt");
    s.Write("src\\f.txt", "x");
    ASSERT_TRUE(s.AddStandin("TAR32.DLL"));
    Loaded tar(s, "TAR32.DLL");
    auto type = tar.Get<int(WINAPI*)(LPCSTR)>("TarGetArchiveType");
    struct Case {
        const char* name;
        int type;
    } const cases[] = {{"a.tar", 1}, {"a.tgz", 2}, {"a.taz", 3}, {"f.txt.gz", 4}, {"f.txt.Z", 5}, {"a.tbz", 6}, {"f.txt.bz2", 7}};
    for (const Case& c : cases) {
        // The single-file kinds 4, 5 and 7 take one named file; the tar kinds take the whole
        // folder with "*.*".
        std::string spec = c.type == 4 || c.type == 5 || c.type == 7 ? " f.txt" : " *.*";
        ASSERT_EQ(tar.Run("Tar", "-c " + Quote(s / c.name) + " " + Quote(s / "src\\") + spec), 0) << c.name;
        // Each archive is made with a name that chooses its kind, then asked for its type; the
        // number must match the kind that was written.
        EXPECT_EQ(type((s / c.name).c_str()), c.type) << c.name;
    }
    // The fixture is a gzip-compressed tar and gives 2, the same as a .tgz written here.
    EXPECT_EQ(type(Fixture("debian.tar.gz").c_str()), 2);
    // A plain text file is no archive and gives 0.
    EXPECT_EQ(type((s / "src\\f.txt").c_str()), 0);
}

TEST(StandinWork, ListsMembersWithTheFamilysRecord) {
    Scratch s("wl");
    ASSERT_TRUE(s.AddStandin("7-ZIP32.DLL"));
    Loaded lib(s, "7-ZIP32.DLL");
    auto open = lib.Get<HANDLE(WINAPI*)(HWND, LPCSTR, DWORD)>("SevenZipOpenArchive");
    auto first = lib.Get<int(WINAPI*)(HANDLE, LPCSTR, void*)>("SevenZipFindFirst");
    auto next = lib.Get<int(WINAPI*)(HANDLE, void*)>("SevenZipFindNext");
    auto name = lib.Get<int(WINAPI*)(HANDLE, LPSTR, int)>("SevenZipGetFileName");
    auto close = lib.Get<int(WINAPI*)(HANDLE)>("SevenZipCloseArchive");
    // The last argument, 2, is a mode value passed through unchanged.
    HANDLE h = open(nullptr, Fixture("debian.zip").c_str(), 2);
    ASSERT_NE(h, nullptr);
    std::vector<std::string> fromRecord, fromName;
    char record[560];
    // Every byte is set to 0x5A first, so any byte the export never writes still holds 0x5A.
    std::memset(record, 0x5A, sizeof record);
    // The loop stops at the first nonzero return, which ends the listing.
    for (int rc = first(h, "*", record); rc == 0; rc = next(h, record)) {
        // The member's name starts at offset 26 inside the record.
        fromRecord.push_back(record + 26);
        char buffer[2600];
        ASSERT_EQ(name(h, buffer, sizeof buffer), 0);
        fromName.push_back(buffer);
    }
    // Members come in archive order, not sorted: folders appear as members of their own ending in
    // a backslash, and a.txt comes last.
    EXPECT_EQ(fromRecord, (std::vector<std::string>{"doc\\", "doc\\\x95\x5C.txt", "doc\\sub\\", "doc\\sub\\long.txt", "doc\\a.txt"}));
    EXPECT_EQ(fromName, fromRecord);
    // The record is the family's 558 bytes; what lies beyond is the caller's.
    EXPECT_EQ(record[558], 0x5A);
    EXPECT_EQ(record[559], 0x5A);
    char small[4];
    // With the "*.txt" pattern the first match is the 表 file, which is then the current member for
    // the name calls below.
    first(h, "*.txt", record);
    EXPECT_STREQ(record + 26, "doc\\\x95\x5C.txt");
    // Four bytes cannot hold the 11-byte name; the call reports failure but still fills in "doc"
    // and its terminator.
    EXPECT_NE(name(h, small, sizeof small), 0);
    EXPECT_STREQ(small, "doc");
    char six[6];   // room for "doc\\" and half of the next, double-byte character
    // Six bytes would fit "doc\", the lead byte 0x95 and a terminator, but the name is cut before
    // the lead byte rather than inside the character.
    EXPECT_NE(name(h, six, sizeof six), 0);
    EXPECT_STREQ(six, "doc\\");
    // The first close succeeds; a second close of the same handle returns nonzero.
    EXPECT_EQ(close(h), 0);
    EXPECT_NE(close(h), 0);
    // Not a kind this library reads: no handle.
    s.Write("x.lzh", "QVSTANDIN LZH\na\n0\n");
    EXPECT_EQ(open(nullptr, (s / "x.lzh").c_str(), 2), nullptr);
}

// Broken archives of every really read kind: each fails as an error, and no export crashes.
TEST(StandinWork, BrokenArchivesFailWithoutCrashing) {
    Scratch s("wb");
    s.Write("src\\long.txt", LongText());
    ASSERT_TRUE(s.AddStandin("ZIP32J.DLL"));
    ASSERT_TRUE(s.AddStandin("XACRETT.DLL"));
    Loaded zip(s, "ZIP32J.DLL");
    // -9 makes the member compressed, so the broken copies below still hold a compressed stream.
    ASSERT_EQ(zip.Run("Zip", "-9 " + Quote(s / "good.zip") + " " + Quote(s / "src\\") + " long.txt"), 0);
    std::string good = s.Read("good.zip");
    // "PK\x01\x02" marks the central directory header of the one member.
    size_t central = good.find("PK\x01\x02");
    ASSERT_NE(central, std::string::npos);
    std::string huge = good;
    // Offset 24 within that header is the 4-byte little-endian uncompressed size.
    huge.replace(central + 24, 4, "\xF0\xFF\xFF\xFF");   // a member of almost 4 GiB
    // 512 bytes is one tar header block, with the member name at offset 0.
    std::string tar(512, '\0');
    tar.replace(0, 5, "a.txt");
    // Offset 148 is the 8-byte checksum field; all zero digits cannot match the sum of the other
    // bytes.
    tar.replace(148, 8, "0000000");   // wrong checksum
    struct Case {
        const char* name;
        std::string bytes;
    } const cases[] = {
        {"huge.zip", huge},
        {"cut.zip", good.substr(0, good.size() - 10)},
        {"sum.tar", tar},
        {"short.lzh", "QVSTANDIN LZH\na.txt\n99\nabc"},
        {"nosize.lzh", "QVSTANDIN LZH\na.txt"},
        {"cut.gz", "\x1F\x8B\x08\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"},
    };
    // XacRett reads every kind here, so the same extract-and-open pair runs on each broken file.
    Loaded xac(s, "XACRETT.DLL");
    auto open = xac.Get<HANDLE(WINAPI*)(HWND, LPCSTR, DWORD)>("XacRettOpenArchive");
    for (const Case& c : cases) {
        s.Write(c.name, c.bytes);
        // Any return of 0x8000 or more counts as an error.
        EXPECT_GE(xac.Run("XacRett", "x " + Quote(s / c.name) + " " + Quote(s / "out\\")), 0x8000) << c.name;
        // Mode 0 is passed here; opening a broken archive must not give a handle.
        EXPECT_EQ(open(nullptr, (s / c.name).c_str(), 0), nullptr) << c.name;
    }
    // All cases extract into the same out folder, and none of them may leave a partly written file
    // there.
    EXPECT_FALSE(s.Exists("out\\long.txt"));
    EXPECT_FALSE(s.Exists("out\\a.txt"));
}

TEST(StandinWork, UnsafeMemberNamesAreLeftOutAndCounted) {
    Scratch s("wu");
    // The absolute member names a file in this scratch folder, so a test that it was not
    // written there cannot be fooled by another file of that name.
    s.Write("bad.lzh", std::string("QVSTANDIN LZH\n..\\evil.txt\n1\nE") + s / "abs.txt" + "\n1\nA" +
                           "ok.txt\n2\nOK");
    ASSERT_TRUE(s.AddStandin("UNLHA32.DLL"));
    Loaded lha(s, "UNLHA32.DLL");
    // The return value 2 counts the two members that were left out. Extracting into out\inner
    // means that "..\evil.txt" would land in out.
    EXPECT_EQ(lha.Run("Unlha", "x " + Quote(s / "bad.lzh") + " " + Quote(s / "out\\inner\\")), 2);
    EXPECT_EQ(s.Read("out\\inner\\ok.txt"), "OK");
    EXPECT_FALSE(s.Exists("out\\evil.txt"));
    EXPECT_FALSE(s.Exists("abs.txt"));
    // The listings show that only inner and its ok.txt were written.
    EXPECT_EQ(qvtest::ListDir(s / "out"), std::vector<std::string>{"inner"});
    EXPECT_EQ(qvtest::ListDir(s / "out\\inner"), std::vector<std::string>{"ok.txt"});
}

TEST(StandinWork, JackSplitsAndJoins) {
    Scratch s("wj");
    std::string big(2500, '\0');
    // i*7 wraps modulo 256 and includes zero bytes, so any change to a byte, or a stop at a zero
    // byte, shows in the comparison.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
    s.Write("work\\big.iso", big);
    ASSERT_TRUE(s.AddStandin("JACK32.DLL"));
    // With pieces of 1000 bytes, the 2500-byte file splits into 1000, 1000 and 500 bytes, hence
    // three pieces.
    s.SetStandin("JACK32.DLL", "PieceSize", "1000");
    Loaded jack(s, "JACK32.DLL");
    ASSERT_EQ(jack.Run("Jack", "-r  " + Quote(s / "work\\big.iso") + " " + Quote(s / "out")), 0);
    EXPECT_EQ(qvtest::ListDir(s / "out"), (std::vector<std::string>{"big.iso.001.jak", "big.iso.002.jak", "big.iso.003.jak"}));
    // The check accepts a middle piece, not only the first.
    EXPECT_TRUE(jack.Get<Loaded::Check>("JackCheckArchive")((s / "out\\big.iso.002.jak").c_str(), 0));
    // Joining is given the first piece and must find the rest from its name.
    ASSERT_EQ(jack.Run("Jack", "-c " + Quote(s / "out\\big.iso.001.jak") + " " + Quote(s / "joined\\")), 0);
    EXPECT_EQ(s.Read("joined\\big.iso"), big);
    auto combine = jack.Get<int(WINAPI*)(LPCSTR, LPCSTR)>("JackCombine");
    // JackCombine is the export that joins directly, without a command line, and must give the
    // same result.
    ASSERT_EQ(combine((s / "out\\big.iso.001.jak").c_str(), (s / "j2\\").c_str()), 0);
    EXPECT_EQ(s.Read("j2\\big.iso"), big);
    // With the last piece gone, the join must fail and leave no partial file behind.
    DeleteFileA((s / "out\\big.iso.003.jak").c_str());
    EXPECT_NE(combine((s / "out\\big.iso.001.jak").c_str(), (s / "j3\\").c_str()), 0);
    EXPECT_FALSE(s.Exists("j3\\big.iso"));
}

TEST(StandinWork, UnkanjConvertsFiles) {
    Scratch s("wk");
    s.Write("in\\memo.txt", "\x95\x5C\x8E\xA6\r\nab\r\n");
    ASSERT_TRUE(s.AddStandin("UNKANJ.DLL"));
    Loaded cc(s, "UNKANJ.DLL");
    // "-e" converts to the EUC form and "-LF" makes the line ends bare LF; the expected bytes show
    // both changes.
    ASSERT_EQ(cc.Run("ccCommand", "t -LF -e " + Quote(s / "in\\memo.txt") + " " + Quote(s / "out\\memo.euc.txt")), 0);
    EXPECT_EQ(s.Read("out\\memo.euc.txt"), "\xC9\xBD\xBC\xA8\nab\n");
    // Converting back with "-s" and "-CRLF" must give exactly the original bytes.
    ASSERT_EQ(cc.Run("ccCommand", "t -CRLF -s " + Quote(s / "out\\memo.euc.txt") + " " + Quote(s / "back.sjis.txt")), 0);
    EXPECT_EQ(s.Read("back.sjis.txt"), s.Read("in\\memo.txt"));
    // A missing input file is an error.
    EXPECT_NE(cc.Run("ccCommand", "t -s " + Quote(s / "missing.txt") + " " + Quote(s / "x.txt")), 0);
}

TEST(StandinWork, SelfExtractorIsWrittenBesideTheArchive) {
    Scratch s("wx");
    s.Write("out\\backup.cab", "QVSTANDIN CAB\na\n1\nA");
    ASSERT_TRUE(s.AddStandin("CAB32.DLL"));
    Loaded cab(s, "CAB32.DLL");
    ASSERT_EQ(cab.Run("Cab", "-f " + Quote(s / "out\\backup.cab") + " " + Quote(s / "out\\")), 0);
    // The .exe takes the archive's name with its extension changed, and its bytes are a copy of
    // the .cab.
    EXPECT_EQ(s.Read("out\\backup.exe"), s.Read("out\\backup.cab"));
}

TEST(StandinWork, IshRestoresIntoTheFolderOfItsSwitch) {
    Scratch s("wi");
    // The folder names contain spaces, which checks the quoting of both the archive and the /f=
    // folder.
    s.Write("in dir\\a.ish", "QVSTANDIN ISH\nmemo.txt\n4\nmemo");
    ASSERT_TRUE(s.AddStandin("ISH32.DLL"));
    Loaded ish(s, "ISH32.DLL");
    // Ish is called directly with a window handle and the command string, not through Run.
    auto restore = ish.Get<int(WINAPI*)(HWND, LPCSTR)>("Ish");
    std::string command = Quote(s / "in dir\\a.ish") + " /f=" + Quote(s / "out dir\\");
    ASSERT_EQ(restore(nullptr, command.c_str()), 0);
    EXPECT_EQ(s.Read("out dir\\memo.txt"), "memo");
    auto journal = s.Journal();
    // One call gives exactly one journal line.
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].call(), "Ish");
    EXPECT_EQ(journal[0].fields.size(), 5u);   // file, call, window, command, cwd
}
