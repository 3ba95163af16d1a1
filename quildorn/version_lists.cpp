// The two engine lists of the version dialog.
#include "version_lists.h"

#include "KvxPluginInterface.h"
#include "dialog_ids.h"
#include "library_search.h"
#include "module_proc.h"
#include "module_state.h"
#include "paths.h"
#include "version_text.h"

#include <cstdio>
#include <iterator>
#include <string>

namespace {

// The mark of a row: its image in the list's image list and its prefix in the copy text.
enum Mark {
    // Each value is also an index: into the image list, whose images FillImages adds in this
    // order, and into MARK_PREFIX.
    MARK_PROGRAM = 0,      // the program row of the side
    MARK_MISSING = 1,      // library not loaded or no version
    MARK_UNKNOWN = 2,      // the host row while the host has set no version text
    MARK_UNUSABLE = 3,     // present but not usable
    MARK_LIBRARY = 4,      // library present
    MARK_SPLIT_JOIN = 5,   // split-and-join library present
    MARK_PLUGIN = 6,       // valid plug-in
};

// One prefix for each Mark value, in the order of the enum.
constexpr const char* MARK_PREFIX[] = {"◎|", "×|", "？|", "！|", "○|", "□|", "●|"};

constexpr char MISSING_VERSION[] = "未検出";
constexpr char INVALID_PLUGIN_VERSION[] = "無効";
constexpr char PLUGIN_CAPTION[] = "KVX 拡張";
constexpr char PLUGIN_PATTERN[] = "*.kvx";
constexpr char XACRETT_FILE[] = "XacRett.DLL";
constexpr char ZIP32_PARTNER_FILE[] = "ZIP32.DLL";
// The most plug-in rows that are listed, however many files the folder holds.
constexpr int MAX_LISTED_PLUGINS = 8;
// The width of each of the three list columns.
constexpr int COLUMN_WIDTH = 100;

using VersionProc = int(WINAPI*)(void);

// A component as the lists query it: its file and its version exports.
struct Component {
    const char* file;
    const char* versionExport;      // null: the host program, which is not queried
    const char* subVersionExport;   // null: none
};

// The host row is never loaded; HostRow fills it from the host's version text. The packing plug-in
// reports a single version number.
constexpr Component HOST_PROGRAM{"DROSVEL.EXE", nullptr, nullptr};
constexpr Component PACKING_PLUGIN{"VANTROPE.KVX", KVX_EXPORT_GET_VERSION, nullptr};
constexpr Component UNLHA32{"UNLHA32.DLL", "UnlhaGetVersion", "UnlhaGetSubVersion"};
constexpr Component SEVEN_ZIP32{"7-ZIP32.DLL", "SevenZipGetVersion", "SevenZipGetSubVersion"};
constexpr Component UNZIP32{"UNZIP32.DLL", "UnZipGetVersion", "UnZipGetSubVersion"};
constexpr Component ZIP32J{"ZIP32J.DLL", "ZipGetVersion", "ZipGetSubVersion"};
constexpr Component CAB32{"CAB32.DLL", "CabGetVersion", "CabGetSubVersion"};
constexpr Component TAR32{"TAR32.DLL", "TarGetVersion", "TarGetSubVersion"};
constexpr Component BGA32{"BGA32.DLL", "BgaGetVersion", "BgaGetSubVersion"};
constexpr Component YZ1{"YZ1.DLL", "Yz1GetVersion", "Yz1GetSubVersion"};
constexpr Component UNRAR32{"UNRAR32.DLL", "UnrarGetVersion", "UnrarGetSubVersion"};
constexpr Component JACK32{"JACK32.DLL", "JackGetVersion", "JackGetSubVersion"};
constexpr Component XACRETT{XACRETT_FILE, "XacRettGetVersion", "XacRettGetSubVersion"};

struct EngineRow {
    const char* caption;
    // A reference to one of the constants above. A component may serve several rows and is loaded
    // and queried again for each of them.
    const Component& component;
    Mark presentMark;
};

constexpr EngineRow EXTRACT_ROWS[] = {
    {"解凍本体", HOST_PROGRAM, MARK_PROGRAM},
    {"LZH 解凍", UNLHA32, MARK_LIBRARY},
    {"ZIP 解凍 A", SEVEN_ZIP32, MARK_LIBRARY},
    {"ZIP 解凍 B", UNZIP32, MARK_LIBRARY},
    {"7Z 解凍", SEVEN_ZIP32, MARK_LIBRARY},
    {"CAB 解凍", CAB32, MARK_LIBRARY},
    {"TAR 解凍", TAR32, MARK_LIBRARY},
    {"BGA 解凍", BGA32, MARK_LIBRARY},
    {"YZ1 解凍", YZ1, MARK_LIBRARY},
    {"RAR 解凍", UNRAR32, MARK_LIBRARY},
    {"JAK 結合", JACK32, MARK_SPLIT_JOIN},
    {"解凍支援", XACRETT, MARK_LIBRARY},
};

constexpr EngineRow COMPRESS_ROWS[] = {
    {"圧縮本体", PACKING_PLUGIN, MARK_PROGRAM},
    {"LZH 圧縮", UNLHA32, MARK_LIBRARY},
    {"ZIP 圧縮", ZIP32J, MARK_LIBRARY},
    {"7Z 圧縮", SEVEN_ZIP32, MARK_LIBRARY},
    {"CAB 圧縮", CAB32, MARK_LIBRARY},
    {"TAR 圧縮", TAR32, MARK_LIBRARY},
    {"BGA 圧縮", BGA32, MARK_LIBRARY},
    {"YZ1 圧縮", YZ1, MARK_LIBRARY},
    {"JAK 分割", JACK32, MARK_SPLIT_JOIN},
};

// Indices into the row tables that must follow the order of the tables: row 2 of COMPRESS_ROWS,
// and row 11, the last, of EXTRACT_ROWS.
constexpr size_t PACKING_PLUGIN_ROW = 0;
constexpr size_t ZIP_COMPRESS_ROW = 2;
constexpr size_t XACRETT_ROW = 11;

// A library loaded for one query and freed again.
class QueriedLibrary {
public:
    // Loads by bare name. The folders searched are set by the SystemFolderScope that
    // FillVersionLists holds while the lists are filled.
    explicit QueriedLibrary(const char* file) : module_(LoadLibraryA(file)) {}
    ~QueriedLibrary()
    {
        if (module_ != nullptr) FreeLibrary(module_);
    }
    QueriedLibrary(const QueriedLibrary&) = delete;
    QueriedLibrary& operator=(const QueriedLibrary&) = delete;
    bool loaded() const { return module_ != nullptr; }
    HMODULE module() const { return module_; }

private:
    HMODULE module_;
};

// Only tells whether the library loads; the library is freed again before the function returns.
bool Loads(const char* file) { return QueriedLibrary(file).loaded(); }

// What the version exports of a loaded library report (low 16 bits; 0 when absent).
struct Versions {
    int version = 0;
    int subVersion = 0;
};

// Nothing when the library did not load.
Versions QueryVersions(const QueriedLibrary& library, const Component& component)
{
    // Both numbers stay 0 when the library did not load or lacks the version export. The
    // sub-version is read only where the component names one. Only the low 16 bits count, so a
    // report of 0x00010203 keeps 0x0203.
    Versions found;
    if (!library.loaded()) return found;
    auto version = LookupProc<VersionProc>(library.module(), component.versionExport);
    if (version == nullptr) return found;
    found.version = version() & 0xFFFF;
    if (component.subVersionExport != nullptr) {
        auto subVersion = LookupProc<VersionProc>(library.module(), component.subVersionExport);
        if (subVersion != nullptr) found.subVersion = subVersion() & 0xFFFF;
    }
    return found;
}

// One row as it is shown and copied.
struct ShownRow {
    Mark mark;
    const char* caption;
    std::string file;
    std::string version;
};

void AddRow(HWND list, const ShownRow& row)
{
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    // Inserting at the current item count appends the row at the bottom.
    item.iItem = ListView_GetItemCount(list);
    item.pszText = const_cast<char*>(row.caption);
    item.iImage = row.mark;
    int index = ListView_InsertItem(list, &item);
    // The file and version go into subitems 1 and 2 only when the insert succeeded; the copy line
    // below is added either way.
    if (index >= 0) {
        ListView_SetItemText(list, index, 1, const_cast<char*>(row.file.c_str()));
        ListView_SetItemText(list, index, 2, const_cast<char*>(row.version.c_str()));
    }
    // A copy line is the mark's prefix, the caption, a tab, the file, two spaces and a tab, then
    // the version and CRLF.
    AppendToCopyBuffer(std::string(MARK_PREFIX[row.mark]) + row.caption + "\t" + row.file + "  \t" + row.version +
                       "\r\n");
}

void AddIcon(HIMAGELIST images, HICON icon)
{
    if (icon != nullptr) ImageList_AddIcon(images, icon);
}

// Shared icons: the image list keeps its own copy and nothing is left to destroy.
HICON OwnIcon(int id)
{
    // Loads the module's own icon resources at 16 by 16 pixels.
    return static_cast<HICON>(LoadImageA(ModuleInstance(), MAKEINTRESOURCEA(id), IMAGE_ICON, 16, 16, LR_SHARED));
}

// The images of the marks in their order; the compression side has no plug-in mark.
void FillImages(HIMAGELIST images, int programIcon, bool withPluginMark)
{
    // Images go in Mark order, 0 to 6. Without the plug-in mark the list has six images, matching
    // COMPRESS_IMAGE_COUNT.
    AddIcon(images, OwnIcon(programIcon));
    AddIcon(images, LoadIconA(nullptr, IDI_ERROR));
    AddIcon(images, LoadIconA(nullptr, IDI_QUESTION));
    AddIcon(images, LoadIconA(nullptr, IDI_EXCLAMATION));
    AddIcon(images, OwnIcon(IDI_LIBRARY));
    AddIcon(images, OwnIcon(IDI_SPLIT_LIBRARY));
    if (withPluginMark) AddIcon(images, OwnIcon(IDI_PLUGIN));
}

void PrepareList(HWND list, HIMAGELIST images)
{
    // Report columns 0, 1 and 2 take the caption, file and version that AddRow writes.
    ListView_SetImageList(list, images, LVSIL_SMALL);
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
    const char* headings[] = {"種類", "ファイル名", "バージョン"};
    for (int i = 0; i < static_cast<int>(std::size(headings)); ++i) {
        LVCOLUMNA column{};
        column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        column.fmt = LVCFMT_LEFT;
        column.cx = COLUMN_WIDTH;
        column.pszText = const_cast<char*>(headings[i]);
        column.iSubItem = i;
        ListView_InsertColumn(list, i, &column);
    }
}

ShownRow HostRow(const EngineRow& row)
{
    const char* version = HostVersion();
    // An empty host version text gives MARK_UNKNOWN with UNKNOWN_HOST_VERSION. Any other text is
    // shown as it stands, with the row's own mark.
    if (version[0] == '\0') return {MARK_UNKNOWN, row.caption, row.component.file, UNKNOWN_HOST_VERSION};
    return {row.presentMark, row.caption, row.component.file, version};
}

std::string FormatLibrary(const Versions& v) { return LibraryVersionText(v.version, v.subVersion); }
std::string FormatPlugin(const Versions& v) { return PluginVersionText(v.version); }

// A library row: mark and version as the library reports them; `format` gives the text.
ShownRow LibraryRow(const EngineRow& row, const Versions& found, std::string (*format)(const Versions&))
{
    // A version of 0 counts as missing, whether the library failed to load, lacks the export or
    // reported 0 in its low 16 bits.
    if (found.version == 0) return {MARK_MISSING, row.caption, row.component.file, MISSING_VERSION};
    return {row.presentMark, row.caption, row.component.file, format(found)};
}

void AddExtractLibraries(HWND list)
{
    // Starts at 1, because row 0, the host, is added by HostRow.
    for (size_t i = 1; i < std::size(EXTRACT_ROWS); ++i) {
        const EngineRow& row = EXTRACT_ROWS[i];
        QueriedLibrary library(row.component.file);
        // Unlike the other rows, this one is left out altogether when its library does not load,
        // instead of showing as missing.
        if (i == XACRETT_ROW && !library.loaded()) continue;
        AddRow(list, LibraryRow(row, QueryVersions(library, row.component), FormatLibrary));
    }
}

// A plug-in is valid when it answers the interface version; plug-ins stay loaded.
ShownRow PluginRow(const char* file)
{
    // The plug-in is loaded by the bare name that FindFirstFileA returned. It is marked valid only
    // when both exports exist and the low 16 bits of the protocol answer equal
    // KVX_PROTOCOL_VERSION. Otherwise it is marked unusable, yet its version is still shown
    // whenever the version export exists.
    HMODULE module = LoadLibraryA(file);
    auto getVersion = module ? LookupProc<KvxGetVersionProc>(module, KVX_EXPORT_GET_VERSION) : nullptr;
    auto getProtocol = module ? LookupProc<KvxGetProtocolVersionProc>(module, KVX_EXPORT_GET_PROTOCOL_VERSION) : nullptr;
    Mark mark = MARK_UNUSABLE;
    if (getVersion != nullptr && getProtocol != nullptr && (getProtocol() & 0xFFFF) == KVX_PROTOCOL_VERSION)
        mark = MARK_PLUGIN;
    std::string version = getVersion != nullptr ? PluginVersionText(getVersion()) : INVALID_PLUGIN_VERSION;
    return {mark, PLUGIN_CAPTION, file, version};
}

void AddPlugins(HWND list)
{
    char folder[DROSVEL_PATH_SIZE];
    // With no known folder, no plug-in rows are added.
    if (GetProgramFolder(folder, sizeof folder)[0] == '\0') return;   // the host's folder is unknown
    char pattern[DROSVEL_PATH_SIZE + sizeof PLUGIN_PATTERN];
    std::snprintf(pattern, sizeof pattern, "%s%s", folder, PLUGIN_PATTERN);
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern, &found);
    if (search == INVALID_HANDLE_VALUE) return;
    int listed = 0;
    // The first match is always listed. The loop goes on while fewer than MAX_LISTED_PLUGINS rows
    // exist and another match is found, so ten matching files give eight rows.
    do {
        AddRow(list, PluginRow(found.cFileName));
        ++listed;
    } while (listed < MAX_LISTED_PLUGINS && FindNextFileA(search, &found));
    FindClose(search);
}

void AddCompressRows(HWND list)
{
    // Set by row 0, which runs first, and read by every later row.
    bool packerHasVersion = false;
    for (size_t i = 0; i < std::size(COMPRESS_ROWS); ++i) {
        const EngineRow& row = COMPRESS_ROWS[i];
        // The temporary library lives to the end of this statement, so it is freed as soon as its
        // versions are read.
        Versions found = QueryVersions(QueriedLibrary(row.component.file), row.component);   // freed at once
        // Row 0 shows the packing plug-in's version as a plug-in version; the other rows show
        // library versions.
        ShownRow shown = LibraryRow(row, found, i == PACKING_PLUGIN_ROW ? FormatPlugin : FormatLibrary);
        if (i == PACKING_PLUGIN_ROW) packerHasVersion = found.version != 0;
        // A present library still shows as unusable when the packing plug-in reported no version,
        // and the ZIP row also needs its partner library to load. Missing rows keep MARK_MISSING.
        if (shown.mark != MARK_MISSING && i != PACKING_PLUGIN_ROW) {
            if (!packerHasVersion) shown.mark = MARK_UNUSABLE;
            if (i == ZIP_COMPRESS_ROW && !Loads(ZIP32_PARTNER_FILE)) shown.mark = MARK_UNUSABLE;
        }
        AddRow(list, shown);
    }
}

}  // namespace

void FillVersionLists(HWND extractList, HWND compressList, HIMAGELIST extractImages, HIMAGELIST compressImages)
{
    // The system folder is the current folder for the whole fill; the host's current folder
    // returns when this function ends.
    SystemFolderScope systemFolder;   // libraries come from the host's folder or the system

    FillImages(extractImages, IDI_EXTRACT_PROGRAM, true);
    FillImages(compressImages, IDI_COMPRESS_PROGRAM, false);
    PrepareList(extractList, extractImages);
    PrepareList(compressList, compressImages);

    // Each side's heading comes before its rows in the copy text. On the extraction side the host
    // row comes first, then the libraries, then the plug-ins.
    AppendToCopyBuffer("\r\n[解凍エンジンのバージョン情報]\r\n");
    AddRow(extractList, HostRow(EXTRACT_ROWS[0]));
    AddExtractLibraries(extractList);
    AddPlugins(extractList);

    AppendToCopyBuffer("\r\n[圧縮エンジンのバージョン情報]\r\n");
    AddCompressRows(compressList);
}
