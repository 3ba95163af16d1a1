#include "folder_config.h"

TfrmFolderConfig* frmFolderConfig = nullptr;

TfrmFolderConfig::TfrmFolderConfig()
{
    SetCaption("出力先の詳細設定");
    SetClientSize(359, 101);
    DoCreate();
}
