// Test driver: runs one function of the bindings with a binding context set up from
// driver.txt beside it, then writes the context's state to result.txt. Copied into a
// scratch folder, it finds the stand-in libraries and recorder programs there first.
//
// driver.txt holds key=value lines (raw code page 932 bytes, nothing trimmed): the context
// fields by name, and call= (the function), path= (its argument), target= (SzddCopy), and
// item= lines (repeated) for the packing runs: "Adds" hands every item to PackByMethod, "Batch"
// does so and then finishes the batches as TENBRISK.EXE does, through FinishBatches, whose
// outcome it writes too; the finishers can also be called one by one.
#include <windows.h>
#include <tlhelp32.h>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include "batch_finish.h"
#include "dispatch.h"
#include "extract_builders.h"
#include "job.h"
#include "packers.h"
#include "szdd.h"
#include "text_convert.h"

namespace {

using Settings = std::map<std::string, std::string>;

// Cuts the running executable's own path at its last backslash, so driver.txt and result.txt are
// found beside the driver whatever the current folder is. The string takes the length
// GetModuleFileNameA returns. With no backslash, find_last_of gives npos and the whole path is
// kept.
std::string OwnFolder()
{
    char buffer[MAX_PATH];
    std::string path(buffer, GetModuleFileNameA(nullptr, buffer, MAX_PATH));
    return path.substr(0, path.find_last_of('\\'));
}

// Returns an empty string when the file cannot be opened. A missing driver.txt therefore gives no
// call= key, and main exits with 2.
std::string ReadAll(const std::string& path)
{
    std::string bytes;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return bytes;
    char chunk[4096];
    DWORD got = 0;
    while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0) bytes.append(chunk, got);
    CloseHandle(file);
    return bytes;
}

// Lines split at '\n' with a trailing '\r' dropped. The key runs up to the first '=', so a value
// may itself hold '='. Lines without '=' are ignored, and a repeated key keeps its last value,
// which is why the item= lines are read again by ItemsOf.
Settings ParseSettings(const std::string& text)
{
    Settings settings;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t eq = line.find('=');
        if (eq != std::string::npos) settings[line.substr(0, eq)] = line.substr(eq + 1);
        pos = end + 1;
    }
    return settings;
}

// Only keys present in the settings change a field; absent ones keep what the BindingContext
// constructor set. A flag is true only for exactly "1", so "true" gives false. A non-numeric
// number value makes std::stoi throw, which ends the driver before result.txt is written.
void Apply(const Settings& s, BindingContext& c)
{
    auto text = [&](const char* key, std::string& field) {
        if (auto it = s.find(key); it != s.end()) field = it->second;
    };
    auto number = [&](const char* key, int32_t& field) {
        if (auto it = s.find(key); it != s.end()) field = std::stoi(it->second);
    };
    auto flag = [&](const char* key, bool& field) {
        if (auto it = s.find(key); it != s.end()) field = it->second == "1";
    };
    JobOptions& o = c.Options;
    JobState& st = c.State;
    flag("SamePlace", o.SamePlace);
    flag("FolderDrop", o.FolderDrop);
    number("PackFileExp", o.PackFileExp);
    text("ArcBaseName", o.ArcBaseName);
    flag("MakeSFX", o.MakeSFX);
    flag("PendingLzh", o.PendingLzh);
    flag("PendingZip", o.PendingZip);
    flag("PendingCab", o.PendingCab);
    flag("PendingTar", o.PendingTar);
    flag("PendingBga", o.PendingBga);
    text("BatchHead", st.BatchHead);
    text("BatchList", st.BatchList);
    flag("DosName", o.DosName);
    flag("ZipPw", o.ZipPw);
    flag("OpenArcFolder", o.OpenArcFolder);
    number("MultiVolume", o.MultiVolume);
    flag("PackSameDir", o.PackSameDir);
    text("TextEditorProg", o.TextEditorProg);
    number("NameMode", o.NameMode);
    text("OpenFolderProg", o.OpenFolderProg);
    text("DestDir", st.DestDir);
    flag("MakeDir", st.MakeDir);
    flag("OpenFolder", st.OpenFolder);
    flag("FileNumCut", st.FileNumCut);
    text("DestArcDir", st.DestArcDir);
    text("Password", st.Password);
    number("CharCode", st.CharCode);
    number("EnterCode", st.EnterCode);
    flag("RunNotepad", st.RunNotepad);
}

using Call = std::function<int(BindingContext&, const std::string&, const std::string&)>;

// The item= lines, in order.
std::vector<std::string> ItemsOf(const std::string& text)
{
    // Same line splitting as ParseSettings, but every item= line is kept in file order instead of
    // only the last one.
    std::vector<std::string> items;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.compare(0, 5, "item=") == 0) items.push_back(line.substr(5));
        pos = end + 1;
    }
    return items;
}

// One character per pending flag in the order Lzh, Zip, Cab, Tar, Bga. For example, only Zip and
// Tar pending gives "01010".
std::string Flags(const JobOptions& o)
{
    std::string flags;
    for (bool flag : {o.PendingLzh, o.PendingZip, o.PendingCab, o.PendingTar, o.PendingBga}) flags += flag ? '1' : '0';
    return flags;
}

// The batch as the adds left it, before any finisher ran.
std::string AddedState(const BindingContext& c)
{
    // The keys carry an Added prefix so they do not collide with the final BatchHead=, BatchList=,
    // Pending= and similar lines that main writes after any finisher has changed them.
    return "AddedHead=" + c.State.BatchHead + "\r\n" + "AddedList=" + c.State.BatchList + "\r\n" +
           "AddedPending=" + Flags(c.Options) + "\r\n" + "AddedNameMode=" + std::to_string(c.Options.NameMode) +
           "\r\n" + "AddedDestArcDir=" + c.State.DestArcDir + "\r\n";
}

// Any value outside the four listed enumerators is written as "?".
const char* EndName(BatchEnd end)
{
    switch (end) {
    case BatchEnd::Nothing: return "nothing";
    case BatchEnd::Written: return "written";
    case BatchEnd::ArchiveFailed: return "archive failed";
    case BatchEnd::SelfExtractorFailed: return "self-extractor failed";
    }
    return "?";
}

// The outcome of FinishBatches.
std::string OutcomeState(const BatchOutcome& outcome)
{
    // result is written as a decimal number and archive as it stands, each line ending in CRLF
    // like the rest of result.txt.
    return std::string("BatchEnd=") + EndName(outcome.end) + "\r\n" + "BatchResult=" + std::to_string(outcome.result) +
           "\r\n" + "BatchArchive=" + outcome.archive + "\r\n";
}

// Adapts a function taking (context, path) to the three-argument Call by ignoring the target. The
// function is copied into the lambda.
template <typename F>
Call Path(F f) { return [f](BindingContext& c, const std::string& p, const std::string&) { return f(c, p); }; }

// Built once, on first use, as a function-local static. SzddCopy is the only entry that uses
// target, and the finisher entries ignore path. Boolean results are mapped to 1 or 0;
// PackByMethod's entry always yields 0. "Adds" and "Batch" are not in this table; main handles
// them separately.
const std::map<std::string, Call>& Calls()
{
    static const std::map<std::string, Call> calls = {
        {"ProcessPath", Path(ProcessPath)},
        {"ExtractByContent", Path([](BindingContext& c, const std::string& p) { return ExtractByContent(c, p) ? 1 : 0; })},
        {"LhaExtract", Path(LhaExtract)},
        {"ZipExtract", Path(ZipExtract)},
        {"ArjExtract", Path(ArjExtract)},
        {"CabExtract", Path(CabExtract)},
        {"TarExtract", Path(TarExtract)},
        {"BgaExtract", Path(BgaExtract)},
        {"RarExtract", Path(RarExtract)},
        {"Yz1Extract", Path(Yz1Extract)},
        {"JackJoin", Path(JackJoin)},
        {"IshRestore", Path(IshRestore)},
        {"PackByMethod", Path([](BindingContext& c, const std::string& p) { PackByMethod(c, p); return 0; })},
        {"LhaPack", Path(LhaPack)},
        {"ZipPack", Path(ZipPack)},
        {"CabPack", Path(CabPack)},
        {"TarPack", Path(TarPack)},
        {"BgaPack", Path(BgaPack)},
        {"JackSplit", Path(JackSplit)},
        {"TextConvert", Path(TextConvert)},
        {"IsSzddFile", Path([](BindingContext&, const std::string& p) { return IsSzddFile(p) ? 1 : 0; })},
        {"SzddExpand", Path(SzddExpand)},
        {"SzddCopy", [](BindingContext&, const std::string& p, const std::string& t) { return SzddCopy(p, t); }},
        {"LhaFinishBatch", Path([](BindingContext& c, const std::string&) { return LhaFinishBatch(c, nullptr); })},
        {"CabFinishBatch", Path([](BindingContext& c, const std::string&) { return CabFinishBatch(c); })},
        {"TarFinishBatch", Path([](BindingContext& c, const std::string&) { return TarFinishBatch(c); })},
        {"ZipFinishBatch", Path([](BindingContext& c, const std::string&) { return ZipFinishBatch(c); })},
        {"BgaFinishBatch", Path([](BindingContext& c, const std::string&) { return BgaFinishBatch(c); })},
    };
    return calls;
}

// Uses the length GetCurrentDirectoryA returns; main compares two calls to report CwdKept.
std::string CurrentFolder()
{
    char buffer[MAX_PATH];
    return std::string(buffer, GetCurrentDirectoryA(MAX_PATH, buffer));
}

// The programs the bindings started (folder program, text viewer) have written their journal
// line once they are gone: wait for every child of this process.
void WaitForChildren()
{
    // At most 50 rounds. Each round takes a fresh process snapshot, and the loop stops at the
    // first round in which no child of this process finished within its 10-second wait. Only
    // direct children are looked at.
    for (int round = 0; round < 50; ++round) {
        HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
        if (snapshot == INVALID_HANDLE_VALUE) return;
        PROCESSENTRY32 entry{};
        entry.dwSize = sizeof entry;
        bool waited = false;
        for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
            if (entry.th32ParentProcessID != GetCurrentProcessId()) continue;
            if (HANDLE child = OpenProcess(SYNCHRONIZE, FALSE, entry.th32ProcessID)) {
                // The wait is written before `|| waited` so it still runs when an earlier child
                // already set waited.
                waited = WaitForSingleObject(child, 10000) == WAIT_OBJECT_0 || waited;
                CloseHandle(child);
            }
        }
        CloseHandle(snapshot);
        if (!waited) return;
    }
}

}  // namespace

// Exit codes: 2 when call= names nothing known, 3 when result.txt cannot be created, 0 otherwise.
// For "Adds" and "Batch", result stays 0.
int main()
{
    const std::string folder = OwnFolder();
    const std::string text = ReadAll(folder + "\\driver.txt");
    const Settings settings = ParseSettings(text);
    auto get = [&](const char* key) {
        auto it = settings.find(key);
        return it == settings.end() ? std::string() : it->second;
    };
    const std::string name = get("call");
    const bool packingRun = name == "Adds" || name == "Batch";
    const auto call = Calls().find(name);
    if (!packingRun && call == Calls().end()) return 2;

    // A missing PerItemMode key yields "" rather than "0", so only an explicit 0 turns per-item
    // mode off.
    BindingContext context(get("PerItemMode") != "0");
    Apply(settings, context);
    const std::string cwdBefore = CurrentFolder();
    std::string added;
    int result = 0;
    if (packingRun) {
        for (const std::string& item : ItemsOf(text)) PackByMethod(context, item);
        added = AddedState(context);
        // The FinishBatches outcome follows the Added snapshot, so result.txt shows the batch both
        // before and after finishing.
        if (name == "Batch") added += OutcomeState(FinishBatches(context, nullptr));
    } else {
        result = call->second(context, get("path"), get("target"));
    }
    // Waiting here, before writing result.txt, ensures programs the bindings started have written
    // their journal lines by the time the driver ends and the harness reads them.
    WaitForChildren();

    const JobOptions& o = context.Options;
    const JobState& s = context.State;
    // Booleans pass through std::to_string and come out as "0" or "1". Every line ends in CRLF,
    // which is what the harness's ParseState splits on.
    const std::string out = "result=" + std::to_string(result) + "\r\n" +
                            "DestDir=" + s.DestDir + "\r\n" +
                            "DestArcDir=" + s.DestArcDir + "\r\n" +
                            "SamePlace=" + std::to_string(o.SamePlace) + "\r\n" +
                            "MakeDir=" + std::to_string(s.MakeDir) + "\r\n" +
                            "FileNumCut=" + std::to_string(s.FileNumCut) + "\r\n" +
                            "NameMode=" + std::to_string(o.NameMode) + "\r\n" +
                            "LogLine=" + s.LogLine + "\r\n" +
                            "ErrorCount=" + std::to_string(s.ErrorLog.ErrorCount()) + "\r\n" +
                            "CwdKept=" + std::to_string(CurrentFolder() == cwdBefore) + "\r\n" +
                            "BatchHead=" + s.BatchHead + "\r\n" + "BatchList=" + s.BatchList + "\r\n" +
                            "Pending=" + Flags(o) + "\r\n" + added;
    HANDLE file = CreateFileA((folder + "\\result.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 3;
    DWORD put = 0;
    WriteFile(file, out.data(), static_cast<DWORD>(out.size()), &put, nullptr);
    CloseHandle(file);
    return 0;
}
