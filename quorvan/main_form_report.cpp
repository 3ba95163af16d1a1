// The library report on the settings dialog: version labels, greyed rows, the controls of
// missing libraries, the association buttons of those found, and the run log's report.
#include <map>
#include "library_report.h"
#include "main_form.h"

using namespace forms;

namespace {

// The controls the report names, by their names on the form.
std::map<std::string, TControl*> ReportControls(TfrmQuorvanMain& f)
{
    // Rebuilt on each call from this form's members, so the pointers are valid only while the form
    // lives. A name in the report that is missing here makes the at() lookups below throw
    // std::out_of_range.
    return {
        {"labUNLHAVER", &f.labUNLHAVER},     {"labUNZIPVER", &f.labUNZIPVER},   {"labZIP32JVER", &f.labZIP32JVER},
        {"labUNARJ32VER", &f.labUNARJ32VER}, {"labCAB32VER", &f.labCAB32VER},   {"labTAR32VER", &f.labTAR32VER},
        {"labBZ2LIB_FN", &f.labBZ2LIB_FN},   {"labBZ2LIBVER", &f.labBZ2LIBVER}, {"labBGA32VER", &f.labBGA32VER},
        {"labUNRAR32VER", &f.labUNRAR32VER}, {"labYZ1LIB_FN", &f.labYZ1LIB_FN}, {"labYZ1VER", &f.labYZ1VER},
        {"labJACK32VER", &f.labJACK32VER},   {"labISH32VER", &f.labISH32VER},   {"labAISH32VER", &f.labAISH32VER},
        {"labUNKANJVER", &f.labUNKANJVER},   {"labFTP32VER", &f.labFTP32VER},   {"rbLh5", &f.rbLh5},
        {"rbLh6", &f.rbLh6},                 {"rbLh7", &f.rbLh7},               {"rbZipSpeed", &f.rbZipSpeed},
        {"rbZipNormal", &f.rbZipNormal},     {"rbZipPack", &f.rbZipPack},       {"cbPasswd", &f.cbPasswd},
        {"rbCabMSZIP", &f.rbCabMSZIP},       {"rbCabLZX21", &f.rbCabLZX21},     {"rbTarTGZ", &f.rbTarTGZ},
        {"rbTarBZ2", &f.rbTarBZ2},           {"rbGza", &f.rbGza},               {"rbBza", &f.rbBza},
        {"sbLzh", &f.sbLzh},                 {"sbZip", &f.sbZip},               {"sbArj", &f.sbArj},
        {"sbCab", &f.sbCab},                 {"sbTar", &f.sbTar},               {"sbBga", &f.sbBga},
        {"sbRar", &f.sbRar},                 {"sbYz1", &f.sbYz1},               {"sbJak", &f.sbJak},
        {"sbIsh", &f.sbIsh},
    };
}

}  // namespace

// Builds the report from the gathered facts, then applies it in a fixed order: log lines,
// captions, grey rows, disabled controls, enabled controls, association probes. It returns the
// report's count to the caller.
int TfrmQuorvanMain::DetectArchiverDlls(TRegistry& classes)
{
    const quorvan::LibraryReport report = quorvan::BuildLibraryReport(quorvan::GatherLibraryFacts());
    ErrFile& log = QuorUnitContext.State.ErrorLog;
    // Each report line goes to the run log in report order; nothing here shows the log.
    for (const std::string& line : report.lines)
        log.Write(line);
    const std::map<std::string, TControl*> controls = ReportControls(*this);
    // Captions are set by control name, for example a version label getting the text the report
    // found for its library.
    for (const auto& [name, caption] : report.captions)
        controls.at(name)->SetCaption(caption);
    for (const std::string& name : report.grey)
        controls.at(name)->SetFontColor(clGray);
    for (const std::string& name : report.disabled)
        controls.at(name)->SetEnabled(false);
    // Enabling runs after disabling, so a name that appears in both lists ends up enabled.
    for (const std::string& name : report.enabled)
        controls.at(name)->SetEnabled(true);
    // Only the types the report lists as probes get their association buttons enabled and pressed.
    // Those presses run no click handler, so AssocChanged is unchanged.
    ProbeAssociations(classes, report.probes);
    return report.count;
}

// The form's window handle is passed as the owner of the warning.
void TfrmQuorvanMain::WarnNoLibraries() { quorvan::ShowNoLibraryWarning(Handle()); }
