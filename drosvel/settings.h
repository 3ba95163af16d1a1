// Per-user INI settings of Drosvel.exe (also read by Vantrope.exe) and the
// localised string scheme. Module-level state, one setter and one getter per setting.
#pragma once
#include <windows.h>
#include "drosvel_strings.h"

constexpr int INI_VERSION_DEFAULT = 2230;   // Versions of a file that names none
constexpr int INI_VERSION_CURRENT = 2261;   // Versions written by SaveSettings
constexpr int INI_VERSION_AUTOCMPL = 2116;  // older files get AutoCmpl switched on
constexpr int UI_CODEPAGE_NONE = 9999;      // GetUiCodePage with AutoLang off
constexpr int DIALOG_POS_CENTRE = -9999;    // DialogX/DialogY: centre the dialog
constexpr int PACKEXP_SIZE = 1039;          // PackExp buffer (1038 characters)
constexpr int UI_STRING_SIZE = 256;         // LoadUiString buffer (255 characters)

// Full path of the INI file: program folder + user name + ".ini", or DROSVEL.INI when there is
// no user name or that path does not fit `size`; "" when the program folder is unknown or
// neither path fits (there is no INI file then: defaults, and nothing is saved).
char* GetIniPath(char* out, int size);
// TRUE when the INI file and a probe file beside it can be created.
BOOL IsIniWritable();
// Reads every setting from the INI file, with defaults and upgrade rules.
void LoadSettings();
// Writes the settings back in one step, every other line of the file kept; `dialog` supplies
// the remembered dialog position. FALSE when they could not be written whole (a full disk, a
// file made read-only since it was read): the INI file then stays as it was.
BOOL SaveSettings(HWND dialog);

// TRUE when `extension` is in the PackExp list (an empty list accepts everything).
BOOL IsPackExpExtension(const char* extension);
// Loads UI string `id` (Japanese at id + 1000 under AutoLang on code page 932)
// from the program's resources into `buffer` (UI_STRING_SIZE bytes).
char* LoadUiString(char* buffer, UINT id);
// The ANSI code page when AutoLang is on, else UI_CODEPAGE_NONE.
int GetUiCodePage();
// The settings version this program writes.
int GetProgramVersion();

// Accessors. String getters copy into `out` of `size` bytes and return it.
void SetReadOnly(BOOL value);
BOOL GetReadOnly();
void SetIniVersion(int value);
int GetIniVersion();
void SetAutoLang(BOOL value);
BOOL GetAutoLang();
void SetWriteLog(BOOL value);
BOOL GetWriteLog();
void SetAutoCmpl(BOOL value);
BOOL GetAutoCmpl();
void SetDialogX(int value);
int GetDialogX();
void SetDialogY(int value);
int GetDialogY();
void SetDestDir(const char* value);
char* GetDestDir(char* out, int size);
void SetOpenDir(BOOL value);
BOOL GetOpenDir();
void SetOpDirCm(const char* value);
char* GetOpDirCm(char* out, int size);
void SetOpDirOp(const char* value);
char* GetOpDirOp(char* out, int size);
void SetSameDir(BOOL value);
BOOL GetSameDir();
void SetOptmDirSingle(BOOL value);
BOOL GetOptmDirSingle();
void SetOptmDirStrip(BOOL value);
BOOL GetOptmDirStrip();
void SetNoMkDir(BOOL value);
BOOL GetNoMkDir();
void SetDelArFl(BOOL value);
BOOL GetDelArFl();
void SetNoArDll(BOOL value);
BOOL GetNoArDll();
void SetPackExp(const char* value);
char* GetPackExp(char* out, int size);      // lower-cased
void SetPackKvx(const char* value);
char* GetPackKvx(char* out, int size);      // lower-cased
