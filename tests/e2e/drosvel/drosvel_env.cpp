#include "drosvel_env.h"

#include <psapi.h>
#include <shlobj.h>

#include <vector>

namespace drosveltest {

// Returns the user's Desktop path from the shell, or "" when SHGetFolderPathA fails. DesktopLog
// and RemoveDesktopLog append the log name to it, so every run and every test shares one log file.
std::string DesktopFolder()
{
    char path[MAX_PATH];
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_DESKTOP, nullptr, 0, path))) return {};
    return path;
}

std::string DesktopLog() { return qvtest::ReadFileBytes(DesktopFolder() + "\\DROSVEL.LOG"); }

// The result of DeleteFileA is not checked, so removing a log that is absent is not an error and
// SetUp and TearDown can call this freely.
void RemoveDesktopLog() { DeleteFileA((DesktopFolder() + "\\DROSVEL.LOG").c_str()); }

std::string IniPath(const qvtest::Scratch& folder)
{
    char user[256];
    DWORD size = sizeof user;
    // GetUserNameA takes the buffer size in and writes the length back. When it fails, the INI
    // falls back to DROSVEL.INI in the folder instead of <user name>.ini.
    if (!GetUserNameA(user, &size)) return folder / "DROSVEL.INI";
    return folder / (std::string(user) + ".ini");
}

bool WriteIni(const std::string& path, const std::vector<IniKey>& keys)
{
    // Keys are written in order and the loop stops at the first failing write, so the keys before
    // it stay in the file. An empty list writes nothing and returns true.
    for (const IniKey& k : keys)
        if (!WritePrivateProfileStringA(k.section, k.key, k.value.c_str(), path.c_str())) return false;
    return true;
}

LongIniFolder MakeLongIniFolder(const qvtest::Scratch& scratch, bool userIniFits, qvtest::FolderNames names)
{
    char user[256];
    DWORD size = sizeof user;
    if (!GetUserNameA(user, &size)) return {};
    const std::string userIni = std::string(user) + ".ini";
    // Lengths with the folder's backslash; the program's path is 5 bytes longer.
    const size_t bytes = userIniFits ? 259 - userIni.size() : 254;
    // userIni includes ".ini", so a one-byte user name gives size 5 and bytes + 5 = 259. An empty
    // name (size 4) or a name over 254 bytes returns an empty LongIniFolder. For user "bob":
    // userIni is 7 bytes, bytes is 252, the folder gets 251 bytes, and folder + "\" + "bob.ini" is
    // exactly 259.
    if (userIni.size() > 254 || bytes + 5 > 259) return {};
    LongIniFolder made;
    // bytes counts the folder's trailing backslash, so the folder itself is made one byte shorter.
    made.folder = qvtest::MakeFolderOfLength(scratch, bytes - 1, names);
    if (made.folder.empty()) return {};
    made.userIni = made.folder + "\\" + userIni;
    made.drosvelIni = made.folder + "\\DROSVEL.INI";
    // Only paths of MAX_PATH (260) bytes or more are cut. cutNames keeps them in the order
    // userIni, drosvelIni, and it stays empty when neither is that long.
    for (const std::string& path : {made.userIni, made.drosvelIni}) {
        if (path.size() < MAX_PATH) continue;
        size_t cut = 0;   // whole characters only
        while (cut < path.size()) {
            // A DBCS lead byte and its trail byte move together, so a double-byte character that
            // would end past byte 259 is dropped whole. For example, a lead byte at offset 258
            // stops the cut at 258 bytes.
            const size_t step = IsDBCSLeadByte(static_cast<BYTE>(path[cut])) ? 2 : 1;
            if (cut + step > MAX_PATH - 1) break;
            cut += step;
        }
        made.cutNames.push_back(path.substr(0, cut));
    }
    return made;
}

std::vector<std::string> FolderContents(const std::string& folder)
{
    std::vector<std::string> files;
    for (const std::string& name : qvtest::ListDir(folder))
        if (name != "journal.txt") files.push_back(name + "=" + qvtest::ReadFileBytes(folder + "\\" + name));
    return files;
}

// Only GetFileAttributesExA is used, so the file is never opened. The size is the low 32 bits, and
// the time is printed as the two raw halves of the FILETIME, which is enough to compare a value
// taken before a run with one taken after it.
std::string SizeAndTime(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return "missing";
    return std::to_string(data.nFileSizeLow) + " bytes at " + std::to_string(data.ftLastWriteTime.dwHighDateTime) +
           ":" + std::to_string(data.ftLastWriteTime.dwLowDateTime);
}

void SetIni(const qvtest::Scratch& folder, const std::string& section, const std::string& key,
            const std::string& value)
{
    // Each call rewrites one key through the profile API into the file IniPath names; the first
    // such write creates the file.
    WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), IniPath(folder).c_str());
}

bool PrepareDrosvel(const qvtest::Scratch& folder)
{
    if (!folder.AddProgram("Drosvel.exe") || !folder.AddStandin("explorer.exe")) return false;
    folder.MakeDir("out");
    SetIni(folder, "Global", "Versions", "2261");
    SetIni(folder, "Global", "WriteLog", "1");
    SetIni(folder, "UnPack", "DestDir", folder / "out\\");
    SetIni(folder, "UnPack", "OpenDir", "1");
    SetIni(folder, "UnPack", "OpDirCm", folder / "explorer.exe");
    return true;
}

namespace {

// A program started suspended inside a job of its own and then resumed, so that every
// process it starts belongs to the job as well.
struct JobProcess {
    HANDLE job = nullptr;
    PROCESS_INFORMATION pi{};
    bool started = false;
    // The process starts suspended so that it can be put into the job before it runs any code, and
    // it is resumed only when both creation and assignment succeed. The thread handle is closed at
    // once; started tells callers whether pi.hProcess is a job member that is running.
    JobProcess(const std::string& commandLine, const std::string& cwd)
    {
        job = CreateJobObjectA(nullptr, nullptr);
        if (job == nullptr) return;
        STARTUPINFOA si{};
        si.cb = sizeof si;
        // CreateProcessA may write into its command-line buffer, so it gets a modifiable copy.
        std::string command = commandLine;
        started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                                 cwd.empty() ? nullptr : cwd.c_str(), &si, &pi) &&
                  AssignProcessToJobObject(job, pi.hProcess);
        if (pi.hThread != nullptr) {
            if (started) ResumeThread(pi.hThread);
            CloseHandle(pi.hThread);
        }
    }
    // Closing the handles does not end the process or the other job members. Callers terminate the
    // job themselves when they need that.
    ~JobProcess()
    {
        if (pi.hProcess != nullptr) CloseHandle(pi.hProcess);
        if (job != nullptr) CloseHandle(job);
    }
    JobProcess(const JobProcess&) = delete;
    JobProcess& operator=(const JobProcess&) = delete;
};

// Every argument is wrapped in double quotes: {"C:\a b.zip"} gives "\"<folder>\Drosvel.exe\"
// \"C:\a b.zip\"".
std::string DrosvelCommand(const qvtest::Scratch& folder, const std::vector<std::string>& args)
{
    std::string command = "\"" + folder / "Drosvel.exe" + "\"";
    for (const std::string& a : args) command += " \"" + a + "\"";
    return command;
}

}  // namespace

qvtest::RunResult RunSettled(const std::string& commandLine, const std::string& cwd, DWORD* children)
{
    qvtest::RunResult result;
    JobProcess run(commandLine, cwd);
    result.started = run.started;
    if (result.started) {
        // Waits up to 60 s for Drosvel.exe itself; the exit code is read afterwards either way.
        result.finished = WaitForSingleObject(run.pi.hProcess, 60000) == WAIT_OBJECT_0;
        GetExitCodeProcess(run.pi.hProcess, &result.exitCode);
        // The processes it started belong to the job as well: wait until none is left.
        JOBOBJECT_BASIC_ACCOUNTING_INFORMATION info{};
        // Polls the job every 20 ms for up to 30 s, and a failed query also ends the loop. When
        // Drosvel.exe itself timed out, the loop is skipped and info stays zeroed, so children
        // then reads 0.
        for (int waited = 0; result.finished && waited < 30000; waited += 20) {
            if (!QueryInformationJobObject(run.job, JobObjectBasicAccountingInformation, &info, sizeof info, nullptr) ||
                info.ActiveProcesses == 0)
                break;
            Sleep(20);
        }
        if (info.ActiveProcesses != 0) result.finished = false;
        // TotalProcesses counts Drosvel.exe itself: one folder program started gives 2, so
        // children is 1.
        if (children != nullptr) *children = info.TotalProcesses > 0 ? info.TotalProcesses - 1 : 0;
    }
    // On any timeout the whole job is terminated with exit code 255, so no process from the run
    // outlives the test.
    if (run.job != nullptr && !result.finished) TerminateJobObject(run.job, 255);
    return result;
}

std::vector<std::string> RunDrosvelEndingItsPrograms(const qvtest::Scratch& folder,
                                                     const std::vector<std::string>& args, bool* finished)
{
    return RunEndingItsPrograms(DrosvelCommand(folder, args), folder.path(), finished);
}

std::vector<std::string> RunEndingItsPrograms(const std::string& commandLine, const std::string& cwd,
                                              bool* finished)
{
    std::vector<std::string> programs;
    JobProcess run(commandLine, cwd);
    *finished = run.started && WaitForSingleObject(run.pi.hProcess, 60000) == WAIT_OBJECT_0;
    if (*finished) {
        // JOBOBJECT_BASIC_PROCESS_ID_LIST holds one ID inline. The 63 slots after it give the
        // query room for 64 IDs, which matches the size passed.
        struct {
            JOBOBJECT_BASIC_PROCESS_ID_LIST list;
            ULONG_PTR more[63];
        } ids{};
        ids.list.NumberOfAssignedProcesses = 64;
        if (QueryInformationJobObject(run.job, JobObjectBasicProcessIdList, &ids, sizeof ids, nullptr)) {
            for (DWORD i = 0; i < ids.list.NumberOfProcessIdsInList; ++i) {
                HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE,
                                             static_cast<DWORD>(ids.list.ProcessIdList[i]));
                if (process == nullptr) continue;
                char image[MAX_PATH];
                DWORD size = sizeof image;
                // On success, size holds the path length without the terminator, so the string
                // takes exactly that many bytes. Processes that cannot be opened or named are left
                // out.
                if (QueryFullProcessImageNameA(process, 0, image, &size)) programs.emplace_back(image, size);
                CloseHandle(process);
            }
        }
    }
    // The job is terminated whether or not Drosvel.exe finished, and only after the paths were
    // read, so it ends every program the run left running.
    if (run.job != nullptr) TerminateJobObject(run.job, 255);
    return programs;
}

qvtest::RunResult RunDrosvel(const qvtest::Scratch& folder, const std::vector<std::string>& args, DWORD* children)
{
    return RunSettled(DrosvelCommand(folder, args), folder.path(), children);
}

std::vector<std::string> RecordedRuns(const qvtest::Scratch& folder, const std::string& program, size_t count,
                                      DWORD waitMs)
{
    std::vector<std::string> runs;
    // Each pass reads the whole journal again after clearing runs, so no line is counted twice.
    // With count 2 and waitMs 10000, it polls every 100 ms until two run lines appear, making at
    // most about 101 reads.
    for (DWORD waited = 0;; waited += 100) {
        runs.clear();
        for (const qvtest::JournalLine& line : folder.Journal())
            if (line.dll() == program && line.call() == "run") runs.push_back(line.arg(0));
        // count 0 and waitMs 0, as the two-argument overload passes, return after one read.
        if (runs.size() >= count || waited >= waitMs) break;
        Sleep(100);
    }
    return runs;
}

std::vector<std::string> RecordedRuns(const qvtest::Scratch& folder, const std::string& program)
{
    return RecordedRuns(folder, program, 0, 0);
}

std::vector<qvtest::JournalLine> Calls(const qvtest::Scratch& folder, const std::string& file,
                                       const std::string& call)
{
    std::vector<qvtest::JournalLine> found;
    for (const qvtest::JournalLine& line : folder.Journal())
        if (line.dll() == file && line.call() == call) found.push_back(line);
    return found;
}

bool HasModule(HANDLE process, const std::string& fileName)
{
    // Starts with room for 256 handles; EnumProcessModules reports the bytes it needs, and the
    // loop grows the vector and asks again because modules can load between calls. For example,
    // 300 modules in a 64-bit process need 2400 bytes, more than the 2048 on hand, so the vector
    // grows to 300.
    std::vector<HMODULE> modules(256);
    DWORD needed = 0;
    for (;;) {
        const DWORD bytes = static_cast<DWORD>(modules.size() * sizeof(HMODULE));
        if (!EnumProcessModules(process, modules.data(), bytes, &needed)) return false;
        if (needed <= bytes) break;
        modules.resize(needed / sizeof(HMODULE));
    }
    // The final resize drops the slots past the handles actually returned.
    modules.resize(needed / sizeof(HMODULE));
    for (HMODULE module : modules) {
        char name[MAX_PATH];
        // Base names are compared without case, and a module whose name cannot be read is passed
        // over.
        if (GetModuleBaseNameA(process, module, name, sizeof name) > 0 && lstrcmpiA(name, fileName.c_str()) == 0)
            return true;
    }
    return false;
}

}  // namespace drosveltest
