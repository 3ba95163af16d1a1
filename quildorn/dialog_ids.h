// Identifiers of QUILDORN.DLL's dialog resource and its icons (shared with the resource script).
#pragma once

#define IDC_UPDATE_ENGINES 10
#define IDC_COPY 11
#define IDC_EXTRACT_LIST 1001
#define IDC_COMPRESS_LIST 1002
#define IDC_FAMILY_TEXT 1003
#define IDC_SYSTEM_TEXT 1004

#define IDI_EXTRACT_PROGRAM 100
#define IDI_COMPRESS_PROGRAM 101
#define IDI_LIBRARY 102
#define IDI_SPLIT_LIBRARY 103
#define IDI_PLUGIN 104
