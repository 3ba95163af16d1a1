/*
 * Gives end-to-end tests access to the program's registry tree under HKEY_CURRENT_USER and to a
 * scratch folder that holds QUORVAN.EXE, and reads back what it left behind. Values, KeyExists and
 * Store resolve their key through KeyPath against kTree, so "" names the tree's own key.
 * QuorvanFolder creates its RegistryGuard on kTree when it is constructed. Commands and Runs parse
 * the folder's journal, while LogEntries and DatedLogEntries parse QUORVLOG.TXT.
 */
#include "quorvan_env.h"

#include <algorithm>

#include "archive_files.h"

namespace quorvantest {

const char kTree[] = "Software\\Velkor\\Quorvan";

namespace {

// An empty key gives kTree itself, and "Sub" gives kTree followed by "\\Sub".
std::string KeyPath(const std::string& key) { return key.empty() ? kTree : std::string(kTree) + "\\" + key; }

void SnapshotInto(HKEY key, const std::string& path, std::string& out)
{
    out += "[" + path + "]\n";
    for (DWORD i = 0;; ++i) {
        char name[512];
        DWORD nameSize = sizeof name, type = 0, size = 0;
        // The first call passes no data buffer and only learns the value's type and byte size.
        if (RegEnumValueA(key, i, name, &nameSize, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) break;
        std::string data(size, '\0');
        // The first call overwrote nameSize with the name's length, so it is reset before the
        // second read.
        nameSize = sizeof name;
        RegEnumValueA(key, i, name, &nameSize, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size);
        // The type is written as a number and the data as raw bytes, zero bytes included. Two
        // snapshots therefore match only when both types and bytes match.
        out += std::string(name) + "=" + std::to_string(type) + ":" + data + "\n";
    }
    // Subkeys follow the values and are walked depth first, so each section header carries the
    // full path from kTree.
    for (DWORD i = 0;; ++i) {
        char name[512];
        DWORD nameSize = sizeof name;
        if (RegEnumKeyExA(key, i, name, &nameSize, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        HKEY sub = nullptr;
        // A subkey that cannot be opened for reading is left out of the text entirely.
        if (RegOpenKeyExA(key, name, 0, KEY_READ, &sub) == ERROR_SUCCESS) {
            SnapshotInto(sub, path + "\\" + name, out);
            RegCloseKey(sub);
        }
    }
}

}  // namespace

StoredValue Dword(DWORD value)
{
    // The DWORD's four bytes are taken in memory order, which is how RegEnumValueA returns them.
    return {REG_DWORD, std::string(reinterpret_cast<const char*>(&value), sizeof value)};
}

// Text("ab") is three bytes, so it equals what Values reads back for a stored string.
StoredValue Text(const std::string& text) { return {REG_SZ, text + std::string(1, '\0')}; }

std::map<std::string, StoredValue> Values(const std::string& key)
{
    std::map<std::string, StoredValue> values;
    HKEY handle = nullptr;
    // A missing key and a key with no values both give an empty map.
    if (RegOpenKeyExA(HKEY_CURRENT_USER, KeyPath(key).c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return values;
    for (DWORD i = 0;; ++i) {
        char name[512];
        DWORD nameSize = sizeof name, type = 0, size = 0;
        if (RegEnumValueA(handle, i, name, &nameSize, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) break;
        StoredValue value{type, std::string(size, '\0')};
        nameSize = sizeof name;
        RegEnumValueA(handle, i, name, &nameSize, nullptr, &type, reinterpret_cast<BYTE*>(value.data.data()), &size);
        values[name] = value;
    }
    RegCloseKey(handle);
    return values;
}

bool KeyExists(const std::string& key)
{
    HKEY handle = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, KeyPath(key).c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return false;
    RegCloseKey(handle);
    return true;
}

void Store(const std::string& key, const std::string& name, const StoredValue& value)
{
    HKEY handle = nullptr;
    // The key and its parents are created if absent; a failed ASSERT_EQ returns from Store only.
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, KeyPath(key).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &handle, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(handle, name.c_str(), 0, value.type, reinterpret_cast<const BYTE*>(value.data.data()),
                   static_cast<DWORD>(value.data.size()));
    RegCloseKey(handle);
}

std::string TreeSnapshot()
{
    std::string out;
    HKEY handle = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kTree, 0, KEY_READ, &handle) != ERROR_SUCCESS) return out;
    SnapshotInto(handle, kTree, out);
    RegCloseKey(handle);
    return out;
}

// The explorer.exe and notepad.exe recorders are always added, and the caller's names come after
// them.
QuorvanFolder::QuorvanFolder(const std::vector<std::string>& standins) : Scratch("qv"), guard_(kTree)
{
    AddProgram("QUORVAN.EXE");
    AddStandin("explorer.exe");
    AddStandin("notepad.exe");
    for (const std::string& name : standins) AddStandin(name);
}

std::string QuorvanFolder::CommandLine(const std::string& arguments) const
{
    // The path is quoted so a folder with spaces stays one argument, and empty arguments add no
    // trailing space.
    return "\"" + (*this / "QUORVAN.EXE") + "\"" + (arguments.empty() ? "" : " " + arguments);
}

qvtest::RunResult QuorvanFolder::Run(const std::string& arguments, const std::string& cwd) const
{
    // A guard against a run that hangs, not a measure: a hundred archives, each with its folder
    // program started, take minutes on a busy machine.
    return qvtest::Run(CommandLine(arguments), cwd.empty() ? path() : cwd, 300000);
}

std::vector<std::string> QuorvanFolder::Commands() const
{
    static const char* const kEntries[] = {"Unlha", "UnZip", "Zip", "Unarj", "Cab", "Tar", "Bga", "Jack",
                                           "Unrar", "Yz1", "Ish", "ccCommand"};
    std::vector<std::string> commands;
    for (const qvtest::JournalLine& line : Journal()) {
        // Lines with fewer than three fields are skipped before call() and arg(1) are read.
        if (line.fields.size() < 3) continue;
        for (const char* entry : kEntries)
            if (line.call() == entry) commands.push_back(line.dll() + "|" + line.arg(1));
    }
    return commands;
}

std::vector<std::string> QuorvanFolder::Runs(const std::string& program, size_t count, DWORD waitMs) const
{
    std::vector<std::string> runs;
    // The journal is reread and the list rebuilt every 100 ms. With waitMs 10000 that is at most
    // 101 reads, and whatever is found by then is returned even when it is fewer than count.
    for (DWORD waited = 0;; waited += 100) {
        runs.clear();
        for (const qvtest::JournalLine& line : Journal())
            if (line.dll() == program && line.call() == "run") runs.push_back(line.arg(0));
        if (runs.size() >= count || waited >= waitMs) break;
        Sleep(100);
    }
    return runs;
}

namespace {

// The text's lines without their line ends; a line end at the very end starts no line.
std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    // "a\r\n\r\nb" gives "a", "", "b", and "a\r\n" gives only "a". A lone "\n" splits nothing.
    for (size_t pos = 0; pos < text.size();) {
        size_t end = text.find("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}

bool DigitsAt(const std::string& line, size_t from, size_t count)
{
    // The check also fails when the line ends before from + count.
    for (size_t i = from; i < from + count; ++i)
        if (i >= line.size() || line[i] < '0' || line[i] > '9') return false;
    return true;
}

}  // namespace

std::vector<std::string> QuorvanFolder::LogEntries() const
{
    std::vector<std::string> entries;
    for (const std::string& line : LinesOf(Read("QUORVLOG.TXT"))) {
        const size_t close = line.find("] ");
        // Lines that do not start with '[' or lack "] ", such as the header, are dropped.
        if (!line.empty() && line[0] == '[' && close != std::string::npos) entries.push_back(line.substr(close + 2));
    }
    return entries;
}

std::vector<std::string> QuorvanFolder::DatedLogEntries() const
{
    const std::string text = Read("QUORVLOG.TXT");
    const std::string header = "Quorvan for Windows // Notice //\r\n" + std::string(79, '=') + "\r\n";
    EXPECT_EQ(text.substr(0, header.size()), header);
    std::vector<std::string> entries;
    // std::min keeps substr in range when the file is shorter than the header, a case the EXPECT
    // above already reports.
    for (const std::string& line : LinesOf(text.substr(std::min(header.size(), text.size())))) {
        const size_t close = line.find("] ");
        // Positions 1–4, 6–7 and 9–10 hold the date digits and position 12 the first digit of the
        // time. close > 12 requires "] " to come after that digit.
        const bool dated = line.size() > 12 && line[0] == '[' && DigitsAt(line, 1, 4) && line[5] == '/' &&
                           DigitsAt(line, 6, 2) && line[8] == '/' && DigitsAt(line, 9, 2) && line[11] == ' ' &&
                           close != std::string::npos && close > 12 && DigitsAt(line, 12, 1);
        EXPECT_TRUE(dated) << line;
        // A line without "] " is kept whole so the failure shows it in full.
        entries.push_back(close == std::string::npos ? line : line.substr(close + 2));
    }
    return entries;
}

std::string LzhArchive(const std::string& member, const std::string& content)
{
    return drosveltest::MakeOwnArchive("LZH", {{member, content}});
}

}  // namespace quorvantest
