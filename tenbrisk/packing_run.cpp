#include "packing_run.h"
#include "batch_finish.h"
#include "forms.h"
#include "job.h"
#include "log_line.h"
#include "pack_format.h"
#include "packers.h"

namespace {

const char kCheckLibraries[] = "\n必要なDLLが導入されているかを確かめてください。";

// What a batch run failed at; "" when it made its archive.
std::string BatchFailureText(const BatchOutcome& outcome) {
    switch (outcome.end) {
    case BatchEnd::Written: return "";
    case BatchEnd::Nothing: return "アーカイブ " + outcome.archive + " を作成できませんでした。" + kCheckLibraries;
    case BatchEnd::ArchiveFailed:
        return "アーカイブ " + outcome.archive + " を作成できませんでした。" + LibraryErrorText(outcome.result);
    case BatchEnd::SelfExtractorFailed:
        return "アーカイブ " + outcome.archive + " を自己展開形式に変換できませんでした。" +
               LibraryErrorText(outcome.result) + "\nアーカイブはそのまま残してあります。";
    }
    return "";
}

// Splits every item at once; what failed, "" when every split was made. A missing library
// fails them all alike; a library error names each file it refused.
std::string SplitEach(BindingContext& context, const std::vector<std::string>& items) {
    bool missing = false;
    std::string refused;
    for (const std::string& item : items) {
        const int result = PackByMethod(context, item);
        if (result == -1)
            missing = true;
        else if (result != 0)
            refused += "\nファイル " + item + " を分割できませんでした。" + LibraryErrorText(result);
    }
    if (missing) return std::string("ファイルを分割できませんでした。") + kCheckLibraries;
    return refused.empty() ? refused : refused.substr(1);
}

}  // namespace

void PackAllIntoOne(BindingContext& context, const std::vector<std::string>& items) {
    std::string failure;
    if (DecodePackFormat(context.Options.PackFileExp).kind == PackKind::JackSplit) {
        failure = SplitEach(context, items);
    } else {
        for (const std::string& item : items) PackByMethod(context, item);
        failure = BatchFailureText(FinishBatches(context, forms::Application.Handle()));
    }
    if (!failure.empty()) forms::ShowMessage(failure);
}
