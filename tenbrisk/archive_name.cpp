#include "archive_name.h"
#include <cstring>
#include "path_names.h"

const char kBadNameCaption[] = "出力先ファイルの名前指定にミスがあります - Quorvan Brisk";
const char kBadNameText[] =
    "出力ファイルの名前に、ファイル名に使えない文字がありました。\n"
    "使えない文字は  \\ / : ; , * ? \" < > |  の11文字です。\n"
    "使えない文字を削除して再入力してください。";

namespace {

// Windows opens a device for these names whatever extension follows, so an archive of such a
// name would vanish into it. The stem is the name up to its first dot, without the blanks
// that the system drops behind it; only ASCII letters fold.
bool IsDeviceName(const std::string& name) {
    std::string stem = name.substr(0, name.find('.'));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    for (char& c : stem)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL") return true;
    const std::string port = stem.substr(0, 3);
    return stem.size() == 4 && (port == "COM" || port == "LPT") && stem[3] >= '1' && stem[3] <= '9';
}

}  // namespace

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
    return !IsDeviceName(name);
}
