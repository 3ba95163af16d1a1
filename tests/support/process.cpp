#include "qvtest.h"

namespace qvtest {

Process::Process(const std::string& commandLine, const std::string& cwd) {
    STARTUPINFOA si{};
    si.cb = sizeof si;
    std::string cmd = commandLine;
    // Wine now and then refuses a start with ERROR_INTERNAL_ERROR; a second try succeeds.
    for (int attempt = 0;; ++attempt) {
        if (CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr,
                           cwd.empty() ? nullptr : cwd.c_str(), &si, &pi_))
            break;
        if (GetLastError() != ERROR_INTERNAL_ERROR || attempt == 4) {
            pi_ = PROCESS_INFORMATION{};
            return;
        }
        Sleep(200);
    }
    CloseHandle(pi_.hThread);
    pi_.hThread = nullptr;
}

// A child still running when its test is done (a failed check left it waiting in a message
// box, say) is ended, so the failure ends the test instead of keeping it waiting.
Process::~Process() {
    if (!pi_.hProcess) return;
    if (WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(pi_.hProcess, 255);
        WaitForSingleObject(pi_.hProcess, 5000);
    }
    CloseHandle(pi_.hProcess);
}

bool Process::Wait(DWORD timeoutMs, DWORD* exitCode) {
    if (!pi_.hProcess) return false;
    if (WaitForSingleObject(pi_.hProcess, timeoutMs) != WAIT_OBJECT_0) return false;
    if (exitCode) GetExitCodeProcess(pi_.hProcess, exitCode);
    return true;
}

void Process::Kill() {
    if (pi_.hProcess) TerminateProcess(pi_.hProcess, 255);
}

RunResult Run(const std::string& commandLine, const std::string& cwd, DWORD timeoutMs) {
    RunResult r;
    Process p(commandLine, cwd);
    r.started = p.started();
    if (!r.started) return r;
    r.finished = p.Wait(timeoutMs, &r.exitCode);
    if (!r.finished) {
        p.Kill();
        p.Wait(5000);
    }
    return r;
}

PathPrepended::PathPrepended(const std::string& folder) {
    const DWORD size = GetEnvironmentVariableA("PATH", nullptr, 0);
    existed_ = size > 0;
    if (existed_) {
        saved_.assign(size, '\0');
        saved_.resize(GetEnvironmentVariableA("PATH", &saved_[0], size));
    }
    SetEnvironmentVariableA("PATH", (existed_ ? folder + ";" + saved_ : folder).c_str());
}

PathPrepended::~PathPrepended() {
    SetEnvironmentVariableA("PATH", existed_ ? saved_.c_str() : nullptr);
}

}  // namespace qvtest
