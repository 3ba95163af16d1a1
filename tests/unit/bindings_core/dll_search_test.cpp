// The programs' hardened DLL search: a library lying in the current folder (beside a
// double-clicked archive) is never loaded, while the libraries beside the program are, and
// the wrappers take an installed library, and what it imports, from the first folder of the
// standard order that holds a library of the program's machine.
// search_probe.exe lies in folder A, is started with B as its current folder, loads one
// library by bare name and tells where it and its import came from and whether the safe
// search mode is switched on for good.
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include "image_layout.h"
#include "qvtest.h"

namespace {

std::string HelperDir() { return qvtest::TestDir() + "\\bindings_core"; }

struct Probe {
    std::string loadedFrom;
    std::string safeMode;
    std::string dllDirectory;
    std::string importFrom;        // qvsearchdep.dll while the library is loaded
    std::string importAfterFree;   // and once it is freed
    std::string growth;            // committed bytes over a thousand more rounds ("rounds")
    std::string reloadedFrom;      // the second load, once the file was changed ("reload")
    std::string loads;             // every library the first load loaded, each followed by "|"
};

class DllSearch : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(programDir_.CopyIn(HelperDir() + "\\search_probe.exe")); }
    void Plant(const qvtest::Scratch& folder, const std::string& name)
    {
        ASSERT_TRUE(folder.CopyIn(HelperDir() + "\\probe.dll", name));
    }
    // `args`: what the mode takes after the library's name (see search_probe.cpp).
    Probe Run(const std::string& mode, const std::string& name, const std::vector<std::string>& args = {},
              DWORD timeoutMs = 60000)
    {
        DeleteFileA((programDir_ / "probe.txt").c_str());
        std::string commandLine = "\"" + (programDir_ / "search_probe.exe") + "\" " + mode + " " + name;
        for (const std::string& arg : args) commandLine += " \"" + arg + "\"";
        qvtest::RunResult result = qvtest::Run(commandLine, archiveDir_.path(), timeoutMs);
        EXPECT_TRUE(result.finished);
        EXPECT_EQ(result.exitCode, 0u);
        const std::string text = programDir_.Read("probe.txt");
        Probe probe;
        std::string* fields[] = {&probe.loadedFrom,      &probe.safeMode, &probe.dllDirectory, &probe.importFrom,
                                 &probe.importAfterFree, &probe.growth,   &probe.reloadedFrom, &probe.loads};
        size_t pos = 0;
        for (std::string* field : fields) {
            const size_t cut = text.find('\n', pos);
            *field = text.substr(pos, cut == std::string::npos ? std::string::npos : cut - pos);
            if (cut == std::string::npos) break;
            pos = cut + 1;
        }
        return probe;
    }

    qvtest::Scratch programDir_{"prog"};
    qvtest::Scratch archiveDir_{"arc"};
};

TEST_F(DllSearch, SafeSearchModeIsSwitchedOnForGood)
{
    EXPECT_EQ(Run("plain", "UNLHA32.DLL").safeMode, "unlocked");
    EXPECT_EQ(Run("harden", "UNLHA32.DLL").safeMode, "locked");
}

TEST_F(DllSearch, LibraryInTheCurrentFolderIsNotLoaded)
{
    Plant(archiveDir_, "UNLHA32.DLL");
    // Without hardening the current folder is searched (the control run).
    EXPECT_EQ(Run("plain", "UNLHA32.DLL").loadedFrom, archiveDir_ / "UNLHA32.DLL");
    EXPECT_EQ(Run("harden", "UNLHA32.DLL").loadedFrom, "(none)");
    EXPECT_EQ(Run("installed", "UNLHA32.DLL").loadedFrom, "(none)");
}

// The empty DLL directory replaces one that was set before, so a library in that folder is
// no longer found: the observable Wine gives of the hardening's SetDllDirectoryA("").
TEST_F(DllSearch, EarlierDllDirectoryIsReplaced)
{
    qvtest::Scratch planted("dlldir");
    Plant(planted, "UNARJ32J.DLL");
    const Probe plain = Run("plain", "UNARJ32J.DLL", {planted.path()});
    EXPECT_EQ(plain.loadedFrom, planted / "UNARJ32J.DLL");   // the control run
    EXPECT_EQ(plain.dllDirectory, planted.path());
    const Probe hardened = Run("harden", "UNARJ32J.DLL", {planted.path()});
    EXPECT_EQ(hardened.loadedFrom, "(none)");
    EXPECT_EQ(hardened.dllDirectory, "(none)");   // the empty directory reads as none
}

TEST_F(DllSearch, LibraryBesideTheProgramIsStillLoaded)
{
    Plant(programDir_, "UNZIP32.DLL");
    EXPECT_EQ(Run("harden", "UNZIP32.DLL").loadedFrom, programDir_ / "UNZIP32.DLL");
    EXPECT_EQ(Run("installed", "UNZIP32.DLL").loadedFrom, programDir_ / "UNZIP32.DLL");
    Plant(archiveDir_, "UNZIP32.DLL");
    EXPECT_EQ(Run("harden", "UNZIP32.DLL").loadedFrom, programDir_ / "UNZIP32.DLL");
    EXPECT_EQ(Run("installed", "UNZIP32.DLL").loadedFrom, programDir_ / "UNZIP32.DLL");
}

TEST_F(DllSearch, SystemLibrariesAreFoundBeforeAPlantedOne)
{
    Plant(archiveDir_, "LZ32.DLL");
    for (const char* mode : {"harden", "installed"}) {
        const std::string loaded = Run(mode, "LZ32.DLL").loadedFrom;
        EXPECT_NE(loaded, "(none)") << mode;
        EXPECT_NE(loaded, archiveDir_ / "LZ32.DLL") << mode;
    }
}

TEST_F(DllSearch, LibraryInAFolderOfThePathIsNotLoaded)
{
    qvtest::Scratch onPath("onpath");
    Plant(onPath, "UNARJ32J.DLL");
    qvtest::PathPrepended path(onPath.path());
    EXPECT_EQ(Run("plain", "UNARJ32J.DLL").loadedFrom, onPath / "UNARJ32J.DLL");   // the control run
    EXPECT_EQ(Run("harden", "UNARJ32J.DLL").loadedFrom, "(none)");
    EXPECT_EQ(Run("installed", "UNARJ32J.DLL").loadedFrom, "(none)");
}

// Archiver libraries are often installed in the Windows folder or its System folder, both in
// the standard search order: the hardened search still looks there. The library gets a name
// of its own, so nothing else in the folder is touched.
TEST_F(DllSearch, LibraryInTheWindowsOrSystemFolderIsStillLoaded)
{
    const std::string windows = qvtest::WindowsFolder();
    ASSERT_FALSE(windows.empty());
    const std::string name = "QVPROBE" + std::to_string(GetCurrentProcessId()) + ".DLL";
    Plant(archiveDir_, name);
    for (const std::string& folder : {windows, qvtest::WindowsSystemFolder()}) {
        SCOPED_TRACE(folder);
        qvtest::InstalledLibrary installed(folder, HelperDir() + "\\probe.dll", name);
        ASSERT_TRUE(installed.ok());
        const auto there = [&installed](const std::string& loaded) {
            return lstrcmpiA(loaded.c_str(), installed.path().c_str()) == 0;
        };
        const std::string plain = Run("plain", name).loadedFrom;
        EXPECT_TRUE(there(plain)) << plain;   // the standard order finds it (the control run)
        const std::string hardened = Run("harden", name).loadedFrom;
        EXPECT_TRUE(there(hardened)) << hardened;
        const std::string wrappers = Run("installed", name).loadedFrom;
        EXPECT_TRUE(there(wrappers)) << wrappers;
    }
}

// The folders where the wrappers look for a library, in the order they look.
enum Where { Program, System32, System, Windows };

// What lies under a library's name in a folder.
enum Kind {
    Library,        // a library of the program's machine
    OtherMachine,   // a library of the other machine
    NoImage,        // a file that is no library
    CutShort,       // the first bytes of a library, its header cut off
    Folder,         // a folder (only beside the program: the others are shared)
    Unloadable,     // a library of the program's machine that does not load (its import is missing)
};

struct Holder {
    Where where;
    Kind kind = Library;
};

// What a holder of that kind holds, made from the library `library`.
std::string Contents(Kind kind, const std::string& library)
{
    switch (kind) {
    case Library: return library;
    case OtherMachine: return qvtest::OtherMachineLibrary();
    case NoImage: return "no library\r\n";
    case CutShort: return library.substr(0, 0x40);
    case Unloadable: return qvtest::ReadFileBytes(HelperDir() + "\\probe_importer.dll");
    case Folder: break;
    }
    return std::string();
}

// The copies of one case under one name, made when the object is and gone with it: in the
// program's folder directly, in the shared folders as installed libraries.
class Holders {
public:
    Holders(const std::vector<Holder>& holders, const std::string& name, const std::string& from,
            const qvtest::Scratch& program)
    {
        folders_ = {program.path(), qvtest::SystemFolder(), qvtest::WindowsSystemFolder(), qvtest::WindowsFolder()};
        for (const std::string& folder : folders_)
            if (folder.empty()) return;
        const std::string library = qvtest::ReadFileBytes(from);
        for (const Holder& h : holders) {
            if (h.kind == Folder) {
                if (h.where != Program || !CreateDirectoryA((program / name).c_str(), nullptr)) return;
                madeFolder_ = program / name;
                continue;
            }
            const std::string fixture = fixtures_ / std::to_string(copies_.size());
            const std::string contents = Contents(h.kind, library);
            if (contents.empty() || !qvtest::WriteFileBytes(fixture, contents)) return;
            copies_.push_back(std::make_unique<qvtest::InstalledLibrary>(folders_[h.where], fixture, name));
            if (!copies_.back()->ok()) return;
        }
        ok_ = true;
    }
    ~Holders()
    {
        if (!madeFolder_.empty()) RemoveDirectoryA(madeFolder_.c_str());
    }
    Holders(const Holders&) = delete;
    Holders& operator=(const Holders&) = delete;

    bool ok() const { return ok_; }
    const std::string& FolderOf(Where w) const { return folders_[w]; }

private:
    qvtest::Scratch fixtures_{"fixtures"};
    std::vector<std::string> folders_;
    std::vector<std::unique_ptr<qvtest::InstalledLibrary>> copies_;
    std::string madeFolder_;
    bool ok_ = false;
};

std::string Describe(const std::vector<Holder>& holders)
{
    static const char* const where[] = {"program", "system", "System", "Windows"};
    static const char* const kind[] = {"library", "other machine", "no image", "cut short", "folder", "unloadable"};
    std::string text;
    for (const Holder& h : holders) text += std::string(where[h.where]) + ":" + kind[h.kind] + " ";
    return text;
}

bool SamePath(const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) == 0; }

struct OrderCase {
    std::vector<Holder> holders;   // the folders that hold something under the name
    std::optional<Where> loaded;   // the copy the wrappers take; none when the load fails
};

const OrderCase kOrders[] = {
    {{{System32}, {System}}, System32},
    {{{System32}, {Windows}}, System32},
    {{{System}, {Windows}}, System},
    {{{Windows}}, Windows},
    {{{System32}, {System}, {Windows}}, System32},
    {{{Program}, {System32}, {System}}, Program},
    {{{Program}, {System}, {Windows}}, Program},
    // What is no library of the program's machine is passed over, and the next folder tried.
    {{{Program, OtherMachine}, {System32}}, System32},
    {{{Program, OtherMachine}, {System, OtherMachine}, {Windows}}, Windows},
    {{{System32, OtherMachine}, {System}}, System},
    {{{System, OtherMachine}, {Windows}}, Windows},
    {{{Program, NoImage}, {System32, CutShort}, {System}}, System},
    {{{Program, Folder}, {System32}}, System32},
    {{{Program, Folder}, {Windows}}, Windows},
    // A library of the program's machine that fails to load still ends the search.
    {{{Program, Unloadable}, {System32}}, std::nullopt},
    {{{System, Unloadable}, {Windows}}, std::nullopt},
};

// With copies in several of these folders the first one of the program's folder, the system
// folder, the System folder and the Windows folder is loaded, although the system itself
// searches folders added to its search before the system folder. The library gets a name of
// its own, so no other test meets it.
TEST_F(DllSearch, AnInstalledLibraryComesFromTheFirstFolderOfTheStandardOrder)
{
    const std::string name = "QVORDER" + std::to_string(GetCurrentProcessId()) + ".DLL";
    for (const OrderCase& c : kOrders) {
        SCOPED_TRACE(Describe(c.holders));
        const Holders holders(c.holders, name, HelperDir() + "\\probe.dll", programDir_);
        ASSERT_TRUE(holders.ok());
        const std::string loaded = Run("installed", name).loadedFrom;
        EXPECT_TRUE(SamePath(loaded, c.loaded ? holders.FolderOf(*c.loaded) + "\\" + name : "(none)")) << loaded;
    }
}

// Between the two loads of one process the copy beside the program is changed; a copy of the
// library lies in the system folder too.
struct ReloadCase {
    const char* name;
    Kind before;                   // what lies beside the program at the first load
    Kind after;                    // what is copied over it
    bool sameSize;                 // that copy is made as long as the library
    const char* how;               // the change, as search_probe.exe reload takes it
    std::optional<Where> first;    // the copy the wrappers take at each load; none when it fails
    std::optional<Where> second;
};

const ReloadCase kReloads[] = {
    {"another machine's copy over the library", Library, OtherMachine, false, "replace", Program, System32},
    {"a file that is no library, as long as the library, written later", Library, NoImage, true, "replace-later",
     Program, System32},
    {"the library over another machine's copy", OtherMachine, Library, false, "replace", System32, Program},
    {"the library, which no other open could reach at first", Library, Library, false, "unlock", System32, Program},
    // As long as the library and with its last-write time put back, the file counts as the
    // one read before: what was learnt of it stands, and the search ends at a copy that no
    // longer loads.
    {"a file that is no library, as long as the library, at its time", Library, NoImage, true, "replace", Program,
     std::nullopt},
};

// What the search learnt of a file is used again while the file keeps its size and last-write
// time, and no longer: a file replaced between two loads in one process is read again, so a
// copy of the other machine put over the library is passed over and a library put over one is
// taken; a file that could not be opened is tried again at the next load.
TEST_F(DllSearch, AFileIsReadAgainOnceItsSizeOrLastWriteTimeChanged)
{
    const std::string name = "QVRELOAD" + std::to_string(GetCurrentProcessId()) + ".DLL";
    const std::string library = qvtest::ReadFileBytes(HelperDir() + "\\probe.dll");
    ASSERT_FALSE(library.empty());
    const qvtest::Scratch fixtures("reload");
    for (const ReloadCase& c : kReloads) {
        SCOPED_TRACE(c.name);
        const Holders holders({{Program, c.before}, {System32}}, name, HelperDir() + "\\probe.dll", programDir_);
        ASSERT_TRUE(holders.ok());
        std::string replacement = Contents(c.after, library);
        if (c.sameSize) {
            ASSERT_LT(replacement.size(), library.size());
            replacement.resize(library.size(), '\0');
        }
        ASSERT_TRUE(fixtures.Write("replacement.dll", replacement));
        const Probe probe = Run("reload", name, {programDir_ / name, c.how, fixtures / "replacement.dll"});
        const auto copy = [&holders, &name](std::optional<Where> w) {
            return w ? holders.FolderOf(*w) + "\\" + name : std::string("(none)");
        };
        EXPECT_TRUE(SamePath(probe.loadedFrom, copy(c.first))) << probe.loadedFrom;
        EXPECT_TRUE(SamePath(probe.reloadedFrom, copy(c.second))) << probe.reloadedFrom;
    }
}

struct ImportCase {
    Where library;                 // where the importing library lies
    std::vector<Holder> imports;   // the folders that hold something under the import's name
    Where taken;                   // the copy of the import that is loaded
};

const ImportCase kImports[] = {
    // The system folder before the folders the process's search puts first.
    {Program, {{System32}, {Windows}}, System32},
    {Program, {{System32}, {System}}, System32},
    {Program, {{System32}, {System}, {Windows}}, System32},
    {Program, {{System}, {Windows}}, System},
    {Program, {{System}}, System},
    {Program, {{Windows}}, Windows},
    // Beside the library, then the program's folder.
    {System, {{System}, {Program}, {System32}}, System},
    {Windows, {{Windows}, {System32}, {System}}, Windows},
    {Windows, {{Program}, {System32}}, Program},
    {Windows, {{System32}, {System}}, System32},
    // What is no library of the program's machine is passed over.
    {Program, {{Program, OtherMachine}, {System32}, {System}}, System32},
    {Program, {{System32, OtherMachine}, {System}, {Windows}}, System},
    {Program, {{Program, Folder}, {System32, CutShort}, {Windows}}, Windows},
    {System, {{System, NoImage}, {Program}}, Program},
};

// A library loaded by the wrappers gets what it imports from beside it, then from the
// program's folder and the system folder, and only then from the Windows folder's System
// folder and the Windows folder; once it is freed, nothing of it stays loaded. The importing
// library gets a name of its own; its import, qvsearchdep.dll, is a test library no other
// test program loads.
TEST_F(DllSearch, WhatALibraryImportsComesFromBesideItAndThenTheStandardOrder)
{
    const std::string name = "QVIMPORTER" + std::to_string(GetCurrentProcessId()) + ".DLL";
    for (const ImportCase& c : kImports) {
        SCOPED_TRACE(Describe(c.imports) + "imported by a library in " + Describe({{c.library}}));
        const Holders importer({{c.library}}, name, HelperDir() + "\\probe_importer.dll", programDir_);
        ASSERT_TRUE(importer.ok());
        const Holders imports(c.imports, "qvsearchdep.dll", HelperDir() + "\\qvsearchdep.dll", programDir_);
        ASSERT_TRUE(imports.ok());
        const Probe probe = Run("installed", name);
        EXPECT_TRUE(SamePath(probe.loadedFrom, importer.FolderOf(c.library) + "\\" + name)) << probe.loadedFrom;
        EXPECT_TRUE(SamePath(probe.importFrom, imports.FolderOf(c.taken) + "\\qvsearchdep.dll")) << probe.importFrom;
        EXPECT_EQ(probe.importAfterFree, "(none)");
    }
}

// probe_importer.dll with its import of qvsearchdep.dll under the name `name`, written into
// the DOS stub, which the loader maps with the headers; empty when it does not fit there.
std::string ImporterNaming(const std::string& name)
{
    using namespace image_layout;
    std::string bytes = qvtest::ReadFileBytes(HelperDir() + "\\probe_importer.dll");
    const size_t import = ImportOf(bytes, LayoutOf(bytes), "qvsearchdep.dll");
    constexpr size_t stub = sizeof(IMAGE_DOS_HEADER);
    if (import == 0 || stub + name.size() >= static_cast<size_t>(Get<IMAGE_DOS_HEADER>(bytes, 0).e_lfanew))
        return std::string();
    bytes.replace(stub, name.size() + 1, name.c_str(), name.size() + 1);
    Put<DWORD>(bytes, import + offsetof(IMAGE_IMPORT_DESCRIPTOR, Name), static_cast<DWORD>(stub));
    return bytes;
}

// The libraries of a load record whose file name is `name`.
std::vector<std::string> LoadsOf(const std::string& record, const std::string& name)
{
    std::vector<std::string> loads;
    for (size_t at = 0, end; (end = record.find('|', at)) != std::string::npos; at = end + 1) {
        const std::string path = record.substr(at, end - at);
        if (path.size() > name.size() && path[path.size() - name.size() - 1] == '\\' &&
            lstrcmpiA(path.substr(path.size() - name.size()).c_str(), name.c_str()) == 0)
            loads.push_back(path);
    }
    return loads;
}

struct NamedImportCase {
    const char* name;
    std::string (*import)(const std::string& folder);   // the import's name, made with a folder's name
    std::string (*copies)(const std::string& folder);   // where copies lie in the system and Windows folders
    bool found;                                         // the loader finds one of them
};

const NamedImportCase kNamedImports[] = {
    {"a folder and a backslash", [](const std::string& f) { return f + "\\qvsearchdep.dll"; },
     [](const std::string& f) { return f; }, true},
    {"a folder and a slash", [](const std::string& f) { return f + "/qvsearchdep.dll"; },
     [](const std::string& f) { return f; }, true},
    {"a folder of the drive's root", [](const std::string& f) { return "\\" + f + "\\qvsearchdep.dll"; },
     [](const std::string& f) { return f; }, false},
    // The loader takes the folder from the current folder of drive C:; Wine keeps a colon in a
    // file name, so the name joined to a folder names a file there.
    {"a drive and a folder", [](const std::string& f) { return "C:" + f + "\\qvsearchdep.dll"; },
     [](const std::string& f) { return "C:" + f; }, false},
};

// An import named with a folder or a drive is left to the loader: the search loads nothing of
// that name ahead of the library, though joined to the folders it searches the name reaches
// copies in the system folder and the Windows folder. The only copy loaded is the one the
// loader binds the library to; where the loader finds none, the library does not load and no
// copy is loaded.
TEST_F(DllSearch, AnImportNamedWithAFolderIsLeftToTheLoader)
{
    const std::string name = "QVNAMED" + std::to_string(GetCurrentProcessId()) + ".DLL";
    const std::string folder = "QVSUB" + std::to_string(GetCurrentProcessId());
    const std::string dep = HelperDir() + "\\qvsearchdep.dll";
    const qvtest::Scratch fixtures("named");
    for (const NamedImportCase& c : kNamedImports) {
        SCOPED_TRACE(c.name);
        const std::string importer = ImporterNaming(c.import(folder));
        ASSERT_FALSE(importer.empty());
        ASSERT_TRUE(fixtures.Write("importer.dll", importer));
        const Holders library({{Program}}, name, fixtures / "importer.dll", programDir_);
        ASSERT_TRUE(library.ok());
        qvtest::InstalledLibrary inSystem(qvtest::SystemFolder() + "\\" + c.copies(folder), dep, "qvsearchdep.dll");
        qvtest::InstalledLibrary inWindows(qvtest::WindowsFolder() + "\\" + c.copies(folder), dep, "qvsearchdep.dll");
        ASSERT_TRUE(inSystem.ok() && inWindows.ok());
        const Probe probe = Run("installed", name);
        ASSERT_NE(probe.loads, "failed");
        EXPECT_EQ(SamePath(probe.loadedFrom, library.FolderOf(Program) + "\\" + name), c.found) << probe.loadedFrom;
        const std::vector<std::string> loads = LoadsOf(probe.loads, "qvsearchdep.dll");
        EXPECT_EQ(loads.size(), c.found ? 1u : 0u) << probe.loads;
        for (const std::string& load : loads)
            EXPECT_TRUE(SamePath(load, probe.importFrom)) << load;
    }
}

// A library installed in the Windows folder or its System folder still finds the library it
// imports beside it.
TEST_F(DllSearch, AnInstalledLibraryFindsWhatItImportsBesideIt)
{
    const std::string name = "QVIMPORT" + std::to_string(GetCurrentProcessId()) + ".DLL";
    for (const std::string& folder : {qvtest::WindowsFolder(), qvtest::WindowsSystemFolder()}) {
        SCOPED_TRACE(folder);
        qvtest::InstalledLibrary importer(folder, HelperDir() + "\\probe_importer.dll", name);
        ASSERT_TRUE(importer.ok());
        EXPECT_EQ(Run("installed", name).loadedFrom, "(none)");   // the control: it needs its import
        qvtest::InstalledLibrary imported(folder, HelperDir() + "\\qvsearchdep.dll", "qvsearchdep.dll");
        ASSERT_TRUE(imported.ok());
        const std::string loaded = Run("installed", name).loadedFrom;
        EXPECT_EQ(lstrcmpiA(loaded.c_str(), importer.path().c_str()), 0) << loaded;
    }
}

// A thousand loads of the stand-in UNZIP32.DLL leave Wine about 4 MB of its own (as many plain
// loads by full path do); a search that kept 64 KB of every load would leave some 64 MB more.
constexpr long long kRoundsGrowthLimit = 16ll << 20;

// A thousand loads and frees by the wrappers leave the process's own committed memory where
// it was, but for what the platform keeps of every load: the search keeps nothing of its own.
// The rounds take seconds on an idle machine and about a minute on a busy one.
TEST_F(DllSearch, AThousandLoadsLeaveTheCommittedMemoryWhereItWas)
{
    ASSERT_TRUE(programDir_.CopyIn(qvtest::StandinDir() + "\\UNZIP32.DLL"));
    const Probe probe = Run("rounds", "UNZIP32.DLL", {}, 600000);
    EXPECT_EQ(probe.loadedFrom, programDir_ / "UNZIP32.DLL");
    ASSERT_FALSE(probe.growth.empty());
    ASSERT_NE(probe.growth, "failed");
    EXPECT_LT(std::stoll(probe.growth), kRoundsGrowthLimit) << probe.growth;
}

}  // namespace
