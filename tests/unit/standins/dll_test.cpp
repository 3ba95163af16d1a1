// The DLLs as the system sees them: exports, journal lines and the standin.ini keys.
#include "loaded.h"
#include <gtest/gtest.h>

using qvtest::Scratch;

// Each export call appends one line to journal.txt in the scratch folder: the library, the export,
// its arguments separated by tabs, and the folder that was current at the call. The expected text
// below holds the three calls in the order they were made.
TEST(StandinDll, JournalsEveryCallWithItsArgumentsAndFolder) {
    Scratch s("sj");
    ASSERT_TRUE(s.AddStandin("UNLHA32.DLL"));
    // The journal records the folder current at each call, so the scratch folder is made current
    // first and the expected cwd field is s.path().
    SetCurrentDirectoryA(s.path().c_str());
    {
        // The block lets Loaded's destructor free the library before the old folder is restored
        // and the journal is read.
        Loaded lib(s, "UNLHA32.DLL");
        ASSERT_TRUE(lib.ok());
        lib.Get<Loaded::Version>("UnlhaGetVersion")();
        // The archive name holds a Shift_JIS pair whose trail byte is 0x5C, the backslash code,
        // and the output folder ends in a backslash just before its closing quote; the journal
        // must keep both byte for byte.
        lib.Run("Unlha", "x \"C:\\no\\\x95\x5C.lzh\" \"D:\\out\\\"");
        // A null file name is journaled as (null), as the expected third line shows.
        lib.Get<Loaded::Check>("UnlhaCheckArchive")(nullptr, 4);
    }
    SetCurrentDirectoryA(qvtest::TestDir().c_str());
    std::string raw = s.Read("journal.txt");
    std::string cwd = "\tcwd=" + s.path() + "\r\n";
    // The Unlha line shows Run's fixed arguments: 0 for the null window, the command, (null) for
    // the null output buffer and 0 for its size.
    EXPECT_EQ(raw, "UNLHA32.DLL\tUnlhaGetVersion" + cwd +
                   "UNLHA32.DLL\tUnlha\t0\tx \"C:\\no\\\x95\x5C.lzh\" \"D:\\out\\\"\t(null)\t0" + cwd +
                   "UNLHA32.DLL\tUnlhaCheckArchive\t(null)\t4" + cwd);
    // Journal splits the same file into lines; arg(0) is the window field "0", so arg(1) is the
    // command.
    auto lines = s.Journal();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].arg(1), "x \"C:\\no\\\x95\x5C.lzh\" \"D:\\out\\\"");
    EXPECT_EQ(lines[1].cwd(), s.path());
}

// The bindings load a library anew for every call, thousands of times in one run: a load and
// a call must leave nothing behind, not even a thread-local slot.
TEST(StandinDll, LoadsAndCallsLeaveNoThreadLocalSlotBehind) {
    Scratch s("sl");
    ASSERT_TRUE(s.AddStandin("UNZIP32.DLL"));
    // Freeing the slot at once records a free index; if any of the twenty load, call and free
    // rounds kept a slot, the TlsAlloc after the loop would hand back a different index.
    const DWORD firstFree = TlsAlloc();
    TlsFree(firstFree);
    for (int i = 0; i < 20; ++i) {
        Loaded lib(s, "UNZIP32.DLL");
        ASSERT_TRUE(lib.ok());
        // No standin.ini exists in this scratch folder, so 102 is the library's default answer.
        ASSERT_EQ(lib.Get<Loaded::Version>("UnZipGetVersion")(), 102);
    }
    const DWORD stillFree = TlsAlloc();
    TlsFree(stillFree);
    EXPECT_EQ(stillFree, firstFree);
}

TEST(StandinDll, DefaultsAnswerFromTheLibraryTableAndContent) {
    Scratch s("sd");
    ASSERT_TRUE(s.AddStandin("TAR32.DLL"));
    ASSERT_TRUE(s.AddStandin("UNLHA32.DLL"));
    Loaded tar(s, "TAR32.DLL"), lha(s, "UNLHA32.DLL");
    // 107 and 0 are TAR32.DLL's defaults when standin.ini sets nothing.
    EXPECT_EQ(tar.Get<Loaded::Version>("TarGetVersion")(), 107);
    EXPECT_EQ(tar.Get<Loaded::Version>("TarGetSubVersion")(), 0);
    // The check reads the content: the first line names the LZH type, and the rest is what
    // extraction later turns into a.txt holding A.
    s.Write("x.lzh", "QVSTANDIN LZH\na.txt\n1\nA");
    s.Write("junk.lzh", "not an archive");
    auto check = lha.Get<Loaded::Check>("UnlhaCheckArchive");
    EXPECT_TRUE(check((s / "x.lzh").c_str(), 4));
    EXPECT_FALSE(check((s / "junk.lzh").c_str(), 4));
    EXPECT_FALSE(check((s / "missing.lzh").c_str(), 0));
    EXPECT_FALSE(tar.Get<Loaded::Check>("TarCheckArchive")((s / "x.lzh").c_str(), 0));
}

TEST(StandinDll, StandinIniKeysSetTheAnswers) {
    Scratch s("si");
    ASSERT_TRUE(s.AddStandin("TAR32.DLL"));
    s.Write("x.tar", "nothing");
    struct Case {
        const char* key;
        const char* value;
        int expected;
        // Each case picks its own export and arguments through a captureless lambda, which
        // converts to this plain function pointer.
        int (*call)(const Loaded&, const std::string& file);
    } const cases[] = {
        {"Version", "49", 49, [](const Loaded& l, const std::string&) { return int(l.Get<Loaded::Version>("TarGetVersion")()); }},
        {"Version", "0x64", 100, [](const Loaded& l, const std::string&) { return int(l.Get<Loaded::Version>("TarGetVersion")()); }},
        {"SubVersion", "1234", 1234, [](const Loaded& l, const std::string&) { return int(l.Get<Loaded::Version>("TarGetSubVersion")()); }},
        {"Check", "1", 1, [](const Loaded& l, const std::string& f) { return int(l.Get<Loaded::Check>("TarCheckArchive")(f.c_str(), 0)); }},
        {"Check0", "0", 0, [](const Loaded& l, const std::string& f) { return int(l.Get<Loaded::Check>("TarCheckArchive")(f.c_str(), 0)); }},
        {"Check0", "0", 1, [](const Loaded& l, const std::string& f) { return int(l.Get<Loaded::Check>("TarCheckArchive")(f.c_str(), 4)); }},
        {"ArchiveType", "7", 7, [](const Loaded& l, const std::string& f) { return l.Get<int(WINAPI*)(LPCSTR)>("TarGetArchiveType")(f.c_str()); }},
        {"Result", "0x8005", 0x8005, [](const Loaded& l, const std::string& f) { return l.Run("Tar", "-x \"" + f + "\" -o \"C:\\\""); }},
        {"ConfigResult", "0", 0, [](const Loaded& l, const std::string&) { return int(l.Get<BOOL(WINAPI*)(HWND, LPSTR, int)>("TarConfigDialog")(nullptr, nullptr, 1)); }},
        {"OpenFails", "1", 0, [](const Loaded& l, const std::string& f) { return l.Get<HANDLE(WINAPI*)(HWND, LPCSTR, DWORD)>("TarOpenArchive")(nullptr, f.c_str(), 2) != nullptr ? 1 : 0; }},
    };
    // Check=1 stays set for the Check0 cases: the per-mode key wins over it.
    for (const Case& c : cases) {
        // Trace of the check cases: case 4 writes Check=1; case 5 adds Check0=0, and mode 0
        // answers 0; case 6 calls with mode 4, which Check0 does not cover, so Check=1 answers 1.
        // Every other case starts from an empty ini, so no earlier key leaks in. The 0x64 case
        // shows a hex prefix is read, giving 100.
        if (std::string(c.key) != "Check0" && std::string(c.key) != "Check") DeleteFileA((s / "standin.ini").c_str());
        ASSERT_TRUE(s.SetStandin("TAR32.DLL", c.key, c.value));
        // A fresh load per case; the previous iteration's Loaded freed the library when it went
        // out of scope.
        Loaded tar(s, "TAR32.DLL");
        EXPECT_EQ(c.call(tar, s / "x.tar"), c.expected) << c.key << "=" << c.value;
    }
}

TEST(StandinDll, ResultWithoutWorkLeavesTheFilesAlone) {
    Scratch s("sr");
    ASSERT_TRUE(s.AddStandin("UNLHA32.DLL"));
    s.Write("x.lzh", "QVSTANDIN LZH\na.txt\n1\nA");
    Loaded lha(s, "UNLHA32.DLL");
    // Result is set after the library is loaded and still takes effect, so standin.ini is read at
    // call time.
    s.SetStandin("UNLHA32.DLL", "Result", "3");
    EXPECT_EQ(lha.Run("Unlha", "x \"" + (s / "x.lzh") + "\" \"" + (s / "o1\\") + "\""), 3);
    // With Result alone the call returns 3 and extracts nothing.
    EXPECT_FALSE(s.Exists("o1\\a.txt"));
    s.SetStandin("UNLHA32.DLL", "Work", "1");
    EXPECT_EQ(lha.Run("Unlha", "x \"" + (s / "x.lzh") + "\" \"" + (s / "o2\\") + "\""), 3);
    EXPECT_EQ(s.Read("o2\\a.txt"), "A");
}

// Messages posted before the command are handled inside it; the second one writes the file
// the command waits for.
struct ReleasingWindow {
    // handled counts WM_APP messages across the test; release holds the path that the second one
    // writes.
    static inline int handled = 0;
    static inline std::string release;
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message != WM_APP) return DefWindowProcA(window, message, wParam, lParam);
        // The file appears only once both posted messages are handled, so the command can end only
        // after pumping both.
        if (++handled == 2) qvtest::WriteFileBytes(release, "go");
        return 0;
    }
};

TEST(StandinDll, CommandRunsTheMessagesUntilItsReleaseFileLiesBesideIt) {
    Scratch s("sm");
    ASSERT_TRUE(s.AddStandin("7-ZIP32.DLL"));
    s.SetStandin("7-ZIP32.DLL", "RunMessagesUntil", "release.txt");
    s.SetStandin("7-ZIP32.DLL", "Result", "0");
    ReleasingWindow::release = s / "release.txt";
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = ReleasingWindow::Proc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "StandinReleasingWindow";
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    // HWND_MESSAGE makes a message-only window, which receives posted messages but is never shown.
    HWND window = CreateWindowA(windowClass.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                windowClass.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    // Both messages are posted before the call on this thread, and nothing else here pumps
    // messages, so only the command's own loop can deliver them.
    ASSERT_TRUE(PostMessageA(window, WM_APP, 0, 0));
    ASSERT_TRUE(PostMessageA(window, WM_APP, 0, 0));
    {
        Loaded zip(s, "7-ZIP32.DLL");
        // a.zip is never written; the 0 comes from Result=0.
        EXPECT_EQ(zip.Run("SevenZip", "x \"" + (s / "a.zip") + "\" \"" + (s / "out\\") + "\""), 0);
    }
    EXPECT_EQ(ReleasingWindow::handled, 2);
    // The message loop inside the command did not record the call more than once.
    EXPECT_EQ(s.Journal().size(), 1u);
    // Removing the window and the class lets the class name be registered again later.
    DestroyWindow(window);
    UnregisterClassA(windowClass.lpszClassName, windowClass.hInstance);
}

// Each variant sits in a subfolder named for the export it lacks and is copied alone into a fresh
// scratch folder under its plain library name.
TEST(StandinDll, VariantsLackTheirExport) {
    Scratch s("sv");
    struct Case {
        const char* file;
        const char* missing;
        const char* kept;
    } const cases[] = {
        {"noexport\\UNLHA32.DLL", "UnlhaGetVersion", nullptr},
        {"noversion\\CAB32.DLL", "CabGetVersion", "CabGetSubVersion"},
        {"nosubversion\\7-ZIP32.DLL", "SevenZipGetSubVersion", "SevenZipGetVersion"},
        {"nocommand\\JACK32.DLL", "JackCombine", "JackGetVersion"},
        {"nocheck\\UNZIP32.DLL", "UnZipCheckArchive", "UnZip"},
        {"nolisting\\BGA32.DLL", "BgaFindFirst", "BgaCheckArchive"},
        {"nogetfilename\\UNRAR32.DLL", "UnrarGetFileName", "UnrarFindNext"},
        {"noconfig\\YZ1.DLL", "Yz1ConfigDialog", "Yz1"},
        {"noarchivetype\\TAR32.DLL", "TarGetArchiveType", "TarCheckArchive"},
    };
    for (const Case& c : cases) {
        std::string name = c.file;
        // Keeps what follows the first backslash: "noversion\\CAB32.DLL" gives "CAB32.DLL".
        name = name.substr(name.find('\\') + 1);
        Scratch one("sv");
        ASSERT_TRUE(one.CopyIn(qvtest::StandinDir() + "\\" + c.file)) << c.file;
        Loaded lib(one, name);
        ASSERT_TRUE(lib.ok()) << c.file;
        // GetProcAddress yields null for an absent export, so Get<void*> reads null.
        EXPECT_EQ(lib.Get<void*>(c.missing), nullptr) << c.file;
        // kept is null where no export is checked to remain, as in the first case.
        if (c.kept) {
            EXPECT_NE(lib.Get<void*>(c.kept), nullptr) << c.file;
        }
    }
}

// These libraries are only checked to load; none of their exports is called.
TEST(StandinDll, PartnerLibrariesOnlyLoad) {
    Scratch s("sp");
    for (const char* name : {"ZIP32.DLL", "IZIP32J.DLL", "ZCRYPT32.DLL", "UNRAR.DLL"}) {
        ASSERT_TRUE(s.AddStandin(name));
        Loaded lib(s, name);
        EXPECT_TRUE(lib.ok()) << name;
    }
}
