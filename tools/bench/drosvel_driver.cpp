// Drosvel.exe's library calls over ZIP archives, without the program: per archive one load,
// two checks, the listing (open, first, names, next, close; the listing stops at the second
// name, which tells that the archive has no single top folder, as the bench's archives have
// none), a third check, the command and the free, in Drosvel.exe's order.
//   drosvel_driver DEST ARCHIVE...   each archive is extracted into DEST
#include <windows.h>
#include <string>

namespace {

using Check = BOOL(WINAPI*)(LPCSTR, int);
using Open = HANDLE(WINAPI*)(HWND, LPCSTR, DWORD);
using Find = int(WINAPI*)(HANDLE, LPCSTR, void*);
using Next = int(WINAPI*)(HANDLE, void*);
using Name = int(WINAPI*)(HANDLE, LPSTR, int);
using Close = int(WINAPI*)(HANDLE);
using Command = int(WINAPI*)(HWND, LPCSTR, LPSTR, DWORD);

template <typename T>
T Export(HMODULE library, const char* name)
{
    return reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) return 2;
    const std::string dest = argv[1];
    for (int i = 2; i < argc; ++i) {
        const char* archive = argv[i];
        HMODULE library = LoadLibraryA("UNZIP32.DLL");
        if (!library) return 1;
        auto check = Export<Check>(library, "UnZipCheckArchive");
        check(archive, 0);
        check(archive, 0);
        HANDLE listing = Export<Open>(library, "UnZipOpenArchive")(nullptr, archive, 2);
        if (listing) {
            alignas(8) char record[600];
            char name[2600];
            auto getName = Export<Name>(library, "UnZipGetFileName");
            auto next = Export<Next>(library, "UnZipFindNext");
            int names = 0;
            for (int found = Export<Find>(library, "UnZipFindFirst")(listing, "*", record); found == 0;
                 found = next(listing, record)) {
                getName(listing, name, sizeof name);
                if (++names == 2) break;
            }
            Export<Close>(library, "UnZipCloseArchive")(listing);
        }
        check(archive, 0);
        const std::string command = "-x -qedde -qUdee  \"" + std::string(archive) + "\" \"" + dest + "\"";
        Export<Command>(library, "UnZip")(nullptr, command.c_str(), nullptr, 0);
        FreeLibrary(library);
    }
    return 0;
}
