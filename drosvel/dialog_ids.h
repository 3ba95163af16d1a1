/* Resource names and control identifiers of Drosvel.exe's dialogs, shared by the resource
   scripts and the code, hence plain defines. */
#pragma once

/* Dialog templates and the icon are named resources (the scripts use the bare names);
   each dialog exists in English and in Japanese. */
#ifndef RC_INVOKED
#define IDD_DLG_UNPACKCFG         "IDD_DLG_UNPACKCFG"
#define IDD_DLG_UNPACKCFG_JPN     "IDD_DLG_UNPACKCFG_JPN"
#define IDD_DLG_EXTEND            "IDD_DLG_EXTEND"
#define IDD_DLG_EXTEND_JPN        "IDD_DLG_EXTEND_JPN"
#define ICON_0_MAIN               "ICON_0_MAIN"
#endif

/* Properties dialog */
#define IDC_APPLY                 101
#define IDC_EXTEND                102
#define IDC_INFO                  103
#define IDC_SETTINGS_GROUP        1001
#define IDC_DEST_LABEL            1002
#define IDC_BROWSE                1003
#define IDC_OPEN                  1004
#define IDC_DEST_EDIT             1101
#define IDC_OPEN_DIR              1102
#define IDC_SAME_DIR              1103
#define IDC_OPTIMIZE_DIR          1104

/* Extended-configuration dialog */
#define IDC_EXTEND_GROUP          101
#define IDC_ENGINE_FIRST          10001   /* rows 1 to 7, then 10008 for row 10 */
#define IDC_ENGINE_JACK           10008
#define IDC_PLUGIN_BASE           10010   /* + slot 1 to 8 */
