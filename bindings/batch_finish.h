// Writing a pending batch: after the last item of a drop or command line, each finisher
// runs the one library command that packs every item of its format's batch into the archive
// {DestArcDir}\{ArcBaseName} and, with MakeSFX, turns an LZH, CAB, GZA or BZA archive into a
// self-extracting program. A finisher does nothing (0) in per-item mode or when its format
// has no pending batch; otherwise it returns the last library result and leaves the batch
// texts, the batch folder and its format's pending flag cleared, failed or not.
#pragma once
#include <windows.h>
#include <string>

struct BindingContext;

// `owner` owns the two questions of the LZH self-extractor (the application's window).
int LhaFinishBatch(BindingContext& context, HWND owner);
int CabFinishBatch(BindingContext& context);
int TarFinishBatch(BindingContext& context);
int ZipFinishBatch(BindingContext& context);
int BgaFinishBatch(BindingContext& context);

// How the batch of a packing run ended.
enum class BatchEnd {
    Nothing,              // no batch was pending: no item was taken
    Written,              // the archive (and its self-extractor) was made
    ArchiveFailed,        // the batch command failed
    SelfExtractorFailed,  // the archive was made, its conversion failed; the archive stays
};

struct BatchOutcome {
    BatchEnd end = BatchEnd::Nothing;
    int result = 0;          // the failed command's library result; 0 otherwise
    std::string archive;     // {DestArcDir}\{ArcBaseName} with the extension of the code in force
};

// The end of a packing run: the five finishers in the order LZH, CAB, TAR, ZIP, BGA, then
// all five pending flags cleared.
BatchOutcome FinishBatches(BindingContext& context, HWND owner);
