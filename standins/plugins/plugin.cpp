// A stand-in KVX plug-in: every export journals its call and answers from standin.ini,
// section [<own file name>]. Numbers are returned as they stand, so a test can make a
// "true" that is 2 or 0x101.
//
//   Protocol=<n>          KvxGetProtocolVersion
//   Version=<n>           KvxGetVersion
//   CheckResult=<n>       KvxCheckArchive's answer as it stands; without it the plug-in
//                         decides: 1 for a file that opens at the path given and whose
//                         extension is in Accepts, else 0
//   Accepts=<list>        extensions it unpacks, ',' separated, any case (default "arc,xyz")
//   SingleDirResult=<n>   KvxCheckArchiveInSingleDir (default 0)
//   SingleDirName=<text>  top folder written into its buffer, when one is given (default "")
//   UnpackResult=<n>      KvxUnpackArchive
//   UnpackDelayMs=<n>     pause before KvxUnpackArchive answers
//   UnpackFiles=<list>    names written into the destination, separated by ';'; a name
//                         ending in '\' is a folder; each file holds the archive's path
//   UnpackTime=<n>        last-write time given to each file written (a FILETIME in decimal),
//                         as an unpacker that keeps its members' stored times does; without
//                         it a file keeps the time of the write
//   PackResult=<n>        KvxPackArchive (default 1)
//   RunMessagesUntil=<f>  KvxPackArchive runs the thread's messages until the file <f> lies
//                         beside the plug-in, then reads its lists: they are journaled again
//                         then, as "KvxPackArchive.read"
//   ConfigResult=<n>      KvxConfigDialog (default 1)
//   ConfigCaption=<text>  caption of KvxConfigName (default "<name>の設定" for code page 932,
//                         "<name> settings" otherwise)
//   ConfigNameResult=<n>  KvxConfigName (default 1)
#include <windows.h>

#include <cstdlib>
#include <string>

#include "defaults.h"
#include "drosvel/KvxPluginInterface.h"
#include "message_wait.h"
#include "record.h"

namespace {

// Up to `size` bytes of a caller's buffer as the call found them, up to its first zero.
std::string BufferField(const char* buffer, int size) {
    if (!buffer) return "(null)";
    std::string text;
    for (int i = 0; i < size && buffer[i]; ++i) text += buffer[i];
    return text;
}

void MakeFolders(const std::string& path) {
    // Every backslash after the drive that is not a Shift_JIS second byte ends a folder.
    for (size_t i = 3; i < path.size(); ++i) {
        if (IsDBCSLeadByte(static_cast<BYTE>(path[i]))) {
            ++i;
            continue;
        }
        if (path[i] == '\\') CreateDirectoryA(path.substr(0, i).c_str(), nullptr);
    }
}

// The stored time that UnpackTime names; false without one.
bool StoredTime(FILETIME* time) {
    const std::string text = record::IniText("UnpackTime", "");
    if (text.empty()) return false;
    const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
    time->dwLowDateTime = static_cast<DWORD>(value);
    time->dwHighDateTime = static_cast<DWORD>(value >> 32);
    return true;
}

void WriteUnpacked(const char* archive, const char* destination) {
    if (!destination) return;
    FILETIME stored{};
    const bool keepsTime = StoredTime(&stored);
    std::string list = record::IniText("UnpackFiles", kPluginDefaults.unpackFiles);
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(';', start);   // ';' is never a Shift_JIS second byte
        if (end == std::string::npos) end = list.size();
        std::string name = list.substr(start, end - start);
        start = end + 1;
        if (name.empty()) continue;
        std::string path = std::string(destination) + name;
        MakeFolders(path);
        if (path.back() == '\\') continue;
        HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (f == INVALID_HANDLE_VALUE) continue;
        std::string content = record::Text(archive);
        DWORD done = 0;
        WriteFile(f, content.data(), static_cast<DWORD>(content.size()), &done, nullptr);
        if (keepsTime) SetFileTime(f, nullptr, nullptr, &stored);
        CloseHandle(f);
    }
}

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The plug-in's own decision: an existing, readable file with an accepted extension.
BOOL Accepts(const char* path) {
    if (!path) return FALSE;
    const std::string name = path;
    const size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || name.find_first_of("\\/", dot) != std::string::npos) return FALSE;
    const std::string list = "," + Lower(record::IniText("Accepts", "arc,xyz")) + ",";
    if (list.find("," + Lower(name.substr(dot + 1)) + ",") == std::string::npos) return FALSE;
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return FALSE;
    CloseHandle(file);
    return TRUE;
}

std::string DefaultCaption(int codePage) {
    std::string name = record::OwnName();
    std::string stem = name.substr(0, name.find_last_of('.'));
    return codePage == 932 ? stem + "の設定" : stem + " settings";
}

}  // namespace

extern "C" {

int WINAPI KvxGetProtocolVersion(void) {
    record::Journal(KVX_EXPORT_GET_PROTOCOL_VERSION, {});
    return record::IniInt("Protocol", kPluginDefaults.protocol);
}

int WINAPI KvxGetVersion(void) {
    record::Journal(KVX_EXPORT_GET_VERSION, {});
    return record::IniInt("Version", kPluginDefaults.version);
}

BOOL WINAPI KvxCheckArchive(const char* path) {
    record::Journal(KVX_EXPORT_CHECK_ARCHIVE, {record::Text(path)});
    return record::IniInt("CheckResult", Accepts(path));
}

BOOL WINAPI KvxCheckArchiveInSingleDir(const char* path, char* topFolder, int size) {
    record::Journal(KVX_EXPORT_CHECK_ARCHIVE_IN_SINGLE_DIR,
                    {record::Text(path), BufferField(topFolder, size), record::Num(size)});
    BOOL result = record::IniInt("SingleDirResult", 0);
    record::CopyOut(record::IniText("SingleDirName", ""), topFolder, size);
    return result;
}

BOOL WINAPI KvxUnpackArchive(const char* archive, const char* destination) {
    record::Journal(KVX_EXPORT_UNPACK_ARCHIVE, {record::Text(archive), record::Text(destination)});
    Sleep(static_cast<DWORD>(record::IniInt("UnpackDelayMs", kPluginDefaults.unpackDelayMs)));
    WriteUnpacked(archive, destination);
    return record::IniInt("UnpackResult", kPluginDefaults.unpackResult);
}

// A plug-in that shows its dialog first reads its lists only when the dialog is done: with
// RunMessagesUntil the lists are journaled again after the wait, as it reads them then.
BOOL WINAPI KvxPackArchive(const char* items, const char* baseFolder) {
    record::Journal(KVX_EXPORT_PACK_ARCHIVE, {record::Text(items), record::Text(baseFolder)});
    if (record::RunMessagesUntilReleased())
        record::Journal(std::string(KVX_EXPORT_PACK_ARCHIVE) + ".read", {record::Text(items), record::Text(baseFolder)});
    return record::IniInt("PackResult", 1);
}

BOOL WINAPI KvxConfigDialog(HWND owner, char* reserved, int mode) {
    record::Journal(KVX_EXPORT_CONFIG_DIALOG, {record::Pointer(owner), record::Pointer(reserved), record::Num(mode)});
    return record::IniInt("ConfigResult", 1);
}

BOOL WINAPI KvxConfigName(char* caption, int mode, int codePage) {
    record::Journal(KVX_EXPORT_CONFIG_NAME,
                    {BufferField(caption, KVX_CAPTION_SIZE), record::Num(mode), record::Num(codePage)});
    record::CopyOut(record::IniText("ConfigCaption", DefaultCaption(codePage)), caption, KVX_CAPTION_SIZE);
    return record::IniInt("ConfigNameResult", 1);
}

}  // extern "C"
