#include "text_convert.h"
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
    if (state.RunNotepad && result == 0) StartWithPath(context.Options.TextEditorProg, output);
    return result;
}
