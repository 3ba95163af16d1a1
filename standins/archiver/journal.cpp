/*
 * Formats call arguments as text fields and appends one tab-separated line per call to journal.txt
 * in the DLL's folder. The file is opened and closed on every call. A failed open or write is
 * ignored, so journaling never changes a call's result.
 */
#include "journal.h"
#include "files.h"
#include <windows.h>
#include <cstdint>

namespace standin {

std::string Num(long long value) { return std::to_string(value); }
// NULL becomes "(null)" so it can be told apart from an empty string.
std::string Text(const char* text) { return text ? std::string(text) : std::string("(null)"); }
std::string Pointer(const void* pointer) {
    return pointer ? std::to_string(reinterpret_cast<std::uintptr_t>(pointer)) : std::string("(null)");
}

void Journal(const std::string& call, const std::vector<std::string>& args) {
    std::string line = OwnFileName() + "\t" + call;
    for (const std::string& arg : args) line += "\t" + arg;
    line += "\tcwd=" + CurrentFolder() + "\r\n";
    std::string path = JoinPath(OwnFolder(), "journal.txt");
    // Appending handles from several processes each land their line whole.
    HANDLE file = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD put = 0;
    WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &put, nullptr);
    CloseHandle(file);
}

}  // namespace standin
