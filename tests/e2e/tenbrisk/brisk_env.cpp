/*
 * Registry helpers below HKEY_CURRENT_USER, plus the BriskTest fixture that runs TENBRISK.EXE from
 * a scratch folder. SetUp places the program and the src and out folders and presets DestArcDir
 * and ChkSendToWarning; a test then adds libraries, writes sources, calls Start and drives the
 * windows that WaitWindow finds by process id. Finish collects the exit code, and Calls and
 * CommandCalls filter the scratch folder's journal in its own order. WaitWindow and Finish need
 * Start first and give nullptr or nothing otherwise, and TearDown kills a process still running.
 * DumpTree renders a key tree as text in a fixed order, so two snapshots compare equal only when
 * nothing changed.
 */
#include "brisk_env.h"
#include <shlobj.h>
#include <algorithm>

namespace brisktest {

const char kRootKey[] = "Software\\Velkor\\Quorvan";
const char kFilePackKey[] = "Software\\Velkor\\Quorvan\\FilePack";
const char kShellFoldersKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const char kNameWindowCaption[] = "出力ファイル名の指定 - Quorvan Brisk";
const char kSettingsCaption[] = "Quorvan Brisk  Ver.0.7.0";

namespace {

// Opens the key below HKEY_CURRENT_USER with full access, creating it and any missing parents. The
// setters write into it and then close it.
HKEY Create(const std::string& key) {
    HKEY h = nullptr;
    RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr);
    return h;
}

// Emits "[full path]", then each value as "name type=N data" with the data's raw bytes, so a
// REG_SZ keeps its closing NUL and a DWORD shows four bytes. Values and subkeys are each sorted,
// so enumeration order cannot change the text. A key that does not open adds nothing.
void DumpKey(HKEY parent, const std::string& name, std::vector<std::string>& lines) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(parent, name.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    lines.push_back("[" + name + "]");
    std::vector<std::string> values;
    for (DWORD i = 0;; ++i) {
        char valueName[512];
        DWORD nameSize = sizeof valueName;
        BYTE data[2048];
        DWORD dataSize = sizeof data;
        DWORD type = 0;
        // Enumeration stops at the first error, which includes a value whose name or data does not
        // fit the buffers.
        if (RegEnumValueA(key, i, valueName, &nameSize, nullptr, &type, data, &dataSize) != ERROR_SUCCESS) break;
        values.push_back(std::string(valueName, nameSize) + " type=" + std::to_string(type) + " " +
                         std::string(reinterpret_cast<char*>(data), dataSize));
    }
    std::sort(values.begin(), values.end());
    lines.insert(lines.end(), values.begin(), values.end());
    std::vector<std::string> subkeys;
    for (DWORD i = 0;; ++i) {
        char sub[512];
        DWORD size = sizeof sub;
        if (RegEnumKeyExA(key, i, sub, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        subkeys.push_back(sub);
    }
    std::sort(subkeys.begin(), subkeys.end());
    // Children are reopened from HKEY_CURRENT_USER by full path. So parent serves only the top
    // key, and callers must pass HKEY_CURRENT_USER.
    for (const std::string& sub : subkeys) DumpKey(HKEY_CURRENT_USER, name + "\\" + sub, lines);
    RegCloseKey(key);
}

}  // namespace

void SetDword(const std::string& key, const std::string& name, DWORD value) {
    HKEY h = Create(key);
    RegSetValueExA(h, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(h);
}

void SetString(const std::string& key, const std::string& name, const std::string& value) {
    HKEY h = Create(key);
    // The size counts the closing NUL, which REG_SZ data should include.
    RegSetValueExA(h, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
    RegCloseKey(h);
}

std::optional<DWORD> ReadDword(const std::string& key, const std::string& name) {
    DWORD value = 0, size = sizeof value, type = 0;
    // RRF_RT_ANY lets a value of another type be found and then rejected by the type check. A
    // missing value, another type and data longer than four bytes all give nothing.
    if (RegGetValueA(HKEY_CURRENT_USER, key.c_str(), name.c_str(), RRF_RT_ANY, &type, &value, &size) != ERROR_SUCCESS ||
        type != REG_DWORD)
        return std::nullopt;
    return value;
}

std::optional<std::string> ReadString(const std::string& key, const std::string& name) {
    char value[2048] = {};
    // One byte of the zeroed buffer is held back, so the text is terminated even when it was
    // stored without a NUL.
    DWORD size = sizeof value - 1, type = 0;
    if (RegGetValueA(HKEY_CURRENT_USER, key.c_str(), name.c_str(), RRF_RT_ANY, &type, value, &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return std::nullopt;
    return std::string(value);
}

std::string ShellDesktop() {
    char path[MAX_PATH] = "";
    // Gives "" when the shell call fails.
    return SHGetFolderPathA(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, SHGFP_TYPE_CURRENT, path) == S_OK ? path : "";
}

std::string DumpTree(const std::string& key) {
    std::vector<std::string> lines;
    DumpKey(HKEY_CURRENT_USER, key, lines);
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

void BriskTest::SetUp() {
    // Tests may overwrite these presets after SetUp, and several do.
    ASSERT_TRUE(s_.AddProgram("TENBRISK.EXE"));
    ASSERT_TRUE(s_.MakeDir("out"));
    ASSERT_TRUE(s_.MakeDir("src"));
    SetString(kFilePackKey, "DestArcDir", Out());
    SetDword(kFilePackKey, "ChkSendToWarning", 1);
}

void BriskTest::TearDown() {
    // Wait(0) returning false means the process still runs; it is killed and given 5 s to end.
    if (process_ && !process_->Wait(0)) {
        process_->Kill();
        process_->Wait(5000);
    }
}

void BriskTest::AddStandins(const std::vector<std::string>& names) {
    for (const std::string& name : names) ASSERT_TRUE(s_.AddStandin(name)) << name;
}

std::string BriskTest::Source(const std::string& name) {
    const std::string path = Src() + "\\" + name;
    // EXPECT rather than ASSERT, so the path is still returned when writing fails.
    EXPECT_TRUE(s_.Write("src\\" + name, name));
    return path;
}

void BriskTest::Start(const std::vector<std::string>& args, const std::string& cwd) {
    std::string command = "\"" + s_ / "TENBRISK.EXE" + "\"";
    // Arguments are wrapped in quotes without escaping, and an empty cwd means the scratch folder.
    // A new Start replaces the previous process object.
    for (const std::string& a : args) command += " \"" + a + "\"";
    process_ = std::make_unique<qvtest::Process>(command, cwd.empty() ? s_.path() : cwd);
    ASSERT_TRUE(process_->started());
}

HWND BriskTest::WaitWindow(const std::string& caption, const std::string& className, DWORD timeoutMs) {
    if (!process_) return nullptr;
    return robot::WaitTopWindow({caption, className, process_->pid()}, timeoutMs);
}

std::optional<DWORD> BriskTest::Finish(DWORD timeoutMs) {
    DWORD code = 0;
    // Nothing when no process was started or it did not end within timeoutMs.
    if (!process_ || !process_->Wait(timeoutMs, &code)) return std::nullopt;
    return code;
}

std::vector<qvtest::JournalLine> BriskTest::Calls(const std::string& file, const std::string& call) const {
    std::vector<qvtest::JournalLine> found;
    // Both the library file and the export name must match exactly.
    for (const qvtest::JournalLine& line : s_.Journal())
        if (line.dll() == file && line.call() == call) found.push_back(line);
    return found;
}

std::vector<qvtest::JournalLine> BriskTest::CommandCalls() const {
    static const char* const kCommands[] = {"Unlha", "Zip", "Cab", "Tar", "Bga", "Jack"};
    std::vector<qvtest::JournalLine> found;
    // A line can match at most one command name, so none is added twice.
    for (const qvtest::JournalLine& line : s_.Journal())
        for (const char* command : kCommands)
            if (line.call() == command) found.push_back(line);
    return found;
}

robot::Control ControlByText(HWND window, const std::string& text) {
    for (const robot::Control& c : robot::Controls(window))
        if (c.text == text) return c;
    return {};
}

robot::Control ControlAfter(HWND window, const std::string& text) {
    const std::vector<robot::Control> all = robot::Controls(window);
    // Uses the order of robot::Controls, and returns nothing when the text is last or absent. The
    // name window uses it to reach the extension label after the name edit.
    for (size_t i = 0; i + 1 < all.size(); ++i)
        if (all[i].text == text) return all[i + 1];
    return {};
}

std::vector<robot::Control> ControlsOfClass(HWND window, const std::string& className) {
    std::vector<robot::Control> found;
    for (const robot::Control& c : robot::Controls(window))
        if (c.className == className) found.push_back(c);
    return found;
}

SIZE ClientSize(HWND window) {
    RECT r{};
    // The client rectangle's left and top are 0, so right and bottom give the size.
    GetClientRect(window, &r);
    return {r.right - r.left, r.bottom - r.top};
}

}  // namespace brisktest
