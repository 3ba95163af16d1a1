// The recorder programs and the stand-in plug-ins: what they journal and answer.
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include "drosvel/KvxPluginInterface.h"
#include "qvtest.h"

namespace {

// ---- recorder programs ------------------------------------------------------------

struct RecorderCase {
    const char* standin;
    // The copy's name decides the name the program journals under, as the last case below shows.
    const char* as;   // the name the test gives the copy
};

class RecorderTest : public ::testing::TestWithParam<RecorderCase> {};

TEST_P(RecorderTest, JournalsItsWholeCommandLineAndFolderAndExits) {
    qvtest::Scratch s("rec");
    const RecorderCase& c = GetParam();
    ASSERT_TRUE(s.CopyIn(qvtest::StandinDir() + "\\" + c.standin, c.as));
    ASSERT_TRUE(s.MakeDir("作業\\表"));
    // The command line has a backslash before a closing quote, a double space and a bare argument,
    // so a match shows it is journaled whole, not re-parsed.
    const std::string commandLine = "\"" + (s / c.as) + "\" \"C:\\表\\ソ 能\\\"  /e,x";
    // Run from a nested folder with multibyte characters, which the cwd field must echo.
    qvtest::RunResult r = qvtest::Run(commandLine, s / "作業\\表");
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0u);
    auto journal = s.Journal();
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].fields,
              (std::vector<std::string>{c.as, "run", commandLine, "cwd=" + (s / "作業\\表")}));

    // The ExitCode setting makes the next run exit with 3; that run adds a second journal line
    // rather than replacing the first.
    ASSERT_TRUE(s.SetStandin(c.as, "ExitCode", "3"));
    r = qvtest::Run("\"" + (s / c.as) + "\"", s.path());
    EXPECT_EQ(r.exitCode, 3u);
    journal = s.Journal();
    ASSERT_EQ(journal.size(), 2u);
    // The recorded command line, here only the quoted program path.
    EXPECT_EQ(journal[1].arg(0), "\"" + (s / c.as) + "\"");
    EXPECT_EQ(journal[1].cwd(), s.path());
}

// The last case copies the generic recorder under a multibyte name, so its journal line carries
// that name.
INSTANTIATE_TEST_SUITE_P(Programs, RecorderTest,
                         ::testing::Values(RecorderCase{"explorer.exe", "explorer.exe"},
                                           RecorderCase{"notepad.exe", "notepad.exe"},
                                           RecorderCase{"winhlp32.exe", "winhlp32.exe"},
                                           RecorderCase{"CALDIX.EXE", "CALDIX.EXE"},
                                           RecorderCase{"recorder.exe", "表示.exe"}));

// A journal held by another program past the writer's patience loses no line unseen: the
// line is kept beside the journal and reading the journal fails the test.
TEST(RecorderJournal, ALineThatCannotBeAppendedFailsTheReader) {
    qvtest::Scratch s("lost");
    ASSERT_TRUE(s.AddStandin("explorer.exe"));
    ASSERT_TRUE(s.SetStandin("explorer.exe", "JournalAttempts", "3"));
    ASSERT_TRUE(s.Write("journal.txt", ""));
    // Opened with no sharing, so the program cannot append to the journal while the handle is
    // held; JournalAttempts limits it to three tries.
    HANDLE held = CreateFileA((s / "journal.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const std::string commandLine = "\"" + (s / "explorer.exe") + "\" \"C:\\out\\\"";
    qvtest::RunResult r = qvtest::Run(commandLine, s.path());
    // Closed only after the run has finished, so every try met the held file.
    CloseHandle(held);
    ASSERT_TRUE(r.finished);

    std::vector<std::string> lost;
    for (const std::string& name : qvtest::ListDir(s.path()))
        if (name.rfind("journal-lost-", 0) == 0) lost.push_back(name);
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(s.Read(lost[0]), "explorer.exe\trun\t" + commandLine + "\tcwd=" + s.path() + "\r\n");
    // Reading the journal reports a non-fatal failure, which EXPECT_NONFATAL_FAILURE catches so
    // this test itself passes.
    EXPECT_NONFATAL_FAILURE(s.Journal(), "could not write its journal line");
}

// ---- stand-in plug-ins --------------------------------------------------------------

// A stand-in copied into a scratch folder and loaded from there.
class Loaded {
public:
    // If copying fails, module_ stays null and ok() reports it; loading the copy gives the module
    // the name `as`.
    Loaded(const qvtest::Scratch& s, const std::string& standin, const std::string& as) {
        if (s.CopyIn(qvtest::StandinDir() + "\\" + standin, as)) module_ = LoadLibraryA((s / as).c_str());
    }
    ~Loaded() {
        if (module_) FreeLibrary(module_);
    }
    // No copying, so FreeLibrary runs once per load.
    Loaded(const Loaded&) = delete;
    Loaded& operator=(const Loaded&) = delete;
    bool ok() const { return module_ != nullptr; }
    // Null when the export is missing; callers check before calling.
    template <typename Proc>
    Proc Get(const char* name) const {
        return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
    }

private:
    HMODULE module_ = nullptr;
};

struct VariantCase {
    const char* standin;
    // Expected results of the variant under test; protocol 0 means the export must be absent.
    int protocol;   // 0: not exported
    int version;
    bool singleDir;
    bool configName;
    int unpackResult;
};

class VariantTest : public ::testing::TestWithParam<VariantCase> {};

TEST_P(VariantTest, ExportsAndAnswersAsItsVariant) {
    const VariantCase& c = GetParam();
    qvtest::Scratch s("kvx");
    // Every variant is loaded under the same multibyte name, so its settings and journal lines are
    // keyed by that name.
    Loaded kvx(s, std::string(c.standin) + ".kvx", "表.kvx");
    ASSERT_TRUE(kvx.ok());
    auto protocol = kvx.Get<KvxGetProtocolVersionProc>(KVX_EXPORT_GET_PROTOCOL_VERSION);
    // Presence must match the table; the value is read only when the export exists.
    ASSERT_EQ(protocol != nullptr, c.protocol != 0);
    if (protocol) {
        EXPECT_EQ(protocol(), c.protocol);
    }
    auto version = kvx.Get<KvxGetVersionProc>(KVX_EXPORT_GET_VERSION);
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version(), c.version);
    EXPECT_EQ(kvx.Get<KvxCheckArchiveInSingleDirProc>(KVX_EXPORT_CHECK_ARCHIVE_IN_SINGLE_DIR) != nullptr, c.singleDir);
    EXPECT_EQ(kvx.Get<KvxConfigNameProc>(KVX_EXPORT_CONFIG_NAME) != nullptr, c.configName);
    // Looked up as void functions because only their presence is checked.
    for (const char* name : {KVX_EXPORT_CHECK_ARCHIVE, KVX_EXPORT_UNPACK_ARCHIVE, KVX_EXPORT_PACK_ARCHIVE,
                             KVX_EXPORT_CONFIG_DIALOG})
        EXPECT_NE(kvx.Get<void (*)()>(name), nullptr) << name;

    // Keeps any delay in the unpack call to 1 ms.
    ASSERT_TRUE(s.SetStandin("表.kvx", "UnpackDelayMs", "1"));
    auto unpack = kvx.Get<KvxUnpackArchiveProc>(KVX_EXPORT_UNPACK_ARCHIVE);
    // a.arc is never created; the result comes from the variant, and the unpacked file exists only
    // when it reports 1.
    EXPECT_EQ(unpack((s / "a.arc").c_str(), (s.path() + "\\out\\").c_str()), c.unpackResult);
    EXPECT_EQ(s.Exists("out\\unpacked.txt"), c.unpackResult == 1);
    // The name's second byte 0x5C is no folder separator: journal and section are its own.
    auto journal = s.Journal();
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.back().dll(), "表.kvx");
    EXPECT_EQ(journal.back().call(), KVX_EXPORT_UNPACK_ARCHIVE);
}

// Each row differs from KvxGood in one field.
INSTANTIATE_TEST_SUITE_P(Plugins, VariantTest,
                         ::testing::Values(VariantCase{"KvxGood", 2000, 1500, true, true, 1},
                                           VariantCase{"KvxWrongProtocol", 2001, 1500, true, true, 1},
                                           VariantCase{"KvxVersionZero", 2000, 0, true, true, 1},
                                           VariantCase{"KvxSlowFail", 2000, 1500, true, true, 0},
                                           VariantCase{"KvxNoSingleDir", 2000, 1500, false, true, 1},
                                           VariantCase{"KvxNoProtocol", 0, 1500, true, true, 1},
                                           VariantCase{"KvxNoConfigName", 2000, 1500, true, false, 1}));

class GoodPluginTest : public ::testing::Test {
protected:
    qvtest::Scratch s_{"kvx"};
    // Members are built in declaration order, so s_ exists before kvx_ copies into it under
    // another name.
    Loaded kvx_{s_, "KvxGood.kvx", "Vantrope.kvx"};
    // A failed ASSERT here returns only from this helper; the test goes on.
    void Set(const char* key, const std::string& value) { ASSERT_TRUE(s_.SetStandin("Vantrope.kvx", key, value)); }
    // Fields of the newest journal line, or empty when nothing was journaled; callers that index
    // into it rely on a line being there.
    std::vector<std::string> LastCall() {
        auto journal = s_.Journal();
        return journal.empty() ? std::vector<std::string>{} : journal.back().fields;
    }
};

TEST_F(GoodPluginTest, ReturnsTheNumbersItIsGivenAsTheyStand) {
    ASSERT_TRUE(kvx_.ok());
    auto check = kvx_.Get<KvxCheckArchiveProc>(KVX_EXPORT_CHECK_ARCHIVE);
    const std::string archive = "C:\\表\\ソ.lzh";
    EXPECT_EQ(check(archive.c_str()), 0);   // no such file: the plug-in itself declines
    // 256 and 257 come back unchanged, so the result is not cut to a byte.
    for (const char* value : {"0", "2", "257", "256"}) {
        Set("CheckResult", value);
        EXPECT_EQ(check(archive.c_str()), std::stoi(value));
    }
    // The cwd field is the test folder, not the scratch folder: the calls do not change the
    // current folder.
    EXPECT_EQ(LastCall(), (std::vector<std::string>{"Vantrope.kvx", "KvxCheckArchive", archive, "cwd=" + qvtest::TestDir()}));
    Set("Version", "2261");
    Set("Protocol", "1999");
    EXPECT_EQ(kvx_.Get<KvxGetVersionProc>(KVX_EXPORT_GET_VERSION)(), 2261);
    EXPECT_EQ(kvx_.Get<KvxGetProtocolVersionProc>(KVX_EXPORT_GET_PROTOCOL_VERSION)(), 1999);
    Set("PackResult", "0");
    // Both lists are journaled byte for byte, trailing spaces included.
    EXPECT_EQ(kvx_.Get<KvxPackArchiveProc>(KVX_EXPORT_PACK_ARCHIVE)("\"a.txt\" \"docs\\*\" ", "\"C:\\表\\\" "), 0);
    EXPECT_EQ(LastCall(), (std::vector<std::string>{"Vantrope.kvx", "KvxPackArchive", "\"a.txt\" \"docs\\*\" ",
                                                    "\"C:\\表\\\" ", "cwd=" + qvtest::TestDir()}));
}

TEST_F(GoodPluginTest, UnpackWritesTheConfiguredNamesIntoTheDestination) {
    ASSERT_TRUE(kvx_.ok());
    // Entries are split on ';': a trailing backslash makes a folder, an empty entry makes nothing,
    // and each file holds the archive path.
    Set("UnpackFiles", "top\\表.txt;top\\ソ\\;;second.txt");
    const std::string archive = s_ / "能.kvz";
    const std::string dest = s_.path() + "\\出力\\";
    EXPECT_EQ(kvx_.Get<KvxUnpackArchiveProc>(KVX_EXPORT_UNPACK_ARCHIVE)(archive.c_str(), dest.c_str()), 1);
    EXPECT_EQ(s_.Read("出力\\top\\表.txt"), archive);
    EXPECT_EQ(s_.Read("出力\\second.txt"), archive);
    EXPECT_TRUE(qvtest::DirExists(s_ / "出力\\top\\ソ"));
    EXPECT_EQ(qvtest::ListDir(s_ / "出力"), (std::vector<std::string>{"second.txt", "top"}));
    EXPECT_EQ(LastCall(), (std::vector<std::string>{"Vantrope.kvx", "KvxUnpackArchive", archive, dest,
                                                    "cwd=" + qvtest::TestDir()}));
}

TEST_F(GoodPluginTest, SingleDirAnswerFitsTheCallersBuffer) {
    ASSERT_TRUE(kvx_.ok());
    auto single = kvx_.Get<KvxCheckArchiveInSingleDirProc>(KVX_EXPORT_CHECK_ARCHIVE_IN_SINGLE_DIR);
    // A null buffer journals as "(null)" and its size as "0".
    EXPECT_EQ(single("a.lzh", nullptr, 0), 0);
    EXPECT_EQ(LastCall()[3], "(null)");
    EXPECT_EQ(LastCall()[4], "0");
    Set("SingleDirResult", "1");
    Set("SingleDirName", "表示フォルダ");
    EXPECT_EQ(single("a.lzh", nullptr, 0), 1);
    // Five bytes take the first four bytes of the name and a terminator.
    char small[5];
    std::fill(std::begin(small), std::end(small), 'x');
    EXPECT_EQ(single("a.lzh", small, sizeof small), 1);
    EXPECT_EQ(std::string(small), std::string("表示フォルダ").substr(0, 4));
    // Zeroed, so the journal shows an empty buffer as handed over.
    char room[261] = {};
    EXPECT_EQ(single("a.lzh", room, 260), 1);
    EXPECT_STREQ(room, "表示フォルダ");
    EXPECT_EQ(LastCall()[3], "");   // the buffer as the host handed it over
    EXPECT_EQ(LastCall()[4], "260");
}

TEST_F(GoodPluginTest, ConfigurationCallsJournalTheirArguments) {
    ASSERT_TRUE(kvx_.ok());
    auto name = kvx_.Get<KvxConfigNameProc>(KVX_EXPORT_CONFIG_NAME);
    struct Case {
        int codePage;
        const char* caption;
    };
    // Code page 932 gets the localized caption, 9999 and 1252 the English one; fields 3 and 4 are
    // the name kind and the code page.
    for (const Case& c : {Case{932, "Vantropeの設定"}, Case{9999, "Vantrope settings"}, Case{1252, "Vantrope settings"}}) {
        char caption[KVX_CAPTION_SIZE] = {};
        EXPECT_EQ(name(caption, KVX_NAME_CAPTION, c.codePage), 1);
        EXPECT_STREQ(caption, c.caption);
        EXPECT_EQ(LastCall()[3], "1");
        EXPECT_EQ(LastCall()[4], std::to_string(c.codePage));
    }
    // A 300-byte caption with a result of 0: the buffer is still filled, cut to KVX_CAPTION_SIZE -
    // 1 bytes plus the terminator.
    Set("ConfigCaption", std::string(300, 'c'));
    Set("ConfigNameResult", "0");
    char caption[KVX_CAPTION_SIZE + 1];
    std::fill(std::begin(caption), std::end(caption), 'z');
    EXPECT_EQ(name(caption, KVX_NAME_CAPTION, 932), 0);
    EXPECT_EQ(std::string(caption), std::string(KVX_CAPTION_SIZE - 1, 'c'));   // cut to the 260-byte buffer
    // The one byte past the buffer keeps its 'z', so nothing is written beyond it.
    EXPECT_EQ(caption[KVX_CAPTION_SIZE], 'z');

    auto dialog = kvx_.Get<KvxConfigDialogProc>(KVX_EXPORT_CONFIG_DIALOG);
    // Null handles journal as "(null)" and KVX_CONFIG_PACK as "2".
    EXPECT_EQ(dialog(nullptr, nullptr, KVX_CONFIG_PACK), 1);
    EXPECT_EQ(LastCall(), (std::vector<std::string>{"Vantrope.kvx", "KvxConfigDialog", "(null)", "(null)", "2",
                                                    "cwd=" + qvtest::TestDir()}));
    HWND owner = GetDesktopWindow();
    EXPECT_EQ(dialog(owner, nullptr, KVX_CONFIG_ELEVATED), 1);
    // The owner handle is journaled as its decimal pointer value, and KVX_CONFIG_ELEVATED as "60".
    EXPECT_EQ(LastCall()[2], std::to_string(reinterpret_cast<unsigned long long>(owner)));
    EXPECT_EQ(LastCall()[4], "60");
}

// A message posted before the call is handled inside it: its handler changes the caller's
// item list and writes the file the call waits for; the lists are read again only then.
struct ListChangingWindow {
    // Static, because the window procedure has no other way to reach the test's buffer and release
    // path.
    static inline char* items = nullptr;
    static inline std::string release;
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message != WM_APP) return DefWindowProcA(window, message, wParam, lParam);
        // Overwrites the caller's list in place; the 64-byte buffer holds the new list.
        lstrcpyA(items, "\"表\\*\" ");
        qvtest::WriteFileBytes(release, "go");
        return 0;
    }
};

TEST_F(GoodPluginTest, PackRunsTheMessagesBeforeItReadsItsLists) {
    ASSERT_TRUE(kvx_.ok());
    // Names the file whose appearance ends the message loop inside the pack call.
    Set("RunMessagesUntil", "release.txt");
    char items[64] = "\"a.txt\" ";
    ListChangingWindow::items = items;
    ListChangingWindow::release = s_ / "release.txt";
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = ListChangingWindow::Proc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "StandinListChangingWindow";
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    // HWND_MESSAGE makes a message-only window: it gets this thread's posted messages but is never
    // shown.
    HWND window = CreateWindowA(windowClass.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                windowClass.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    // Posted before the call, so only a message loop inside the pack call can deliver it.
    ASSERT_TRUE(PostMessageA(window, WM_APP, 0, 0));
    EXPECT_EQ(kvx_.Get<KvxPackArchiveProc>(KVX_EXPORT_PACK_ARCHIVE)(items, "\"C:\\in\\\""), 1);
    auto journal = s_.Journal();
    ASSERT_EQ(journal.size(), 2u);
    const std::string cwd = "cwd=" + qvtest::TestDir();
    // The first line has the lists as passed; the ".read" line has the list as the handler left
    // it.
    EXPECT_EQ(journal[0].fields,
              (std::vector<std::string>{"Vantrope.kvx", "KvxPackArchive", "\"a.txt\" ", "\"C:\\in\\\"", cwd}));
    EXPECT_EQ(journal[1].fields, (std::vector<std::string>{"Vantrope.kvx", "KvxPackArchive.read", "\"表\\*\" ",
                                                           "\"C:\\in\\\"", cwd}));
    DestroyWindow(window);
    // Unregistered so another test in this process could register the class again.
    UnregisterClassA(windowClass.lpszClassName, windowClass.hInstance);
}

// ---- the version-information library stand-in -------------------------------------

TEST(QuildornStandin, JournalsTheHostTextAndAnswersTheProtocol) {
    qvtest::Scratch s("qdn");
    Loaded qdn(s, "QUILDORN.DLL", "QUILDORN.DLL");
    ASSERT_TRUE(qdn.ok());
    auto protocol = qdn.Get<int(WINAPI*)()>("QdnGetProtocolVer");
    auto version = qdn.Get<int(WINAPI*)()>("QdnGetVersion");
    auto setVer = qdn.Get<void(WINAPI*)(const char*)>("QdnSetDrosvelVer");
    auto put = qdn.Get<void(WINAPI*)(HWND)>("QdnPutVersionDialog");
    ASSERT_TRUE(protocol && version && setVer && put);
    // Default answers; the ProtocolVer setting then makes the next call give 0.
    EXPECT_EQ(protocol(), 2203);
    EXPECT_EQ(version(), 2261);
    ASSERT_TRUE(s.SetStandin("QUILDORN.DLL", "ProtocolVer", "0"));
    EXPECT_EQ(protocol(), 0);
    put(nullptr);
    setVer("Drosvel Ver.2.26.1 表");
    put(GetDesktopWindow());
    auto journal = s.Journal();
    // Six lines: protocol, version, protocol, put, set, put.
    ASSERT_EQ(journal.size(), 6u);
    EXPECT_EQ(journal[3].fields, (std::vector<std::string>{"QUILDORN.DLL", "QdnPutVersionDialog", "(null)", "",
                                                           "cwd=" + qvtest::TestDir()}));
    EXPECT_EQ(journal[4].arg(0), "Drosvel Ver.2.26.1 表");
    // The host text set once is still there at the later dialog call.
    EXPECT_EQ(journal[5].arg(1), "Drosvel Ver.2.26.1 表");
}

}  // namespace
