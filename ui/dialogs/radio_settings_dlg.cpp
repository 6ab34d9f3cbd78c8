/*
 * Edits a private copy of the station settings as text in a modal dialog. onInitDialog() turns the
 * copy into a RadioSettingsForm and shows it; onOk() collects a form from the controls and passes
 * it to readRadioSettingsForm(), which either updates the copy or returns a message that keeps the
 * dialog open. One table ties the text controls to their form members in both directions, and two
 * check boxes enable the fields that depend on them. The caller's own settings are not written;
 * after kResultOk the caller takes the result from settings().
 */
#include "ui/dialogs/radio_settings_dlg.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "engine/message_box.h"
#include "ui/dialogs/dialog_help.h"
#include "ui/platform/controls.h"
#include "ui/platform/dialog_units.h"

namespace orbilo {

namespace {

// The text fields and where the form keeps them.
struct TextField {
    int id;
    std::string RadioSettingsForm::*member;
};
// Both onInitDialog() and onOk() walk this table. A new edit needs an entry here besides its
// control in the constructor, or it would be neither filled nor read.
constexpr TextField kFields[] = {
    {CRadioSettingsDlg::kIdInterval, &RadioSettingsForm::interval},
    {CRadioSettingsDlg::kIdFrequencyTolerance, &RadioSettingsForm::frequencyTolerance},
    {CRadioSettingsDlg::kIdFrequencyRanges, &RadioSettingsForm::frequencyRanges},
    {CRadioSettingsDlg::kIdMinElevation, &RadioSettingsForm::minElevation},
    {CRadioSettingsDlg::kIdLead, &RadioSettingsForm::lead},
    {CRadioSettingsDlg::kIdRotatorTolerance, &RadioSettingsForm::rotatorTolerance},
    {CRadioSettingsDlg::kIdParkAz, &RadioSettingsForm::parkAz},
    {CRadioSettingsDlg::kIdParkEl, &RadioSettingsForm::parkEl},
    {CRadioSettingsDlg::kIdMinAz, &RadioSettingsForm::minAz},
    {CRadioSettingsDlg::kIdMaxAz, &RadioSettingsForm::maxAz},
    {CRadioSettingsDlg::kIdMinEl, &RadioSettingsForm::minEl},
    {CRadioSettingsDlg::kIdMaxEl, &RadioSettingsForm::maxEl},
};

}  // namespace

CRadioSettingsDlg::CRadioSettingsDlg(QWidget* parent, const StationSettings& settings)
    : ModalDialog(parent, kDialogId, "Radio and Rotator Settings", QSize(250, 196)), settings_(settings) {
    // Places a label and, 2 units to its right, an edit 36 units wide. The interval's edit runs
    // from 10 + 52 + 2 = 64 to 100, clear of the next label at 112.
    auto row = [this](const char* label, int x, int y, int labelWidth, int id, const char* tip) {
        addLabel(this, label, dluRect(x, y + 2, labelWidth, 10));
        addEdit(this, id, dluRect(x + labelWidth + 2, y, 36, 12))->setToolTip(tip);
    };
    addGroupBox(this, "Radio", dluRect(4, 2, 242, 52));
    row("Interval (s):", 10, 15, 52, kIdInterval, "Program time between steps of the radio and the rotator");
    row("Frequency tolerance (Hz):", 112, 15, 90, kIdFrequencyTolerance, "Smaller frequency changes are not sent");
    addLabel(this, "Send only within (MHz):", dluRect(10, 35, 84, 10));
    // Placed by hand because a list of ranges needs far more than the 36 units that row() gives.
    addEdit(this, kIdFrequencyRanges, dluRect(96, 33, 144, 12))
        ->setToolTip("Frequencies outside these ranges are never sent, such as 144-146; 430-440; empty: any");

    // All rows of the group are offsets from y. The group ends at 58 + 112 = 170, 6 units above
    // the buttons.
    const int y = 58;  // the rotator's group
    addGroupBox(this, "Rotator", dluRect(4, y, 242, 112));
    row("Minimum elevation (\u00b0):", 10, y + 13, 80, kIdMinElevation, "The satellite is followed above this elevation");
    row("Lead time (min):", 140, y + 13, 62, kIdLead, "Moves to the rise azimuth this long before the rise");
    row("Tolerance (\u00b0):", 10, y + 31, 80, kIdRotatorTolerance, "Smaller moves are not sent");
    parkAt_ = addCheckBox(this, kIdParkAt, "Park here (otherwise by the rotator's own park command):",
                          dluRect(10, y + 49, 232, 10));
    row("Azimuth (\u00b0):", 22, y + 61, 46, kIdParkAz, "Where to park, azimuth");
    row("Elevation (\u00b0):", 120, y + 61, 50, kIdParkEl, "Where to park, elevation");
    limitsByHand_ = addCheckBox(this, kIdLimitsByHand, "Limits set by hand (otherwise as the daemon reports them):",
                                dluRect(10, y + 79, 232, 10));
    // row() ends its edit at 22 + 46 + 2 + 36 = 106, and the rest of this line is placed by hand
    // from 108 on. The last edit ends at 240, inside the group's right edge at 246.
    row("Azimuth (\u00b0):", 22, y + 92, 46, kIdMinAz, "Lowest azimuth, such as 0 or -180");
    addLabel(this, "to", dluRect(108, y + 94, 10, 10));
    addEdit(this, kIdMaxAz, dluRect(120, y + 92, 30, 12))->setToolTip("Highest azimuth, such as 360 or 450");
    addLabel(this, "Elev.:", dluRect(156, y + 94, 22, 10));
    addEdit(this, kIdMinEl, dluRect(178, y + 92, 24, 12))->setToolTip("Lowest elevation, usually 0");
    addLabel(this, "to", dluRect(204, y + 94, 10, 10));
    addEdit(this, kIdMaxEl, dluRect(216, y + 92, 24, 12))->setToolTip("Highest elevation: 90, or 180 for one that flips");

    PushButton* ok = addPushButton(this, kResultOk, "OK", dluRect(140, 176, 50, 14));
    PushButton* cancel = addPushButton(this, kResultCancel, "Cancel", dluRect(196, 176, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CRadioSettingsDlg::onOk);
    connect(cancel, &QPushButton::clicked, this, [this] { done(kResultCancel); });
    // toggled fires for clicks and for setChecked() alike, but only when the state really changes.
    for (QCheckBox* box : {parkAt_, limitsByHand_}) connect(box, &QCheckBox::toggled, this, [this] { enableFields(); });
}

void CRadioSettingsDlg::onInitDialog() {
    const RadioSettingsForm form = radioSettingsForm(settings_);
    for (const TextField& f : kFields) findControl<QLineEdit>(this, f.id)->setText(QString::fromStdString(form.*f.member));
    parkAt_->setChecked(form.parkAt);
    limitsByHand_->setChecked(form.limitsByHand);
    // Needed even though the boxes are connected: a box that was unchecked and stays so sends no
    // signal, and its fields would remain enabled.
    enableFields();
}

// Disabled fields keep their text, so unticking a box and ticking it again loses nothing. onOk()
// collects them too, but readRadioSettingsForm() parses them only when their box is ticked, so a
// bad number in a disabled field does not hold up OK.
void CRadioSettingsDlg::enableFields() {
    for (const int id : {kIdParkAz, kIdParkEl}) findControl<QLineEdit>(this, id)->setEnabled(parkAt_->isChecked());
    for (const int id : {kIdMinAz, kIdMaxAz, kIdMinEl, kIdMaxEl})
        findControl<QLineEdit>(this, id)->setEnabled(limitsByHand_->isChecked());
}

void CRadioSettingsDlg::onOk() {
    RadioSettingsForm form;
    for (const TextField& f : kFields) form.*f.member = findControl<QLineEdit>(this, f.id)->text().toStdString();
    form.parkAt = parkAt_->isChecked();
    form.limitsByHand = limitsByHand_->isChecked();
    // On a message settings_ is unchanged and the dialog stays open with the texts as typed, ready
    // to be corrected.
    if (const auto message = readRadioSettingsForm(form, settings_)) {
        showMessage({"Error", *message, MessageIcon::Error});
        return;
    }
    // Reached only after settings_ has taken the new values, so a caller that sees kResultOk finds
    // them in settings().
    done(kResultOk);
}

// A key handled by openHelpOnF1() stops here; the others go on to the base class.
void CRadioSettingsDlg::keyPressEvent(QKeyEvent* event) {
    if (!openHelpOnF1(event, kHelpAnchor)) ModalDialog::keyPressEvent(event);
}

}  // namespace orbilo
