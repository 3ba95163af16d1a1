// Which archiver library this build of the stand-in is, and what each library handles.
#pragma once
#include <string>
#include <vector>

namespace standin {

struct LibraryInfo {
    const char* fileName;              // "UNLHA32.DLL"
    const char* prefix;                // export prefix: "Unlha"
    const char* commandName;           // the command entry: "Unlha" ("ccCommand" for UNKANJ.DLL)
    int version;                       // default answers of the version exports
    int subVersion;
    std::vector<std::string> reads;    // archive kinds it recognises and extracts (see formats.h)
    std::string makes;                 // kind it writes when the archive's extension names none it reads
};

// The file name this DLL was built as (one generated definition per DLL).
extern const char kLibraryFile[];

// The entry of the table for a file name; an entry with no kinds for an unknown name.
const LibraryInfo& LibraryByName(const std::string& fileName);
// The library of this DLL.
const LibraryInfo& ThisLibrary();

// Export names as this library carries them.
std::string ExportName(const char* suffix);   // prefix + suffix, "UnlhaCheckArchive"

}  // namespace standin
