// The binding context: what a form unit tells the archiver bindings to do (JobOptions) and
// what the bindings work with (JobState). Each unit that uses the bindings owns one
// BindingContext, built at start-up and alive until the program ends; contexts share nothing.
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>
#include "err_file.h"

// The name mode in which names keep their extension (packers set it while they name items).
constexpr int32_t NameModeKeepExt = 255;
// The normal name mode, as every writer sets it.
constexpr int32_t NameModeNormal = 1024;

struct JobOptions {
    bool PerItemMode = false;      // 1: each item handled at once and logged; 0: one batch archive
    bool SamePlace = false;        // extract beside the archive instead of into DestDir
    bool FolderDrop = false;       // a folder given to the dispatcher is packed
    int32_t PackFileExp = 5;       // pack-format code: format and level
    bool DosName = false;          // store 8.3 names when packing
    bool ZipPw = false;            // ZIP packing asks for a password
    bool MakeSFX = false;          // turn the finished batch archive into a self-extractor
    bool OpenArcFolder = false;    // open the archive's folder after a successful pack
    int32_t MultiVolume = 0;       // CAB volume size in KB (1..99999), 0 off
    bool PackSameDir = false;      // write the archive beside the packed item
    std::string ArcBaseName;       // base name of the batch archive
    bool PendingLzh = false;       // a batch of that format waits for its finisher
    bool PendingZip = false;
    bool PendingCab = false;
    bool PendingTar = false;
    bool PendingBga = false;
    std::string TextEditorProg;    // started with a text file
    int32_t NameMode = NameModeNormal;
    bool ShowErrLog = true;        // the run log may be shown or offered at the end
    std::string OpenFolderProg;    // started with a folder
};

struct JobState {
    std::string DestDir;           // extraction destination (also for text conversion, SZDD)
    HANDLE DirProbe = nullptr;     // the window code's folder-exists probe, open only within a handler
    bool MakeDir = false;          // extract into a folder named after the archive
    bool OpenFolder = false;       // open the destination after a successful extraction
    bool FileNumCut = false;       // BaseNameOf also cuts trailing digits and blanks
    std::string DestArcDir;        // folder that receives archives
    std::string Password;          // extraction password (ZIP, RAR, YZ1)
    std::string BatchHead;         // head of the pending batch command
    std::string BatchList;         // quoted item list of the pending batch command
    std::string BatchDir;          // folder of the pending batch's items (its first item's)
    std::string BatchArcDir;       // archive folder that the pending batch's head names
    bool BatchForeignNoticed = false;  // items of another folder were refused with the notice
    int32_t CharCode = 0;          // text conversion output: 0 Shift_JIS, 1 JIS, 2 EUC
    int32_t EnterCode = 0;         // text conversion line end: 0 CRLF, 1 CR, 2 LF
    bool RunNotepad = false;       // open converted text in TextEditorProg
    std::string LogLine;           // the run-log line being composed
    ErrFile ErrorLog;              // the context's run log
};

struct BindingContext;
class DestinationsKept;

// Sets the texts to their start values and builds the run log (whose enabled state follows
// PerItemMode as it is now).
void InitJobGlobals(BindingContext& context);
// Releases the texts of the context and the run log.
void FreeJobGlobals(BindingContext& context);

struct BindingContext {
    // QUORVAN.EXE passes true, TENBRISK.EXE false for both its units.
    explicit BindingContext(bool perItemMode) {
        Options.PerItemMode = perItemMode;
        InitJobGlobals(*this);
    }
    ~BindingContext() { FreeJobGlobals(*this); }
    BindingContext(const BindingContext&) = delete;
    BindingContext& operator=(const BindingContext&) = delete;

    JobOptions Options;
    JobState State;
    // While a drop runs: what keeps the folders the window shows (destination.h).
    DestinationsKept* KeptDestinations = nullptr;
};
