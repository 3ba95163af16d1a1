// Demo driver: hands every path to the per-file dispatcher the way QUORVAN.EXE's
// command-line run does, with a fixed set of options, and prints what it did.
//   qvdemo.exe <extraction folder> <archive folder> <path>...
// Archives are extracted into a folder named after them below the extraction folder;
// folders are packed into a ZIP archive in the archive folder. The run log
// (QUORVLOG.TXT) is written beside the program.
#include <windows.h>
#include <cstdio>
#include <string>
#include "dispatch.h"
#include "dll_search.h"
#include "job.h"

int main(int argc, char** argv)
{
    HardenDllSearch();
    if (argc < 4) {
        std::fprintf(stderr, "usage: qvdemo <extraction folder> <archive folder> <path>...\n");
        return 2;
    }
    BindingContext context(true);
    context.State.DestDir = argv[1];
    context.State.MakeDir = true;
    context.State.DestArcDir = argv[2];
    context.Options.FolderDrop = true;
    context.Options.PackFileExp = 15;   // ZIP, level 5

    for (int i = 3; i < argc; ++i) {
        const int result = ProcessPath(context, argv[i]);
        const char* outcome = result == 1 ? "packed" : result == 0 ? "handled" : "refused";
        std::printf("%s: %s\n", outcome, argv[i]);
    }
    std::printf("%d error line(s) in %s\n", context.State.ErrorLog.ErrorCount(),
                context.State.ErrorLog.LogPath().c_str());
    return context.State.ErrorLog.ErrorCount() == 0 ? 0 : 1;
}
