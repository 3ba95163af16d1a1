/*
 * Holds the old-CAB notice text and shows notices owned by the active window.
 */
#include "notice.h"
#include <windows.h>
#include "path_names.h"

const char kOldCabNotice[] = "CAB32.DLLのバージョンが古いのでDOSファイル名での圧縮の設定は無効化されます。\n"
                             "(CAB32.DLL Ver.0.80以降をご利用下さい。)";

void ShowNotice(const std::string& text)
{
    std::string path(MAX_PATH, '\0');
    DWORD got;
    // A full buffer means the path may have been cut short, so the buffer is doubled until the
    // returned length is smaller.
    while ((got = GetModuleFileNameA(nullptr, &path[0], static_cast<DWORD>(path.size()))) == path.size())
        path.resize(path.size() * 2);
    path.resize(got);
    std::string caption = path.substr(ItemNamePartOf(path));
    caption = caption.substr(0, caption.rfind('.'));
    MessageBoxA(GetActiveWindow(), text.c_str(), caption.c_str(), MB_OK);
}
