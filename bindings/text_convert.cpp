#include "text_convert.h"
#include <windows.h>
#include "archiver_dlls.h"
#include "destination.h"
#include "job.h"
#include "log_line.h"
#include "path_names.h"

namespace {

std::string LineEndSwitch(int enterCode)
{
    switch (enterCode) {
    case 0: return "-CRLF ";
    case 1: return "-CR ";
    case 2: return "-LF ";
    default: return "";
    }
}

struct CodeChoice {
    const char* codeSwitch;
    const char* suffix;
};

CodeChoice CodeChoiceOf(int charCode)
{
    switch (charCode) {
    case 0: return {"-s ", ".sjis.txt"};
    case 1: return {"-j ", ".jis.txt"};
    case 2: return {"-e ", ".euc.txt"};
    default: return {"", ""};
    }
}

// The copy lies there as a file of its own: not missing, not a folder, and not a device that
// swallowed the text ('CON.sjis.txt').
bool WrittenAsFile(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
           !IsDeviceName(path.substr(ItemNamePartOf(path)));
}

}  // namespace

int TextConvert(BindingContext& context, const std::string& path)
{
    JobState& state = context.State;
    if (!UnkanjDllPresent()) {
        LogError(context, "UNKANJ.DLLがない　　: ", path);
        return -1;
    }
    ApplyDestinationRule(context, path);
    const CodeChoice code = CodeChoiceOf(state.CharCode);
    const std::string output = state.DestDir + "\\" + ItemBaseNameOf(context, path) + code.suffix;
    const std::string command = "t " + LineEndSwitch(state.EnterCode) + code.codeSwitch + "\"" + path + "\" \"" +
                                output + "\"";
    const int result = UnkanjDllCommand(nullptr, command, nullptr, 0);
    // A library error is an error line naming its result, and a success that left no copy
    // lost the text: an error line too. Neither opens the viewer.
    if (result != 0) {
        LogError(context, "変換エラー　　　　　: ", path + LibraryErrorText(result));
        return result;
    }
    if (!WrittenAsFile(output)) {
        LogError(context, "変換エラー　　　　　: ", path);
        return result;
    }
    if (state.RunNotepad) StartWithPath(context.Options.TextEditorProg, output);
    return result;
}
