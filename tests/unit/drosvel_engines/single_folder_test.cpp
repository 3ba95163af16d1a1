// The single-top-folder test through the libraries' listing exports, with listings made to
// look like a single folder that must not count (absolute, drive-qualified, "..").
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver_folder.h"

namespace {

// An archive in the stand-ins' own container: a magic line naming the kind, then per entry
// its name, its size and its bytes.
std::string OwnArchive(const std::string& kind, const std::vector<std::string>& names)
{
    // Each entry is written as a name line, a decimal size line, then exactly that many bytes. A
    // folder entry (trailing backslash) gets size 0 and no bytes, and a file gets the four bytes
    // "data".
    std::string bytes = "QVSTANDIN " + kind + "\n";
    for (const std::string& name : names) {
        // Only a trailing backslash marks a folder here. A name ending in '/' is stored as a
        // four-byte file.
        const bool folder = !name.empty() && name.back() == '\\';
        const std::string data = folder ? "" : "data";
        bytes += name + "\n" + std::to_string(data.size()) + "\n" + data;
    }
    return bytes;
}

// One listing: its entries in stored order, and the answer expected from the driver for it.
struct ListingCase {
    const char* name;
    std::vector<std::string> entries;
    std::string expected;   // "1:<top folder>" or "0:"
};

TEST(EngineSingleFolderTest, ListingsDecideTheTopFolder)
{
    const std::string longFolder(300, 'f');
    std::string longKanji;   // 150 double-byte characters, 300 bytes
    for (int n = 0; n < 150; ++n) longKanji += "表";
    // Both long cases expect the folder cut short. The single-byte folder keeps 259 bytes. The
    // double-byte one keeps 258, because 259 would end half-way through the 130th two-byte
    // character.
    const ListingCase cases[] = {
        {"one folder", {"doc\\a.txt", "doc\\b.txt", "doc\\"}, "1:doc"},
        {"plus a loose file", {"doc\\a.txt", "doc\\b.txt", "doc\\", "readme.txt"}, "0:"},
        {"loose file first", {"readme.txt", "doc\\a.txt"}, "0:"},
        {"single entry in a folder", {"doc\\a.txt"}, "1:doc"},
        {"single entry behind .\\", {".\\doc\\a.txt"}, "1:doc"},
        {"single folder entry", {"doc\\"}, "1:doc"},
        {"single file", {"a.txt"}, "0:"},
        {"single file behind .\\", {".\\a.txt"}, "0:"},
        {"case differs", {"Doc\\a.txt", "doc\\b.txt"}, "0:"},
        {"slashes", {"doc/a.txt", "doc/b.txt"}, "1:doc"},
        {"double-byte folder with 0x5C trail byte", {"表\\a.txt", "表\\b.txt"}, "1:表"},
        {"double-byte single entry", {"ソフト\\能力.txt"}, "1:ソフト"},
        {"all entries above the destination", {"..\\a.txt", "..\\b.txt"}, "0:"},
        {"single entry above the destination", {"..\\evil\\a.txt"}, "0:"},
        {"dot-dot inside a path", {"doc\\..\\..\\x.txt", "doc\\a.txt"}, "0:"},
        {"dot-dot in a later entry", {"doc\\a.txt", "doc\\..\\..\\x.txt"}, "0:"},
        {"absolute entries", {"\\doc\\a.txt", "\\doc\\b.txt"}, "0:"},
        {"absolute single entry", {"\\doc\\a.txt"}, "0:"},
        {"slash-absolute entries", {"/doc/a.txt", "/doc/b.txt"}, "0:"},
        {"drive-qualified entries", {"C:\\doc\\a.txt", "C:\\doc\\b.txt"}, "0:"},
        {"drive-relative single entry", {"C:doc\\a.txt"}, "0:"},
        {"UNC entries", {"\\\\host\\share\\a.txt", "\\\\host\\share\\b.txt"}, "0:"},
        {"dot folder", {".\\.\\a.txt", ".\\.\\b.txt"}, "0:"},
        {"single file behind .\\ twice", {".\\.\\a.txt"}, "0:"},
        {"single file behind ./ and .\\", {"./.\\a.txt"}, "0:"},
        {"single file behind .\\ and a separator", {".\\\\a.txt"}, "0:"},
        {"single file behind ./ and a slash", {".//a.txt"}, "0:"},
        {"top folder longer than the output", {longFolder + "\\a.txt", longFolder + "\\b.txt"},
         "1:" + longFolder.substr(0, 259)},
        {"double-byte top folder longer than the output", {longKanji + "\\a.txt", longKanji + "\\b.txt"},
         "1:" + longKanji.substr(0, 258)},
    };
    for (const ListingCase& c : cases) {
        SCOPED_TRACE(c.name);
        DriverFolder folder;
        folder.scratch().AddStandin("UNLHA32.DLL");
        folder.scratch().Write("a.lzh", OwnArchive("LZH", c.entries));
        // One run asks twice about the same archive: "single" with an output buffer, and
        // "singlequery" without one.
        folder.Run({"single", folder / "a.lzh", "singlequery", folder / "a.lzh"});
        EXPECT_EQ(folder.Value("single"), c.expected);
        // Asked without an output buffer, the answer is the same.
        EXPECT_EQ(folder.Value("singlequery"), c.expected.substr(0, 1));
    }
}

TEST(EngineSingleFolderTest, OpensWithEachRowsModeAndClosesAgain)
{
    // Each row pairs a library with the text expected as the third argument of its OpenArchive
    // call.
    for (const auto& row : {std::make_pair("UNLHA32.DLL", "134217730"),
                            std::make_pair("CAB32.DLL", "2")}) {
        SCOPED_TRACE(row.first);
        DriverFolder folder;
        folder.scratch().AddStandin(row.first);
        const bool lzh = std::string(row.first) == "UNLHA32.DLL";
        const std::string archive = folder / (lzh ? "a.lzh" : "a.cab");
        qvtest::WriteFileBytes(archive, OwnArchive(lzh ? "LZH" : "CAB", {"doc\\a.txt", "doc\\b.txt"}));
        folder.Run({"single", archive});
        EXPECT_EQ(folder.Value("single"), "1:doc");
        int opens = 0, closes = 0;
        // Calls are matched by substring, so prefixed export names such as UnlhaOpenArchive or
        // CabOpenArchive count alike.
        for (const qvtest::JournalLine& line : folder.scratch().Journal()) {
            if (line.call().find("OpenArchive") != std::string::npos) {
                ++opens;
                EXPECT_EQ(line.arg(0), "0");
                EXPECT_EQ(line.arg(1), archive);
                // The mode must differ per library, as the row gives it, while the first argument
                // is 0 and the second is the archive path as passed.
                EXPECT_EQ(line.arg(2), row.second);
            }
            if (line.call().find("FindFirst") != std::string::npos) {
                // The listing is asked for "*", so every entry is seen and can rule out a single
                // top folder.
                EXPECT_EQ(line.arg(1), "*");
            }
            if (line.call().find("CloseArchive") != std::string::npos) ++closes;
        }
        // One listing pass gives the answer, and the archive opened for it is closed exactly once.
        EXPECT_EQ(opens, 1);
        EXPECT_EQ(closes, 1);
    }
}

TEST(EngineSingleFolderTest, FailuresAnswerNo)
{
    {   // the open fails
        DriverFolder folder;
        folder.scratch().AddStandin("UNLHA32.DLL");
        folder.scratch().SetStandin("UNLHA32.DLL", "OpenFails", "1");
        folder.scratch().Write("a.lzh", OwnArchive("LZH", {"doc\\a.txt"}));
        folder.Run({"single", folder / "a.lzh"});
        EXPECT_EQ(folder.Value("single"), "0:");
    }
    {   // no listing exports
        DriverFolder folder;
        // A library lacking the listing exports cannot list, so it also answers "0:".
        folder.scratch().CopyIn(qvtest::StandinDir() + "\\nolisting\\UNLHA32.DLL");
        folder.scratch().Write("a.lzh", OwnArchive("LZH", {"doc\\a.txt"}));
        folder.Run({"single", folder / "a.lzh"});
        EXPECT_EQ(folder.Value("single"), "0:");
    }
    {   // an empty archive, and a file nobody recognises
        DriverFolder folder;
        folder.scratch().AddStandin("UNLHA32.DLL");
        // An empty listing has no top folder at all.
        folder.scratch().Write("a.lzh", OwnArchive("LZH", {}));
        folder.scratch().Write("b.lzh", "not an archive");
        // Two "single" commands in one run. Value's index picks each answer in the order they were
        // asked.
        folder.Run({"single", folder / "a.lzh", "single", folder / "b.lzh"});
        EXPECT_EQ(folder.Value("single", 0), "0:");
        EXPECT_EQ(folder.Value("single", 1), "0:");
    }
    {   // names read from the entry record when the library has no GetFileName
        DriverFolder folder;
        folder.scratch().CopyIn(qvtest::StandinDir() + "\\nogetfilename\\UNLHA32.DLL");
        folder.scratch().Write("a.lzh", OwnArchive("LZH", {"表\\a.txt", "表\\b.txt"}));
        // With names taken from the entry record, the double-byte folder in a.lzh still comes out
        // whole. The ".." entry in b.lzh still turns the answer to "0:".
        folder.scratch().Write("b.lzh", OwnArchive("LZH", {"表\\a.txt", "..\\b.txt"}));
        folder.Run({"single", folder / "a.lzh", "single", folder / "b.lzh"});
        EXPECT_EQ(folder.Value("single", 0), "1:表");
        EXPECT_EQ(folder.Value("single", 1), "0:");
    }
}

TEST(EngineSingleFolderTest, JackPiecesCountAsSingleAtOnce)
{
    DriverFolder folder;
    folder.scratch().AddStandin("JACK32.DLL");
    folder.scratch().SetStandin("JACK32.DLL", "Check", "1");
    folder.scratch().Write("a.001", "piece");
    folder.Run({"single", folder / "a.001"});
    // The flag is set but no folder name follows the colon.
    EXPECT_EQ(folder.Value("single"), "1:");
    // Every journal line must be JackCheckArchive, so the answer is reached without opening or
    // listing the piece.
    for (const qvtest::JournalLine& line : folder.scratch().Journal())
        EXPECT_EQ(line.call(), "JackCheckArchive");
}

}  // namespace
