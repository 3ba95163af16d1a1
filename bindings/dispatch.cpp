/*
 * Sends one dropped path to its handler. ProcessPath first tries to open the path: a folder is
 * packed when FolderDrop is on, and an unreadable or empty file is logged as an error. A file
 * whose upper-cased extension is in kExtensionTable goes to that row's handler. Any other file is
 * probed by content: each library's check is asked in table order, then TAR32.DLL, and the file is
 * logged as unknown when nothing recognises it.
 */
#include "dispatch.h"
#include <windows.h>
#include "archiver_dlls.h"
#include "extract_builders.h"
#include "job.h"
#include "log_line.h"
#include "packers.h"
#include "path_names.h"
#include "szdd.h"
#include "text_convert.h"
#include "win_handle.h"

namespace {

using Handler = int (*)(BindingContext&, const std::string&);

// Extensions as UpperExtOf gives them, tried from the top.
struct ExtensionRow {
    const char* ext;
    Handler handler;
};

const ExtensionRow kExtensionTable[] = {
    {"LZH", LhaExtract}, {"LZS", LhaExtract}, {"LHA", LhaExtract},
    {"ZIP", ZipExtract},
    {"ARJ", ArjExtract},
    {"CAB", CabExtract},
    {"RAR", RarExtract},
    {"YZ1", Yz1Extract},
    {"GZA", BgaExtract}, {"BZA", BgaExtract},
    {"JAK", JackJoin},
    {"ISH", IshRestore},
    {"TXT", TextConvert}, {"HTM", TextConvert}, {"HTML", TextConvert},
    {"TGZ", TarExtract}, {"TAR", TarExtract}, {"TAZ", TarExtract}, {"BZ2", TarExtract},
    {"TBZ", TarExtract}, {"GZ", TarExtract}, {"Z", TarExtract},
};

Handler HandlerFor(const std::string& ext)
{
    for (const ExtensionRow& row : kExtensionTable)
        if (ext == row.ext) return row.handler;
    return nullptr;
}

// Row order is probing order: the first library whose check accepts the file takes it, and SZDD is
// tried last.
struct ProbeRow {
    bool (*recognises)(const std::string& path);
    const char* infoLabel;
    Handler handler;
};

// Each library is asked in the same mode as its own builder asks it.
const ProbeRow kProbeTable[] = {
    {[](const std::string& p) { return LhaDllCheck(p, 4); }, "LZH形式で解凍 　　　: ", LhaExtract},
    {[](const std::string& p) { return UnzipDllCheck(p, 0); }, "ZIP形式で解凍 　　　: ", ZipExtract},
    {[](const std::string& p) { return ArjDllCheck(p, 4); }, "ARJ形式で解凍 　　　: ", ArjExtract},
    {[](const std::string& p) { return CabDllCheck(p, 0); }, "CAB形式で解凍 　　　: ", CabExtract},
    {[](const std::string& p) { return RarDllCheck(p, 0); }, "RAR形式で解凍 　　　: ", RarExtract},
    {[](const std::string& p) { return Yz1DllCheck(p, 0); }, "YZ1形式で解凍 　　　: ", Yz1Extract},
    {[](const std::string& p) { return BgaDllCheck(p, 0); }, "BGA形式で解凍 　　　: ", BgaExtract},
    {[](const std::string& p) { return JackDllCheck(p, 0); }, "JAK形式で結合 　　　: ", JackJoin},
    {IsSzddFile, "MS-Compressedで解凍 : ", SzddExpand},
};

// The information line of a tar kind that the probe takes, null for the others (compress
// single files included).
const char* TarKindLabel(int archiveType)
{
    // Type 5 and the absent answer 0 give null, so those files stay unknown to the probe.
    switch (archiveType) {
    case 1: return "TAR形式で解凍 　　　: ";
    case 2: return "TGZ形式で解凍 　　　: ";
    case 3: return "TAZ形式で解凍 　　　: ";
    case 4: return "GZ形式で解凍　　　　: ";
    case 6: return "TAR.BZ2形式で解凍 　: ";
    case 7: return "BZ2形式で解凍 　　　: ";
    default: return nullptr;
    }
}

UniqueHandle OpenForReading(const std::string& path)
{
    // Shared read and write access lets a file that another program holds open still be opened; a
    // failure becomes a null handle instead of INVALID_HANDLE_VALUE.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    return UniqueHandle(file == INVALID_HANDLE_VALUE ? nullptr : file);
}

}  // namespace

int ProcessPath(BindingContext& context, const std::string& path)
{
    // Opening a folder this way fails, which is how folders reach the IsFolder branch.
    UniqueHandle file = OpenForReading(path);
    if (!file.get()) {
        if (!IsFolder(path)) {
            LogError(context, "読み込みエラー　　　: ", path);
            return -1;
        }
        if (!context.Options.FolderDrop) {
            LogError(context, "フォルダは解凍不可能: ", path);
            return -1;
        }
        PackByMethod(context, path);
        return 1;
    }
    // A size that cannot be read counts as not empty.
    LARGE_INTEGER size{};
    // If GetFileSizeEx fails, the && stops, so the file counts as not empty and goes on.
    const bool empty = GetFileSizeEx(file.get(), &size) && size.QuadPart == 0;
    // The handle is closed before any handler or library check opens the file.
    file.reset();
    if (empty) {
        LogError(context, "ファイルの中身がない: ", path);
        return -1;
    }

    if (Handler handler = HandlerFor(UpperExtOf(context, path))) {
        handler(context, path);
    } else if (!ExtractByContent(context, path)) {
        LogError(context, "未知の形式　　　　　: ", path);
    }
    // 0 is returned even for an unknown format; that case shows only in the log.
    return 0;
}

bool ExtractByContent(BindingContext& context, const std::string& path)
{
    for (const ProbeRow& row : kProbeTable) {
        if (row.recognises(path)) {
            LogInfo(context, row.infoLabel, path);
            row.handler(context, path);
            return true;
        }
    }
    // The tar probe runs only when BZ2LIB.DLL is present and TAR32.DLL accepts the file.
    if (Bz2DllPresent() && TarDllCheck(path, 0)) {
        if (const char* label = TarKindLabel(TarDllArchiveType(path))) {
            LogInfo(context, label, path);
            TarExtract(context, path);
            return true;
        }
    }
    return false;
}
