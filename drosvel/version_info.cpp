// Version information: QUILDORN.DLL's dialog when it is present and willing, else a
// message box with the program's version and the installed libraries and plug-ins.
#include <windows.h>
#include <cstdarg>
#include <cstdio>

#include "QuildornInterface.h"
#include "dialogs.h"
#include "engines.h"
#include "module_proc.h"
#include "paths.h"
#include "plugins.h"
#include "settings.h"

namespace {

// GCC joins its version text to the literal at compile time, so the build line needs no call at
// run time.
constexpr char BUILD_TOOL[] = "MinGW-w64 GCC " __VERSION__;

// The text of the own box, at most 4095 characters.
struct BoxText {
    char text[4096];
    // Characters written so far; Append keeps it at most 4095, so the terminator always fits in
    // text.
    size_t length;
};

// The attribute lets GCC check each call's arguments against its format, as it does for printf.
void Append(BoxText& box, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Append(BoxText& box, const char* format, ...)
{
    // vsnprintf returns the length it wanted, not what fit, so the count is clamped. For example,
    // with 4090 used and 20 characters asked, 5 are written and length stops at 4095, after which
    // later calls return at once.
    if (box.length >= sizeof box.text - 1) return;
    va_list args;
    va_start(args, format);
    int written = std::vsnprintf(box.text + box.length, sizeof box.text - box.length, format, args);
    va_end(args);
    if (written > 0) box.length += static_cast<size_t>(written);
    if (box.length > sizeof box.text - 1) box.length = sizeof box.text - 1;
}

void AppendLibraries(BoxText& box)
{
    bool heading = false;
    for (int row = ENGINE_UNLHA32; row <= ENGINE_COUNT; ++row) {
        int version = GetEngineVersion(row);
        // An engine whose version reads 0 is left out, and the heading is written only before the
        // first engine found.
        if (version == 0) continue;
        if (!heading) {
            char text[UI_STRING_SIZE];
            Append(box, "\n\n%s", LoadUiString(text, IDS_ENGINE_HEADING));
            heading = true;
        }
        int sub = GetEngineSubVersion(row);
        // Versions are shown by hundreds: 251 gives Ver.2.51, and a sub version of 1205 adds
        // .12.5.
        if (sub != 0)
            Append(box, "\n\t%-12s \t Ver.%d.%02d.%d.%d", EngineTable[row].library, version / 100, version % 100,
                   sub / 100, sub % 100);
        else
            Append(box, "\n\t%-12s \t Ver.%d.%02d", EngineTable[row].library, version / 100, version % 100);
    }
}

void AppendPlugins(BoxText& box)
{
    int count = GetPluginCount();
    if (count <= 0) return;
    char text[UI_STRING_SIZE];
    Append(box, "\n\n %s", LoadUiString(text, IDS_PLUGIN_HEADING));
    for (int slot = 1; slot <= count; ++slot) {
        int version = GetPluginVersion(slot);
        if (version < 1) continue;
        char name[DROSVEL_PATH_SIZE] = "";
        GetPluginName(name, slot);
        // Plug-in versions split differently: 1234 gives Ver.1.23.4. Slots with a version below 1
        // are skipped above.
        Append(box, "\n\t%-12s \t Ver.%d.%02d.%d", name, version / 1000, (version % 1000) / 10, version % 10);
    }
}

void ShowOwnVersionBox(HWND owner)
{
    // The box is static, so the 4 KB text is not on the stack; it is reset at the start of every
    // call.
    static BoxText box;
    box.text[0] = '\0';
    box.length = 0;
    char text[UI_STRING_SIZE];
    Append(box, "Drosvel for Windows %s", LoadUiString(text, IDS_VERSION_TEXT));
    Append(box, "\nCopyright (C) 2002-2026 Velkor Software.");
    Append(box, "\n");
    Append(box, "\n  E-Mail : drosvel@velkor.example");
    Append(box, "\n  Web URL : https://www.velkor.example/drosvel/");
    Append(box, "\n");
    Append(box, "\n");
    // The loaded line is itself the format, and the build tool is its one argument.
    Append(box, LoadUiString(text, IDS_BUILD_LINE), BUILD_TOOL);
    AppendLibraries(box);
    AppendPlugins(box);

    char caption[UI_STRING_SIZE];
    MessageBoxA(owner, box.text, LoadUiString(caption, IDS_VERSION_CAPTION), MB_OK | MB_ICONINFORMATION);
}

}  // namespace

BOOL ShowExternalVersionDialog(HWND owner)
{
    HMODULE library = LoadLibraryA("QUILDORN.DLL");   // stays loaded
    if (library == nullptr) return FALSE;
    auto getProtocol = LookupProc<QdnGetProtocolVerProc>(library, QDN_EXPORT_GET_PROTOCOL_VER);
    auto putDialog = LookupProc<QdnPutVersionDialogProc>(library, QDN_EXPORT_PUT_VERSION_DIALOG);
    auto setVersion = LookupProc<QdnSetDrosvelVerProc>(library, QDN_EXPORT_SET_DROSVEL_VER);
    // Any missing export returns FALSE, and ShowVersionInfo then shows the program's own box.
    if (getProtocol == nullptr || putDialog == nullptr || setVersion == nullptr) return FALSE;

    char version[UI_STRING_SIZE];
    // The version text is handed over before the protocol check. Only the low 16 bits of the
    // protocol answer are compared.
    setVersion(LoadUiString(version, IDS_VERSION_TEXT));
    if ((getProtocol() & 0xFFFF) != QDN_PROTOCOL_VERSION) return FALSE;
    putDialog(owner);
    return TRUE;
}

void ShowVersionInfo(HWND owner)
{
    if (!ShowExternalVersionDialog(owner)) ShowOwnVersionBox(owner);
}
