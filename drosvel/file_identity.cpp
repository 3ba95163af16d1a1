// The identity of a file by its handle, and deleting a file through the handle it was
// recognised by.
#include "file_identity.h"

#include "file_handle.h"

namespace {

// The file at `path` itself (a link and not what it points to), shared with every other user.
HANDLE OpenItself(const char* path, DWORD access)
{
    return CreateFileA(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                       FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

bool IdentityOf(const FileHandle& file, FileIdentity* identity)
{
    BY_HANDLE_FILE_INFORMATION info;
    FILE_BASIC_INFO times;
    if (!file.IsOpen() || !GetFileInformationByHandle(file.handle(), &info) ||
        !GetFileInformationByHandleEx(file.handle(), FileBasicInfo, &times, sizeof times))
        return false;
    // A folder is no archive: a path that names one now names no extracted file.
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return false;
    identity->volume = info.dwVolumeSerialNumber;
    identity->indexHigh = info.nFileIndexHigh;
    identity->indexLow = info.nFileIndexLow;
    identity->sizeHigh = info.nFileSizeHigh;
    identity->sizeLow = info.nFileSizeLow;
    identity->lastWrite = info.ftLastWriteTime;
    identity->changeTime = times.ChangeTime.QuadPart;
    return true;
}

bool SameIdentity(const FileIdentity& a, const FileIdentity& b)
{
    return a.volume == b.volume && a.indexHigh == b.indexHigh && a.indexLow == b.indexLow &&
           a.sizeHigh == b.sizeHigh && a.sizeLow == b.sizeLow && CompareFileTime(&a.lastWrite, &b.lastWrite) == 0 &&
           a.changeTime == b.changeTime;
}

}  // namespace

BOOL GetFileIdentity(const char* path, FileIdentity* identity)
{
    FileHandle file(OpenItself(path, FILE_READ_ATTRIBUTES));
    return IdentityOf(file, identity) ? TRUE : FALSE;
}

BOOL DeleteSameFile(const char* path, const FileIdentity& identity)
{
    FileHandle file(OpenItself(path, DELETE | FILE_READ_ATTRIBUTES));
    FileIdentity now;
    if (!IdentityOf(file, &now) || !SameIdentity(now, identity)) return FALSE;
    // A read-only file is kept, as DeleteFileA keeps it.
    FILE_DISPOSITION_INFO disposition{TRUE};
    return SetFileInformationByHandle(file.handle(), FileDispositionInfo, &disposition, sizeof disposition);
}
