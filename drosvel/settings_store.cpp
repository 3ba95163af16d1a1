// The in-memory settings of the process and their accessors.
#include "settings.h"

#include "ansi_text.h"
#include "paths.h"

namespace {

// One field per Set/Get pair below. Text settings live in fixed buffers that the accessors copy in
// and out of, bounded by the field size on set and by the caller's size on get.
struct Settings {
    BOOL readOnly;
    int versions;
    BOOL autoLang;
    BOOL writeLog;
    BOOL autoCmpl;
    int dialogX;
    int dialogY;
    char destDir[DROSVEL_PATH_SIZE];
    BOOL openDir;
    char opDirCm[DROSVEL_PATH_SIZE];
    char opDirOp[DROSVEL_PATH_SIZE];
    BOOL sameDir;
    BOOL optmDirSingle;
    BOOL optmDirStrip;
    BOOL noMkDir;
    BOOL delArFl;
    BOOL noArDll;
    char packExp[PACKEXP_SIZE];
    char packKvx[DROSVEL_PATH_SIZE];
};

Settings g_settings;   // zero until LoadSettings runs

}  // namespace

// LoadSettings sets this when the INI file is marked read-only or the writability probe fails.
void SetReadOnly(BOOL value) { g_settings.readOnly = value; }
BOOL GetReadOnly() { return g_settings.readOnly; }
// Holds the Versions value as read. LoadSettings compares it with INI_VERSION_AUTOCMPL and
// INI_VERSION_CURRENT, while SaveSettings always writes INI_VERSION_CURRENT.
void SetIniVersion(int value) { g_settings.versions = value; }
int GetIniVersion() { return g_settings.versions; }
void SetAutoLang(BOOL value) { g_settings.autoLang = value; }
BOOL GetAutoLang() { return g_settings.autoLang; }
void SetWriteLog(BOOL value) { g_settings.writeLog = value; }
BOOL GetWriteLog() { return g_settings.writeLog; }
void SetAutoCmpl(BOOL value) { g_settings.autoCmpl = value; }
BOOL GetAutoCmpl() { return g_settings.autoCmpl; }
// DIALOG_POS_CENTRE in either one centres the dialog. SaveSettings falls back to these values only
// when the window cannot be measured.
void SetDialogX(int value) { g_settings.dialogX = value; }
int GetDialogX() { return g_settings.dialogX; }
void SetDialogY(int value) { g_settings.dialogY = value; }
int GetDialogY() { return g_settings.dialogY; }

void SetDestDir(const char* value) { CopyText(g_settings.destDir, value, DROSVEL_PATH_SIZE); }
char* GetDestDir(char* out, int size) { return CopyText(out, g_settings.destDir, size); }

void SetOpenDir(BOOL value) { g_settings.openDir = value; }
BOOL GetOpenDir() { return g_settings.openDir; }

void SetOpDirCm(const char* value) { CopyText(g_settings.opDirCm, value, DROSVEL_PATH_SIZE); }
char* GetOpDirCm(char* out, int size) { return CopyText(out, g_settings.opDirCm, size); }
void SetOpDirOp(const char* value) { CopyText(g_settings.opDirOp, value, DROSVEL_PATH_SIZE); }
char* GetOpDirOp(char* out, int size) { return CopyText(out, g_settings.opDirOp, size); }

void SetSameDir(BOOL value) { g_settings.sameDir = value; }
BOOL GetSameDir() { return g_settings.sameDir; }
// LoadSettings and the dialog set Single and Strip together, but only Single is saved, as OptmDir.
void SetOptmDirSingle(BOOL value) { g_settings.optmDirSingle = value; }
BOOL GetOptmDirSingle() { return g_settings.optmDirSingle; }
void SetOptmDirStrip(BOOL value) { g_settings.optmDirStrip = value; }
BOOL GetOptmDirStrip() { return g_settings.optmDirStrip; }
// When this is set, LoadSettings turns both OptmDir flags off.
void SetNoMkDir(BOOL value) { g_settings.noMkDir = value; }
BOOL GetNoMkDir() { return g_settings.noMkDir; }
void SetDelArFl(BOOL value) { g_settings.delArFl = value; }
BOOL GetDelArFl() { return g_settings.delArFl; }
void SetNoArDll(BOOL value) { g_settings.noArDll = value; }
BOOL GetNoArDll() { return g_settings.noArDll; }

void SetPackExp(const char* value) { CopyText(g_settings.packExp, value, PACKEXP_SIZE); }
// Stored as given but lower-cased on every read. A stored "Lzh,Zip" is read back as "lzh,zip".
char* GetPackExp(char* out, int size)
{
    return LowerAscii(CopyText(out, g_settings.packExp, size));
}

void SetPackKvx(const char* value) { CopyText(g_settings.packKvx, value, DROSVEL_PATH_SIZE); }
// Lowered on read in the same way, so the default "Vantrope.kvx" comes back as "vantrope.kvx".
char* GetPackKvx(char* out, int size) { return LowerAscii(CopyText(out, g_settings.packKvx, size)); }
