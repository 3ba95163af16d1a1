// Asking the plug-ins: recognition, single top folder, unpacking and packing.
#include "plugins.h"
#include "plugin_slots.h"
#include "log.h"
#include "paths.h"
#include "settings.h"

namespace {

// A plug-in's BOOL counts as true only when its low byte is 1.
bool IsKvxTrue(BOOL result)
{
    // Only the low byte counts: 0x101 is true, but 0x100 and 2 are not.
    return (result & 0xFF) == 1;
}

// The export of a slot whose plug-in is usable (version and protocol), or nullptr.
template <typename Proc>
Proc GetUsableExport(int slot, const char* name)
{
    auto proc = GetPluginExport<Proc>(slot, name);
    // A found export is still refused when the slot reports version 0.
    if (!proc || GetPluginVersion(slot) == 0) return nullptr;
    return proc;
}

}  // namespace

BOOL PluginCheckArchive(const char* path, int slot)
{
    auto check = GetUsableExport<KvxCheckArchiveProc>(slot, KVX_EXPORT_CHECK_ARCHIVE);
    return check && IsKvxTrue(check(path));
}

int FindUnpackPlugin(const char* path)
{
    const int count = GetPluginCount();
    // Slots run from 1 to the count, and the first one that recognises the archive wins; 0 means
    // no plug-in did.
    for (int slot = 1; slot <= count; ++slot)
        if (PluginCheckArchive(path, slot)) return slot;
    return 0;
}

BOOL PluginCheckArchiveInSingleDir(const char* path, char* out, int size, int slot)
{
    auto check = GetUsableExport<KvxCheckArchiveInSingleDirProc>(
        slot, KVX_EXPORT_CHECK_ARCHIVE_IN_SINGLE_DIR);
    // Without an output buffer the plug-in is told that its size is 0.
    return check && IsKvxTrue(check(path, out, out ? size : 0));
}

BOOL FindSingleDirPlugin(const char* path, char* out, int size)
{
    const int count = GetPluginCount();
    for (int slot = 1; slot <= count; ++slot)
        if (PluginCheckArchiveInSingleDir(path, out, size, slot)) return TRUE;
    return FALSE;
}

BOOL UnpackWithPlugin(const char* archive, const char* destination, int slot, const char* logPath)
{
    // The log names logPath when it is given, else the archive itself.
    if (logPath == nullptr) logPath = archive;
    auto unpack = GetUsableExport<KvxUnpackArchiveProc>(slot, KVX_EXPORT_UNPACK_ARCHIVE);
    if (!unpack) return FALSE;
    const BOOL result = unpack(archive, destination);
    // Success and failure in the log follow IsKvxTrue; a failure entry shows only the low byte of
    // the result, e.g. 0x2.
    if (GetWriteLog()) {
        if (IsKvxTrue(result))
            AppendLogF(DROSVEL_LOG_NAME,
                       "%s : [OK] Drosvel succeeded in processing of this file.", logPath);
        else
            AppendLogF(DROSVEL_LOG_NAME,
                       "%s : [NG] Drosvel failed in processing of this file. (0x%x)", logPath,
                       static_cast<unsigned>(result & 0xFF));
    }
    // The plug-in's own BOOL is returned unchanged, not narrowed to 1 or 0.
    return result;
}

BOOL PackWithPluginIndex(const char* items, const char* baseFolder, int slot)
{
    auto pack = GetUsableExport<KvxPackArchiveProc>(slot, KVX_EXPORT_PACK_ARCHIVE);
    return pack ? pack(items, baseFolder) : FALSE;
}

BOOL PackWithPlugin(HWND, const char* items, const char* baseFolder)
{
    char name[DROSVEL_PATH_SIZE];
    GetPackKvx(name, sizeof name);
    // The plug-in named in the settings does the packing; a name that finds no plug-in gives a
    // slot of 0 or less and FALSE. The owner window is not used.
    const int slot = FindPluginByName(name);
    return slot > 0 ? PackWithPluginIndex(items, baseFolder, slot) : FALSE;
}

BOOL PackFileList(HWND owner, const char* items, const char* baseFolder)
{
    return PackWithPlugin(owner, items, baseFolder);
}
