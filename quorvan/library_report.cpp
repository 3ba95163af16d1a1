/*
 * Probes each archiver library and turns the answers into a LibraryReport. GatherLibraryFacts
 * calls the presence and version functions. BuildLibraryReport never touches the libraries: it
 * walks the rows in a fixed order through ReportWriter, which appends to the report's lists. A
 * found row is counted, gets a version caption and a log line, and may pair its association button
 * with a probe. A missing row lists the controls that depend on it and writes a missing line. The
 * start and end lines frame the log, and NoLibraryWarningText builds the message for when nothing
 * was counted.
 */
#include "library_report.h"

#include "archiver_dlls.h"

namespace quorvan {

namespace {

// Where the archiver libraries can be had.
constexpr const char* kArchiverDownloadPage = "https://www.velkor.example/archiver/";

constexpr const char* kStartLine = "----- vv DLL Version Information Start vv -----";
constexpr const char* kEndLine = "----- ^^ DLL Version Information End   ^^ -----";
constexpr const char* kDisabledDll = " DLL無効";
constexpr const char* kMissing = "は利用できないようです。";

// Holds the report by reference, so the report must outlive the writer; every method only appends.
class ReportWriter {
public:
    explicit ReportWriter(LibraryReport& report) : r_(report) {}

    // The version label and report line of a library found.
    void Found(const char* label, WORD version, const char* prefix, const char* suffix) {
        Caption(label, VersionLabel(version));
        r_.lines.push_back(std::string(prefix) + VersionText(version) + suffix);
    }
    void Count() { ++r_.count; }
    // Keeps enabled and probes in step for association rows only; Enable adds a button with no
    // probe, so the two lists can differ in length.
    void Associate(ArchiveType type, const char* button) {
        r_.enabled.push_back(button);
        r_.probes.push_back(type);
    }
    // With an empty control list only the missing line is written.
    void Missing(const char* name, std::initializer_list<const char*> controls) {
        for (const char* c : controls) r_.disabled.push_back(c);
        r_.lines.push_back(std::string(name) + kMissing);
    }
    void Caption(const char* label, const std::string& caption) { r_.captions.emplace_back(label, caption); }
    void Line(const std::string& line) { r_.lines.push_back(line); }
    void Grey(std::initializer_list<const char*> labels) {
        for (const char* l : labels) r_.grey.push_back(l);
    }
    void Disable(const char* control) { r_.disabled.push_back(control); }
    void Enable(const char* button) { r_.enabled.push_back(button); }

private:
    LibraryReport& r_;
};

// TAR32 at version 50 or later makes BZ2LIB unnecessary, so its row is greyed. Below 50, BZ2LIB
// backs the tbz option. Without TAR32, BZ2LIB cannot be used alone, and both tar options are
// disabled.
void TarRows(ReportWriter& w, const LibraryFacts& f) {
    const Library& tar = f.tar;
    const Library& bz2 = f.bz2lib;
    const std::string bz2Prefix = "BZ2LIB.DLL   Ver." + VersionText(bz2.version);
    if (tar.present) {
        w.Count();
        w.Found("labTAR32VER", tar.version, "TAR32.DLL    Ver.", " がTGZ等の解凍/圧縮に利用可能です。");
        w.Associate(ArchiveType::Tar, "sbTar");
        if (bz2.present) {
            w.Caption("labBZ2LIBVER", VersionLabel(bz2.version));
            // With TAR32 49 and BZ2LIB present the usable line is written; with TAR32 50 it is
            // skipped here and the unused line is written further down instead.
            if (tar.version < 50) w.Line(bz2Prefix + " がBZ2の解凍/圧縮に利用可能です。");
        } else if (tar.version <= 49) {
            w.Disable("rbTarBZ2");
        }
    } else {
        w.Missing("TAR32.DLL    ", {});
        if (bz2.present) {
            w.Caption("labBZ2LIBVER", " 要TAR32");
            w.Line(bz2Prefix + " がありますが単体では使えません。");
        } else {
            w.Line(std::string("BZ2LIB.DLL   ") + kMissing);
        }
        w.Disable("rbTarTGZ");
        w.Disable("rbTarBZ2");
    }
    // Runs after both branches, so for TAR32 50 and up the greying and the unused line follow the
    // version caption and line already written.
    if (tar.present && tar.version >= 50) {
        w.Grey({"labBZ2LIB_FN", "labBZ2LIBVER"});
        if (bz2.present) w.Line(bz2Prefix + " がありますが利用されません。");
    }
}

}  // namespace

// Splits hundredths by division: 1000 gives major 10 and minor 0, so "10.00". Majors of 100 or
// more, up to 655 for a WORD, print unpadded with three digits.
std::string VersionText(WORD version) {
    const unsigned major = version / 100;
    const unsigned minor = version % 100;
    return (major < 10 ? " " : "") + std::to_string(major) + "." + (minor < 10 ? "0" : "") + std::to_string(minor);
}

std::string VersionLabel(WORD version) { return " Ver." + VersionText(version); }

LibraryFacts GatherLibraryFacts() {
    LibraryFacts f;
    // The version function is called only when the library is present; otherwise version stays 0.
    auto ask = [](Library& lib, bool present, WORD (*version)()) {
        lib.present = present;
        if (present) lib.version = version();
    };
    ask(f.unlha, LhaDllPresent(), LhaDllVersion);
    ask(f.unzip, UnzipDllPresent(), UnzipDllVersion);
    f.zip32j.present = ZipDllPresent();
    if (f.zip32j.present) {
        // ZIP32J's version is read only when a partner library also loads, so without one it stays
        // 0.
        f.zipPartner = Izip32jDllPresent() || Zip32DllPresent();
        if (f.zipPartner) f.zip32j.version = ZipDllVersion();
    }
    ask(f.arj, ArjDllPresent(), ArjDllVersion);
    ask(f.cab, CabDllPresent(), CabDllVersion);
    ask(f.tar, TarDllPresent(), TarDllVersion);
    ask(f.bz2lib, Bz2DllPresent(), Bz2DllVersion);
    ask(f.bga, BgaDllPresent(), BgaDllVersion);
    f.unrar32.present = RarDllPresent();
    if (f.unrar32.present) {
        f.unrarCore = RarCoreDllPresent();
        f.unrar32.version = RarDllVersion();   // 0 without UNRAR.DLL
    }
    ask(f.yz1, Yz1DllPresent(), Yz1DllVersion);
    ask(f.jack, JackDllPresent(), JackDllVersion);
    ask(f.ish, IshDllPresent(), IshDllVersion);
    ask(f.aish, AishDllPresent(), AishDllVersion);
    ask(f.unkanj, UnkanjDllPresent(), UnkanjDllVersion);
    ask(f.ftp, Ftp32DllPresent(), Ftp32DllVersion);
    return f;
}

// Row order here is the log order and the order of captions, disabled controls and probes.
LibraryReport BuildLibraryReport(const LibraryFacts& f) {
    LibraryReport report;
    ReportWriter w(report);
    w.Line(kStartLine);

    if (f.unlha.present) {
        w.Count();
        w.Found("labUNLHAVER", f.unlha.version, "UNLHA32.DLL  Ver.", " がLZHの解凍/圧縮に利用可能です。");
        w.Associate(ArchiveType::Lzh, "sbLzh");
    } else {
        w.Missing("UNLHA32.DLL  ", {"rbLh5", "rbLh6", "rbLh7"});
    }

    if (f.unzip.present) {
        w.Count();
        w.Found("labUNZIPVER", f.unzip.version, "UNZIP32.DLL  Ver.", " がZIPの解凍に利用可能です。");
        w.Associate(ArchiveType::Zip, "sbZip");
    } else {
        w.Missing("UNZIP32.DLL  ", {});
    }

    // ZIP packing is never counted; ZIP32J.DLL without a partner is as good as missing.
    if (f.zip32j.present && f.zipPartner) {
        w.Found("labZIP32JVER", f.zip32j.version, "ZIP32J.DLL   Ver.", " がZIPの圧縮に利用可能です。");
    } else {
        // Only a present but partnerless ZIP32J gets the disabled caption; an absent one keeps its
        // initial caption.
        if (f.zip32j.present) w.Caption("labZIP32JVER", kDisabledDll);
        w.Missing("ZIP32J.DLL   ", {"rbZipSpeed", "rbZipNormal", "rbZipPack", "cbPasswd"});
    }

    if (f.arj.present) {
        w.Count();
        w.Found("labUNARJ32VER", f.arj.version, "UNARJ32J.DLL Ver.", " がARJの解凍に利用可能です。");
        w.Associate(ArchiveType::Arj, "sbArj");
    } else {
        w.Missing("UNARJ32J.DLL ", {});
    }

    if (f.cab.present) {
        w.Count();
        w.Found("labCAB32VER", f.cab.version, "CAB32.DLL    Ver.", " がCABの解凍/圧縮に利用可能です。");
        w.Associate(ArchiveType::Cab, "sbCab");
    } else {
        w.Missing("CAB32.DLL    ", {"rbCabMSZIP", "rbCabLZX21"});
    }

    TarRows(w, f);

    if (f.bga.present) {
        w.Count();
        w.Found("labBGA32VER", f.bga.version, "BGA32.DLL    Ver.", " がGZA等の解凍/圧縮に利用可能です。");
        w.Associate(ArchiveType::Bga, "sbBga");
    } else {
        w.Missing("BGA32.DLL    ", {"rbGza", "rbBza"});
    }

    // UNRAR32 counts and gets its association only together with UNRAR.DLL; alone it gets the
    // disabled caption and a line saying it cannot be used by itself.
    if (f.unrar32.present && f.unrarCore) {
        w.Count();
        w.Found("labUNRAR32VER", f.unrar32.version, "UNRAR32.DLL  Ver.", " がRARの解凍に利用可能です。");
        w.Associate(ArchiveType::Rar, "sbRar");
    } else if (f.unrar32.present) {
        w.Caption("labUNRAR32VER", kDisabledDll);
        w.Line("UNRAR32.DLL  Ver." + VersionText(f.unrar32.version) + " がありますが単体では使えません。");
    } else {
        w.Missing("UNRAR32.DLL  ", {});
    }

    if (f.yz1.present) {
        w.Count();
        w.Found("labYZ1VER", f.yz1.version, "YZ1.DLL      Ver.", " がYZ1の解凍に利用可能です。");
        w.Associate(ArchiveType::Yz1, "sbYz1");
    } else {
        // A missing YZ1 is only greyed: no missing line is written and no controls are disabled.
        w.Grey({"labYZ1LIB_FN", "labYZ1VER"});
    }

    if (f.jack.present) {
        w.Count();
        w.Found("labJACK32VER", f.jack.version, "JACK32.DLL   Ver.", " がJAKの結合/分割に利用可能です。");
        w.Associate(ArchiveType::Jak, "sbJak");
    } else {
        w.Missing("Jack32.DLL   ", {});
    }

    if (f.ish.present) {
        w.Count();
        w.Found("labISH32VER", f.ish.version, "ISH32.DLL    Ver.", " がISHの復元に利用可能です。");
        w.Associate(ArchiveType::Ish, "sbIsh");
    } else {
        w.Missing("ISH32.DLL    ", {});
    }

    // AISH32.DLL enables the ISH button without looking at .ish.
    if (f.aish.present) {
        // AISH is counted even though its line says it is unused, so AISH alone avoids the
        // no-library warning.
        w.Count();
        w.Found("labAISH32VER", f.aish.version, "AISH32.DLL   Ver.", " が導入済みですが利用されません。");
        w.Enable("sbIsh");
    } else {
        w.Missing("AISH32.DLL   ", {});
    }

    if (f.unkanj.present) {
        // UNKANJ is counted but has no association button or probe.
        w.Count();
        w.Found("labUNKANJVER", f.unkanj.version, "UNKANJ32.DLL Ver.", " がTXTの変換機能に利用可能です。");
    } else {
        w.Missing("UNKANJ.DLL   ", {});
    }

    // FTP32 only gets a caption: it is never counted, has no log line, and has no missing line
    // when absent.
    if (f.ftp.present) w.Caption("labFTP32VER", VersionLabel(f.ftp.version));

    w.Line(kEndLine);
    return report;
}

std::string NoLibraryWarningText() {
    // The adjacent literals join into one string, and std::string lets + append the page and the
    // final newline.
    return std::string("Quorvanが必要とするDLLファイルはひとつも見つかりませんでした。\n"
                       "以下のURLから各種DLLを入手してください。\n\n  ") +
           kArchiverDownloadPage + "\n";
}

void ShowNoLibraryWarning(HWND owner) {
    MessageBoxA(owner, NoLibraryWarningText().c_str(), kNoLibraryCaption, MB_OK | MB_ICONWARNING);
}

}  // namespace quorvan
