// The per-user INI file: where it lies, whether it can be written, reading and writing it.
#include "settings.h"

#include "ansi_text.h"
#include "ini_replace.h"
#include "paths.h"
#include "wide_path.h"

#include <shlobj.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr char DEFAULT_PACKEXP[] =
    "Lzh,Lzs,Lha,Zip,7z,Jar,Arj,Cab,Tar,Tgz,Gz,Tbz,Bz2,Txz,Xz,Tlz,Lzma,Zst,Zstd,Tzst,Tzs,"
    "Taz,Z,Rpm,Deb,Bza,Gza,Yz1,Gca,Ace,Rar,Imp,Zoo,Arc,Cpt,Pit,Arg,Asd,Bel,Jam,Exe,Jak,Kvx";
constexpr char DEFAULT_PACKKVX[] = "Vantrope.kvx";
constexpr char DEFAULT_INI_NAME[] = "DROSVEL.INI";
constexpr int USER_NAME_SIZE = 256;

// Symbolic DestDir values of the well-known folders.
constexpr char SYM_DESKTOP[] = "//desktop";
constexpr char SYM_TEMP[] = "//temp";
constexpr char SYM_MYDOC[] = "//mydoc";
constexpr char SYM_EXECDIR[] = "//execdir";

// The profile functions read through these, with the INI path of the process.
class IniFile {
public:
    IniFile() { GetIniPath(path_, sizeof(path_)); }

    const char* path() const { return path_; }

    void ReadText(const char* section, const char* key, const char* def, char* out, int size) const
    {
        GetPrivateProfileStringA(section, key, def, out, static_cast<DWORD>(size), path_);
    }
    // A path-like value: one that does not fit `size` with its terminator is refused and
    // `def` taken instead, since a cut path could name another file or program. FALSE when
    // `def` was taken for that reason.
    bool ReadPath(const char* section, const char* key, const char* def, char* out, int size) const
    {
        std::string value(static_cast<size_t>(size) * 4, '\0');
        const DWORD length = GetPrivateProfileStringA(section, key, def, &value[0],
                                                      static_cast<DWORD>(value.size()), path_);
        const bool fits = length < static_cast<DWORD>(size);
        CopyText(out, fits ? value.c_str() : def, size);
        return fits;
    }
    // TRUE when the section holds the key, with any value (an empty one too).
    bool HasKey(const char* section, const char* key) const
    {
        char first[2];
        char second[2];
        GetPrivateProfileStringA(section, key, "a", first, sizeof(first), path_);
        GetPrivateProfileStringA(section, key, "b", second, sizeof(second), path_);
        return std::strcmp(first, "a") != 0 || std::strcmp(second, "b") != 0;
    }
    // Only a value that begins with '0' is false.
    BOOL ReadBool(const char* section, const char* key, BOOL def) const
    {
        char value[DROSVEL_PATH_SIZE];
        ReadText(section, key, def ? "1" : "0", value, sizeof(value));
        return value[0] != '0';
    }
    // Decimal, negative allowed; anything not numeric reads as 0.
    int ReadInt(const char* section, const char* key, int def) const
    {
        char fallback[16];
        std::snprintf(fallback, sizeof(fallback), "%d", def);
        char value[DROSVEL_PATH_SIZE];
        ReadText(section, key, fallback, value, sizeof(value));
        return static_cast<int>(std::strtol(value, nullptr, 10));
    }

private:
    char path_[DROSVEL_PATH_SIZE];
};

// The user's temporary folder in long form, with a trailing backslash.
char* GetLongTempFolder(char* out)
{
    out[0] = '\0';
    char temp[DROSVEL_PATH_SIZE] = {};
    DWORD len = GetTempPathA(sizeof(temp), temp);
    if (len == 0 || len >= sizeof(temp)) {
        return out;
    }
    GetLongPathViaShell(temp, temp);
    CopyText(out, temp, DROSVEL_PATH_SIZE);
    return EnsureTrailingBackslash(out);
}

// DestDir as held from the value read: symbolic names or a normalised path.
void ResolveDestDir(char* value, const char* desktop)
{
    if (std::strncmp(value, "//", 2) != 0) {
        CollapseTrailingBackslashes(value);
        EnsureTrailingBackslash(value);
        return;
    }
    switch (value[2]) {
    case 'm':
        GetSpecialFolder(value, CSIDL_PERSONAL);
        if (value[0] == '\0') {
            CopyText(value, desktop, DROSVEL_PATH_SIZE);
        }
        break;
    case 't':
        GetLongTempFolder(value);
        break;
    case 'e':
        GetProgramFolder(value, DROSVEL_PATH_SIZE);
        break;
    default:
        CopyText(value, desktop, DROSVEL_PATH_SIZE);
        break;
    }
}

// The text SaveSettings writes for DestDir: a symbolic name for a well-known folder.
std::string DestDirForIni()
{
    char dest[DROSVEL_PATH_SIZE];
    GetDestDir(dest, sizeof(dest));
    char withBackslash[DROSVEL_PATH_SIZE];
    EnsureTrailingBackslash(CopyText(withBackslash, dest, sizeof(withBackslash)));

    char folder[DROSVEL_PATH_SIZE];
    if (std::strcmp(withBackslash, GetSpecialFolder(folder, CSIDL_DESKTOP)) == 0) {
        return SYM_DESKTOP;
    }
    if (std::strcmp(withBackslash, GetLongTempFolder(folder)) == 0) {
        return SYM_TEMP;
    }
    if (std::strcmp(withBackslash, GetSpecialFolder(folder, CSIDL_PERSONAL)) == 0) {
        return SYM_MYDOC;
    }
    if (std::strcmp(withBackslash, GetProgramFolder(folder, sizeof(folder))) == 0) {
        return SYM_EXECDIR;
    }
    return dest;
}

// A boolean as the file holds it.
std::string Flag(BOOL value)
{
    return value ? "1" : "0";
}

// Windows folder followed by "Explorer.exe".
void DefaultFolderProgram(char* out)
{
    char windows[DROSVEL_PATH_SIZE] = {};
    UINT len = GetWindowsDirectoryA(windows, sizeof(windows));
    if (len >= sizeof(windows)) {
        windows[0] = '\0';
    }
    std::snprintf(out, DROSVEL_PATH_SIZE, "%s\\Explorer.exe", windows);
}

// The user's INI file name: the user name made fit for a file name, with ".ini"; "" when
// Windows gives no user name.
std::string UserIniName()
{
    char user[USER_NAME_SIZE] = {};
    DWORD userSize = USER_NAME_SIZE - 1;
    if (!GetUserNameA(user, &userSize) || user[0] == '\0') {
        return "";
    }
    SanitizeFileName(user, '_');
    char name[DROSVEL_PATH_SIZE];
    return std::string(CopyText(name, user, sizeof(name))) + ".ini";
}

bool OpenAlwaysAndClose(const std::wstring& path)
{
    if (path.empty()) {
        return false;
    }
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    CloseHandle(file);
    return true;
}

}  // namespace

char* GetIniPath(char* out, int size)
{
    if (size <= 0) {
        return out;
    }
    // An unknown program folder has no INI file: the empty path names none, so every key
    // reads as its default, the writability probe fails and nothing is saved.
    out[0] = '\0';
    char folder[DROSVEL_PATH_SIZE];
    if (GetProgramFolder(folder, sizeof(folder))[0] == '\0') {
        return out;
    }
    // The file named after the user, else DROSVEL.INI: when there is no user name, or when
    // the path does not fit `size`. A path that does not fit is never cut (a cut one names
    // another file); when DROSVEL.INI does not fit either, there is no INI file as above.
    const std::string names[] = {UserIniName(), DEFAULT_INI_NAME};
    for (const std::string& name : names) {
        const std::string path = folder + name;
        if (!name.empty() && path.size() < static_cast<size_t>(size)) {
            return CopyText(out, path.c_str(), size);
        }
    }
    return out;
}

BOOL IsIniWritable()
{
    char ini[DROSVEL_PATH_SIZE];
    GetIniPath(ini, sizeof(ini));
    if (!OpenAlwaysAndClose(WideFilePath(ini))) {
        return FALSE;
    }
    // The probe's name is kept whole: cut back to a path buffer it could name the INI file
    // itself, which the deletion would remove. Being 4 bytes longer than the INI path, it can
    // be over the ANSI file calls' limit where the INI path is not, so it goes through the wide
    // ones, like the INI file itself.
    const std::wstring probe = WideFilePath((std::string(ini) + ".$$$").c_str());
    if (!OpenAlwaysAndClose(probe)) {
        return FALSE;
    }
    return DeleteFileW(probe.c_str()) ? TRUE : FALSE;
}

void LoadSettings()
{
    IniFile ini;
    DWORD attributes = GetFileAttributesA(ini.path());
    SetReadOnly(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY));
    if (!IsIniWritable()) {
        SetReadOnly(TRUE);
    }

    int versions = ini.ReadInt("Global", "Versions", INI_VERSION_DEFAULT);
    SetIniVersion(versions);
    SetAutoLang(ini.ReadBool("Global", "AutoLang", TRUE));
    SetDialogX(ini.ReadInt("Global", "Dialog_X", DIALOG_POS_CENTRE));
    SetDialogY(ini.ReadInt("Global", "Dialog_Y", DIALOG_POS_CENTRE));
    SetWriteLog(ini.ReadBool("Global", "WriteLog", FALSE));
    SetAutoCmpl(versions < INI_VERSION_AUTOCMPL ? TRUE : ini.ReadBool("Global", "AutoCmpl", TRUE));

    // DestDir is read with the Desktop folder as default. The shell is asked for that folder
    // only when the value can lead to it (missing, too long or symbolic): a stored folder is
    // taken as it stands, and a start with one does not load the shell.
    char text[DROSVEL_PATH_SIZE];
    char desktop[DROSVEL_PATH_SIZE] = "";
    if (!ini.HasKey("UnPack", "DestDir") || !ini.ReadPath("UnPack", "DestDir", "", text, sizeof(text)) ||
        std::strncmp(text, "//", 2) == 0) {
        GetSpecialFolder(desktop, CSIDL_DESKTOP);
        ini.ReadPath("UnPack", "DestDir", desktop, text, sizeof(text));
    }
    ResolveDestDir(text, desktop);
    SetDestDir(text);

    SetOpenDir(ini.ReadBool("UnPack", "OpenDir", TRUE));
    char explorer[DROSVEL_PATH_SIZE];
    DefaultFolderProgram(explorer);
    ini.ReadPath("UnPack", "OpDirCm", explorer, text, sizeof(text));
    if (text[0] == '\0' || std::strcmp(text, "Explorer") == 0) {
        CopyText(text, explorer, sizeof(text));
    }
    SetOpDirCm(text);
    ini.ReadPath("UnPack", "OpDirOp", "", text, sizeof(text));
    SetOpDirOp(text);
    SetSameDir(ini.ReadBool("UnPack", "SameDir", FALSE));

    BOOL optimise = ini.ReadBool("UnPack", "OptmDir", TRUE);
    BOOL noMkDir = ini.ReadBool("UnPack", "NoMkDir", FALSE);
    SetNoMkDir(noMkDir);
    SetOptmDirSingle(optimise && !noMkDir);
    SetOptmDirStrip(optimise && !noMkDir);

    SetDelArFl(ini.ReadBool("UnPack", "DelArFl", FALSE));
    SetNoArDll(ini.ReadBool("UnPack", "NoArDll", FALSE));

    char packExp[PACKEXP_SIZE];
    ini.ReadText("UnPack", "PackExp", DEFAULT_PACKEXP, packExp, sizeof(packExp));
    SetPackExp(versions < INI_VERSION_CURRENT ? DEFAULT_PACKEXP : packExp);

    ini.ReadPath("Pack", "PackKvx", DEFAULT_PACKKVX, text, sizeof(text));
    SetPackKvx(text);
}

BOOL SaveSettings(HWND dialog)
{
    IniFile ini;
    if (ini.path()[0] == '\0') {
        return FALSE;   // there is no INI file
    }
    RECT rect;
    if (!GetWindowRect(dialog, &rect)) {
        // No window to measure: keep the position as held.
        rect.left = GetDialogX();
        rect.top = GetDialogY();
    }
    char opDirCm[DROSVEL_PATH_SIZE];
    char opDirOp[DROSVEL_PATH_SIZE];
    char packExp[PACKEXP_SIZE];
    const std::vector<IniValue> values = {
        {"Global", "Versions", std::to_string(INI_VERSION_CURRENT)},
        {"Global", "AutoLang", Flag(GetAutoLang())},
        {"Global", "Dialog_X", std::to_string(rect.left)},
        {"Global", "Dialog_Y", std::to_string(rect.top)},
        {"Global", "WriteLog", Flag(GetWriteLog())},
        {"Global", "AutoCmpl", Flag(GetAutoCmpl())},
        {"UnPack", "DestDir", DestDirForIni()},
        {"UnPack", "OpenDir", Flag(GetOpenDir())},
        {"UnPack", "OpDirCm", GetOpDirCm(opDirCm, sizeof(opDirCm))},
        {"UnPack", "OpDirOp", GetOpDirOp(opDirOp, sizeof(opDirOp))},
        {"UnPack", "SameDir", Flag(GetSameDir())},
        {"UnPack", "OptmDir", Flag(GetOptmDirSingle())},
        {"UnPack", "NoMkDir", Flag(GetNoMkDir())},
        {"UnPack", "DelArFl", Flag(GetDelArFl())},
        {"UnPack", "PackExp", GetPackExp(packExp, sizeof(packExp))},
    };
    return ReplaceIniValues(ini.path(), values) ? TRUE : FALSE;
}
