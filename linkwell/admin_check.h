// Whether the user may write associations: membership of the local "Administrators" group,
// and the configuration caption that tells the outcome.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

enum AdminCheckResult {
    ADMIN_YES,              // a member of "Administrators", or not an NT system
    ADMIN_NO,               // not a member, or the query failed
    ADMIN_API_MISSING,      // the network library lacks the group query, or it answered 1
    ADMIN_NOT_LOCAL_USER,   // the user is not in the local account database (status 2221)
};

// The outcome of the group query: whether NETAPI32.DLL loaded, whether it exports
// NetUserGetLocalGroups, the status it answered and the group names it returned (ANSI).
AdminCheckResult AdminOutcomeFrom(bool loaded, bool hasExport, DWORD status,
                                  const std::vector<std::string>& groups);

// Runs the test for the current user; nothing is cached.
AdminCheckResult IsUserAdministrator();

// The longest caption, without its terminator.
constexpr int ADMIN_CAPTION_MAX = 20;

// The configuration caption of an outcome (Japanese when codePage is 932) and whether the
// entry is enabled. A domain user holding Shift may try. `caption` may be null.
BOOL WriteAdminCaption(AdminCheckResult outcome, bool shiftDown, int codePage, char* caption);
