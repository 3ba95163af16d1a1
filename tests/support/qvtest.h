// Test support shared by every test program: scratch folders with stand-ins beside the
// programs under test, the stand-ins' journal, processes, registry clean-up.
// All texts are ANSI bytes (code page 932), like the system's own.
// Tests run in parallel in one Wine prefix: a test program that reads or writes shared state
// (a registry tree the programs use, HKEY_CLASSES_ROOT, the Desktop logs, the clipboard)
// names the matching lock in qv_add_gtest(... LOCKS ...); cmake/QvTargets.cmake lists them.
#pragma once
#include <windows.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qvtest {

// Folders of the build, found from the test program's own place (build/<arch>/tests).
std::string TestDir();      // the folder of the running test program
std::string BinDir();       // the deliverables (build/<arch>/bin)
std::string StandinDir();   // the stand-ins (build/<arch>/standins)
// Where a window's picture of that name goes (build/<arch>/tests/screenshots/<name>.bmp).
std::string ScreenshotPath(const std::string& name);

// Whole-file helpers (binary, byte-exact).
bool WriteFileBytes(const std::string& path, const std::string& bytes);
std::string ReadFileBytes(const std::string& path);   // empty when missing
bool FileExists(const std::string& path);
bool DirExists(const std::string& path);
std::vector<std::string> ListDir(const std::string& dir);  // names, sorted, no . or ..

// One line of the stand-ins' journal: DLL, export, arguments..., cwd.
struct JournalLine {
    std::vector<std::string> fields;   // all tab-separated fields, the cwd= field included
    const std::string& dll() const { return fields.at(0); }
    const std::string& call() const { return fields.at(1); }
    std::string arg(size_t i) const;   // i-th argument (0-based), "" when missing
    std::string cwd() const;           // the current folder at the time of the call
};
std::vector<JournalLine> ReadJournal(const std::string& dir);

// A fresh folder under the Windows temporary folder, removed again with everything in it
// (set QV_KEEP_SCRATCH=1 to keep it for a look).
class Scratch {
public:
    explicit Scratch(const std::string& tag = "t");
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& rel) const { return path_ + "\\" + rel; }

    bool Write(const std::string& rel, const std::string& bytes) const;   // makes parent folders
    std::string Read(const std::string& rel) const;
    bool Exists(const std::string& rel) const;
    bool MakeDir(const std::string& rel) const;                           // with parents

    // Copies a file of the build into this folder, under its own name or `as`.
    bool CopyIn(const std::string& from, const std::string& as = "") const;
    bool AddProgram(const std::string& name) const { return CopyIn(BinDir() + "\\" + name); }
    bool AddStandin(const std::string& name) const { return CopyIn(StandinDir() + "\\" + name); }
    // Sets a key of a stand-in's behaviour: [section] key=value in standin.ini here.
    bool SetStandin(const std::string& section, const std::string& key, const std::string& value) const;

    std::vector<JournalLine> Journal() const { return ReadJournal(path_); }
    void ClearJournal() const;

private:
    std::string path_;
};

// A program folder made in a scratch folder whose paths pass 259 bytes in code page 932, though
// not 260 characters (so programs still start from it), below a parent folder of shorter
// paths: Windows' ANSI calls cut the path of a program in that folder in front of a
// double-byte character of the folder's own name, which leaves the parent's path. Both are
// made; empty when they cannot be.
struct DeepFolder {
    std::string parent;   // inside the scratch folder, without a trailing backslash
    std::string folder;   // the program folder inside `parent`, without a trailing backslash
};
DeepFolder MakeDeepFolder(const Scratch& scratch);

// What the names of a folder of a given length are made of.
enum class FolderNames {
    DoubleByte,   // 表 (trail byte 0x5C): the path stays far below 260 characters, and every
                  // file in it can still be reached by the ANSI calls
    SingleByte,   // ASCII letters: as many characters as bytes
};
// A folder made in a scratch folder whose path is exactly `bytes` bytes long in code page 932
// (without a trailing backslash). Empty when it cannot be made.
std::string MakeFolderOfLength(const Scratch& scratch, size_t bytes, FolderNames names = FolderNames::DoubleByte);

// The Windows folder, the system folder, and the Windows folder's System folder, where older
// setups install archiver libraries (a Wine prefix may have none); empty when unknown.
std::string WindowsFolder();
std::string SystemFolder();
std::string WindowsSystemFolder();

// A library for the other machine of the two the family is built for (x86_64 for an i686
// build, i686 for an x86_64 one): a whole, valid image header that no program of this build
// can load.
std::string OtherMachineLibrary();

// A library copied under the name `as` into a folder outside the scratch folders (the Windows
// folder, its System folder) for the life of the object; the folder is made when missing. The
// file and a folder made here go again. The name should be the test's own: other tests load
// from these folders too.
class InstalledLibrary {
public:
    InstalledLibrary(const std::string& folder, const std::string& from, const std::string& as);
    ~InstalledLibrary();
    InstalledLibrary(const InstalledLibrary&) = delete;
    InstalledLibrary& operator=(const InstalledLibrary&) = delete;
    bool ok() const { return ok_; }
    const std::string& path() const { return path_; }

private:
    std::string folder_, path_;
    bool madeFolder_ = false, ok_ = false;
};

// A process started with CreateProcessA and waited for.
struct RunResult {
    bool started = false;
    bool finished = false;   // false: still running at the time-out (then it is killed)
    DWORD exitCode = 0;
};
RunResult Run(const std::string& commandLine, const std::string& cwd = "", DWORD timeoutMs = 60000);
// Starts without waiting; a child still running when the object dies is ended.
class Process {
public:
    Process(const std::string& commandLine, const std::string& cwd = "");
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    bool started() const { return pi_.hProcess != nullptr; }
    DWORD pid() const { return pi_.dwProcessId; }
    HANDLE handle() const { return pi_.hProcess; }
    bool Wait(DWORD timeoutMs, DWORD* exitCode = nullptr);   // false on time-out
    void Kill();
private:
    PROCESS_INFORMATION pi_{};
};

// The folder put at the front of this process's PATH, which the processes it starts inherit;
// the PATH as it was comes back when the object goes away.
class PathPrepended {
public:
    explicit PathPrepended(const std::string& folder);
    ~PathPrepended();
    PathPrepended(const PathPrepended&) = delete;
    PathPrepended& operator=(const PathPrepended&) = delete;
private:
    std::string saved_;
    bool existed_ = false;
};

// Deletes a registry key tree of HKEY_CURRENT_USER when constructed and again when destroyed,
// so a test starts and ends without it.
class RegistryGuard {
public:
    explicit RegistryGuard(const std::string& subKey);
    ~RegistryGuard();
    RegistryGuard(const RegistryGuard&) = delete;
    RegistryGuard& operator=(const RegistryGuard&) = delete;
private:
    std::string subKey_;
};

// A key tree of HKEY_CLASSES_ROOT (under Wine: HKLM\Software\Classes) for a test: each named
// key is saved with everything below it and deleted when the guard is made, and put back as
// it was (or deleted again) when the guard goes away. Tests using it take LOCKS reg_classes.
class ClassesGuard {
public:
    explicit ClassesGuard(const std::vector<std::string>& keys);
    ~ClassesGuard();
    ClassesGuard(const ClassesGuard&) = delete;
    ClassesGuard& operator=(const ClassesGuard&) = delete;
    struct Saved;
private:
    std::vector<std::unique_ptr<Saved>> saved_;
};

// One registry value, saved when the guard is made and put back (or deleted, when it did
// not exist) when it goes away; in between the test may change or delete it.
class ValueGuard {
public:
    ValueGuard(HKEY root, const std::string& subKey, const std::string& name);
    ~ValueGuard();
    ValueGuard(const ValueGuard&) = delete;
    ValueGuard& operator=(const ValueGuard&) = delete;
private:
    HKEY root_;
    std::string subKey_, name_;
    bool existed_ = false;
    DWORD type_ = 0;
    std::string data_;
};

// A string value written, or deleted, directly (no form layer in between).
bool SetRegString(HKEY root, const std::string& subKey, const std::string& name, const std::string& value);
bool DeleteRegValue(HKEY root, const std::string& subKey, const std::string& name);
// The value's text; `exists` tells a missing value from an empty one.
std::string RegString(HKEY root, const std::string& subKey, const std::string& name, bool* exists = nullptr);
// The key and everything below it as lines, in the registry's own order: "path | name = data"
// for each value (text for REG_SZ, "(type N)" for any other type), the path alone for a key
// without values, "path (unreadable)" for a subkey that cannot be opened for reading; the
// paths start at `subKey`. No lines when the key does not exist.
std::vector<std::string> KeyTreeLines(HKEY root, const std::string& subKey);

// The Unix path of a Windows path (empty when Wine cannot say).
std::string UnixPathOf(const std::string& windowsPath);

// A drive letter mapped onto `folder` with the given Windows drive type (DRIVE_CDROM,
// DRIVE_FIXED) through Wine's mount manager, the first free one from R: on; undone when the
// object goes away. letter() is 0 when Wine refused. Drive letters are shared by every
// process of the prefix: tests using it take LOCKS drive_letters.
class MappedDrive {
public:
    MappedDrive(const std::string& folder, UINT driveType);
    ~MappedDrive();
    MappedDrive(const MappedDrive&) = delete;
    MappedDrive& operator=(const MappedDrive&) = delete;
    char letter() const { return letter_; }
    std::string root() const { return letter_ ? std::string{letter_, ':', '\\'} : std::string(); }
private:
    char letter_ = 0;
};

class CdromDrive : public MappedDrive {
public:
    explicit CdromDrive(const std::string& folder) : MappedDrive(folder, DRIVE_CDROM) {}
};

class FixedDrive : public MappedDrive {
public:
    explicit FixedDrive(const std::string& folder) : MappedDrive(folder, DRIVE_FIXED) {}
};

// Files and folders whose full paths may be longer than the ANSI functions take: made through
// the wide functions and removed again, the last made first, when the object goes away (so it
// goes before the scratch folder that holds them).
class LongPaths {
public:
    LongPaths() = default;
    ~LongPaths();
    LongPaths(const LongPaths&) = delete;
    LongPaths& operator=(const LongPaths&) = delete;
    bool MakeDir(const std::string& path);
    bool MakeFile(const std::string& path, const std::string& bytes = "");
private:
    std::vector<std::pair<std::wstring, bool>> made_;   // path with its prefix, folder
};
// The short (8.3) form of an existing path of any length; "" when there is none.
std::string ShortPathOf(const std::string& path);

// The default value of a key (without its terminator); "" when the key or value is missing.
std::string ReadDefaultValue(HKEY root, const std::string& subKey, bool* exists = nullptr);
bool KeyExists(HKEY root, const std::string& subKey);
// Creates the key and writes its default value (REG_SZ).
bool WriteDefaultValue(HKEY root, const std::string& subKey, const std::string& value);
// Gives an existing key an access list that lets everyone read it and nothing more: an open
// for writing is then refused, as HKEY_CLASSES_ROOT refuses a standard user, while reads go
// on. Wine honours a key's own access list. Deleting the tree above it still removes it.
bool DenyWritesTo(HKEY root, const std::string& subKey);

// An existing key given, for the life of the object, the access list of DenyWritesTo; the
// list it had comes back at Restore() or when the object goes, so that the program may write
// it again and the guard that saved the key (made before this object) can put it back.
class ReadOnlyKey {
public:
    ReadOnlyKey(HKEY root, const std::string& subKey);
    ~ReadOnlyKey();
    ReadOnlyKey(const ReadOnlyKey&) = delete;
    ReadOnlyKey& operator=(const ReadOnlyKey&) = delete;
    // The list was set, and the key now refuses an open for writing while it can be read.
    bool applied() const;
    void Restore();

private:
    HKEY root_;
    std::string subKey_;
    std::vector<BYTE> saved_;   // the key's own access list, empty once put back
};

}  // namespace qvtest
