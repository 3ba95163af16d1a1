// Test program for the library wrappers: wrappers_driver.exe, copied into a folder with the
// stand-ins it is to find there, hardens its library search as the programs do and makes the
// calls listed in calls.txt beside itself, one a line:
//     <library file>\t<shape>\t<text>\t<mode>
// shape: present, version, command, check, archivetype, jackconfig or ishcommand; text is the
// command line or the path passed, mode the check's mode. For each call it writes a line to
// results.txt beside itself: the result as a number, a tab, and "loaded" when the library
// was still loaded after the call, else "unloaded".
#include <windows.h>
#include <cstdlib>
#include <string>
#include <vector>
#include "dll_search.h"
#include "wrapper_table.h"

namespace {

std::string OwnFolder()
{
    char path[MAX_PATH] = "";
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string self(path, length);
    return self.substr(0, self.rfind('\\'));
}

std::string ReadWhole(const std::string& path)
{
    std::string text;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return text;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
        text.append(buffer, read);
    CloseHandle(file);
    return text;
}

bool WriteWhole(const std::string& path, const std::string& text)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
                    written == text.size();
    CloseHandle(file);
    return ok;
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t pos = 0;
    for (;;) {
        const size_t cut = text.find(separator, pos);
        parts.push_back(text.substr(pos, cut == std::string::npos ? std::string::npos : cut - pos));
        if (cut == std::string::npos)
            return parts;
        pos = cut + 1;
    }
}

const wrappers::Library* Find(const std::string& file)
{
    for (const wrappers::Library& library : wrappers::kLibraries)
        if (file == library.file)
            return &library;
    return file == wrappers::kWindowsLibrary.file ? &wrappers::kWindowsLibrary : nullptr;
}

// The call's result; false when the line names no wrapper.
bool Call(const wrappers::Library& library, const std::string& shape, const std::string& text, int mode,
          long long& result)
{
    if (shape == "present")
        result = library.present();
    else if (shape == "version" && library.version)
        result = library.version();
    else if (shape == "command" && library.command)
        result = library.command(nullptr, text, nullptr, 0);
    else if (shape == "check" && library.check)
        result = library.check(text, mode);
    else if (shape == "archivetype")
        result = TarDllArchiveType(text);
    else if (shape == "jackconfig")
        result = JackConfig(nullptr, nullptr, mode);
    else if (shape == "ishcommand")
        result = IshDllCommand(nullptr, text);
    else
        return false;
    return true;
}

}  // namespace

int main()
{
    HardenDllSearch();
    const std::string folder = OwnFolder();
    std::string results;
    for (std::string line : Split(ReadWhole(folder + "\\calls.txt"), '\n')) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        const std::vector<std::string> fields = Split(line, '\t');
        if (fields.size() != 4)
            return 2;
        const wrappers::Library* library = Find(fields[0]);
        long long result = 0;
        if (!library || !Call(*library, fields[1], fields[2], std::atoi(fields[3].c_str()), result))
            return 3;
        results += std::to_string(result) + (GetModuleHandleA(fields[0].c_str()) ? "\tloaded\n" : "\tunloaded\n");
    }
    return WriteWhole(folder + "\\results.txt", results) ? 0 : 4;
}
