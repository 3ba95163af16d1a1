/*
 * Starts Linkwell.exe from the plug-in's folder through ShellExecuteA and turns a failed start
 * into a message box. DescribeLaunchFailure chooses the icon, caption and text from the returned
 * code and the language. A code outside the known failures shows nothing.
 */
#include "launcher_start.h"

#include <shellapi.h>

#include <cstdio>
#include <initializer_list>

#include "paths.h"

namespace {

// This is also the code used when the program is never started at all: folder unknown, path too
// long, or file missing. That case reports 0x00000002.
constexpr UINT_PTR RESULT_FILE_NOT_FOUND = ERROR_FILE_NOT_FOUND;
constexpr UINT_PTR RESULT_REFUSED = SE_ERR_ACCESSDENIED;

// Out of memory (0), file or path not found (2, 3), out of memory (8), a bad program file (11),
// a sharing violation (26).
bool IsStartError(UINT_PTR result)
{
    // These ints are converted to UINT_PTR for the comparison.
    for (UINT_PTR error : {0, 2, 3, 8, 11, 26})
        if (result == error) return true;
    return false;
}

}  // namespace

bool DescribeLaunchFailure(UINT_PTR result, bool japanese, LaunchFailureBox& box)
{
    const char* format = nullptr;
    // A refused elevation gets a warning, not an error. The Japanese text has no %08x, so the code
    // is not shown in it.
    if (result == RESULT_REFUSED) {
        box.icon = MB_ICONWARNING;
        box.caption = japanese ? "LINKWELL.KVX 実行(関連付け)のキャンセル" : "LINKWELL.KVX run warning";
        format = japanese ? "管理者権限の昇格がキャンセルされ、LINKWELL.EXE 実行に失敗しました。\n"
                            "Windows Vista 以降 (Windows 7 / Windows 8 等を含む)の OS では、関連付けの操作を"
                            "完了させるには管理者権限への昇格が必須となります。\n\n関連付けダイアログの表示を中止しました。"
                          : "Linkwell.exe (for associate to Drosvel) cancel by user.\nError code : 0x%08x";
    } else if (IsStartError(result)) {
        box.icon = MB_ICONERROR;
        box.caption = japanese ? "LINKWELL.KVX 実行エラー" : "LINKWELL.KVX run error";
        format = japanese ? "管理者権限の昇格に必要なファイルが実行できませんでした。\nエラーコード : 0x%08x"
                          : "Linkwell.exe call failed.\nError code : 0x%08x";
    } else {
        // ShellExecuteA results above 32 mean success. These and any other unlisted code leave the
        // box untouched.
        return false;
    }
    // snprintf cuts text that does not fit box.text.
    std::snprintf(box.text, sizeof box.text, format, static_cast<unsigned>(result));
    return true;
}

void StartElevatedLauncher(HWND owner, HMODULE plugin)
{
    char folder[DROSVEL_PATH_SIZE];
    char program[DROSVEL_PATH_SIZE];
    UINT_PTR result = RESULT_FILE_NOT_FOUND;
    if (GetModuleFolder(plugin, folder, sizeof folder)) {
        int length = std::snprintf(program, sizeof program, "%sLinkwell.exe", folder);
        if (length > 0 && length < static_cast<int>(sizeof program) &&
            GetFileAttributesA(program) != INVALID_FILE_ATTRIBUTES)
            result = reinterpret_cast<UINT_PTR>(ShellExecuteA(owner, "open", program, nullptr, folder, SW_SHOW));
    }
    LaunchFailureBox box;
    if (DescribeLaunchFailure(result, GetACP() == 932, box)) MessageBoxA(owner, box.text, box.caption, MB_OK | box.icon);
}
