// Localised texts: English string resources, Japanese ones at the id plus 1000.
#include "settings.h"

namespace {

constexpr UINT JAPANESE_CODE_PAGE = 932;

}  // namespace

char* LoadUiString(char* buffer, UINT id)
{
    buffer[0] = '\0';
    UINT resourceId = (GetAutoLang() && GetACP() == JAPANESE_CODE_PAGE)
                          ? id + UI_STRING_JAPANESE_OFFSET
                          : id;
    LoadStringA(GetModuleHandleA(nullptr), resourceId, buffer, UI_STRING_SIZE);
    return buffer;
}

int GetUiCodePage()
{
    return GetAutoLang() ? static_cast<int>(GetACP()) : UI_CODEPAGE_NONE;
}

int GetProgramVersion()
{
    return INI_VERSION_CURRENT;
}
