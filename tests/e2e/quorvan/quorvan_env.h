// QUORVAN.EXE in a scratch folder with the stand-ins and recorders beside it, its registry
// tree under HKEY_CURRENT_USER\Software\Velkor\Quorvan, and what the libraries received.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "qvtest.h"

namespace quorvantest {

extern const char kTree[];   // "Software\\Velkor\\Quorvan"

// One registry value as stored.
struct StoredValue {
    DWORD type = REG_NONE;
    std::string data;
    bool operator==(const StoredValue& other) const { return type == other.type && data == other.data; }
};
StoredValue Dword(DWORD value);
StoredValue Text(const std::string& text);   // with its zero byte
// Every value of a key below the tree ("" for the tree's own key); empty when missing.
std::map<std::string, StoredValue> Values(const std::string& key);
bool KeyExists(const std::string& key);
void Store(const std::string& key, const std::string& name, const StoredValue& value);
// Every key and value of the tree, as one comparable text.
std::string TreeSnapshot();

// A scratch folder with QUORVAN.EXE, the named stand-ins and the recorders explorer.exe and
// notepad.exe; the tree is removed before and after.
class QuorvanFolder : public qvtest::Scratch {
public:
    explicit QuorvanFolder(const std::vector<std::string>& standins = {});
    // Runs QUORVAN.EXE with the arguments as written (quote them yourself), from `cwd`
    // (default: this folder), and waits for its end.
    qvtest::RunResult Run(const std::string& arguments, const std::string& cwd = "") const;
    std::string CommandLine(const std::string& arguments) const;
    // The command strings the libraries received, as "DLL|command".
    std::vector<std::string> Commands() const;
    // The command lines the recorder `program` journaled here, waiting until at least
    // `count` are there or `waitMs` has passed.
    std::vector<std::string> Runs(const std::string& program, size_t count, DWORD waitMs = 10000) const;
    // Run-log entries without their "[date time] " prefix.
    std::vector<std::string> LogEntries() const;
    // The same, the log checked whole as it goes: its header first, then every line an entry
    // of the dated shape "[yyyy/mm/dd <time>] " (the date and time are the clock's).
    std::vector<std::string> DatedLogEntries() const;

private:
    qvtest::RegistryGuard guard_;
};

// The stand-ins' own LZH container with one member.
std::string LzhArchive(const std::string& member = "a.txt", const std::string& content = "hello");

}  // namespace quorvantest
