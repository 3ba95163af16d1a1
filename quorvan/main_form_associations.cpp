// The association buttons: their state at start-up, the writing at OK, the erase button.
#include "associations.h"
#include "main_form.h"

using namespace forms;
using quorvan::ArchiveType;

TSpeedButton& TfrmQuorvanMain::AssociationButton(ArchiveType type)
{
    switch (type) {
    case ArchiveType::Lzh: return sbLzh;
    case ArchiveType::Zip: return sbZip;
    case ArchiveType::Arj: return sbArj;
    case ArchiveType::Cab: return sbCab;
    case ArchiveType::Tar: return sbTar;
    case ArchiveType::Bga: return sbBga;
    case ArchiveType::Jak: return sbJak;
    case ArchiveType::Rar: return sbRar;
    case ArchiveType::Yz1: return sbYz1;
    case ArchiveType::Ish: return sbIsh;
    }
    return sbLzh;
}

// Pressing a button from code runs no click handler, so AssocChanged stays as it is.
void TfrmQuorvanMain::ProbeAssociations(TRegistry& classes, const std::vector<ArchiveType>& present)
{
    for (ArchiveType type : present) {
        TSpeedButton& button = AssociationButton(type);
        button.SetEnabled(true);
        button.SetDown(quorvan::IsAssociated(classes, type));
    }
}

namespace {

HKEY associationRoot = HKEY_CLASSES_ROOT;

}  // namespace

void SetAssociationRoot(HKEY root) { associationRoot = root ? root : HKEY_CLASSES_ROOT; }

std::string TfrmQuorvanMain::WriteAssociations()
{
    std::set<ArchiveType> down;
    for (const quorvan::FileTypeRecord& record : quorvan::FileTypeRecords())
        if (AssociationButton(record.type).Down())
            down.insert(record.type);
    TRegistry classes;
    classes.SetRootKey(associationRoot);
    return quorvan::WriteAssociations(classes, Application.ExeName(), down);
}

// The box for a write to the class keys that the registry refused: a standard user may not
// write them.
void TfrmQuorvanMain::WarnAssociationNotWritten(const std::string& key)
{
    Application.MessageBox("次の関連付けを書き込めませんでした。管理者権限が必要です。\n\n" + key,
                           "関連付けの書き込み - Quorvan", MB_OK | MB_ICONWARNING);
}

// No question: the settings tree goes, then every association of this program, and the
// program ends without saving. A release the registry refuses ends the erasing with the
// dialog open; the settings tree stays deleted.
void TfrmQuorvanMain::btnForgetClick(TObject*)
{
    TRegistry registry;
    quorvan::EraseSettingsTree(registry);
    registry.SetRootKey(HKEY_CLASSES_ROOT);
    const std::string refused = quorvan::EraseAssociations(registry);
    if (!refused.empty()) {
        WarnAssociationNotWritten(refused);
        return;
    }
    Close();
}
