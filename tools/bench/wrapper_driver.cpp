// The library work of QUORVAN.EXE's command-line run over ZIP archives, without the program:
//   wrapper_driver wrappers DEST ARCHIVE...   per archive the wrapper calls the run makes
//                                             (presence, check, command; each loads and frees)
//   wrapper_driver bare DEST ARCHIVE...       the library loaded once, one command per archive
// DEST is the destination folder; each archive goes to DEST\<name>\ as in the run.
#include <windows.h>
#include <string>
#include "archiver_dlls.h"

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string Command(const std::string& dest, const std::string& archive)
{
    const size_t slash = archive.find_last_of("\\/:");
    std::string name = archive.substr(slash == std::string::npos ? 0 : slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.resize(dot);
    return "-o " + Quoted(archive) + " " + Quoted(dest + "\\" + name + "\\");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) return 2;
    const std::string mode = argv[1], dest = argv[2];
    if (mode == "wrappers") {
        for (int i = 3; i < argc; ++i) {
            const std::string archive = argv[i];
            if (UnzipDllPresent() && UnzipDllCheck(archive, 0))
                UnzipDllCommand(nullptr, Command(dest, archive), nullptr, 0);
        }
        return 0;
    }
    using Entry = int(WINAPI*)(HWND, LPCSTR, LPSTR, DWORD);
    HMODULE library = LoadLibraryA("UNZIP32.DLL");
    if (!library) return 1;
    auto entry = reinterpret_cast<Entry>(reinterpret_cast<void*>(GetProcAddress(library, "UnZip")));
    if (!entry) return 1;
    for (int i = 3; i < argc; ++i) entry(nullptr, Command(dest, argv[i]).c_str(), nullptr, 0);
    FreeLibrary(library);
    return 0;
}
