/*
 * Defines the registry key and value names that both windows share, the typed reads of those
 * values, and the checks applied to a stored window edge and to the stored archive folder. Every
 * typed read goes through StoredValues::Take. If the value does not exist, nothing is read. If the
 * read throws, the error is shown, the value is deleted and the wrong-type flag is set.
 * TakeStoredArchiveFolder uses FolderOpens and IsDriveRootText to decide whether the stored folder
 * is kept or replaced by the program folder, or whether the current folder is written in its
 * place.
 */
#include "shared_options.h"
#include "forms.h"
#include "path_names.h"

namespace opt {
const char kRoot[] = "\\Software\\Velkor\\Quorvan";
const char kOutput[] = "\\Software\\Velkor\\Quorvan\\Output";
const char kFilePack[] = "\\Software\\Velkor\\Quorvan\\FilePack";
const char kShellFolders[] = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
const char kPackFileExp[] = "PackFileExp";
const char kMultiVolume[] = "MultiVolume";
const char kZipPw[] = "ZipPw";
const char kDosName[] = "DosName";
const char kMakeSFX[] = "MakeSFX";
const char kPackSameDir[] = "PackSameDir";
const char kDestArcDir[] = "DestArcDir";
const char kOpenArcFolder[] = "OpenArcFolder";
const char kChkSendToWarning[] = "ChkSendToWarning";
const char kOpenFolderProg[] = "OpenFolderProg";
const char kTextEditorProg[] = "TextEditorProg";
const char kWindowPosition[] = "WindowPosition";
const char kPositionX[] = "PositionX";
const char kPositionY[] = "PositionY";
const char kPositionX2[] = "PositionX2";
const char kPositionY2[] = "PositionY2";
const char kPersonal[] = "Personal";
}  // namespace opt

// Only the upper side is checked. With extent 1024, a value of 1015 gives fallback because 1014 <
// 1015, while 1014 and any negative value are kept.
int ClampStoredPosition(int value, int extent, int fallback) { return extent - 10 < value ? fallback : value; }

namespace {

// The text ends in a backslash that is a character of its own, not a double-byte trail byte.
bool EndsWithBackslash(const std::string& text) {
    bool last = false;
    for (size_t i = 0; i < text.size(); ++i) {
        last = text[i] == '\\';
        // After a Shift-JIS lead byte, its trail byte is skipped and last is reset, so a two-byte
        // character whose trail byte equals '\\' does not count as a closing backslash.
        if (IsSjisLeadByte(static_cast<unsigned char>(text[i]))) {
            ++i;
            last = false;
        }
    }
    return last;
}

}  // namespace

template <typename Read>
auto StoredValues::Take(const char* name, Read read) -> std::optional<decltype(read())> {
    // Checking existence first means a missing value returns nothing without raising an error and
    // without setting metWrongType_.
    if (!registry_.ValueExists(name)) return std::nullopt;
    try {
        return read();
    } catch (const forms::ERegistryException& e) {
        forms::Application.ShowException(e);
        // Deleting the wrongly typed value makes the caller's missing-value path rewrite it with
        // the right type.
        registry_.DeleteValue(name);
        metWrongType_ = true;
        return std::nullopt;
    }
}

// Bools and numbers are REG_DWORD, texts REG_SZ or REG_EXPAND_SZ.
std::optional<bool> StoredValues::Bool(const char* name) {
    return Take(name, [&] { return registry_.ReadBool(name); });
}

std::optional<int> StoredValues::Integer(const char* name) {
    return Take(name, [&] { return registry_.ReadInteger(name); });
}

std::optional<std::string> StoredValues::Text(const char* name) {
    return Take(name, [&] { return registry_.ReadString(name); });
}

bool FolderOpens(const std::string& folder, HANDLE& probe) {
    if (folder.empty()) return false;
    WIN32_FIND_DATAA found{};
    // "C:\\" becomes "C:\\*" and "C:\\Work" becomes "C:\\Work\\*". A folder ending in a
    // double-byte character whose trail byte is a backslash still gets "\\*".
    const std::string pattern = folder + (EndsWithBackslash(folder) ? "*" : "\\*");
    probe = FindFirstFileA(pattern.c_str(), &found);
    const bool opens = probe != INVALID_HANDLE_VALUE;
    if (opens) FindClose(probe);
    // probe is reset whether or not the find succeeded, so the caller never holds an open handle
    // or INVALID_HANDLE_VALUE.
    probe = nullptr;
    return opens;
}

// Only the length, the colon and the backslash are tested; the first character may be anything.
bool IsDriveRootText(const std::string& text) { return text.size() == 3 && text[1] == ':' && text[2] == '\\'; }

std::optional<std::string> TakeStoredArchiveFolder(forms::TRegistry& filePack, const std::optional<std::string>& stored,
                                                   const std::string& current, const std::string& programFolder,
                                                   HANDLE& probe) {
    if (!stored || stored->size() < 3) {
        filePack.WriteString(opt::kDestArcDir, current);
        return std::nullopt;
    }
    // A drive root is kept on its text alone, even when listing it fails.
    if (FolderOpens(*stored, probe) || IsDriveRootText(*stored)) return stored;
    filePack.WriteString(opt::kDestArcDir, programFolder);
    return programFolder;
}

