/*
 * Prepares a scratch folder holding the driver executable and the named libraries, then writes
 * driver.txt from a test's settings. It starts the driver, answers its message boxes, and reads
 * result.txt and QUORVLOG.TXT back into a DriverRun. Commands and Started read the recorder
 * journal. Run clears that journal first, so both reflect only the latest run. The remaining
 * functions build test input: SZDD data, standin.ini text, QVSTANDIN containers and fixture paths,
 * plus a runner for Unix host tools.
 */
#include "harness.h"
#include <windows.h>
#include <cstdio>
#include <cstring>
#include <memory>

namespace bindext {

namespace {

// Writes the pairs in vector order with CRLF endings, so repeated keys such as item= all reach the
// driver, which drops the '\r'.
std::string Join(const Settings& settings)
{
    std::string text;
    for (const auto& [key, value] : settings) text += key + "=" + value + "\r\n";
    return text;
}

// Splits only at CRLF, stepping past both bytes; a final line without CRLF is taken whole, and a
// lone '\n' stays inside a value.
std::map<std::string, std::string> ParseState(const std::string& text)
{
    std::map<std::string, std::string> state;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(pos, end - pos);
        const size_t eq = line.find('=');
        if (eq != std::string::npos) state[line.substr(0, eq)] = line.substr(eq + 1);
        pos = end + 2;
    }
    return state;
}

// pid is the process to match; found stays nullptr until FindBox sees a match.
struct BoxSearch {
    DWORD pid;
    HWND found;
};

// Matches a visible top-level window of the driver's process whose class is the dialog class
// message boxes use. Returning FALSE stops EnumWindows at the first match.
BOOL CALLBACK FindBox(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<BoxSearch*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    if (pid == search->pid && std::strcmp(className, "#32770") == 0 && IsWindowVisible(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// Answers the message boxes of the driver, in turn with `answers` and then with OK, until it ends.
bool WaitAnsweringBoxes(qvtest::Process& process, const std::vector<int>& answers, std::vector<std::string>& boxes,
                        DWORD& exitCode)
{
    // 600 rounds of a 100 ms wait give the driver roughly a minute, plus time spent answering
    // boxes. After that it is killed and the run counts as unfinished.
    for (int i = 0; i < 600; ++i) {
        if (process.Wait(100, &exitCode)) return true;
        BoxSearch search{process.pid(), nullptr};
        EnumWindows(FindBox, reinterpret_cast<LPARAM>(&search));
        if (!search.found) continue;
        char caption[512] = {}, text[2048] = {};
        GetWindowTextA(search.found, caption, sizeof caption);
        GetDlgItemTextA(search.found, 0xFFFF, text, sizeof text);
        // Answers are indexed by how many boxes were already answered. With answers {IDYES}, the
        // first box gets IDYES and every later one IDOK.
        const int answer = boxes.size() < answers.size() ? answers[boxes.size()] : IDOK;
        boxes.push_back(std::string(caption) + "|" + text);
        // A WM_COMMAND carrying the button ID closes the box as if that button had been pressed.
        PostMessageA(search.found, WM_COMMAND, answer, 0);
        // Waits up to 50 × 20 ms for the box to go away, so the next round does not find the same
        // window and answer it twice.
        for (int k = 0; k < 50 && IsWindow(search.found); ++k) Sleep(20);
    }
    process.Kill();
    return false;
}

}  // namespace

Bench::Bench(const std::vector<std::string>& standins) : qvtest::Scratch("bx")
{
    CopyIn(qvtest::TestDir() + "\\bindext_driver.exe");
    for (const std::string& name : standins) AddStandin(name);
}

DriverRun Bench::Run(const std::string& call, const std::string& path, const Settings& settings,
                     const std::vector<int>& answers) const
{
    // Stale log and result files from an earlier Run are removed so they cannot be read as this
    // run's output.
    ClearJournal();
    DeleteFileA((*this / "QUORVLOG.TXT").c_str());
    DeleteFileA((*this / "result.txt").c_str());
    Settings all = settings;
    // call and path come last. Because the driver keeps the last value of a repeated key, these
    // override any call= or path= in settings.
    all.emplace_back("call", call);
    all.emplace_back("path", path);
    Write("driver.txt", Join(all));

    DriverRun run;
    // Wine now and then refuses a start right after another process ended
    // (ERROR_INTERNAL_ERROR); a second try goes through.
    std::unique_ptr<qvtest::Process> process;
    // Up to five starts, 100 ms apart. If every start fails, exitCode holds the last error and
    // finished stays false.
    for (int attempt = 0; attempt < 5; ++attempt) {
        process = std::make_unique<qvtest::Process>("\"" + (*this / "bindext_driver.exe") + "\"", this->path());
        if (process->started()) break;
        run.exitCode = GetLastError();
        Sleep(100);
    }
    if (!process->started()) return run;
    run.finished = WaitAnsweringBoxes(*process, answers, run.boxes, run.exitCode);
    run.state = ParseState(Read("result.txt"));
    run.log = LogEntries(Read("QUORVLOG.TXT"));
    // A driver that exited with 2 or 3, or crashed, writes no result= line, so the run is marked
    // unfinished even though it ended.
    if (run.state.find("result") == run.state.end()) run.finished = false;
    return run;
}

// Journal lines with fewer than three fields are skipped. Each line whose call names a command
// entry yields "dll|arg1", with the window, output and size appended whenever they differ from the
// expected values.
std::vector<std::string> Bench::Commands() const
{
    static const char* const kEntries[] = {"Unlha", "UnZip", "Zip", "Unarj", "Cab", "Tar", "Bga", "Jack",
                                           "Unrar", "Yz1", "Ish", "ccCommand"};
    std::vector<std::string> commands;
    for (const qvtest::JournalLine& line : Journal()) {
        if (line.fields.size() < 3) continue;
        for (const char* entry : kEntries) {
            if (line.call() != entry) continue;
            // Every command goes with window 0, and (ISH32.DLL aside) no output buffer of size 0;
            // anything else shows up in the entry so that the comparison fails.
            std::string entryText = line.dll() + "|" + line.arg(1);
            const bool ish = line.call() == "Ish";
            if (line.arg(0) != "0" || (!ish && (line.arg(2) != "(null)" || line.arg(3) != "0")))
                entryText += "|window=" + line.arg(0) + " output=" + line.arg(2) + " size=" + line.arg(3);
            commands.push_back(entryText);
        }
    }
    return commands;
}

// Keeps journal lines whose call is "run", as the dll field and first argument joined by '|'.
std::vector<std::string> Bench::Started() const
{
    std::vector<std::string> started;
    for (const qvtest::JournalLine& line : Journal())
        if (line.fields.size() >= 3 && line.call() == "run") started.push_back(line.dll() + "|" + line.arg(0));
    return started;
}

// Lines not starting with '[' or lacking "] " are dropped, which skips the header. Entries keep
// the text after the first "] ".
std::vector<std::string> LogEntries(const std::string& logText)
{
    std::vector<std::string> entries;
    size_t pos = 0;
    while (pos < logText.size()) {
        size_t end = logText.find("\r\n", pos);
        if (end == std::string::npos) end = logText.size();
        const std::string line = logText.substr(pos, end - pos);
        const size_t close = line.find("] ");
        if (!line.empty() && line[0] == '[' && close != std::string::npos) entries.push_back(line.substr(close + 2));
        pos = end + 2;
    }
    return entries;
}

// Header: the eight signature bytes, 'A', the missing character, then the plain size as four
// little-endian bytes, followed by the compressed groups.
std::string SzddOf(const std::string& plain, char missing)
{
    std::string out("SZDD\x88\xF0\x27\x33", 8);
    out += 'A';
    out += missing;
    const uint32_t size = static_cast<uint32_t>(plain.size());
    for (int i = 0; i < 4; ++i) out += static_cast<char>((size >> (8 * i)) & 0xFF);
    // LZSS over a 4096-byte window whose writing starts at 0xFF0: groups of eight items under
    // a flag byte (bit set: one literal byte; clear: a reference of 3 to 18 bytes, as the
    // window position of its start and the length). References point back into what was
    // written before and never overlap the bytes they produce.
    constexpr size_t kWindow = 4096, kMaxLength = 18, kMinLength = 3, kStart = 0xFF0;
    size_t i = 0;
    while (i < plain.size()) {
        const size_t flagAt = out.size();
        out += '\0';
        unsigned char flags = 0;
        for (int item = 0; item < 8 && i < plain.size(); ++item) {
            size_t bestLength = 0, bestFrom = 0;
            // Keeps candidates within 4078 bytes behind i. For example, i = 5000 starts the search
            // at 922.
            const size_t earliest = i > kWindow - kMaxLength ? i - (kWindow - kMaxLength) : 0;
            for (size_t from = earliest; from < i; ++from) {
                size_t length = 0;
                while (length < kMaxLength && from + length < i && i + length < plain.size() &&
                       plain[from + length] == plain[i + length])
                    ++length;
                if (length > bestLength) bestLength = length, bestFrom = from;
            }
            if (bestLength >= kMinLength) {
                // For example, bestFrom 5 and length 7 give position (0xFF0 + 5) % 4096 = 0xFF5,
                // written as 0xF5 then (0xFF & 0xF0) | 4 = 0xF4.
                const size_t position = (kStart + bestFrom) % kWindow;
                out += static_cast<char>(position & 0xFF);
                out += static_cast<char>(((position >> 4) & 0xF0) | (bestLength - kMinLength));
                i += bestLength;
            } else {
                flags |= static_cast<unsigned char>(1u << item);
                out += plain[i++];
            }
        }
        // The flag byte is filled in once the group is done. A last group with fewer than eight
        // items leaves its unused bits at 0.
        out[flagAt] = static_cast<char>(flags);
    }
    return out;
}

// 8 bytes, then 120 lines of 48 bytes (5760), 700 zeros, 256 byte values, and 40 × 13 bytes (520),
// for 7244 bytes in all.
std::string SzddBody()
{
    std::string body("MZ\x90\x00\x03\x00\x00\x00", 8);
    char line[80];
    for (int i = 1; i <= 120; ++i) {
        std::snprintf(line, sizeof line, "setup line %03d: the same words again and again\r\n", i);
        body += line;
    }
    body += std::string(700, '\0');
    for (int b = 0; b < 256; ++b) body += static_cast<char>(b);
    for (int i = 1; i <= 40; ++i) {
        std::snprintf(line, sizeof line, "abcabcabc%02d", i);
        body += line;
        body += std::string(2, '\0');
    }
    return body;
}

// For example, QV_BINDEXT_FIXTURES "/src/fx" and name "a.zip" give "Z:\src\fx\a.zip".
std::string Fixture(const std::string& name)
{
    std::string path = std::string("Z:") + QV_BINDEXT_FIXTURES + "/" + name;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

// Returns empty when no temporary file name can be made. If the process does not start, the result
// is empty. If the end mark has not appeared after 600 × 50 ms, the result is whatever was last
// read, untrimmed.
std::string RunUnixTool(const std::string& commandLine)
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    char outputPath[MAX_PATH];
    if (!GetTempFileNameA(temp, "ux", 0, outputPath)) return {};
    // Wine hands a Unix program no Windows handles and cannot wait for it: the shell writes
    // the output to the file and then an end mark, which is waited for.
    const std::string endMark = "--- end of output ---\n";
    // Braces send both the command's standard output and its error into the file. The mark is
    // written without its '\n' because echo adds one.
    std::string line = "/bin/sh -c \"{ " + commandLine + "; } >'" + qvtest::UnixPathOf(outputPath) + "' 2>&1; echo '" +
                       endMark.substr(0, endMark.size() - 1) + "' >>'" + qvtest::UnixPathOf(outputPath) + "'\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::string text;
    if (CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                       &process)) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        for (int i = 0; i < 600; ++i) {
            text = qvtest::ReadFileBytes(outputPath);
            if (text.size() >= endMark.size() && text.compare(text.size() - endMark.size(), endMark.size(), endMark) == 0) {
                text.resize(text.size() - endMark.size());
                break;
            }
            Sleep(50);
        }
    }
    DeleteFileA(outputPath);
    return text;
}

}  // namespace bindext

namespace bindext {

// Adding 2 plus the loop's own step skips all three characters of "{S}". The inserted scratch text
// is not searched again.
std::string At(const std::string& text, const std::string& scratch)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 3, "{S}") == 0) {
            out += scratch;
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// std::map orders sections by name. Keys within a section keep the order given, and a repeated key
// is written twice.
std::string StandinIni(const std::vector<Behaviour>& behaviours)
{
    std::map<std::string, std::string> sections;
    for (const Behaviour& b : behaviours) sections[b.section] += b.key + "=" + b.value + "\r\n";
    std::string text;
    for (const auto& [section, keys] : sections) text += "[" + section + "]\r\n" + keys;
    return text;
}

// The size line gives a reader the content length; the content follows it directly, with no
// trailing newline.
std::string OwnArchive(const std::string& kind, const std::string& name, const std::string& content)
{
    return "QVSTANDIN " + kind + "\n" + name + "\n" + std::to_string(content.size()) + "\n" + content;
}

const std::vector<std::string>& AllStandins()
{
    static const std::vector<std::string> all = {
        "UNLHA32.DLL", "UNZIP32.DLL", "ZIP32J.DLL", "ZIP32.DLL", "IZIP32J.DLL", "UNARJ32J.DLL", "CAB32.DLL",
        "TAR32.DLL", "BZ2LIB.DLL", "BGA32.DLL", "JACK32.DLL", "UNRAR32.DLL", "UNRAR.DLL", "YZ1.DLL",
        "ISH32.DLL", "UNKANJ.DLL", "explorer.exe", "notepad.exe"};
    return all;
}

}  // namespace bindext
