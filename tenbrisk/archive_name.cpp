#include "archive_name.h"
#include <cstring>
#include "path_names.h"

const char kBadNameCaption[] = "出力先ファイルの名前指定にミスがあります - Quorvan Brisk";
const char kBadNameText[] =
    "出力ファイルの名前に、ファイル名に使えない文字がありました。\n"
    "使えない文字は  \\ / : ; , * ? \" < > |  の11文字です。\n"
    "使えない文字を削除して再入力してください。";

bool CheckArchiveName(const std::string& name) {
    static const char kForbidden[] = "\\/:;,*?\"<>|";
    for (size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (IsSjisLeadByte(c)) {
            ++i;   // the trail byte belongs to this character
            continue;
        }
        if (c != 0 && std::strchr(kForbidden, c)) return false;
    }
    // An archive named after a device would vanish into it, whatever extension follows.
    return !IsDeviceName(name);
}
