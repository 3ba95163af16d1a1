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

int ClampStoredPosition(int value, int extent, int fallback) { return extent - 10 < value ? fallback : value; }

namespace {

// The text ends in a backslash that is a character of its own, not a double-byte trail byte.
bool EndsWithBackslash(const std::string& text) {
    bool last = false;
    for (size_t i = 0; i < text.size(); ++i) {
        last = text[i] == '\\';
        if (IsSjisLeadByte(static_cast<unsigned char>(text[i]))) {
            ++i;
            last = false;
        }
    }
    return last;
}

// Bools and numbers are REG_DWORD, texts REG_SZ or REG_EXPAND_SZ.
struct TypedValue {
    const char* key;
    const char* name;
    bool text;
};

// Every value of the tree that a window reads with a type (flag values are only tested for
// their presence).
const TypedValue kTypedValues[] = {
    {opt::kRoot, opt::kOpenFolderProg, true},      {opt::kRoot, opt::kTextEditorProg, true},
    {opt::kRoot, opt::kPositionX, false},          {opt::kRoot, opt::kPositionY, false},
    {opt::kRoot, opt::kPositionX2, false},         {opt::kRoot, opt::kPositionY2, false},
    {opt::kFilePack, opt::kOpenArcFolder, false},  {opt::kFilePack, opt::kDestArcDir, true},
    {opt::kFilePack, opt::kPackSameDir, false},    {opt::kFilePack, opt::kPackFileExp, false},
    {opt::kFilePack, opt::kZipPw, false},          {opt::kFilePack, opt::kDosName, false},
    {opt::kFilePack, opt::kMakeSFX, false},        {opt::kFilePack, opt::kMultiVolume, false},
};

}  // namespace

bool ReplaceWronglyTypedValues() {
    forms::TRegistry registry;
    bool replaced = false;
    for (const TypedValue& value : kTypedValues) {
        if (!registry.OpenKey(value.key, true) || !registry.ValueExists(value.name)) continue;
        try {
            if (value.text) registry.ReadString(value.name);
            else registry.ReadInteger(value.name);
        } catch (const forms::ERegistryException& e) {
            forms::Application.ShowException(e);
            registry.DeleteValue(value.name);
            replaced = true;
        }
    }
    return replaced;
}

bool FolderOpens(const std::string& folder, HANDLE& probe) {
    if (folder.empty()) return false;
    WIN32_FIND_DATAA found{};
    const std::string pattern = folder + (EndsWithBackslash(folder) ? "*" : "\\*");
    probe = FindFirstFileA(pattern.c_str(), &found);
    const bool opens = probe != INVALID_HANDLE_VALUE;
    if (opens) FindClose(probe);
    probe = nullptr;
    return opens;
}

bool IsDriveRootText(const std::string& text) { return text.size() == 3 && text[1] == ':' && text[2] == '\\'; }

std::optional<std::string> TakeStoredArchiveFolder(forms::TRegistry& filePack, const std::string& current,
                                                   const std::string& programFolder, HANDLE& probe) {
    const std::string stored = filePack.ValueExists(opt::kDestArcDir) ? filePack.ReadString(opt::kDestArcDir) : "";
    if (!filePack.ValueExists(opt::kDestArcDir) || stored.size() < 3) {
        filePack.WriteString(opt::kDestArcDir, current);
        return std::nullopt;
    }
    if (FolderOpens(stored, probe) || IsDriveRootText(stored)) return stored;
    filePack.WriteString(opt::kDestArcDir, programFolder);
    return programFolder;
}

