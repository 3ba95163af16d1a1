#include "extract_builders.h"
#include <initializer_list>
#include "archiver_dlls.h"
#include "destination.h"
#include "dispatch.h"
#include "job.h"
#include "log_line.h"
#include "path_names.h"

namespace {

// A library the builder needs and the log line's label when it cannot be loaded.
struct Needed {
    bool (*present)();
    const char* missingLabel;
};

const Needed kUnlha{LhaDllPresent, "UNLHA32.DLLがない 　: "};
const Needed kUnzip{UnzipDllPresent, "UNZIP32.DLLがない 　: "};
const Needed kUnarj{ArjDllPresent, "UNARJ32J.DLLがない　: "};
const Needed kCab{CabDllPresent, "CAB32.DLLがない 　　: "};
const Needed kTar{TarDllPresent, "TAR32.DLLがない 　　: "};
const Needed kBga{BgaDllPresent, "BGA32.DLLがない 　　: "};
const Needed kUnrar{RarDllPresent, "UNRAR32.DLLがない 　: "};
const Needed kUnrarCore{RarCoreDllPresent, "UNRAR.DLLがない 　　: "};
const Needed kYz1{Yz1DllPresent, "YZ1.DLLがない 　　: "};
const Needed kJack{JackDllPresent, "JACK32.DLLがない　　: "};
const Needed kIsh{IshDllPresent, "ISH32.DLLがない 　　: "};

const char kBz2Missing[] = "BZ2LIB.DLLがない　　: ";

// Every library the builder needs loads; the first one missing is logged.
bool LibrariesPresent(BindingContext& context, const std::string& archive,
                      std::initializer_list<Needed> libraries)
{
    for (const Needed& library : libraries) {
        if (!library.present()) {
            LogError(context, library.missingLabel, archive);
            return false;
        }
    }
    return true;
}

// The library's own verdict on the file, in the mode the content probe uses for it too.
struct Recognition {
    bool (*check)(const std::string& path, int mode);
    int mode;
    const char* unknownLabel;
};

// True when the builder's library takes the file. Otherwise the content probe gets
// it, and `result` is what the builder returns: 0 when the probe found a format, else -1.
bool Recognised(BindingContext& context, const std::string& archive, const Recognition& row, int& result)
{
    if (row.check(archive, row.mode)) return true;
    if (ExtractByContent(context, archive)) {
        result = 0;
    } else {
        LogError(context, row.unknownLabel, archive);
        result = -1;
    }
    return false;
}

// The destination rule, then the output folder with its closing backslash. A name that
// cannot be a folder below the destination ('...zip' gives '..') makes no folder: the files
// go into the destination itself, never outside it.
std::string OutputFolder(BindingContext& context, const std::string& archive, bool honourMakeDir)
{
    ApplyDestinationRule(context, archive);
    std::string dest = context.State.DestDir + "\\";
    if (honourMakeDir && context.State.MakeDir) {
        const std::string name = ItemBaseNameOf(context, archive);
        if (IsPlainFolderName(name)) dest += name + "\\";
    }
    return dest;
}

// Shows the output folder after a successful call; a library error becomes an error line
// naming the archive and the library's result, so that the run does not read as a success.
int Finish(BindingContext& context, const std::string& archive, const std::string& dest, int result)
{
    if (result != 0) {
        LogError(context, "解凍エラー　　　　　: ", archive + LibraryErrorText(result));
    } else if (context.State.OpenFolder) {
        StartWithPath(context.Options.OpenFolderProg, dest);
    }
    return result;
}

// The frame shared by the builders that have no rule of their own.
using CommandOf = std::string (*)(const BindingContext& context, const std::string& archive,
                                  const std::string& dest);
using Run = int (*)(HWND, const std::string&, char*, DWORD);

int Extract(BindingContext& context, const std::string& archive, std::initializer_list<Needed> libraries,
            const Recognition& recognition, bool honourMakeDir, CommandOf command, Run run)
{
    if (!LibrariesPresent(context, archive, libraries)) return -1;
    int result = 0;
    if (!Recognised(context, archive, recognition, result)) return result;
    const std::string dest = OutputFolder(context, archive, honourMakeDir);
    result = run(nullptr, command(context, archive, dest), nullptr, 0);
    return Finish(context, archive, dest, result);
}

// A single file compressed with gzip, compress or bzip2 (TAR32.DLL's archive types).
bool IsSingleCompressedFile(int archiveType)
{
    return archiveType == 4 || archiveType == 5 || archiveType == 7;
}

}  // namespace

int LhaExtract(BindingContext& context, const std::string& archive)
{
    return Extract(context, archive, {kUnlha}, {LhaDllCheck, 4, "未知のLZH形式 　　　: "}, true,
                   [](const BindingContext&, const std::string& a, const std::string& dest) {
                       return "x -jc1 -jf0 -a1 " + Quoted(a) + " " + Quoted(dest);
                   },
                   LhaDllCommand);
}

int ZipExtract(BindingContext& context, const std::string& archive)
{
    return Extract(context, archive, {kUnzip}, {UnzipDllCheck, 0, "未知のZIP形式 　　　: "}, true,
                   [](const BindingContext& c, const std::string& a, const std::string& dest) {
                       const std::string& password = c.State.Password;
                       return (password.empty() ? "" : "-P" + password + " ") + "-o " + Quoted(a) + " " +
                              Quoted(dest);
                   },
                   UnzipDllCommand);
}

int ArjExtract(BindingContext& context, const std::string& archive)
{
    return Extract(context, archive, {kUnarj}, {ArjDllCheck, 4, "未知のARJ形式 　　　: "}, true,
                   [](const BindingContext&, const std::string& a, const std::string& dest) {
                       return "e -y -jc " + Quoted(a) + " " + Quoted(dest);
                   },
                   ArjDllCommand);
}

int CabExtract(BindingContext& context, const std::string& archive)
{
    return Extract(context, archive, {kCab}, {CabDllCheck, 0, "未知のCAB形式 　　　: "}, true,
                   [](const BindingContext&, const std::string& a, const std::string& dest) {
                       return "-x -o " + Quoted(a) + " " + Quoted(dest);
                   },
                   CabDllCommand);
}

int BgaExtract(BindingContext& context, const std::string& archive)
{
    return Extract(context, archive, {kBga}, {BgaDllCheck, 0, "未知のBga形式 　　　: "}, true,
                   [](const BindingContext&, const std::string& a, const std::string& dest) {
                       return "x -o " + Quoted(a) + " " + Quoted(dest);
                   },
                   BgaDllCommand);
}

int RarExtract(BindingContext& context, const std::string& archive)
{
    return Extract(context, archive, {kUnrar, kUnrarCore}, {RarDllCheck, 0, "未知のRAR形式 　　　: "}, true,
                   [](const BindingContext& c, const std::string& a, const std::string& dest) {
                       const std::string& password = c.State.Password;
                       return (password.empty() ? "" : "-p" + password + " ") + "-x -u -o " + Quoted(a) + " " +
                              Quoted(dest);
                   },
                   RarDllCommand);
}

int Yz1Extract(BindingContext& context, const std::string& archive)
{
    // The password follows one blank even when it is empty.
    return Extract(context, archive, {kYz1}, {Yz1DllCheck, 0, "未知のYZ1形式 　　　: "}, false,
                   [](const BindingContext& c, const std::string& a, const std::string& dest) {
                       return "-x " + Quoted(a) + " " + Quoted(dest) + " " + c.State.Password;
                   },
                   Yz1DllCommand);
}

int JackJoin(BindingContext& context, const std::string& archive)
{
    return Extract(context, archive, {kJack}, {JackDllCheck, 0, "未知のJak形式 　　　: "}, false,
                   [](const BindingContext&, const std::string& a, const std::string& dest) {
                       return "-c " + Quoted(a) + " " + Quoted(dest);
                   },
                   JackDllCommand);
}

int IshRestore(BindingContext& context, const std::string& archive)
{
    // ISH32.DLL restores whatever it is given: there is no check and no content probe.
    if (!LibrariesPresent(context, archive, {kIsh})) return -1;
    const std::string dest = OutputFolder(context, archive, false);
    const int result = IshDllCommand(nullptr, Quoted(archive) + " " + Quoted("/f=" + dest));
    return Finish(context, archive, dest, result);
}

int TarExtract(BindingContext& context, const std::string& archive)
{
    const std::string ext = UpperExtOf(context, archive);
    if (!LibrariesPresent(context, archive, {kTar})) return -1;
    // TAR32.DLL 0.49 and older cannot read bzip2 without BZ2LIB.DLL.
    if ((ext == "BZ2" || ext == "TBZ") && !Bz2DllPresent() && TarDllVersion() <= 49) {
        LogError(context, kBz2Missing, archive);
        return -1;
    }
    int result = 0;
    if (!Recognised(context, archive, {TarDllCheck, 0, "未知のTAR形式 　　　: "}, result)) return result;

    // A single compressed file is written beside the archive, without a folder of its own,
    // for this call only.
    JobOptions& options = context.Options;
    JobState& state = context.State;
    const bool savedSamePlace = options.SamePlace;
    const bool savedMakeDir = state.MakeDir;
    const std::string savedDestDir = state.DestDir;
    if (IsSingleCompressedFile(TarDllArchiveType(archive))) {
        options.SamePlace = true;
        state.MakeDir = false;
    }
    const std::string dest = OutputFolder(context, archive, true);
    const std::string verb = TarDllVersion() >= 100 ? "-x " : "zxvf ";
    result = TarDllCommand(nullptr, verb + Quoted(archive) + " -o " + Quoted(dest), nullptr, 0);
    Finish(context, archive, dest, result);

    options.SamePlace = savedSamePlace;
    state.MakeDir = savedMakeDir;
    state.DestDir = savedDestDir;
    return result;
}
