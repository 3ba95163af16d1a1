// Bench launcher: starts one program and measures it with the performance counter.
//   qvbench.exe run <folder> <command file>
//       runs the command line held in the file (its bytes as they stand, up to the first line
//       end) with <folder> as current folder, waits for its end and prints
//       "<seconds> <exit code>"
//   qvbench.exe visible <folder> <command file>
//       the same start; prints "<seconds>" once a top-level window of the process is
//       visible, then ends the process
// Exit code 0 when it measured, 1 when the program could not be started or ended before it
// showed a window, 2 for a wrong command line.
#include <windows.h>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr DWORD kWindowPollMs = 2;
constexpr DWORD kVisibleTimeoutMs = 30000;

std::string ReadCommandLine(const char* file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string line = text.str();
    const size_t end = line.find_first_of("\r\n");
    return end == std::string::npos ? line : line.substr(0, end);
}

class Stopwatch {
public:
    Stopwatch() { QueryPerformanceFrequency(&frequency_); QueryPerformanceCounter(&start_); }
    double Seconds() const {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        return static_cast<double>(now.QuadPart - start_.QuadPart) / static_cast<double>(frequency_.QuadPart);
    }
private:
    LARGE_INTEGER frequency_, start_;
};

struct WindowSearch {
    DWORD processId;
    bool found;
};

BOOL CALLBACK FindVisibleWindow(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<WindowSearch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId && IsWindowVisible(window)) {
        search->found = true;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: qvbench run|visible <folder> <command file>\n");
        return 2;
    }
    const std::string mode = argv[1];
    if (mode != "run" && mode != "visible") return 2;
    std::string commandLine = ReadCommandLine(argv[3]);

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    Stopwatch watch;
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, argv[2], &startup,
                        &process)) {
        std::fprintf(stderr, "qvbench: cannot start %s (error %lu)\n", commandLine.c_str(), GetLastError());
        return 1;
    }
    CloseHandle(process.hThread);
    int result = 0;
    if (mode == "run") {
        WaitForSingleObject(process.hProcess, INFINITE);
        const double seconds = watch.Seconds();
        DWORD exitCode = 0;
        GetExitCodeProcess(process.hProcess, &exitCode);
        std::printf("%.4f %lu\n", seconds, exitCode);
    } else {
        WindowSearch search{process.dwProcessId, false};
        while (!search.found) {
            if (WaitForSingleObject(process.hProcess, kWindowPollMs) == WAIT_OBJECT_0 ||
                watch.Seconds() * 1000 > kVisibleTimeoutMs)
                break;
            EnumWindows(FindVisibleWindow, reinterpret_cast<LPARAM>(&search));
        }
        if (search.found) {
            std::printf("%.4f\n", watch.Seconds());
        } else {
            std::fprintf(stderr, "qvbench: no visible window of %s\n", commandLine.c_str());
            result = 1;
        }
        TerminateProcess(process.hProcess, 0);
        WaitForSingleObject(process.hProcess, INFINITE);
    }
    CloseHandle(process.hProcess);
    return result;
}
