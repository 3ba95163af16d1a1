// Files and folders beyond the length the ANSI path functions take, through the wide
// functions with the "\\?\" prefix.
#include "qvtest.h"

namespace qvtest {

namespace {

std::wstring Wide(const std::string& text)
{
    std::wstring out(text.size(), L'\0');
    // The wide string is sized to the byte count, which the converted character count never
    // exceeds, and is then cut to the count returned; a failed conversion returns 0 and leaves it
    // empty.
    out.resize(MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &out[0],
                                   static_cast<int>(out.size())));
    return out;
}

std::wstring Prefixed(const std::string& path) { return L"\\\\?\\" + Wide(path); }

}  // namespace

LongPaths::~LongPaths()
{
    // Items are undone in reverse order of making, so files and inner folders go before the
    // folders holding them; `second` is true for a folder.
    for (auto item = made_.rbegin(); item != made_.rend(); ++item) {
        if (item->second)
            RemoveDirectoryW(item->first.c_str());
        else
            DeleteFileW(item->first.c_str());
    }
}

bool LongPaths::MakeDir(const std::string& path)
{
    const std::wstring wide = Prefixed(path);
    if (!CreateDirectoryW(wide.c_str(), nullptr)) return false;
    made_.emplace_back(wide, true);
    return true;
}

bool LongPaths::MakeFile(const std::string& path, const std::string& bytes)
{
    const std::wstring wide = Prefixed(path);
    HANDLE file = CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    // The file is recorded as soon as it exists, so it is deleted later even when the write below
    // fails.
    made_.emplace_back(wide, false);
    DWORD written = 0;
    const bool whole = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                       written == bytes.size();
    CloseHandle(file);
    return whole;
}

std::string ShortPathOf(const std::string& path)
{
    wchar_t shortForm[4096];
    const DWORD length = GetShortPathNameW(Prefixed(path).c_str(), shortForm, 4096);
    // A result of 0 is failure and 4096 or more means the buffer was too short. The result must
    // keep the prefix, which the conversion then skips by starting at shortForm + 4.
    if (length == 0 || length >= 4096 || std::wstring(shortForm).compare(0, 4, L"\\\\?\\") != 0) return "";
    char out[8192];
    const int bytes = WideCharToMultiByte(CP_ACP, 0, shortForm + 4, -1, out, sizeof out, nullptr, nullptr);
    return bytes > 0 ? std::string(out) : std::string();
}

}  // namespace qvtest
