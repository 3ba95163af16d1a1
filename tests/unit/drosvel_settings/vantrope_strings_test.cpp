// Vantrope.exe's string table, in the code page of the test locale.
#include "ui_string_checks.h"

namespace {

TEST(VantropeStrings, TableLoadsByteExact) { ExpectStringTable(kVantropeStrings); }

TEST(VantropeStrings, UiCodePageFollowsAutoLang) { ExpectUiCodePage(); }

}  // namespace
