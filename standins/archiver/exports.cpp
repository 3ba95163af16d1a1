// The exported entry points. The .def file of each library names them with the library's
// own prefix (UnlhaGetVersion=SaGetVersion, ...); every call is journaled first.
#include "behaviour.h"
#include "cmdline.h"
#include "command.h"
#include "formats.h"
#include "jack.h"
#include "library.h"
#include "listing.h"
#include "message_wait.h"
#include "record.h"
#include "results.h"
#include <windows.h>
#include <cstdint>
#include <cstdio>
#include <functional>

using namespace standin;
using record::Journal;
using record::Num;
using record::Pointer;
using record::Text;

namespace {

std::string Handle(const void* h) { return Num(static_cast<long long>(reinterpret_cast<std::uintptr_t>(h))); }

// No C++ exception may leave an export: an archive whose broken header asks for more memory
// than there is fails like any other broken archive.
template <typename R, typename F>
R Guarded(R failed, F&& f) {
    try {
        return f();
    } catch (...) {
        return failed;
    }
}

// The command result: the real work, unless standin.ini says otherwise.
//   Result.<first token>=<n>  the number returned for commands whose first token is that
//                             (Result.s=, Result.-f=), before Result
//   Result=<n>  the number returned; the work is then left out unless Work=1
//   Work=0|1    do the real work or not
// The thread's messages are run first when RunMessagesUntil asks for it.
int Outcome(const std::function<int()>& work, const char* command = nullptr) {
    record::RunMessagesUntilReleased();
    std::string key = "Result";
    if (command) {
        const std::vector<std::string> tokens = Tokenize(command);
        const std::string own = tokens.empty() ? key : key + "." + tokens[0];
        if (HasBehaviour(own.c_str())) key = own;
    }
    bool forced = HasBehaviour(key.c_str());
    long long result = BehaviourNumber(key.c_str(), 0);
    bool doWork = BehaviourNumber("Work", forced ? result == 0 : 1) != 0;
    int done = doWork ? Guarded(kErrorEnoughMemory, work) : 0;
    return forced ? static_cast<int>(result) : done;
}

// A short report for callers that pass an output buffer.
void Report(LPSTR output, DWORD size, int result) {
    if (!output || size == 0) return;
    char text[64];
    std::snprintf(text, sizeof text, result == 0 ? "OK\r\n" : "Error 0x%04X\r\n", static_cast<unsigned>(result));
    lstrcpynA(output, text, static_cast<int>(size < sizeof text ? size : sizeof text));
}

int Command(const char* command) {
    if (!command) return kErrorCommandName;
    return RunCommand(ThisLibrary(), command);
}

}  // namespace

extern "C" {

WORD WINAPI SaGetVersion() {
    Journal(ExportName("GetVersion"), {});
    return static_cast<WORD>(BehaviourNumber("Version", ThisLibrary().version));
}

WORD WINAPI SaGetSubVersion() {
    Journal(ExportName("GetSubVersion"), {});
    return static_cast<WORD>(BehaviourNumber("SubVersion", ThisLibrary().subVersion));
}

int WINAPI SaCommand(HWND window, LPCSTR command, LPSTR output, DWORD size) {
    Journal(ThisLibrary().commandName, {Handle(window), Text(command), Pointer(output), Num(size)});
    int result = Outcome([&] { return Command(command); }, command);
    Report(output, size, result);
    return result;
}

// ISH32.DLL's command entry takes no output buffer.
int WINAPI SaCommand2(HWND window, LPCSTR command) {
    Journal(ThisLibrary().commandName, {Handle(window), Text(command)});
    return Outcome([&] { return Command(command); }, command);
}

// Check<mode>=<n> answers one mode, Check=<n> every mode; else the file's content decides.
BOOL WINAPI SaCheckArchive(LPCSTR path, int mode) {
    Journal(ExportName("CheckArchive"), {Text(path), Num(mode)});
    std::string perMode = "Check" + std::to_string(mode);
    if (HasBehaviour(perMode.c_str())) return static_cast<BOOL>(BehaviourNumber(perMode.c_str(), 0));
    if (HasBehaviour("Check")) return static_cast<BOOL>(BehaviourNumber("Check", 0));
    if (!path) return FALSE;
    const std::vector<std::string>& reads = ThisLibrary().reads;
    std::string kind = Guarded(std::string(), [&] { return KindOfFile(path); });
    for (const std::string& r : reads)
        if (r == kind) return TRUE;
    return FALSE;
}

int WINAPI SaGetArchiveType(LPCSTR path) {
    Journal(ExportName("GetArchiveType"), {Text(path)});
    if (HasBehaviour("ArchiveType")) return static_cast<int>(BehaviourNumber("ArchiveType", 0));
    return path ? Guarded(0, [&] { return TarArchiveType(KindOfFile(path)); }) : 0;
}

int WINAPI SaCombine(LPCSTR firstPiece, LPCSTR destFolder) {
    Journal(ExportName("Combine"), {Text(firstPiece), Text(destFolder)});
    return Outcome([&] {
        if (!firstPiece || !destFolder) return kErrorCommandName;
        return JoinPieces(firstPiece, destFolder);
    });
}

// Shows nothing; ConfigResult=<n> is the answer (default 1). Like a modal dialog it runs the
// thread's messages when RunMessagesUntil asks for it.
BOOL WINAPI SaConfigDialog(HWND window, LPSTR options, int mode) {
    Journal(ExportName("ConfigDialog"), {Handle(window), Pointer(options), Num(mode)});
    record::RunMessagesUntilReleased();
    return static_cast<BOOL>(BehaviourNumber("ConfigResult", 1));
}

// OpenFails=1 makes every open fail.
HANDLE WINAPI SaOpenArchive(HWND window, LPCSTR path, DWORD mode) {
    Journal(ExportName("OpenArchive"), {Handle(window), Text(path), Num(mode)});
    if (!path || BehaviourNumber("OpenFails", 0)) return nullptr;
    return Guarded<HANDLE>(nullptr, [&] { return OpenListingOf(path); });
}

int WINAPI SaCloseArchive(HANDLE archive) {
    Journal(ExportName("CloseArchive"), {Handle(archive)});
    return CloseListing(archive) ? 0 : kErrorHarcIsNotOpened;
}

int WINAPI SaFindFirst(HANDLE archive, LPCSTR pattern, void* record) {
    Journal(ExportName("FindFirst"), {Handle(archive), Text(pattern), Pointer(record)});
    OpenListing* listing = FindListing(archive);
    if (!listing) return kErrorHarcIsNotOpened;
    listing->pattern = pattern && *pattern ? pattern : "*";
    listing->next = 0;
    return NextMatch(*listing, record) ? 0 : -1;
}

int WINAPI SaFindNext(HANDLE archive, void* record) {
    Journal(ExportName("FindNext"), {Handle(archive), Pointer(record)});
    OpenListing* listing = FindListing(archive);
    if (!listing) return kErrorHarcIsNotOpened;
    return NextMatch(*listing, record) ? 0 : -1;
}

// The current member's name; a name longer than the buffer is cut and reported.
int WINAPI SaGetFileName(HANDLE archive, LPSTR buffer, int size) {
    Journal(ExportName("GetFileName"), {Handle(archive), Pointer(buffer), Num(size)});
    OpenListing* listing = FindListing(archive);
    if (!listing || listing->current < 0) return kErrorHarcIsNotOpened;
    if (!buffer || size <= 0) return kErrorTooBig;
    const std::string& name = listing->entries[static_cast<size_t>(listing->current)].name;
    return record::CopyOut(name, buffer, size) ? 0 : kErrorTooBig;
}

}  // extern "C"
