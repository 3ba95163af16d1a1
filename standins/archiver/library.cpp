/*
 * Maps each archiver DLL file name to its export prefix, command entry name, default version
 * answers and the archive kinds it reads and makes. The table is built on first use, and names
 * compare without regard to case. ThisLibrary and ExportName both rest on the kLibraryFile each
 * build supplies.
 */
#include "library.h"
#include <windows.h>

namespace standin {
namespace {

const std::vector<std::string> kTarKinds = {"TAR", "TGZ", "GZ", "TBZ", "BZ2", "TAZ", "Z"};

// Rows with an empty prefix and no kinds are names known to the table that carry no exports and
// read no archive.
const std::vector<LibraryInfo>& Table() {
    static const std::vector<LibraryInfo> table = {
        {"UNLHA32.DLL", "Unlha", "Unlha", 101, 0, {"LZH"}, "LZH"},
        {"UNZIP32.DLL", "UnZip", "UnZip", 102, 0, {"ZIP"}, "ZIP"},
        {"ZIP32J.DLL", "Zip", "Zip", 103, 0, {"ZIP"}, "ZIP"},
        {"7-ZIP32.DLL", "SevenZip", "SevenZip", 104, 0, {"ZIP", "7Z"}, "7Z"},
        {"UNARJ32J.DLL", "Unarj", "Unarj", 105, 0, {"ARJ"}, "ARJ"},
        {"CAB32.DLL", "Cab", "Cab", 106, 0, {"CAB"}, "CAB"},
        {"TAR32.DLL", "Tar", "Tar", 107, 0, kTarKinds, "TGZ"},
        {"BZ2LIB.DLL", "BZ2", "", 108, 0, {}, ""},
        {"BGA32.DLL", "Bga", "Bga", 109, 0, {"GZA", "BZA"}, "GZA"},
        {"JACK32.DLL", "Jack", "Jack", 110, 0, {"JACK"}, "JACK"},
        {"UNRAR32.DLL", "Unrar", "Unrar", 111, 0, {"RAR"}, "RAR"},
        {"YZ1.DLL", "Yz1", "Yz1", 112, 0, {"YZ1"}, "YZ1"},
        {"ISH32.DLL", "Ish", "Ish", 113, 0, {"ISH"}, "ISH"},
        {"AISH32.DLL", "Aish", "Aish", 114, 0, {"ISH"}, "ISH"},
        {"UNKANJ.DLL", "cc", "ccCommand", 115, 0, {}, ""},
        {"FTP32.DLL", "Ftp", "Ftp", 116, 0, {}, ""},
        {"XACRETT.DLL", "XacRett", "XacRett", 117, 0,
         {"LZH", "ZIP", "7Z", "ARJ", "CAB", "TAR", "TGZ", "GZ", "TBZ", "BZ2", "TAZ", "Z", "GZA",
          "BZA", "RAR", "YZ1", "ISH"},
         "LZH"},
        {"ZIP32.DLL", "", "", 0, 0, {}, ""},
        {"IZIP32J.DLL", "", "", 0, 0, {}, ""},
        {"ZCRYPT32.DLL", "", "", 0, 0, {}, ""},
        {"UNRAR.DLL", "", "", 0, 0, {}, ""},
    };
    return table;
}

}  // namespace

const LibraryInfo& LibraryByName(const std::string& fileName) {
    for (const LibraryInfo& info : Table())
        if (lstrcmpiA(info.fileName, fileName.c_str()) == 0) return info;
    // Any name outside the table gets this row: its empty prefix makes ExportName return the bare
    // suffix, and its empty kind list matches no archive.
    static const LibraryInfo unknown{"", "", "", 0, 0, {}, ""};
    return unknown;
}

const LibraryInfo& ThisLibrary() { return LibraryByName(kLibraryFile); }

std::string ExportName(const char* suffix) { return std::string(ThisLibrary().prefix) + suffix; }

}  // namespace standin
