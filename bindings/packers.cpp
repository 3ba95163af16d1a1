/*
 * Builds and runs the pack command of each archive library. PackByMethod decodes PackFileExp and
 * hands the item to one packer. The LZH, ZIP, CAB, tar and BGA packers each check their libraries
 * first, logging and returning -1 when one is missing. HandledAsBatch then applies the
 * archive-folder rule and, in batch mode, passes the item to BatchAdd instead of packing it. In
 * per-item mode the packer takes its names with NameMode set to keep extensions, builds its
 * command and hands it to RunPerItem, which logs the result and sets NameMode back. JackSplit
 * follows its own path but also resets NameMode before it returns.
 */
#include "packers.h"
#include <windows.h>
#include "archiver_dlls.h"
#include "batch_add.h"
#include "destination.h"
#include "job.h"
#include "log_line.h"
#include "notice.h"
#include "pack_format.h"
#include "path_names.h"

namespace {

// Labels of the missing-library log lines; the item path is appended after each one.
const char kLhaMissing[] = "UNLHA32.DLLがない 　: ";
const char kZipMissing[] = "ZIP32.DLLがない 　　: ";
const char kCabMissing[] = "CAB32.DLLがない 　　: ";
const char kTarMissing[] = "TAR32.DLLがない 　　: ";
const char kBz2Missing[] = "BZ2LIB.DLLがない　　: ";
const char kBgaMissing[] = "BGA32.DLLがない 　　: ";
const char kJackMissing[] = "JACK32.DLLがない　　: ";

// False (after the log line) when the packer's library is missing.
bool Present(BindingContext& context, const std::string& item, bool present, const char* missingLabel)
{
    if (!present) LogError(context, missingLabel, item);
    return present;
}

// The names a per-item command is built from, taken with extensions kept.
struct ItemNames {
    std::string archiveStem;   // {DestArcDir}\{name}
    std::string source;        // "{dir}\{name}\"
};

ItemNames NamesOf(BindingContext& context, const std::string& item)
{
    // NamesOf leaves NameMode on keep-extension; every per-item packer calls RunPerItem after it,
    // and RunPerItem sets the mode back to normal.
    context.Options.NameMode = NameModeKeepExt;
    const std::string name = ItemBaseNameOf(context, item);
    // If DirOf(item) is C:\Data, the base name is Docs and DestArcDir is D:\Arc, the stem is
    // D:\Arc\Docs and the source is C:\Data\Docs\, after which the commands put their *.* mask.
    return {context.State.DestArcDir + "\\" + name, DirOf(item) + "\\" + name + "\\"};
}

// Runs a per-item pack. Its line is informational when the library succeeds; a library error
// makes it an error line that names the result, so the run does not read as a success.
int RunPerItem(BindingContext& context, const std::string& item, const PackFormat& format,
               int (*run)(HWND, const std::string&, char*, DWORD), const std::string& command)
{
    // The line is composed before the run so that a failure can append the library's code to it
    // and write the same text as an error line.
    context.State.LogLine = format.logLabel + item + "\\*.*";
    // The command runs with no owner window and no output buffer.
    const int result = run(nullptr, command, nullptr, 0);
    if (result == 0) {
        context.State.ErrorLog.Write(context.State.LogLine);
    } else {
        context.State.LogLine += LibraryErrorText(result);
        context.State.ErrorLog.WriteError(context.State.LogLine);
    }
    // The archive folder is opened only after a zero result, with a backslash appended to
    // DestArcDir.
    if (context.Options.OpenArcFolder && result == 0)
        StartWithPath(context.Options.OpenFolderProg, context.State.DestArcDir + "\\");
    context.Options.NameMode = NameModeNormal;
    return result;
}

// The archive-folder rule, then batch mode hands the item to the batch. In per-item mode the
// folder is named without the backslashes that may close its path ('C:\ソ\能\'), and a
// drive root, which has no name to give an archive, is refused.
bool HandledAsBatch(BindingContext& context, std::string& item, int& result)
{
    // Only per-item mode trims the closing backslashes and checks for a drive. An empty name, or a
    // two-character name such as "C:", is logged as an error and ends the packer with -1 before
    // the folder rule runs.
    if (context.Options.PerItemMode) {
        const std::string folder = WithoutClosingBackslashes(item);
        if (folder.empty() || (folder.size() == 2 && folder[1] == ':')) {
            LogError(context, "ドライブは圧縮不可能: ", item);
            result = -1;
            return true;
        }
        item = folder;
    }
    // In both modes the folder rule runs on the item as it now stands, before either the batch or
    // the per-item command goes on.
    ApplyArchiveFolderRule(context, item);
    if (context.Options.PerItemMode) return false;
    // In batch mode the packer returns BatchAdd's result, and no per-item command runs.
    result = BatchAdd(context, item);
    return true;
}

// The code is decoded anew on each call, so a packer sees PackFileExp as it is at that moment.
PackFormat FormatOf(const BindingContext& context) { return DecodePackFormat(context.Options.PackFileExp); }

}  // namespace

int PackByMethod(BindingContext& context, const std::string& item)
{
    // Archive names keep their trailing digits even where extraction folders cut them.
    const bool savedFileNumCut = context.State.FileNumCut;
    // FileNumCut is cleared for the whole pack and then restored. Every packer returns here, early
    // returns included, so the extraction setting is always put back.
    context.State.FileNumCut = false;
    int result = 0;
    switch (FormatOf(context).kind) {
    case PackKind::Lzh: result = LhaPack(context, item); break;
    case PackKind::Zip: result = ZipPack(context, item); break;
    case PackKind::Cab: result = CabPack(context, item); break;
    case PackKind::TarGzip:
    case PackKind::TarBzip2: result = TarPack(context, item); break;
    case PackKind::Gza:
    case PackKind::Bza: result = BgaPack(context, item); break;
    case PackKind::JackSplit: result = JackSplit(context, item); break;
    }
    context.State.FileNumCut = savedFileNumCut;
    return result;
}

int LhaPack(BindingContext& context, const std::string& given)
{
    // Works on a copy because HandledAsBatch may rewrite the item to its name without closing
    // backslashes.
    std::string item = given;
    if (!Present(context, item, LhaDllPresent(), kLhaMissing)) return -1;
    int result = 0;
    if (HandledAsBatch(context, item, result)) return result;
    const PackFormat format = FormatOf(context);
    const ItemNames names = NamesOf(context, item);
    std::string command = "a " + Quoted(names.archiveStem + format.ext) + " " + Quoted(names.source) +
                          " *.* -x1 -r2 -a1 ";
    // With DosName on, the DOS-name switches come before the method switch; code 7, for instance,
    // then ends the command with " -jm4".
    if (context.Options.DosName) command += " -ji1 -h1 -i0";
    command += format.methodSwitch;
    return RunPerItem(context, item, format, LhaDllCommand, command);
}

int ZipPack(BindingContext& context, const std::string& given)
{
    std::string item = given;
    if (!Present(context, item, ZipDllPresent(), kZipMissing)) return -1;
    // The second check needs Zip32DllPresent or Izip32jDllPresent; a failure of either check logs
    // the same missing-ZIP line.
    if (!Present(context, item, Zip32DllPresent() || Izip32jDllPresent(), kZipMissing)) return -1;
    int result = 0;
    if (HandledAsBatch(context, item, result)) return result;
    const PackFormat format = FormatOf(context);
    const ItemNames names = NamesOf(context, item);
    // Unlike the LZH and CAB commands, this one has no verb and begins with the quoted archive
    // path.
    std::string command = Quoted(names.archiveStem + format.ext) + " " + Quoted(names.source) + " *.* -r -S ";
    if (context.Options.DosName) command += " -k";
    if (context.Options.ZipPw) command += " -e";
    command += format.methodSwitch;
    return RunPerItem(context, item, format, ZipDllCommand, command);
}

int CabPack(BindingContext& context, const std::string& given)
{
    std::string item = given;
    if (!Present(context, item, CabDllPresent(), kCabMissing)) return -1;
    int result = 0;
    if (HandledAsBatch(context, item, result)) return result;
    const PackFormat format = FormatOf(context);
    const ItemNames names = NamesOf(context, item);
    std::string command = "-a " + Quoted(names.archiveStem + format.ext) + " " + Quoted(names.source) + " *.* -r";
    const int volume = context.Options.MultiVolume;
    // Only a volume size from 1 to 99999 adds the -v switch; 0, negative and larger values add
    // none.
    if (volume >= 1 && volume <= 99999) command += " -v:" + std::to_string(volume) + " ";
    if (context.Options.DosName) {
        // DOS names need CAB32.DLL version 80 or later (0.80 in hundredths). An older library gets
        // the notice, -q is left out, and the pack still runs.
        if (CabDllVersion() >= 80)
            command += " -q";
        else
            ShowNotice(kOldCabNotice);
    }
    command += format.methodSwitch;
    return RunPerItem(context, item, format, CabDllCommand, command);
}

int TarPack(BindingContext& context, const std::string& given)
{
    std::string item = given;
    // The format is decoded before the checks because the bzip2 check needs its kind.
    const PackFormat format = FormatOf(context);
    if (!Present(context, item, TarDllPresent(), kTarMissing)) return -1;
    // TAR32.DLL 0.49 and older cannot write bzip2 without BZ2LIB.DLL.
    const bool bz2Missing = format.kind == PackKind::TarBzip2 && !Bz2DllPresent() && TarDllVersion() <= 49;
    // Present gets the negation, so the BZ2LIB.DLL line is logged, and -1 returned, exactly when
    // an old tar library would need the missing library.
    if (!Present(context, item, !bz2Missing, kBz2Missing)) return -1;
    int result = 0;
    if (HandledAsBatch(context, item, result)) return result;
    const ItemNames names = NamesOf(context, item);
    // For code 52 (bzip2, level 2) with version 100 or later, the command begins "-c -B2 " plus
    // one more blank; with an older version it begins "B2cvf ". The archive name then ends in
    // .tbz.
    const std::string command = TarOptions(format, TarDllVersion()) + " " + Quoted(names.archiveStem + format.ext) +
                                " " + Quoted(names.source) + " *.*";
    return RunPerItem(context, item, format, TarDllCommand, command);
}

int BgaPack(BindingContext& context, const std::string& given)
{
    std::string item = given;
    if (!Present(context, item, BgaDllPresent(), kBgaMissing)) return -1;
    int result = 0;
    if (HandledAsBatch(context, item, result)) return result;
    const PackFormat format = FormatOf(context);
    const ItemNames names = NamesOf(context, item);
    // The level digit of the code becomes -l: code 74, for example, gives BZA with "-m2 -l4" and
    // the .bza extension.
    const std::string method = format.kind == PackKind::Bza ? "-m2" : "-m1";
    const std::string command = "a -a -r " + method + " -l" + std::to_string(format.level) + " " +
                                Quoted(names.archiveStem + format.ext) + " " + Quoted(names.source) +
                                " *.* -x1 -r2 -a1 ";
    return RunPerItem(context, item, format, BgaDllCommand, command);
}

int JackSplit(BindingContext& context, const std::string& item)
{
    if (!Present(context, item, JackDllPresent(), kJackMissing)) return -1;
    // Unlike the other packers, the item is used as given, with no drive check or backslash
    // trimming, and the folder rule runs in both modes.
    ApplyArchiveFolderRule(context, item);
    JobOptions& options = context.Options;
    // In per-item mode nothing is split: an error line is written, yet 0 is returned to the
    // caller.
    if (options.PerItemMode) {
        // Splitting is the compression companion's job.
        LogError(context, "Jack分割は未対応　　: ", item + "   (Quorvan Briskが分割に対応します)");
        options.NameMode = NameModeNormal;
        return 0;
    }
    // Extensions are kept while the base name is taken for the command; NameMode is set back to
    // normal at the end, whatever the branch.
    options.NameMode = NameModeKeepExt;
    int result = 0;
    if (IsFolder(item)) {
        // A folder gets a box with no owner and the function returns 0 without running a command.
        MessageBoxA(nullptr, "フォルダはJack分割できません。\nJack分割できるのは一度にひとつのファイルだけです。",
                    "Jack分割 - Quorvan Brisk", MB_OK);
    } else {
        // A bare drive "D:" would name that drive's current folder: the root is "D:\".
        std::string destination = context.State.DestArcDir;
        if (destination.size() == 2 && destination[1] == ':') destination += "\\";
        // The source is the file's folder joined with its base name, and the destination is the
        // archive folder.
        const std::string command = "-r  " + Quoted(DirOf(item) + "\\" + ItemBaseNameOf(context, item)) +
                                    " " + Quoted(destination);
        result = JackDllCommand(nullptr, command, nullptr, 0);
        // As with the other packers, the archive folder is opened only on a zero result.
        if (options.OpenArcFolder && result == 0)
            StartWithPath(options.OpenFolderProg, context.State.DestArcDir + "\\");
    }
    options.NameMode = NameModeNormal;
    return result;
}
