// Stands in for a program start: leaves the update-checker record of the program named by
// the first argument ("quorvan" or "brisk") with the notice owned by a window of class
// "UpcheckDriverOwner", then writes continued.txt beside itself, as a start goes on to its
// next step. The second argument, when given, is the draw of the notice rule.
#include <windows.h>
#include <cstdlib>
#include <string>
#include "upcheck.h"

namespace {

int g_draw = 0;
int FixedDraw() { return g_draw; }

HWND g_owner = nullptr;
HWND Owner() { return g_owner; }

std::string OwnFolder()
{
    char buffer[MAX_PATH];
    std::string path(buffer, GetModuleFileNameA(nullptr, buffer, MAX_PATH));
    return path.substr(0, path.find_last_of('\\'));
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    if (__argc < 2) return 2;
    const std::string which = __argv[1];
    const UpcheckProgram& program = which == "brisk" ? kUpcheckBrisk : kUpcheckQuorvan;
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "UpcheckDriverOwner";
    RegisterClassA(&windowClass);
    g_owner = CreateWindowA("UpcheckDriverOwner", "upcheck driver", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                               instance, nullptr);
    if (__argc > 2) {
        g_draw = std::atoi(__argv[2]);
        UpcheckRegister(program, Owner, FixedDraw);
    } else {
        UpcheckRegister(program, Owner);
    }
    DestroyWindow(g_owner);
    HANDLE file = CreateFileA((OwnFolder() + "\\continued.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE) return 3;
    CloseHandle(file);
    return 0;
}
