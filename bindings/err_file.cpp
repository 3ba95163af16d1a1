// The run log "QUORVLOG.TXT": dated CR LF lines in the program's folder, shared by the
// QUORVAN.EXE processes of one batch through the "LogFileDate" time stamp.
#include "err_file.h"
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include "job.h"
#include "path_names.h"

namespace {

constexpr const char* OutputKeyPath = "Software\\Velkor\\Quorvan\\Output";
constexpr const char* StampValue = "LogFileDate";
constexpr const char* AskMutexName = "QUORVAN_MSG_APP";
constexpr DWORD AskPauseMs = 3000;

void RealNow(SYSTEMTIME* localTime) { GetLocalTime(localTime); }
void RealPause(DWORD milliseconds) { Sleep(milliseconds); }

// "yyyymmddhhnnss"
std::string StampOf(const SYSTEMTIME& t)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04u%02u%02u%02u%02u%02u", t.wYear, t.wMonth, t.wDay,
                  t.wHour, t.wMinute, t.wSecond);
    return text;
}

bool AllDigits(const std::string& text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The stored time stamp; false when the value is missing.
bool ReadStamp(HKEY key, std::string& stamp)
{
    DWORD size = 0;
    if (RegQueryValueExA(key, StampValue, nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return false;
    std::string data(size, '\0');
    if (size && RegQueryValueExA(key, StampValue, nullptr, nullptr,
                                 reinterpret_cast<BYTE*>(&data[0]), &size) != ERROR_SUCCESS)
        return false;
    data.resize(size);
    stamp = data.substr(0, data.find('\0'));
    return true;
}

void WriteStamp(HKEY key, const std::string& stamp)
{
    RegSetValueExA(key, StampValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(stamp.c_str()),
                   static_cast<DWORD>(stamp.size() + 1));
}

std::string ProgramDir()
{
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return DirOf(std::string(path, length));
}

std::string UserTimeFormat()
{
    char format[80];
    int length = GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, format, sizeof format);
    return length > 0 ? std::string(format) : std::string();
}

// Opens the log for adding to its end.
UniqueHandle OpenForAppend(const std::string& path)
{
    return UniqueHandle(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

bool CanOpenForReading(const std::string& path)
{
    UniqueHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.get() != nullptr;
}

bool WriteAll(HANDLE file, const std::string& bytes)
{
    DWORD written = 0;
    return WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

// Starts a new log with its header; false when the file cannot be created.
bool CreateWithHeader(const std::string& path)
{
    UniqueHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.get())
        return false;
    WriteAll(file.get(), "Quorvan for Windows // Notice //\r\n" + std::string(79, '=') + "\r\n");
    return true;
}

// Puts the entry at the end of the log, whole or not at all: a write that comes out short
// (a full disk) is cut off again. The caller holds the log's lock.
void AppendWhole(const std::string& path, const std::string& entry)
{
    UniqueHandle file = OpenForAppend(path);
    if (!file.get())
        return;
    LARGE_INTEGER end{};
    if (!SetFilePointerEx(file.get(), LARGE_INTEGER{}, &end, FILE_END))
        return;
    if (!WriteAll(file.get(), entry)) {
        SetFilePointerEx(file.get(), end, nullptr, FILE_BEGIN);
        SetEndOfFile(file.get());
    }
}

// The processes that share one log take turns: a named mutex per log file, derived from its
// full path, held around every look at the log and every append. The log object keeps its
// handle of the mutex for its lifetime; each turn only waits for it and releases it again.
UniqueHandle LogMutexFor(const std::string& path)
{
    return UniqueHandle(CreateMutexA(nullptr, FALSE, RunLogMutexName(path).c_str()));
}

// One turn on the log. Waiting is bounded; when the lock does not come in time (or there is
// no mutex), the work is done all the same rather than an entry lost.
class LogLock {
public:
    explicit LogLock(HANDLE mutex) : mutex_(mutex)
    {
        if (!mutex_)
            return;
        const DWORD waited = WaitForSingleObject(mutex_, WaitMs);
        owned_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    }
    ~LogLock()
    {
        if (owned_)
            ReleaseMutex(mutex_);
    }
    LogLock(const LogLock&) = delete;
    LogLock& operator=(const LogLock&) = delete;

private:
    static constexpr DWORD WaitMs = 2000;

    HANDLE mutex_;
    bool owned_ = false;
};

}  // namespace

// "QuorvanRunLog_" and a 64-bit FNV-1a hash of the upper-cased path: mutex names take no
// backslash and no more than MAX_PATH characters.
std::string RunLogMutexName(std::string logPath)
{
    UpperCaseAnsi(logPath.data(), logPath.size());
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : logPath) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char name[40];
    std::snprintf(name, sizeof name, "QuorvanRunLog_%016llx", static_cast<unsigned long long>(hash));
    return name;
}

const ErrFileClock& RealClock()
{
    static const ErrFileClock clock{RealNow, RealPause};
    return clock;
}

ErrFile::ErrFile(const JobOptions& options, const ErrFileClock& clock)
    : options_(&options), clock_(&clock)
{
    if (!options.PerItemMode)
        return;
    logPath_ = ProgramDir() + "\\QUORVLOG.TXT";
    timeFormat_ = UserTimeFormat();

    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, OutputKeyPath, 0, nullptr, 0, KEY_READ | KEY_WRITE,
                        nullptr, &key, nullptr) == ERROR_SUCCESS)
        outputKey_ = UniqueHKey(key);

    // Another process of the batch may be deciding or appending right now.
    logMutex_ = LogMutexFor(logPath_);
    const LogLock lock(logMutex_.get());
    SYSTEMTIME now;
    clock_->Now(&now);
    const std::string nowStamp = StampOf(now);

    // Continue the log while it is fresh: written within the last two minutes, or any time
    // earlier when this is minute 00 (so a batch may run across the turn of the hour).
    bool keep = false;
    std::string stored;
    if (outputKey_.get() && ReadStamp(outputKey_.get(), stored)) {
        if (stored.size() >= 15 || !AllDigits(stored)) {
            RegDeleteValueA(outputKey_.get(), StampValue);
        } else {
            const int64_t storedValue = std::strtoll(stored.c_str(), nullptr, 10);
            const int64_t nowValue = std::strtoll(nowStamp.c_str(), nullptr, 10);
            if (nowValue > storedValue + 200 && now.wMinute != 0)
                keep = false;
            else if (nowValue < storedValue)
                keep = false;
            else
                keep = CanOpenForReading(logPath_);
        }
    }

    DWORD attributes = GetFileAttributesA(logPath_.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        SetFileAttributesA(logPath_.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);

    if (!keep) {
        if (!CreateWithHeader(logPath_))
            return;
        if (outputKey_.get())
            WriteStamp(outputKey_.get(), nowStamp);
    }
    enabled_ = OpenForAppend(logPath_).get() != nullptr;
}

void ErrFile::Write(const std::string& text)
{
    if (!enabled_)
        return;
    SYSTEMTIME now;
    clock_->Now(&now);
    char date[16];
    std::snprintf(date, sizeof date, "%04u/%02u/%02u ", now.wYear, now.wMonth, now.wDay);
    char time[80] = "";
    GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &now, timeFormat_.empty() ? nullptr : timeFormat_.c_str(),
                   time, sizeof time);
    const LogLock lock(logMutex_.get());
    AppendWhole(logPath_, "[" + std::string(date) + time + "] " + text + "\r\n");
    if (outputKey_.get())
        WriteStamp(outputKey_.get(), StampOf(now));
}

void ErrFile::WriteError(const std::string& text)
{
    if (!enabled_)
        return;
    Write(text);
    ++errorCount_;
}

bool ErrFile::HasFailuresToShow() const
{
    return enabled_ && options_->ShowErrLog && errorCount_ != 0;
}

void ErrFile::StartViewer() const
{
    const std::string commandLine = options_->TextEditorProg + " \"" + logPath_ + "\"";
    WinExec(commandLine.c_str(), SW_SHOW);
}

void ErrFile::Show() const
{
    if (HasFailuresToShow())
        StartViewer();
}

void ErrFile::AskShow(int argumentCount, OwnerWindow owner)
{
    if (!HasFailuresToShow())
        return;
    if (argumentCount >= 2) {
        StartViewer();
        return;
    }
    // Let the other processes of the batch write their lines, then ask once per batch.
    clock_->Pause(AskPauseMs);
    HANDLE mutex = CreateMutexA(nullptr, FALSE, AskMutexName);
    const bool askedElsewhere = GetLastError() == ERROR_ALREADY_EXISTS;
    askMutex_ = UniqueHandle(mutex);
    if (askedElsewhere)
        return;
    if (MessageBoxA(OwnerOf(owner),
                    "ファイルの処理が完全に成功しなかったみたいです。\n"
                    "過去数分間のログファイルを表示しますか？",
                    "Quorvanのログファイルの表示", MB_YESNO | MB_ICONINFORMATION) == IDYES)
        StartViewer();
}
