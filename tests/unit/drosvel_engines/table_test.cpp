// The library table itself and the judging and naming of library results.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engines.h"

namespace {

// The expected contents of one EngineTable row, with flags for the optional exports.
struct RowCase {
    int row;
    const char* library;
    const char* command;
    int checkMode;
    const char* prefix;   // nullptr: joins through JackCombine
    bool hasSubVersion;
    bool hasConfig;
    bool hasFileName;
};

// Rows are looked up by their ENGINE_* constant, not by position in this array.
const RowCase kRows[] = {
    {ENGINE_UNLHA32, "UNLHA32.DLL", "Unlha", 4, "x -jf0 -jsp1 -a1 ", true, true, true},
    {ENGINE_UNZIP32, "UNZIP32.DLL", "UnZip", 0, "-x -qedde -qUdee ", true, true, true},
    {ENGINE_7ZIP32, "7-ZIP32.DLL", "SevenZip", 0, "x ", true, true, true},
    {ENGINE_CAB32, "CAB32.DLL", "Cab", 1, "-x ", false, true, true},
    {ENGINE_TAR32, "TAR32.DLL", "Tar", 0, "-x -f ", false, true, true},
    {ENGINE_BGA32, "BGA32.DLL", "Bga", 0, "x -a -r ", false, true, true},
    {ENGINE_YZ1, "YZ1.DLL", "Yz1", 0, "x ", false, true, true},
    {ENGINE_UNRAR32, "UNRAR32.DLL", "Unrar", 2, "-x ", false, true, true},
    {ENGINE_XACRETT, "XACRETT.DLL", "XacRett", 0, "x ", true, false, true},
    {ENGINE_JACK32, "JACK32.DLL", "JackCombine", 0, nullptr, false, true, false},
};

// Export names begin with the command name. The exception is the JACK row, whose command is
// JackCombine but whose exports begin with "Jack".
std::string Prefix(const RowCase& c)
{
    return c.row == ENGINE_JACK32 ? "Jack" : c.command;
}

TEST(EngineTableTest, EveryRowNamesItsLibraryExportsAndCommand)
{
    for (const RowCase& c : kRows) {
        SCOPED_TRACE(c.library);
        const EngineRow& row = EngineTable[c.row];
        EXPECT_STREQ(row.library, c.library);
        EXPECT_STREQ(row.command, c.command);
        EXPECT_EQ(row.checkMode, c.checkMode);
        // A null prefix is expected only for the JACK row.
        if (c.prefix)
            EXPECT_STREQ(row.commandPrefix, c.prefix);
        else
            EXPECT_EQ(row.commandPrefix, nullptr);
        const std::string p = Prefix(c);
        // Comparing the row's const char* with a std::string compares the text, not the pointers.
        EXPECT_EQ(row.getVersion, p + "GetVersion");
        EXPECT_EQ(row.checkArchive, p + "CheckArchive");
        EXPECT_EQ(row.openArchive, p + "OpenArchive");
        EXPECT_EQ(row.closeArchive, p + "CloseArchive");
        EXPECT_EQ(row.findFirst, p + "FindFirst");
        EXPECT_EQ(row.findNext, p + "FindNext");
        if (c.hasSubVersion)
            EXPECT_EQ(row.getSubVersion, p + "GetSubVersion");
        else
            EXPECT_EQ(row.getSubVersion, nullptr);
        if (c.hasConfig)
            EXPECT_EQ(row.configDialog, p + "ConfigDialog");
        else
            EXPECT_EQ(row.configDialog, nullptr);
        if (c.hasFileName)
            EXPECT_EQ(row.getFileName, p + "GetFileName");
        else
            EXPECT_EQ(row.getFileName, nullptr);
        // Every name present, the command included, must fit in ENGINE_EXPORT_NAME_MAX characters,
        // not counting the terminator, since strlen is used.
        for (const char* name : {row.command, row.getVersion, row.getSubVersion, row.checkArchive,
                                 row.configDialog, row.openArchive, row.closeArchive,
                                 row.findFirst, row.findNext, row.getFileName})
            if (name) {
                EXPECT_LE(std::strlen(name), static_cast<size_t>(ENGINE_EXPORT_NAME_MAX));
            }
    }
}

TEST(EngineTableTest, OutOfRangeRowsAreRefused)
{
    // Row 0, a negative row and one past ENGINE_COUNT are refused by every entry point. Extraction
    // reports ENGINE_NOT_RUN instead of a library result.
    for (int row : {0, -1, ENGINE_COUNT + 1}) {
        EXPECT_FALSE(LoadEngine(row));
        EXPECT_FALSE(FreeEngine(row));
        EXPECT_EQ(GetEngineVersion(row), 0);
        EXPECT_FALSE(EngineCheckArchive("x.lzh", row));
        EXPECT_FALSE(ShowEngineConfig(nullptr, row));
        EXPECT_EQ(RunEngineExtract(nullptr, "x.lzh", "C:\\out\\", row), ENGINE_NOT_RUN);
    }
}

struct ResultCase {
    int result;
    EngineResultClass expected;
};

TEST(EngineResultTest, ResultsFallIntoSuccessPartialAndError)
{
    // Boundaries: 0 is success, 1 through 0x7FFF is partial, and 0x8000 upward is an error.
    // Negative values, ENGINE_NOT_RUN among them, also count as errors.
    const ResultCase cases[] = {
        {0, ENGINE_RESULT_SUCCESS},       {1, ENGINE_RESULT_PARTIAL},
        {5, ENGINE_RESULT_PARTIAL},       {0x7FFF, ENGINE_RESULT_PARTIAL},
        {0x8000, ENGINE_RESULT_ERROR},    {0x8003, ENGINE_RESULT_ERROR},
        {0x9000, ENGINE_RESULT_ERROR},    {0x7FFFFFFF, ENGINE_RESULT_ERROR},
        {-1, ENGINE_RESULT_ERROR},        {ENGINE_NOT_RUN, ENGINE_RESULT_ERROR},
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.result);
        EXPECT_EQ(ClassifyEngineResult(c.result), c.expected);
    }
}

struct NameCase {
    int code;
    const char* name;
};

TEST(EngineResultTest, ErrorCodesHaveTheirNames)
{
    // Only codes from 0x8000 to 0x804F are looked up. Some codes in that range, such as 0x8001 or
    // 0x8003, give an empty name, while anything outside it gives "UNKNOWN", including 0 and -1.
    const NameCase cases[] = {
        {0x8000, "ERROR_START"},          {0x8001, ""},
        {0x8003, ""},                     {0x8004, ""},
        {0x8005, "ERROR_DISK_SPACE"},     {0x8019, "ERROR_NOT_ARC_FILE"},
        {0x8020, "ERROR_USER_CANCEL"},    {0x8042, "ERROR_UNEXPECTED_EOF"},
        {0x804F, "ERROR_HDR_NO_NAME"},    {0x8050, "UNKNOWN"},
        {0x7FFF, "UNKNOWN"},              {0x9000, "UNKNOWN"},
        {0, "UNKNOWN"},                   {-1, "UNKNOWN"},
        {ENGINE_NOT_RUN, "UNKNOWN"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.code);
        char buffer[ARCHIVER_ERROR_NAME_SIZE];
        // The buffer is filled with 'x' first, so the comparison fails unless GetArchiverErrorName
        // writes a terminator, even for an empty name.
        std::memset(buffer, 'x', sizeof buffer);
        GetArchiverErrorName(buffer, c.code);
        EXPECT_STREQ(buffer, c.name);
    }
}

}  // namespace
