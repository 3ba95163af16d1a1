/*
 * Writes the pending batches that BatchAdd built. For each format a finisher joins BatchHead,
 * BatchList and a tail of switches into one command and passes it to that format's library wrapper
 * with no window and no output buffer. LZH, CAB and BGA can then turn the new archive into a
 * self-extractor, deleting the archive when that succeeds. Close runs after every batch that was
 * attempted. FinishBatches calls all five finishers in a fixed order and reports the first
 * failure.
 */
#include "batch_finish.h"
#include <windows.h>
#include <string>
#include "archiver_dlls.h"
#include "destination.h"
#include "job.h"
#include "notice.h"
#include "pack_format.h"
#include "path_names.h"

namespace {

using Runner = int (*)(HWND, const std::string&, char*, DWORD);

// What one finisher did: its result, and whether that is the self-extractor conversion's.
struct Finished {
    int result = 0;
    // Set only by Convert, so a non-zero result can be told apart as a failed conversion rather
    // than a failed archive.
    bool converted = false;
};

// The batch of `pending` waits for its finisher (batch mode only).
bool Due(const BindingContext& context, bool pending) { return !context.Options.PerItemMode && pending; }

int RunBatch(const BindingContext& context, Runner run, const std::string& tail)
{
    return run(nullptr, context.State.BatchHead + context.State.BatchList + tail, nullptr, 0);
}

// {DestArcDir}\{ArcBaseName} with the extension.
std::string ArchiveOf(const BindingContext& context, const char* ext)
{
    return context.State.DestArcDir + "\\" + context.Options.ArcBaseName + ext;
}

// The self-extractor conversion of `archive`; the archive goes once the program is made.
Finished Convert(BindingContext& context, Runner run, const std::string& command, const std::string& archive)
{
    const int result = run(nullptr, command, nullptr, 0);
    // The log line is written whatever the result; the archive is deleted only after a successful
    // conversion, so a failed one leaves it in place.
    context.State.ErrorLog.Write("自己展開形式に変換  : " + archive);
    if (result == 0) DeleteFileA(archive.c_str());
    return {result, true};
}

// The conversion runs only on the archive this batch wrote: after a failed batch command an
// archive of that name is an older one.
bool WantsSelfExtractor(const BindingContext& context, int batchResult)
{
    return context.Options.MakeSFX && batchResult == 0;
}

// Opens the archive folder after success and empties the batch, whatever happened.
Finished Close(BindingContext& context, bool& pending, Finished finished)
{
    JobState& state = context.State;
    if (context.Options.OpenArcFolder && finished.result == 0)
        StartWithPath(context.Options.OpenFolderProg, state.DestArcDir + "\\");
    // pending refers to the finisher's own flag in JobOptions, so only that format's flag is
    // cleared here.
    pending = false;
    state.BatchList.clear();
    state.BatchHead.clear();
    state.BatchDir.clear();
    state.BatchArcDir.clear();
    state.BatchForeignNoticed = false;
    return finished;
}

// Asks a Yes/No question; only IDNO counts as No.
bool AnsweredNo(HWND owner, const char* caption, const char* text)
{
    return MessageBoxA(owner, text, caption, MB_YESNO | MB_ICONQUESTION) == IDNO;
}

std::string LhaMethodSwitch(int code)
{
    // Only codes 1, 6 and 7 add a method switch (6 gives " -jm3"); any other code adds nothing.
    switch (code) {
    case 1: return " -jm1";
    case 6: return " -jm3";
    case 7: return " -jm4";
    default: return "";
    }
}

std::string CabMethodSwitch(int code)
{
    // Code 21 maps to -ml:21 and 22 to -ml:20. Codes 25 to 29 map to -ml:15 to -ml:19, so 27 gives
    // " -ml:17". Every other code falls back to " -mz".
    if (code == 21) return " -ml:21";
    if (code == 22) return " -ml:20";
    if (code >= 25 && code <= 29) return " -ml:" + std::to_string(code - 10);
    return " -mz";
}

std::string ZipLevelSwitch(int code)
{
    // Codes 11 to 19 give a level of code minus 10, so 13 gives " -3"; 16 and codes outside the
    // range add no switch.
    if (code >= 11 && code <= 19 && code != 16) return " -" + std::to_string(code - 10);
    return "";
}

Finished FinishLha(BindingContext& context, HWND owner)
{
    JobOptions& options = context.Options;
    if (!Due(context, options.PendingLzh)) return {};
    std::string tail = "  -x1 -r2 -a1 ";
    if (options.DosName) tail += " -ji1 -h1 -i0";
    tail += LhaMethodSwitch(options.PackFileExp);
    Finished finished{RunBatch(context, LhaDllCommand, tail)};
    if (WantsSelfExtractor(context, finished.result)) {
        // english is true on No to the first question, plain on No to the second. Yes then No
        // gives the switch -gw4; No then Yes gives -gwe3.
        const bool english = AnsweredNo(owner, "WinSFX32Mの日本語/英語の選択",
                                        "32bitの自己展開書庫を作成します。\n日本語版の自己展開書庫を作成しますか？\n\n"
                                        "(いいえを選択すると英語版を作成します。");
        const bool plain = AnsweredNo(owner, "WinSFX32Mの詳細設定", "自己展開書庫の詳細設定を行いますか？");
        const std::string archive = ArchiveOf(context, ".lzh");
        const std::string command = "s " + Quoted(archive) + " " + Quoted(context.State.DestArcDir + "\\") + " -x1 -gw" +
                                    (english ? "e" : "") + (plain ? "4" : "3");
        finished = Convert(context, LhaDllCommand, command, archive);
    }
    return Close(context, options.PendingLzh, finished);
}

Finished FinishCab(BindingContext& context)
{
    JobOptions& options = context.Options;
    if (!Due(context, options.PendingCab)) return {};
    std::string tail = " -r ";
    // Only a volume size from 1 to 99999 adds -v; any other value adds no volume switch.
    if (options.MultiVolume >= 1 && options.MultiVolume <= 99999)
        tail += " -v:" + std::to_string(options.MultiVolume) + " ";
    if (options.DosName) {
        // Versions are in hundredths, so 80 means 0.80; an older CAB32.DLL gets no -q, and the
        // user sees the notice instead.
        if (CabDllVersion() >= 80)
            tail += " -q";
        else
            ShowNotice(kOldCabNotice);
    }
    tail += CabMethodSwitch(options.PackFileExp);
    Finished finished{RunBatch(context, CabDllCommand, tail)};
    if (WantsSelfExtractor(context, finished.result)) {
        const std::string archive = ArchiveOf(context, ".cab");
        finished = Convert(context, CabDllCommand,
                           "-f " + Quoted(archive) + " " + Quoted(context.State.DestArcDir + "\\"), archive);
    }
    return Close(context, options.PendingCab, finished);
}

Finished FinishTar(BindingContext& context)
{
    JobOptions& options = context.Options;
    if (!Due(context, options.PendingTar)) return {};
    // The tar options stand in the head.
    return Close(context, options.PendingTar, {RunBatch(context, TarDllCommand, "")});
}

Finished FinishZip(BindingContext& context)
{
    JobOptions& options = context.Options;
    if (!Due(context, options.PendingZip)) return {};
    std::string tail = " -r -S ";
    if (options.DosName) tail += " -k";
    if (options.ZipPw) tail += " -e";
    tail += ZipLevelSwitch(options.PackFileExp);
    return Close(context, options.PendingZip, {RunBatch(context, ZipDllCommand, tail)});
}

Finished FinishBga(BindingContext& context)
{
    JobOptions& options = context.Options;
    if (!Due(context, options.PendingBga)) return {};
    const PackFormat format = DecodePackFormat(options.PackFileExp);
    const bool bza = format.kind == PackKind::Bza;
    std::string tail;
    // The tail repeats the method and level only for GZA and BZA; otherwise it stays empty.
    if (format.kind == PackKind::Gza || bza) tail = (bza ? "-m2 -l" : "-m1 -l") + std::to_string(format.level);
    Finished finished{RunBatch(context, BgaDllCommand, tail)};
    if (WantsSelfExtractor(context, finished.result) && (format.kind == PackKind::Gza || bza)) {
        const std::string archive = ArchiveOf(context, bza ? ".bza" : ".gza");
        finished = Convert(context, BgaDllCommand,
                           "s " + Quoted(archive) + " " + Quoted(context.State.DestArcDir + "\\") + " ", archive);
    }
    return Close(context, options.PendingBga, finished);
}

}  // namespace

// The public finishers drop the converted flag and return only the result.
int LhaFinishBatch(BindingContext& context, HWND owner) { return FinishLha(context, owner).result; }
int CabFinishBatch(BindingContext& context) { return FinishCab(context).result; }
int TarFinishBatch(BindingContext& context) { return FinishTar(context).result; }
int ZipFinishBatch(BindingContext& context) { return FinishZip(context).result; }
int BgaFinishBatch(BindingContext& context) { return FinishBga(context).result; }

BatchOutcome FinishBatches(BindingContext& context, HWND owner)
{
    JobOptions& options = context.Options;
    BatchOutcome outcome;
    // The archive name comes from the format code in force before any finisher runs.
    outcome.archive = ArchiveOf(context, DecodePackFormat(options.PackFileExp).ext.c_str());
    // Read before the finishers run, since each of them clears its own flag.
    const bool pending = !options.PerItemMode && (options.PendingLzh || options.PendingCab || options.PendingTar ||
                                                  options.PendingZip || options.PendingBga);
    outcome.end = pending ? BatchEnd::Written : BatchEnd::Nothing;
    for (const Finished& finished :
         {FinishLha(context, owner), FinishCab(context), FinishTar(context), FinishZip(context), FinishBga(context)}) {
        // Only the first non-zero result is kept: if CAB fails with 3 and ZIP with 5, the outcome
        // is 3 with ArchiveFailed.
        if (finished.result == 0 || outcome.result != 0) continue;
        outcome.result = finished.result;
        outcome.end = finished.converted ? BatchEnd::SelfExtractorFailed : BatchEnd::ArchiveFailed;
    }
    // This also clears flags that per-item mode left set, since every finisher returns early
    // there.
    options.PendingLzh = options.PendingCab = options.PendingTar = options.PendingZip = options.PendingBga = false;
    return outcome;
}
