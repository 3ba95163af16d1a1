// Test driver for the library table and the plug-in host. Copied into a scratch folder next
// to the stand-ins, it runs there like Drosvel.exe does (its own folder current, libraries
// and plug-ins loaded by bare name), performs the verbs given on its command line in order
// (those between "post" and "end" from inside the next library call that runs the thread's
// messages) and appends one result line per verb to driver.txt in its folder. The Desktop log
// is written to log.txt in its folder instead.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engines.h"
#include "log.h"
#include "paths.h"
#include "plugins.h"
#include "settings.h"

namespace {

// The name is appended directly to the folder text returned by GetProgramFolder.
std::string OwnFile(const char* name)
{
    char folder[DROSVEL_PATH_SIZE];
    GetProgramFolder(folder, sizeof folder);
    return std::string(folder) + name;
}

// Opens, appends and closes on every line, so each finished verb has its line on disk even if the
// driver is stopped later. FILE_SHARE_READ allows a reader to open the file at the same time. A
// failed open drops the line silently.
void AppendLine(const char* file, const std::string& line)
{
    HANDLE handle = CreateFileA(OwnFile(file).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return;
    const std::string text = line + "\r\n";
    DWORD written = 0;
    WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(handle);
}

// Each line has the form "verb=value", one line per verb, in the order the verbs run.
void Result(const std::string& verb, const std::string& value)
{
    AppendLine("driver.txt", verb + "=" + value);
}

std::string Num(long long value)
{
    return std::to_string(value);
}

// Reads the whole file as bytes; a file that cannot be opened gives an empty text.
std::string ReadText(const char* path)
{
    std::string text;
    if (FILE* file = std::fopen(path, "rb")) {
        char buffer[4096];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
        std::fclose(file);
    }
    return text;
}

// Reported after each extract, so tests can see the current folder the extraction left behind.
std::string CurrentFolder()
{
    char folder[2600] = "";
    GetCurrentDirectoryA(sizeof folder, folder);
    return folder;
}

}  // namespace

// The Desktop log, redirected into the driver's folder (the product's AppendLogF writes
// through it).
const char DROSVEL_LOG_NAME[] = "DROSVEL.LOG";

// Every log file name goes into the single log.txt, with the name kept as a "name|" prefix on each
// line.
void AppendLog(const char* name, const char* text)
{
    AppendLine("log.txt", std::string(name) + "|" + text);
}

namespace {

// Set by main before any verb runs; posted verbs read the same array later from the window
// procedure.
char** g_argv = nullptr;
// Set when a posted range stops at an unknown verb. RunVerbs returns false to the window
// procedure, not to main, so main checks this flag.
bool g_unknownVerb = false;

bool RunVerbs(int first, int last);

// "post" hands the verbs up to its "end" to a window of the driver's, so that they run from
// inside the next library call that runs the thread's messages.
LRESULT CALLBACK PostedVerbsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // wParam and lParam carry the first and end indexes that PostVerbs received.
    if (message != WM_APP) return DefWindowProcA(window, message, wParam, lParam);
    if (!RunVerbs(static_cast<int>(wParam), static_cast<int>(lParam))) g_unknownVerb = true;
    return 0;
}

// Creates the message-only window once and keeps it for later posts. Returns false if the window
// cannot be created or the post fails. Posted verbs run only when some later call processes this
// thread's messages.
bool PostVerbs(int first, int last)
{
    static HWND window = nullptr;
    if (window == nullptr) {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = PostedVerbsProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "DriverPostedVerbs";
        RegisterClassA(&windowClass);
        window = CreateWindowA(windowClass.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               windowClass.hInstance, nullptr);
    }
    return window != nullptr && PostMessageA(window, WM_APP, first, last);
}

// Runs the verbs argv[first] to argv[last - 1]; false at an unknown verb.
bool RunVerbs(int first, int last)
{
    char** argv = g_argv;
    // Treating last as argc makes arg() return "" beyond the range, so a posted verb never reads
    // its "end" or later arguments.
    const int argc = last;
    for (int i = first; i < argc; ++i) {
        const std::string verb = argv[i];
        auto arg = [&](int k) -> const char* { return i + k < argc ? argv[i + k] : ""; };
        auto number = [&](int k) { return std::atoi(arg(k)); };
        if (verb == "noardll") {
            SetNoArDll(TRUE);
        } else if (verb == "log") {
            SetWriteLog(TRUE);
        } else if (verb == "packkvx") {
            SetPackKvx(arg(1));
            i += 1;
        } else if (verb == "copy") {
            Result(verb, Num(CopyFileA(arg(1), arg(2), TRUE)));
            i += 2;
        } else if (verb == "detect") {
            Result(verb, Num(DetectEngineKind(arg(1))));
            i += 1;
        } else if (verb == "check") {
            // Arguments come as "check <number> <path>": the number is read first, even though it
            // is passed second.
            Result(verb, Num(EngineCheckArchive(arg(2), number(1))));
            i += 2;
        } else if (verb == "version") {
            Result(verb, Num(GetEngineVersion(number(1))));
            i += 1;
        } else if (verb == "subversion") {
            Result(verb, Num(GetEngineSubVersion(number(1))));
            i += 1;
        } else if (verb == "loaded") {
            Result(verb, Num(EngineTable[number(1)].handle != nullptr));
            i += 1;
        } else if (verb == "extract") {
            // The order is "extract <number> <arg2> <arg3>"; the number comes first on the command
            // line but is passed last.
            Result(verb, Num(RunEngineExtract(nullptr, arg(2), arg(3), number(1))));
            Result("cwd", CurrentFolder());
            i += 3;
        } else if (verb == "single") {
            // The buffer has one byte more than the 260 passed, so a full-length name still ends
            // in a zero. The "single" and "singleplugin" verbs report the flag and the text after
            // ":".
            char top[261] = {};
            const BOOL single = EngineHasSingleTopFolder(arg(1), top, 260);
            Result(verb, Num(single) + ":" + top);
            i += 1;
        } else if (verb == "singlequery") {
            Result(verb, Num(EngineHasSingleTopFolder(arg(1), nullptr, 0)));
            i += 1;
        } else if (verb == "config") {
            Result(verb, Num(ShowEngineConfig(nullptr, number(1))));
            i += 1;
        } else if (verb == "enumerate") {
            Result(verb, Num(EnumeratePlugins()));
        } else if (verb == "plugins") {
            char name[DROSVEL_PATH_SIZE];
            // Slots are numbered from 1, and the count is read again on each pass of the loop.
            for (int slot = 1; slot <= GetPluginCount(); ++slot)
                Result("slot" + Num(slot),
                       std::string(GetPluginName(name, slot)) + ":" + Num(GetPluginVersion(slot)));
            Result("count", Num(GetPluginCount()));
        } else if (verb == "findunpack") {
            Result(verb, Num(FindUnpackPlugin(arg(1))));
            i += 1;
        } else if (verb == "singleplugin") {
            char top[261] = {};
            const BOOL single = FindSingleDirPlugin(arg(1), top, 260);
            Result(verb, Num(single) + ":" + top);
            i += 1;
        } else if (verb == "singlepluginquery") {
            Result(verb, Num(FindSingleDirPlugin(arg(1), nullptr, 0)));
            i += 1;
        } else if (verb == "unpack") {
            Result(verb, Num(UnpackWithPlugin(arg(1), arg(2), number(3))));
            i += 3;
        } else if (verb == "pack") {
            const std::string items = ReadText(arg(1));
            const std::string base = ReadText(arg(2));
            Result(verb, Num(PackFileList(nullptr, items.c_str(), base.c_str())));
            i += 2;
        } else if (verb == "pluginconfig") {
            ShowPluginConfig(nullptr, arg(1), number(2));
            Result(verb, "done");
            i += 2;
        } else if (verb == "configbyindex") {
            ShowPluginConfigByIndex(nullptr, number(1), number(2));
            Result(verb, "done");
            i += 2;
        } else if (verb == "caption") {
            // The preset text shows whether the call wrote a caption at all.
            char caption[KVX_CAPTION_SIZE] = "unchanged";
            // The number arguments are passed in the opposite order from the command line: second
            // first, then first.
            const BOOL enabled = GetPluginConfigName(caption, KVX_NAME_CAPTION, number(2), number(1));
            Result(verb, Num(enabled) + ":" + caption);
            i += 2;
        } else if (verb == "isplugin") {
            Result(verb, Num(IsPluginFile(arg(1))));
            i += 1;
        } else if (verb == "name") {
            char name[DROSVEL_PATH_SIZE] = "unchanged";
            Result(verb, GetPluginName(name, number(1)));
            i += 1;
        } else if (verb == "findbyname") {
            Result(verb, Num(FindPluginByName(arg(1))));
            i += 1;
        } else if (verb == "post") {
            // Scans to the next "end", or to the last argument if none follows. For example, with
            // "post detect x end version 1" and post at index 1, end is 4, so PostVerbs gets 2 and
            // 4. Setting i to 4 makes the loop's ++ skip "end" and go on with "version".
            int end = i + 1;
            while (end < argc && std::strcmp(argv[end], "end") != 0) ++end;
            Result(verb, Num(PostVerbs(i + 1, end)));
            i = end;
        } else {
            Result("unknown", verb);
            return false;
        }
    }
    return true;
}

}  // namespace

// Makes the driver's own folder current, as Drosvel.exe runs. Exit 0 means every verb, posted ones
// included, was known; otherwise the exit code is 2.
int main(int argc, char** argv)
{
    char folder[DROSVEL_PATH_SIZE];
    SetCurrentDirectoryA(GetProgramFolder(folder, sizeof folder));
    g_argv = argv;
    return RunVerbs(1, argc) && !g_unknownVerb ? 0 : 2;
}
