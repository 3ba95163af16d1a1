/*
 * Finds whether the current user belongs to the local Administrators group by calling
 * NetUserGetLocalGroups, looked up at run time in the system folder's NETAPI32.DLL.
 * IsUserAdministrator gathers the raw facts (library loaded, export found, status, group names)
 * and AdminOutcomeFrom turns them into a result. WriteAdminCaption then maps that result and the
 * Shift key to a caption in Japanese or English and whether the button is enabled. Systems that
 * are not NT always count as administrator.
 */
#include "admin_check.h"

#include <lm.h>

#include <cstdio>
#include <cstring>

#include "os_version.h"

namespace {

using NetUserGetLocalGroupsProc = DWORD(WINAPI*)(const wchar_t* server, const wchar_t* user, DWORD level,
                                                 DWORD flags, BYTE** buffer, DWORD preferredMax,
                                                 DWORD* entriesRead, DWORD* totalEntries);
using NetApiBufferFreeProc = DWORD(WINAPI*)(void* buffer);

constexpr DWORD STATUS_USER_NOT_FOUND = 2221;   // NERR_UserNotFound
constexpr DWORD STATUS_API_MISSING = 1;
// Sizes the API's own buffer; more groups than fit yield ERROR_MORE_DATA with a partial list.
constexpr DWORD PREFERRED_MAX = 65536;
constexpr char ADMINISTRATORS[] = "Administrators";

template <typename Proc>
Proc Lookup(HMODULE module, const char* name)
{
    // GetProcAddress returns a FARPROC, cast through void* to the wanted pointer type.
    return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// The network library by full path; it stays loaded.
HMODULE LoadNetworkLibrary()
{
    char system[MAX_PATH];
    char path[MAX_PATH + 16];
    UINT length = GetSystemDirectoryA(system, sizeof system);
    // A length at or above the buffer size is the size the path would need, so it did not fit.
    if (length == 0 || length >= sizeof system) return nullptr;
    if (std::snprintf(path, sizeof path, "%s\\NETAPI32.DLL", system) >= static_cast<int>(sizeof path))
        return nullptr;
    return LoadLibraryA(path);
}

struct Caption {
    const char* japanese;
    const char* english;
    BOOL enabled;
};

// Shift only matters for a user the local machine does not know, which then gets an enabled trial
// caption.
Caption CaptionOf(AdminCheckResult outcome, bool shiftDown)
{
    switch (outcome) {
    case ADMIN_YES: return {"関連付けの設定", "Associate to Drosvel", TRUE};
    case ADMIN_NOT_LOCAL_USER:
        if (shiftDown) return {"関連付け (試行)", "Associate (Trial)", TRUE};
        return {"関連付け (権限不明)", "Associate (DomUser)", FALSE};
    case ADMIN_API_MISSING: return {"関連付け (APIError)", "Associate (API Err)", FALSE};
    case ADMIN_NO: break;
    }
    // ADMIN_NO and any value not listed get the disabled caption.
    return {"関連付け (権限無し)", "Associate (NoAllow)", FALSE};
}

}  // namespace

AdminCheckResult AdminOutcomeFrom(bool loaded, bool hasExport, DWORD status, const std::vector<std::string>& groups)
{
    // A library that cannot be loaded counts as no rights, not as a missing API.
    if (!loaded) return ADMIN_NO;
    if (!hasExport) return ADMIN_API_MISSING;
    // More data than the preferred size: the entries read still count.
    if (status != NERR_Success && status != ERROR_MORE_DATA) {
        if (status == STATUS_USER_NOT_FOUND) return ADMIN_NOT_LOCAL_USER;
        if (status == STATUS_API_MISSING) return ADMIN_API_MISSING;
        return ADMIN_NO;
    }
    bool member = false;
    for (const std::string& group : groups)
        if (group == ADMINISTRATORS) member = true;
    return member ? ADMIN_YES : ADMIN_NO;
}

AdminCheckResult IsUserAdministrator()
{
    // Such systems have no user groups to check.
    if (!IsWindowsNT()) return ADMIN_YES;

    char user[256] = {};
    DWORD userSize = sizeof user;
    // A failed lookup leaves an empty name, which is still passed to the query.
    if (!GetUserNameA(user, &userSize)) user[0] = '\0';
    wchar_t wideUser[256] = {};
    // At most 255 characters are written, so the last one stays zero.
    MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, user, -1, wideUser, 255);

    HMODULE library = LoadNetworkLibrary();
    if (library == nullptr) return AdminOutcomeFrom(false, false, 0, {});
    auto query = Lookup<NetUserGetLocalGroupsProc>(library, "NetUserGetLocalGroups");
    if (query == nullptr) return AdminOutcomeFrom(true, false, 0, {});
    auto release = Lookup<NetApiBufferFreeProc>(library, "NetApiBufferFree");

    BYTE* buffer = nullptr;
    DWORD read = 0;
    DWORD total = 0;
    DWORD status = query(nullptr, wideUser, 0, 0, &buffer, PREFERRED_MAX, &read, &total);
    std::vector<std::string> groups;
    if ((status == NERR_Success || status == ERROR_MORE_DATA) && buffer != nullptr) {
        const auto* entries = reinterpret_cast<const LOCALGROUP_USERS_INFO_0*>(buffer);
        for (DWORD i = 0; i < read; ++i) {
            char name[256] = {};
            if (entries[i].lgrui0_name != nullptr)
                WideCharToMultiByte(CP_ACP, 0, entries[i].lgrui0_name, -1, name, sizeof name - 1, nullptr, nullptr);
            groups.emplace_back(name);
        }
    }
    // The buffer is freed whatever the status, as long as one was returned.
    if (buffer != nullptr && release != nullptr) release(buffer);
    return AdminOutcomeFrom(true, true, status, groups);
}

BOOL WriteAdminCaption(AdminCheckResult outcome, bool shiftDown, int codePage, char* caption)
{
    Caption chosen = CaptionOf(outcome, shiftDown);
    if (caption != nullptr) {
        const char* text = codePage == 932 ? chosen.japanese : chosen.english;
        // Copies at most ADMIN_CAPTION_MAX characters plus the terminator, so caption must hold
        // ADMIN_CAPTION_MAX + 1 bytes; with a null caption only the enabled state is returned.
        lstrcpynA(caption, text, ADMIN_CAPTION_MAX + 1);
    }
    return chosen.enabled;
}
