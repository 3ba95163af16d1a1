/*
 * Builds a sample form by setting each control's position, text and state in code. The left column
 * holds the output drive box linked to a folder list, two small buttons and two check boxes. The
 * right column holds a password edit, a group of format radios behind caption panels, three speed
 * buttons sharing group index 1, a track bar with a level panel, a multi-volume check with mask
 * edit, a read-only folder field and a status label. OK and Cancel carry modal results, and
 * DoCreate runs last, after every control is set.
 */
#include "sample_form.h"

using namespace forms;

TfrmSample::TfrmSample() {
    SetCaption("Quorvan 部品見本");
    SetClientSize(436, 300);
    SetPosition(TPosition::poScreenCenter);
    SetFont("ＭＳ Ｐゴシック", 12);
    SetShowHintAll(true);

    Label1.SetBounds(8, 8, 42, 12);
    Label1.SetCaption("出力先：");
    DrvCB.SetBounds(8, 24, 185, 18);
    DrvCB.SetHint("アーカイブの出力先ドライブを指定できます。");
    DirLB.SetBounds(8, 48, 185, 153);
    DirLB.SetHint("アーカイブの出力先フォルダを指定できます。");
    // Linked as in the folder-list tests, so a drive chosen in the box moves the list.
    DrvCB.SetDirList(&DirLB);
    btnDesktopDir.SetBounds(8, 208, 20, 20);
    btnDesktopDir.SetCaption("&D");
    btnDesktopDir.SetHint("出力先を「デスクトップ」に設定");
    btnTempDir.SetBounds(33, 208, 20, 20);
    btnTempDir.SetCaption("&T");
    btnTempDir.SetEnabled(false);
    cbMakeFolder.SetBounds(8, 232, 113, 17);
    cbMakeFolder.SetCaption("フォルダ自動生成");
    cbMakeFolder.SetChecked(true);
    cbOpenFolder.SetBounds(8, 250, 89, 17);
    cbOpenFolder.SetCaption("解凍先を開く");

    labPasswd.SetBounds(207, 8, 84, 12);
    labPasswd.SetCaption("解凍パスワード：");
    medPasswd.SetBounds(310, 4, 65, 20);
    medPasswd.SetPasswordChar('*');
    medPasswd.SetText("secret");

    gbPack.SetBounds(207, 30, 220, 66);
    gbPack.SetCaption("圧縮形式の指定");
    Panel3.SetBounds(8, 16, 33, 17);
    Panel3.SetCaption(".lzh");
    rbLh5.SetBounds(48, 16, 60, 17);
    rbLh5.SetCaption("-lh5-");
    rbLh5.SetChecked(true);
    rbLh6.SetBounds(120, 16, 60, 17);
    rbLh6.SetCaption("-lh6-");
    Panel1.SetBounds(8, 40, 33, 17);
    Panel1.SetCaption(".zip");
    rbZipSpeed.SetBounds(48, 40, 73, 17);
    rbZipSpeed.SetCaption("速度重視");
    rbZipNormal.SetBounds(128, 40, 73, 17);
    rbZipNormal.SetCaption("通常圧縮");
    // A disabled radio inside the group.
    rbZipNormal.SetEnabled(false);

    labFormat.SetBounds(207, 104, 60, 12);
    labFormat.SetCaption("圧縮形式：");
    for (TSpeedButton* b : {&sbLzh, &sbZip, &sbCab}) {
        b->SetGroupIndex(1);
        b->SetShowHint(true);
    }
    sbLzh.SetAllowAllUp(true);
    sbLzh.SetBounds(270, 100, 38, 19);
    sbLzh.SetCaption(".lzh");
    sbLzh.SetHint(".lzh形式で圧縮します。");
    sbZip.SetBounds(310, 100, 38, 19);
    sbZip.SetCaption(".zip");
    // Of the three buttons, only sbZip starts down.
    sbZip.SetDown(true);
    sbCab.SetBounds(350, 100, 38, 19);
    sbCab.SetCaption(".cab");
    sbCab.SetEnabled(false);
    tbExpLevel.SetBounds(207, 124, 150, 28);
    tbExpLevel.SetMin(1);
    tbExpLevel.SetMax(9);
    // Position 6 lies within 1 to 9. The "ZIP Level6" caption below is set directly, not taken
    // from the bar.
    tbExpLevel.SetPosition(6);
    tbExpLevel.SetHint("速度重視← 左右にスライドさせることで詳細な圧縮率を設定できます。→圧縮率重視");
    PackExpName.SetBounds(360, 128, 68, 17);
    PackExpName.SetBevelOuter(TPanelBevel::bvLowered);
    PackExpName.SetCaption("ZIP Level6");
    cbMltVol.SetBounds(207, 158, 160, 17);
    cbMltVol.SetCaption("マルチボリューム(.cab)");
    cbMltVol.SetChecked(true);
    meMltVol.SetBounds(372, 156, 50, 20);
    meMltVol.SetEditMask("09999;1; ");
    meMltVol.SetText("1423 ");

    labFolder.SetBounds(207, 186, 80, 12);
    labFolder.SetCaption("出力先フォルダ：");
    edFolderName.SetBounds(207, 200, 220, 20);
    edFolderName.SetText("C:\\表\\ソフト能力");
    edFolderName.SetReadOnly(true);
    // Both read-only and disabled, with a menu background color.
    edFolderName.SetEnabled(false);
    edFolderName.SetColor(clMenu);
    labFTP32.SetBounds(207, 228, 150, 12);
    labFTP32.SetCaption("FTP32.DLL ................. 未導入");
    labFTP32.SetFontColor(clGray);

    btnOK.SetBounds(264, 268, 81, 22);
    btnOK.SetCaption("OK");
    btnOK.SetDefault(true);
    // OK is the default button and Cancel the cancel button; each sets the modal result it
    // carries.
    btnOK.SetModalResult(mrOk);
    btnCancel.SetBounds(350, 268, 81, 22);
    btnCancel.SetCaption("キャンセル");
    btnCancel.SetCancel(true);
    btnCancel.SetModalResult(mrCancel);
    // Called after every control is configured.
    DoCreate();
}
