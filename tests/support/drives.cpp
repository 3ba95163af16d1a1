// Drive letters mapped onto scratch folders through Wine's mount manager.
#include <windows.h>
#include <winioctl.h>
#include <cstring>

#include "qvtest.h"

namespace qvtest {

namespace {

// Wine's mount manager defines a drive letter with a type onto a Unix folder (the way its
// configuration program does). Declared here as the request block it reads.
struct UnixDriveRequest {
    // Total bytes of the block: this header plus the strings appended after it.
    ULONG size;
    ULONG type;
    ULONG fsType;
    DWORD serial;
    ULONGLONG unixDevice;
    WCHAR letter;
    // Byte offsets from the block's start to strings placed after the header; only the mount point
    // is ever set here.
    USHORT mountPointOffset;
    USHORT deviceOffset;
    USHORT labelOffset;
};

// Buffered control code of the mount manager's define-drive request, needing read and write
// access.
constexpr DWORD kDefineUnixDrive = CTL_CODE('m', 32, METHOD_BUFFERED, FILE_READ_ACCESS | FILE_WRITE_ACCESS);

bool DefineUnixDrive(char letter, UINT type, const std::string& unixFolder)
{
    // The folder, zero-terminated, is appended after the header's bytes; the header is copied in
    // last because its size and offset depend on what was appended.
    std::string block(sizeof(UnixDriveRequest), '\0');
    UnixDriveRequest request{};
    request.type = type;
    request.letter = static_cast<WCHAR>(letter);
    if (!unixFolder.empty()) {
        request.mountPointOffset = static_cast<USHORT>(block.size());
        block += unixFolder;
        block += '\0';
    }
    request.size = static_cast<ULONG>(block.size());
    std::memcpy(&block[0], &request, sizeof request);
    HANDLE manager = CreateFileW(L"\\\\.\\MountPointManager", GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (manager == INVALID_HANDLE_VALUE) return false;
    DWORD got = 0;
    const BOOL ok = DeviceIoControl(manager, kDefineUnixDrive, &block[0], static_cast<DWORD>(block.size()), nullptr, 0,
                                    &got, nullptr);
    CloseHandle(manager);
    return ok != FALSE;
}


}  // namespace

// Outside Wine, kernel32 has no such export and the result is empty; the returned buffer is freed
// on the process heap after copying.
std::string UnixPathOf(const std::string& windowsPath)
{
    using ToUnix = char*(CDECL*)(LPCWSTR);
    auto toUnix = reinterpret_cast<ToUnix>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (!toUnix) return {};
    wchar_t wide[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, windowsPath.c_str(), -1, wide, MAX_PATH);
    char* unix = toUnix(wide);
    if (!unix) return {};
    std::string result(unix);
    HeapFree(GetProcessHeap(), 0, unix);
    return result;
}

MappedDrive::MappedDrive(const std::string& folder, UINT driveType)
{
    const std::string unix = UnixPathOf(folder);
    if (unix.empty()) return;
    // Only the first letter from R to Y without a drive is tried; when defining it fails or gives
    // another type, it is undefined again and `letter_` stays unset.
    for (char letter = 'r'; letter <= 'y'; ++letter) {
        // The root is built in upper case, so the letter 'r' gives "R:\".
        const char root[] = {static_cast<char>(letter - 'a' + 'A'), ':', '\\', 0};
        if (GetDriveTypeA(root) != DRIVE_NO_ROOT_DIR) continue;
        if (DefineUnixDrive(letter, driveType, unix) && GetDriveTypeA(root) == driveType) {
            letter_ = root[0];
            return;
        }
        DefineUnixDrive(letter, DRIVE_NO_ROOT_DIR, "");
        return;
    }
}

MappedDrive::~MappedDrive()
{
    // `letter_` is stored in upper case and turned back to lower case, 'R' to 'r', as
    // DefineUnixDrive was given.
    if (letter_) DefineUnixDrive(static_cast<char>(letter_ - 'A' + 'a'), DRIVE_NO_ROOT_DIR, "");
}

}  // namespace qvtest
