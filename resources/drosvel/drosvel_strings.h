// String resource identifiers of Drosvel.exe and Vantrope.exe. English texts use these
// identifiers; the Japanese text of each lies at the identifier plus UI_STRING_JAPANESE_OFFSET.
// Shared by the resource scripts and the code, hence plain defines.
#pragma once

#define UI_STRING_JAPANESE_OFFSET   1000

#define IDS_VERSION_CAPTION         20001  /* caption of the own version box */
#define IDS_VERSION_TEXT            20002  /* version text */
#define IDS_BUILD_LINE              20003  /* build line, %s = build tool */
#define IDS_ENGINE_HEADING          20004  /* heading of the library list */
#define IDS_PLUGIN_HEADING          20005  /* heading of the plug-in list */
#define IDS_PROTOCOL_WARNING        20006  /* text of the plug-in protocol warning */
#define IDS_PROTOCOL_CAPTION        20007  /* caption of that warning */
#define IDS_PLUGIN_NO_PROTOCOL      20008  /* caption of a plug-in without a protocol export */
#define IDS_PLUGIN_NO_NAME          20009  /* caption of a plug-in without a name export */
#define IDS_PLUGIN_BAD_PROTOCOL     20010  /* caption of a plug-in with another protocol */
#define IDS_BROWSE_TITLE            20021  /* title of the folder browser */

/* Vantrope.exe only */
#define IDS_MISSING_PLUGIN          20900  /* missing packing plug-in, %s = its file name */
#define IDS_MISSING_PLUGIN_CAPTION  20901  /* caption of that box */
