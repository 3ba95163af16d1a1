// The texts Drosvel.exe must load, byte for byte (narrow literals are Shift_JIS).
#pragma once
#include "drosvel_strings.h"

// id names the English text, and ExpectStringTable expects the Japanese text at id plus
// UI_STRING_JAPANESE_OFFSET; both strings are the exact bytes LoadUiString must give.
struct UiStringCase {
    unsigned id;
    const char* english;
    const char* japanese;
};

// Trailing blanks and line breaks are part of the expected bytes: the Japanese plugin heading ends
// in a space and both protocol warnings hold a \n.
inline const UiStringCase kDrosvelStrings[] = {
    {IDS_VERSION_CAPTION, "Drosvel / Version information.", "Drosvel バージョン情報"},
    {IDS_VERSION_TEXT, "Ver.2.2.6.1", "Ver.2.2.6.1"},
    {IDS_BUILD_LINE, "Developed and Built by %s.", "このソフトウェアは %s で構築されました。"},
    {IDS_ENGINE_HEADING, "Powered by Common Archiver Project's DLL.",
     "統合アーカイバプロジェクト DLL が利用可能です。"},
    {IDS_PLUGIN_HEADING, "DLL for Drosvel eXtenDing ( .kvx ) available.",
     "Drosvel 拡張 DLL (拡張子 .kvx) が利用可能です。 "},
    {IDS_PROTOCOL_WARNING, "This kvx file incorrect protocol version.",
     "この kvx ファイル (Drosvel 拡張 DLL) は、このバージョンの Drosvel では使えません。\n"
     "Drosvel 本体と kvx ファイルの規格バージョンが異なるようです。"},
    {IDS_PROTOCOL_CAPTION, "Info: DLL for Drosvel eXtenDing. - Drosvel", "Drosvel 拡張 DLL 情報"},
    {IDS_PLUGIN_NO_PROTOCOL, "Err: KvxGetVer.", "(にせ Kvx です)"},
    {IDS_PLUGIN_NO_NAME, "Err: NoName.", "(名前が無いです)"},
    {IDS_PLUGIN_BAD_PROTOCOL, "Err: Incorrect Ver.", "(規格違いの Kvx)"},
    {IDS_BROWSE_TITLE, "Data from archive file extract to...", "解凍先フォルダを選択して下さい。"},
};

// Uses IDS_VERSION_TEXT, IDS_PROTOCOL_WARNING and IDS_PROTOCOL_CAPTION with texts other than the
// Drosvel table's, so the two tables cannot both match the resources of one module.
inline const UiStringCase kVantropeStrings[] = {
    {IDS_VERSION_TEXT, "Ver.2.2", "Ver.2.2"},
    {IDS_PROTOCOL_WARNING, "Vantrope.exe can't run... \n(Kvx file incorrect protocol version)",
     "Vantrope.exe は起動できませんでした。\n"
     "Vantrope.exe 本体と kvx ファイルの規格バージョンが異なるようです。"},
    {IDS_PROTOCOL_CAPTION, "Vantrope", "Vantrope"},
    {IDS_MISSING_PLUGIN, "You need to give me '%s'...",
     "このファイルの実行には Drosvel 拡張 DLL '%s' が必要です。"},
    {IDS_MISSING_PLUGIN_CAPTION, "Kvx launch error... - Vantrope.exe",
     "Drosvel 拡張 DLL 起動エラーです... - Vantrope.exe"},
};
