// A stand-in for the version-information library: journals every call and shows nothing.
//   standin.ini [QUILDORN.DLL]  Version=<n> (default 2261)  ProtocolVer=<n> (default 2203)
#include <windows.h>

#include <string>

#include "record.h"

namespace {

std::string g_hostVersion;   // the text of the last QdnSetDrosvelVer

}  // namespace

extern "C" {

int WINAPI QdnGetVersion(void) {
    record::Journal("QdnGetVersion", {});
    return record::IniInt("Version", 2261);
}

int WINAPI QdnGetProtocolVer(void) {
    record::Journal("QdnGetProtocolVer", {});
    return record::IniInt("ProtocolVer", 2203);
}

void WINAPI QdnSetDrosvelVer(const char* version) {
    record::Journal("QdnSetDrosvelVer", {record::Text(version)});
    g_hostVersion = version ? version : "";
}

// Journals the owner and the host version text the dialog would show.
void WINAPI QdnPutVersionDialog(HWND owner) {
    record::Journal("QdnPutVersionDialog", {record::Pointer(owner), g_hostVersion});
}

}  // extern "C"
