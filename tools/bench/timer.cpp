// Times one program start inside Wine and prints "<milliseconds> <peak working set in KB>":
//   timer run DIR COMMANDLINE       from the start to the end of the process
//   timer visible DIR COMMANDLINE   from the start until a top-level window of the process is
//                                   visible; the window is then closed and the end awaited
#include <windows.h>
#include <psapi.h>
#include <cstdio>
#include <string>

namespace {

struct Search {
    DWORD pid;
    HWND found;
};

BOOL CALLBACK FindVisible(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<Search*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == search->pid && IsWindowVisible(window) && GetWindow(window, GW_OWNER) == nullptr) {
        char cls[64] = "";
        GetClassNameA(window, cls, sizeof cls);
        if (lstrcmpA(cls, "tooltips_class32") != 0) {
            search->found = window;
            return FALSE;
        }
    }
    return TRUE;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) return 2;
    const std::string mode = argv[1];
    std::string commandLine = argv[3];
    for (int i = 4; i < argc; ++i) commandLine += std::string(" ") + argv[i];
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, argv[2], &si, &pi)) return 1;
    if (mode == "visible") {
        Search search{pi.dwProcessId, nullptr};
        while (!search.found) {
            EnumWindows(FindVisible, reinterpret_cast<LPARAM>(&search));
            if (!search.found) Sleep(1);
        }
        QueryPerformanceCounter(&end);
        PostMessageA(search.found, WM_CLOSE, 0, 0);
    }
    // The peak as the process reports it while it runs (an ended one reports nothing here).
    SIZE_T peak = 0;
    for (;;) {
        PROCESS_MEMORY_COUNTERS memory{};
        memory.cb = sizeof memory;
        if (GetProcessMemoryInfo(pi.hProcess, &memory, sizeof memory) && memory.PeakWorkingSetSize > peak)
            peak = memory.PeakWorkingSetSize;
        if (WaitForSingleObject(pi.hProcess, 20) == WAIT_OBJECT_0) break;
    }
    if (mode != "visible") QueryPerformanceCounter(&end);
    std::printf("%.1f %zu\n", 1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) / frequency.QuadPart,
                peak / 1024);
    return 0;
}
