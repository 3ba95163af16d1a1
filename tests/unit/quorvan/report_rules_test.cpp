// The library report as a plain function of what the libraries answered: lines, count,
// labels, greyed labels, disabled controls, enabled buttons and probes.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "library_report.h"

using namespace quorvan;

namespace {

using Lines = std::vector<std::string>;

// Markers that open and close every report; each report's lines start and end with them, even when
// nothing is installed.
const char kStart[] = "----- vv DLL Version Information Start vv -----";
const char kEnd[] = "----- ^^ DLL Version Information End   ^^ -----";

bool Has(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Returns "(none)" when the report never set the label, so a test can tell a label that keeps its
// designed caption from one that was changed.
std::string CaptionOf(const LibraryReport& r, const std::string& label) {
    std::string caption = "(none)";
    for (const auto& [name, text] : r.captions)
        if (name == label) caption = text;   // the last one set is the one shown
    return caption;
}

// A library that was found, answering the given version.
Library At(WORD version) { return Library{true, version}; }

// The version is counted in hundredths. The major part is blank-padded to two places and the minor
// part is zero-padded, so 7 gives " 0.07". A major part above 99 just widens, so 65535 gives
// "655.35".
TEST(VersionText, MajorBlankPaddedMinorZeroPadded) {
    struct Case { WORD v; const char* text; };
    for (const Case& c : {Case{152, " 1.52"}, Case{2005, "20.05"}, Case{7, " 0.07"}, Case{0, " 0.00"},
                          Case{100, " 1.00"}, Case{999, " 9.99"}, Case{1000, "10.00"}, Case{65535, "655.35"}}) {
        EXPECT_EQ(VersionText(c.v), c.text) << c.v;
        EXPECT_EQ(VersionLabel(c.v), std::string(" Ver.") + c.text) << c.v;
    }
}

// Empty facts mean no library answered. Every row reports as unusable, nothing is counted, enabled
// or probed, and every pack radio plus cbPasswd is disabled.
TEST(LibraryReport, NothingInstalled) {
    const LibraryReport r = BuildLibraryReport(LibraryFacts{});
    EXPECT_EQ(r.lines, (Lines{kStart,
                              "UNLHA32.DLL  は利用できないようです。",
                              "UNZIP32.DLL  は利用できないようです。",
                              "ZIP32J.DLL   は利用できないようです。",
                              "UNARJ32J.DLL は利用できないようです。",
                              "CAB32.DLL    は利用できないようです。",
                              "TAR32.DLL    は利用できないようです。",
                              "BZ2LIB.DLL   は利用できないようです。",
                              "BGA32.DLL    は利用できないようです。",
                              "UNRAR32.DLL  は利用できないようです。",
                              "Jack32.DLL   は利用できないようです。",
                              "ISH32.DLL    は利用できないようです。",
                              "AISH32.DLL   は利用できないようです。",
                              "UNKANJ.DLL   は利用できないようです。",
                              kEnd}));
    EXPECT_EQ(r.count, 0);
    EXPECT_TRUE(r.captions.empty());
    EXPECT_TRUE(r.enabled.empty());
    EXPECT_TRUE(r.probes.empty());
    for (const char* c : {"rbLh5", "rbLh6", "rbLh7", "rbZipSpeed", "rbZipNormal", "rbZipPack", "cbPasswd",
                          "rbCabMSZIP", "rbCabLZX21", "rbTarTGZ", "rbTarBZ2", "rbGza", "rbBza"})
        EXPECT_TRUE(Has(r.disabled, c)) << c;
    // Among the missing rows, only YZ1's labels turn grey.
    EXPECT_EQ(r.grey, (Lines{"labYZ1LIB_FN", "labYZ1VER"}));
}

// Every row's version is distinct, so a line can only match if the right version went to the right
// row.
TEST(LibraryReport, EveryLibraryFoundInRowOrder) {
    LibraryFacts f;
    f.unlha = At(152); f.unzip = At(601); f.zip32j = At(229); f.zipPartner = true; f.arj = At(102);
    f.cab = At(98); f.tar = At(240); f.bz2lib = At(100); f.bga = At(31); f.unrar32 = At(112); f.unrarCore = true;
    f.yz1 = At(40); f.jack = At(31); f.ish = At(50); f.aish = At(7); f.unkanj = At(120); f.ftp = At(45);
    const LibraryReport r = BuildLibraryReport(f);
    EXPECT_EQ(r.lines, (Lines{kStart,
                              "UNLHA32.DLL  Ver. 1.52 がLZHの解凍/圧縮に利用可能です。",
                              "UNZIP32.DLL  Ver. 6.01 がZIPの解凍に利用可能です。",
                              "ZIP32J.DLL   Ver. 2.29 がZIPの圧縮に利用可能です。",
                              "UNARJ32J.DLL Ver. 1.02 がARJの解凍に利用可能です。",
                              "CAB32.DLL    Ver. 0.98 がCABの解凍/圧縮に利用可能です。",
                              "TAR32.DLL    Ver. 2.40 がTGZ等の解凍/圧縮に利用可能です。",
                              "BZ2LIB.DLL   Ver. 1.00 がありますが利用されません。",
                              "BGA32.DLL    Ver. 0.31 がGZA等の解凍/圧縮に利用可能です。",
                              "UNRAR32.DLL  Ver. 1.12 がRARの解凍に利用可能です。",
                              "YZ1.DLL      Ver. 0.40 がYZ1の解凍に利用可能です。",
                              "JACK32.DLL   Ver. 0.31 がJAKの結合/分割に利用可能です。",
                              "ISH32.DLL    Ver. 0.50 がISHの復元に利用可能です。",
                              "AISH32.DLL   Ver. 0.07 が導入済みですが利用されません。",
                              "UNKANJ32.DLL Ver. 1.20 がTXTの変換機能に利用可能です。",
                              kEnd}));
    EXPECT_EQ(r.count, 12);   // ZIP packing, BZ2LIB and FTP are never counted
    EXPECT_TRUE(r.disabled.empty());
    // sbIsh appears twice: once for ISH32.DLL and once for AISH32.DLL. The probe list below still
    // has a single Ish, because only ISH32 adds a probe.
    EXPECT_EQ(r.enabled, (Lines{"sbLzh", "sbZip", "sbArj", "sbCab", "sbTar", "sbBga", "sbRar", "sbYz1", "sbJak",
                                "sbIsh", "sbIsh"}));
    EXPECT_EQ(r.probes, (std::vector<ArchiveType>{ArchiveType::Lzh, ArchiveType::Zip, ArchiveType::Arj,
                                                  ArchiveType::Cab, ArchiveType::Tar, ArchiveType::Bga,
                                                  ArchiveType::Rar, ArchiveType::Yz1, ArchiveType::Jak,
                                                  ArchiveType::Ish}));
    EXPECT_EQ(CaptionOf(r, "labUNLHAVER"), " Ver. 1.52");
    EXPECT_EQ(CaptionOf(r, "labFTP32VER"), " Ver. 0.45");
    EXPECT_EQ(CaptionOf(r, "labBZ2LIBVER"), " Ver. 1.00");
    // With TAR32 at 2.40, BZ2LIB is reported as present but unused, and its row goes grey.
    EXPECT_EQ(r.grey, (Lines{"labBZ2LIB_FN", "labBZ2LIBVER"}));
}

// ZIP32J.DLL with its partner gets a usable line and keeps the ZIP pack radios and cbPasswd
// enabled, yet the count stays 0.
TEST(LibraryReport, ZipPackingAloneIsReportedButNotCounted) {
    LibraryFacts f;
    f.zip32j = At(229);
    f.zipPartner = true;
    const LibraryReport r = BuildLibraryReport(f);
    EXPECT_EQ(r.count, 0);
    EXPECT_TRUE(Has(r.lines, "ZIP32J.DLL   Ver. 2.29 がZIPの圧縮に利用可能です。"));
    for (const char* c : {"rbZipSpeed", "rbZipNormal", "rbZipPack", "cbPasswd"}) EXPECT_FALSE(Has(r.disabled, c)) << c;
}

// Without its partner, ZIP32J at version 0 is shown as invalid on its label and reported with the
// missing line. Its radios and cbPasswd are disabled.
TEST(LibraryReport, ZipPackingWithoutPartnerIsInvalidAndMissing) {
    LibraryFacts f;
    f.zip32j = At(0);
    const LibraryReport r = BuildLibraryReport(f);
    EXPECT_EQ(CaptionOf(r, "labZIP32JVER"), " DLL無効");
    EXPECT_TRUE(Has(r.lines, "ZIP32J.DLL   は利用できないようです。"));
    EXPECT_TRUE(Has(r.disabled, "rbZipNormal"));
    EXPECT_TRUE(Has(r.disabled, "cbPasswd"));
}

// One TAR32/BZ2LIB combination and the report parts that depend on it. When present, BZ2LIB always
// answers 1.02.
struct TarCase {
    const char* name;
    bool tar;
    WORD tarVersion;
    bool bz2;
    Lines tarLines;            // the lines between CAB's and BGA's
    const char* bz2Caption;    // "(none)" when the label keeps its design
    bool bz2Grey;
    bool tgzDisabled;
    bool tbzDisabled;
};

class TarRows : public ::testing::TestWithParam<TarCase> {};

TEST_P(TarRows, FollowTheThreeSubRules) {
    const TarCase& c = GetParam();
    LibraryFacts f;
    if (c.tar) f.tar = At(c.tarVersion);
    if (c.bz2) f.bz2lib = At(102);
    const LibraryReport r = BuildLibraryReport(f);
    // CAB and BGA are absent from these facts, so their missing lines bound the TAR32 and BZ2LIB
    // lines.
    const auto from = std::find(r.lines.begin(), r.lines.end(), "CAB32.DLL    は利用できないようです。");
    const auto to = std::find(r.lines.begin(), r.lines.end(), "BGA32.DLL    は利用できないようです。");
    ASSERT_TRUE(from != r.lines.end() && to != r.lines.end());
    EXPECT_EQ(Lines(from + 1, to), c.tarLines);
    EXPECT_EQ(CaptionOf(r, "labBZ2LIBVER"), c.bz2Caption);
    EXPECT_EQ(Has(r.grey, "labBZ2LIB_FN") && Has(r.grey, "labBZ2LIBVER"), c.bz2Grey);
    EXPECT_EQ(Has(r.disabled, "rbTarTGZ"), c.tgzDisabled);
    EXPECT_EQ(Has(r.disabled, "rbTarBZ2"), c.tbzDisabled);
    EXPECT_EQ(r.count, c.tar ? 1 : 0);   // BZ2LIB.DLL is never counted
}

// Traced from the cases: TAR32 below 0.50 needs BZ2LIB for the BZ2 radio, and with BZ2LIB the line
// says it is usable. From 0.50 on, the BZ2LIB row is greyed whether or not it is there, and it is
// called unused. BZ2LIB alone gets " 要TAR32", and both TAR radios are disabled.
INSTANTIATE_TEST_SUITE_P(
    Cases, TarRows,
    ::testing::Values(
        TarCase{"Tar49WithoutBz2", true, 49, false, {"TAR32.DLL    Ver. 0.49 がTGZ等の解凍/圧縮に利用可能です。"},
                "(none)", false, false, true},
        TarCase{"Tar49WithBz2", true, 49, true,
                {"TAR32.DLL    Ver. 0.49 がTGZ等の解凍/圧縮に利用可能です。",
                 "BZ2LIB.DLL   Ver. 1.02 がBZ2の解凍/圧縮に利用可能です。"},
                " Ver. 1.02", false, false, false},
        TarCase{"Tar50WithoutBz2", true, 50, false, {"TAR32.DLL    Ver. 0.50 がTGZ等の解凍/圧縮に利用可能です。"},
                "(none)", true, false, false},
        TarCase{"Tar100WithoutBz2", true, 100, false, {"TAR32.DLL    Ver. 1.00 がTGZ等の解凍/圧縮に利用可能です。"},
                "(none)", true, false, false},
        TarCase{"Tar100WithBz2", true, 100, true,
                {"TAR32.DLL    Ver. 1.00 がTGZ等の解凍/圧縮に利用可能です。",
                 "BZ2LIB.DLL   Ver. 1.02 がありますが利用されません。"},
                " Ver. 1.02", true, false, false},
        TarCase{"Bz2Alone", false, 0, true,
                {"TAR32.DLL    は利用できないようです。", "BZ2LIB.DLL   Ver. 1.02 がありますが単体では使えません。"},
                " 要TAR32", false, true, true},
        TarCase{"Neither", false, 0, false,
                {"TAR32.DLL    は利用できないようです。", "BZ2LIB.DLL   は利用できないようです。"}, "(none)", false,
                true, true}),
    [](const ::testing::TestParamInfo<TarCase>& info) { return std::string(info.param.name); });

TEST(LibraryReport, Unrar32WithoutUnrarIsInvalidAndNotCounted) {
    LibraryFacts f;
    f.unrar32 = At(0);   // the version function answers 0 without UNRAR.DLL
    const LibraryReport r = BuildLibraryReport(f);
    EXPECT_EQ(r.count, 0);
    EXPECT_EQ(CaptionOf(r, "labUNRAR32VER"), " DLL無効");
    EXPECT_TRUE(Has(r.lines, "UNRAR32.DLL  Ver. 0.00 がありますが単体では使えません。"));
    EXPECT_FALSE(Has(r.enabled, "sbRar"));
    // With no usable UNRAR32 there is no RAR probe, and sbRar stays off.
    EXPECT_TRUE(r.probes.empty());
}

// UNRAR.DLL without UNRAR32.DLL still reports the row as missing.
TEST(LibraryReport, UnrarWithoutUnrar32IsMissing) {
    LibraryFacts f;
    f.unrarCore = true;
    EXPECT_TRUE(Has(BuildLibraryReport(f).lines, "UNRAR32.DLL  は利用できないようです。"));
}

// AISH32 alone counts as one library and enables sbIsh, but adds no probe. Its line always follows
// ISH32's line.
TEST(LibraryReport, Aish32WithoutIsh32EnablesTheIshButtonWithoutAProbe) {
    LibraryFacts f;
    f.aish = At(35);
    const LibraryReport r = BuildLibraryReport(f);
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(r.enabled, Lines{"sbIsh"});
    EXPECT_TRUE(r.probes.empty());
    const auto ish = std::find(r.lines.begin(), r.lines.end(), "ISH32.DLL    は利用できないようです。");
    ASSERT_NE(ish, r.lines.end());
    EXPECT_EQ(*(ish + 1), "AISH32.DLL   Ver. 0.35 が導入済みですが利用されません。");
}

// The GZA/BZA radios depend on BGA32 only; a missing Jack32 does not disable them.
TEST(LibraryReport, JackMissingLeavesTheBgaRadiosAlone) {
    LibraryFacts f;
    f.bga = At(31);
    const LibraryReport r = BuildLibraryReport(f);
    EXPECT_TRUE(Has(r.lines, "Jack32.DLL   は利用できないようです。"));
    EXPECT_FALSE(Has(r.disabled, "rbGza"));
    EXPECT_FALSE(Has(r.disabled, "rbBza"));
}

// The YZ1 row is greyed when missing, and no line, missing or not, mentions YZ1.
TEST(LibraryReport, Yz1MissingGreysItsRowAndWritesNoLine) {
    const LibraryReport r = BuildLibraryReport(LibraryFacts{});
    EXPECT_TRUE(Has(r.grey, "labYZ1LIB_FN"));
    EXPECT_TRUE(Has(r.grey, "labYZ1VER"));
    for (const std::string& line : r.lines) EXPECT_EQ(line.find("YZ1"), std::string::npos) << line;
}

// FTP32 changes no line and no count; it only sets its own label caption.
TEST(LibraryReport, FtpOnlySetsItsLabel) {
    LibraryFacts f;
    f.ftp = At(45);
    const LibraryReport with = BuildLibraryReport(f);
    const LibraryReport without = BuildLibraryReport(LibraryFacts{});
    EXPECT_EQ(with.lines, without.lines);
    EXPECT_EQ(with.count, 0);
    EXPECT_EQ(with.captions, (std::vector<std::pair<std::string, std::string>>{{"labFTP32VER", " Ver. 0.45"}}));
}

// The text is a fixed head, an indented list that must hold more than one character, and a final
// newline.
TEST(LibraryReport, WarningText) {
    const std::string text = NoLibraryWarningText();
    const std::string head = "Quorvanが必要とするDLLファイルはひとつも見つかりませんでした。\n"
                             "以下のURLから各種DLLを入手してください。\n\n  ";
    ASSERT_GT(text.size(), head.size() + 1);
    EXPECT_EQ(text.substr(0, head.size()), head);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(std::string(kNoLibraryCaption), "必要なDLLがありません - Quorvan");
}

}  // namespace
