/*
 * Adds one item to the pending batch of the pack format chosen by PackFileExp, without running any
 * library. The first item fixes the batch folder and the archive folder. Later items must come
 * from that folder, or they are left out with a single notice per batch. Each accepted item
 * rebuilds the batch head, appends its quoted name to BatchList and raises its format's pending
 * flag, which the finishers later read and clear.
 */
#include "batch_add.h"
#include <windows.h>
#include "archiver_dlls.h"
#include "job.h"
#include "notice.h"
#include "pack_format.h"
#include "path_names.h"

const char kForeignFolderNotice[] =
    "ひとつの書庫にまとめられるのは、同じフォルダにあるファイルとフォルダだけです。\n"
    "最初のものと別のフォルダにあるものは圧縮されません。";

namespace {

bool& PendingFlag(JobOptions& options, PackKind kind)
{
    switch (kind) {
    case PackKind::Zip: return options.PendingZip;
    case PackKind::Cab: return options.PendingCab;
    case PackKind::TarGzip:
    case PackKind::TarBzip2: return options.PendingTar;
    case PackKind::Gza:
    case PackKind::Bza: return options.PendingBga;
    case PackKind::Lzh:
    case PackKind::JackSplit: break;
    }
    // Lzh and JackSplit break out of the switch and share PendingLzh.
    return options.PendingLzh;
}

// The head of the batch command: verb or options, the archive, the base folder, a blank.
std::string HeadOf(const PackFormat& format, const std::string& dir, const std::string& destArcDir,
                   const std::string& baseName)
{
    const std::string archive = Quoted(destArcDir + "\\" + baseName + format.ext);
    const std::string base = Quoted(dir + "\\") + " ";
    const std::string level = std::to_string(format.level);
    switch (format.kind) {
    case PackKind::Zip: return archive + " " + (dir.size() == 2 ? Quoted(dir + "\\.\\") + " " : base);
    case PackKind::Cab: return "-a " + archive + " " + base;
    case PackKind::TarGzip:
    case PackKind::TarBzip2: return TarOptions(format, TarDllVersion()) + " " + archive + " " + base;
    case PackKind::Gza: return "a -a -r -m1 -l" + level + " " + archive + " " + base;
    case PackKind::Bza: return "a -a -r -m2 -l" + level + " " + archive + " " + base;
    case PackKind::Lzh:
    case PackKind::JackSplit: break;
    }
    return "a " + archive + " " + base;
}

// Two spellings of one folder (case, short names) are the same folder.
bool SameFolder(const std::string& a, const std::string& b)
{
    return lstrcmpiA(LongPathName(a).c_str(), LongPathName(b).c_str()) == 0;
}

// CAB and tar adds leave the normal name mode, the others keep extensions on.
void EndNameMode(JobOptions& options, PackKind kind)
{
    const bool normal = kind == PackKind::Cab || kind == PackKind::TarGzip || kind == PackKind::TarBzip2;
    options.NameMode = normal ? NameModeNormal : NameModeKeepExt;
}

}  // namespace

int BatchAdd(BindingContext& context, const std::string& item)
{
    JobOptions& options = context.Options;
    JobState& state = context.State;
    // Keep-extensions is set before the item's name is taken, and EndNameMode replaces it on both
    // ways out.
    options.NameMode = NameModeKeepExt;
    const PackFormat format = DecodePackFormat(options.PackFileExp);
    const std::string dir = DirOf(item);
    if (state.BatchList.empty()) {
        state.BatchDir = dir;
        state.BatchArcDir = state.DestArcDir;
        state.BatchForeignNoticed = false;
    } else if (!SameFolder(state.BatchDir, dir)) {
        // The archive-folder rule already rewrote DestArcDir for this item; it goes back to the
        // batch's value so the batch writes one archive.
        state.DestArcDir = state.BatchArcDir;
        if (!state.BatchForeignNoticed) {
            state.BatchForeignNoticed = true;
            ShowNotice(kForeignFolderNotice);
        }
        EndNameMode(options, format.kind);
        return 0;
    }
    state.BatchHead = HeadOf(format, dir, state.DestArcDir, options.ArcBaseName);
    const std::string name = ItemBaseNameOf(context, item);
    // A folder "docs" joins as docs\*.* and a file as its bare name, each quoted between blanks.
    state.BatchList += " " + Quoted(IsFolder(item) ? name + "\\*.*" : name) + " ";
    PendingFlag(options, format.kind) = true;
    EndNameMode(options, format.kind);
    return 0;
}
