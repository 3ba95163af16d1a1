#include "drosvel_env.h"

#include <shlobj.h>

namespace drosveltest {

std::string DesktopFolder()
{
    char path[MAX_PATH];
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_DESKTOP, nullptr, 0, path))) return {};
    return path;
}

std::string DesktopLog() { return qvtest::ReadFileBytes(DesktopFolder() + "\\DROSVEL.LOG"); }

void RemoveDesktopLog() { DeleteFileA((DesktopFolder() + "\\DROSVEL.LOG").c_str()); }

std::string IniPath(const qvtest::Scratch& folder)
{
    char user[256];
    DWORD size = sizeof user;
    if (!GetUserNameA(user, &size)) return folder / "DROSVEL.INI";
    return folder / (std::string(user) + ".ini");
}

void SetIni(const qvtest::Scratch& folder, const std::string& section, const std::string& key,
            const std::string& value)
{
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

qvtest::RunResult RunSettled(const std::string& commandLine, const std::string& cwd, DWORD* children)
{
    qvtest::RunResult result;
    HANDLE job = CreateJobObjectA(nullptr, nullptr);
    if (job == nullptr) return result;
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::string command = commandLine;
    result.started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                                    cwd.empty() ? nullptr : cwd.c_str(), &si, &pi) &&
                     AssignProcessToJobObject(job, pi.hProcess);
    if (pi.hThread != nullptr) {
        if (result.started) ResumeThread(pi.hThread);
        CloseHandle(pi.hThread);
    }
    if (result.started) {
        result.finished = WaitForSingleObject(pi.hProcess, 60000) == WAIT_OBJECT_0;
        GetExitCodeProcess(pi.hProcess, &result.exitCode);
        // The processes it started belong to the job as well: wait until none is left.
        JOBOBJECT_BASIC_ACCOUNTING_INFORMATION info{};
        for (int waited = 0; result.finished && waited < 30000; waited += 20) {
            if (!QueryInformationJobObject(job, JobObjectBasicAccountingInformation, &info, sizeof info, nullptr) ||
                info.ActiveProcesses == 0)
                break;
            Sleep(20);
        }
        if (info.ActiveProcesses != 0) result.finished = false;
        if (children != nullptr) *children = info.TotalProcesses > 0 ? info.TotalProcesses - 1 : 0;
    }
    if (!result.finished) TerminateJobObject(job, 255);
    if (pi.hProcess != nullptr) CloseHandle(pi.hProcess);
    CloseHandle(job);
    return result;
}

qvtest::RunResult RunDrosvel(const qvtest::Scratch& folder, const std::vector<std::string>& args, DWORD* children)
{
    std::string command = "\"" + folder / "Drosvel.exe" + "\"";
    for (const std::string& a : args) command += " \"" + a + "\"";
    return RunSettled(command, folder.path(), children);
}

std::vector<std::string> RecordedRuns(const qvtest::Scratch& folder, const std::string& program, size_t count,
                                      DWORD waitMs)
{
    std::vector<std::string> runs;
    for (DWORD waited = 0;; waited += 100) {
        runs.clear();
        for (const qvtest::JournalLine& line : folder.Journal())
            if (line.dll() == program && line.call() == "run") runs.push_back(line.arg(0));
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

}  // namespace drosveltest
