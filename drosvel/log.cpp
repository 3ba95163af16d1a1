// Desktop log writer shared by Drosvel.exe and Vantrope.exe.
//
// Several processes may append to one log at the same time (the shell starts one
// Drosvel.exe per selected archive), so each entry is written whole: under a named mutex
// that belongs to the log file, in one write at the end of the file.
#include "log.h"

#include <windows.h>
#include <shlobj.h>
#include <cstdio>
#include <cstring>
#include <string>

#include "paths.h"

const char DROSVEL_LOG_NAME[] = "DROSVEL.LOG";
const char VANTROPE_LOG_NAME[] = "VANTROPE.LOG";

namespace {

// How long an append waits for another process's append to finish; after that it writes
// anyway rather than lose the entry.
constexpr DWORD kLogLockWaitMs = 5000;

// Holds the log's mutex for one append. The name is the log's full path, upper-cased,
// with its backslashes (the namespace separator of object names) turned into slashes;
// a path too long for an object name keeps its end, which still tells the logs apart.
class LogLock {
public:
    explicit LogLock(const char* path)
    {
        wchar_t wide[MAX_PATH * 2];
        const int length = MultiByteToWideChar(CP_ACP, 0, path, -1, wide, MAX_PATH * 2);
        if (length <= 0) return;
        CharUpperW(wide);
        for (wchar_t* p = wide; *p; ++p)
            if (*p == L'\\') *p = L'/';
        std::wstring name = L"DrosvelLog:";
        const size_t room = MAX_PATH - 1 - name.size();
        const size_t pathLength = static_cast<size_t>(length - 1);
        name += wide + (pathLength > room ? pathLength - room : 0);
        mutex_ = CreateMutexW(nullptr, FALSE, name.c_str());
        if (mutex_ == nullptr) return;
        const DWORD waited = WaitForSingleObject(mutex_, kLogLockWaitMs);
        owned_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    }
    ~LogLock()
    {
        if (owned_) ReleaseMutex(mutex_);
        if (mutex_ != nullptr) CloseHandle(mutex_);
    }
    LogLock(const LogLock&) = delete;
    LogLock& operator=(const LogLock&) = delete;

private:
    HANDLE mutex_ = nullptr;
    bool owned_ = false;
};

// Writes the entry at the end of the open log in one write; a write that falls short
// (a full disk) is taken back, so no partial entry stays.
void WriteEntry(HANDLE file, const std::string& entry)
{
    LARGE_INTEGER end{};
    LARGE_INTEGER zero{};
    if (!SetFilePointerEx(file, zero, &end, FILE_END)) return;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, entry.data(), static_cast<DWORD>(entry.size()), &written, nullptr);
    if (!ok || written != entry.size()) {
        SetFilePointerEx(file, end, nullptr, FILE_BEGIN);
        SetEndOfFile(file);
    }
}

}  // namespace

void AppendLog(const char* name, const char* text)
{
    char path[MAX_PATH * 2];
    char desktop[MAX_PATH];
    GetSpecialFolder(desktop, CSIDL_DESKTOP);
    if (desktop[0] == '\0') return;
    EnsureTrailingBackslash(desktop);
    if (std::snprintf(path, sizeof path, "%s%s", desktop, name) >= MAX_PATH) return;

    std::string entry = text;
    entry += "\r\n";
    LogLock lock(path);
    HANDLE file = CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    WriteEntry(file, entry);
    CloseHandle(file);
}
