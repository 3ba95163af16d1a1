// The format buttons, the level scale and the four option boxes that follow the format.
#include "archiver_dlls.h"
#include "settings_window.h"

using namespace forms;

namespace {

// Five characters, matching the volume box's edit mask and maximum length; kDefaultVolume holds
// the same number.
const char kDefaultVolumeText[] = "1423 ";
constexpr int kDefaultVolume = 1423;

// Disabled and unticked (the tick's click handler sets the field).
void Off(TCheckBox& box) {
    box.SetEnabled(false);
    box.SetChecked(false);
}

}  // namespace

// Every format button calls this. It resets the scale to the button's default and sets PackFileExp
// to that default's code, so a level picked earlier is dropped. It then enables the option boxes
// the format can use and clears, unticks and disables the others.
void TfrmTenbriskMain::sbExpClick(TObject*) {
    JobOptions& options = TenbriskMainContext().Options;
    FormatButton button = FormatButton::Lzh;
    // All buttons can be up at once, so when none is pressed the group falls back to LZH.
    if (!FirstPressed(button)) sbLzh.SetDown(true);
    btnJakSet.SetEnabled(false);
    FirstPressed(button);

    const ButtonScale scale = ScaleOf(button);
    const LevelChoice choice = DefaultChoice(button);
    PackExpName.SetCaption(choice.label);
    // Position 1 is inside every scale, so the trackbar holds a valid position while its max
    // changes.
    tbExpLevel.SetPosition(1);
    tbExpLevel.SetMax(scale.max);
    tbExpLevel.SetPosition(scale.defaultPosition);
    options.PackFileExp = choice.code;

    switch (button) {
    case FormatButton::Lzh:
        cbDosName.SetEnabled(true);
        cbMakeSFX.SetEnabled(true);
        Off(cbPasswd);
        options.ZipPw = false;
        Off(cbMltVol);
        break;
    case FormatButton::Zip: {
        // ZIP's password and DOS-name boxes need one of these two libraries.
        const bool zipOptions = ZcryptDllPresent() || Zip32DllPresent();
        cbPasswd.SetEnabled(zipOptions);
        cbDosName.SetEnabled(zipOptions);
        Off(cbMakeSFX);
        options.MakeSFX = false;
        Off(cbMltVol);
        break;
    }
    case FormatButton::Cab:
        cbDosName.SetEnabled(true);
        Off(cbPasswd);
        options.ZipPw = false;
        cbMakeSFX.SetEnabled(true);
        // Multi-volume is offered for CAB only while no self-extractor is ticked; cbMakeSFXClick
        // and cbMltVolClick keep the two exclusive.
        cbMltVol.SetEnabled(!cbMakeSFX.Checked());
        break;
    default:
        Off(cbPasswd);
        Off(cbDosName);
        Off(cbMakeSFX);
        Off(cbMltVol);
        options.ZipPw = options.DosName = options.MakeSFX = false;
        if (button == FormatButton::Jak) btnJakSet.SetEnabled(true);
        break;
    }
    // Turning multi-volume off on the way enabled the self-extractor box again.
    if (button != FormatButton::Lzh && button != FormatButton::Cab) cbMakeSFX.SetEnabled(false);
}

void TfrmTenbriskMain::tbExpLevelChange(TObject*) {
    FormatButton button = FormatButton::Lzh;
    // JACK has one fixed choice, code 80, which a scale move must not overwrite.
    if (!FirstPressed(button) || button == FormatButton::Jak) return;
    const LevelChoice choice = ChoiceAt(button, tbExpLevel.Position());
    TenbriskMainContext().Options.PackFileExp = choice.code;
    PackExpName.SetCaption(choice.label);
}

// Ticking the self-extractor sets the volume size to 0 and hides its edit.
void TfrmTenbriskMain::cbMakeSFXClick(TObject*) {
    JobOptions& options = TenbriskMainContext().Options;
    options.MakeSFX = cbMakeSFX.Checked();
    if (cbMakeSFX.Checked()) {
        Off(cbMltVol);
        meMltVol.SetText(kDefaultVolumeText);   // its change handler takes the number: 0 comes after
        lbMltVol.Hide();
        meMltVol.SetEnabled(false);
        meMltVol.Hide();
        options.MultiVolume = 0;
    } else if (sbCab.Down()) {
        cbMltVol.SetEnabled(true);
    }
}

void TfrmTenbriskMain::cbMltVolClick(TObject*) {
    JobOptions& options = TenbriskMainContext().Options;
    if (!cbMltVol.Checked()) {
        meMltVol.SetText(kDefaultVolumeText);   // its change handler takes the number: 0 comes after
        lbMltVol.Hide();
        meMltVol.SetEnabled(false);
        meMltVol.Hide();
        cbMakeSFX.SetEnabled(true);
        options.MultiVolume = 0;
        return;
    }
    options.MakeSFX = false;
    Off(cbMakeSFX);
    lbMltVol.Show();
    meMltVol.SetEnabled(true);
    meMltVol.Show();
    // A size left blank or at 0 takes kDefaultVolume.
    options.MultiVolume = StrToIntDef(Trim(meMltVol.Text()), 0);
    if (options.MultiVolume == 0) {
        options.MultiVolume = kDefaultVolume;
        meMltVol.SetText(kDefaultVolumeText);
    }
}

void TfrmTenbriskMain::meMltVolChange(TObject*) {
    // This flag is set while the handler rewrites the text, because that rewrite fires this change
    // event again.
    if (rewritingVolume_) return;
    JobOptions& options = TenbriskMainContext().Options;
    // Trimmed text that is not a number gives kDefaultVolume. For example, "12 " becomes 12 and
    // the box is rewritten as "12".
    options.MultiVolume = StrToIntDef(Trim(meMltVol.Text()), kDefaultVolume);
    rewritingVolume_ = true;
    meMltVol.SetText(std::to_string(options.MultiVolume));
    rewritingVolume_ = false;
}
