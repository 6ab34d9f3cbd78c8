/*
 * Carries one transmitter between the dialog's controls and a TransmitterForm, the set of plain
 * texts and flags that the form functions convert and check. Opening fills the controls from
 * transmitter_, the dialog's own copy. OK gathers them again through typed() and has
 * readTransmitterForm write the result into that copy. The caller's transmitter is not touched,
 * and Cancel leaves the copy as it was given.
 */
#include "ui/dialogs/transmitter_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "engine/message_box.h"
#include "ui/dialogs/dialog_help.h"
#include "ui/platform/controls.h"
#include "ui/platform/dialog_units.h"

namespace orbilo {

namespace {

// These are both the list's labels and the type values: onInitDialog looks the stored type up by
// its text, and typed() returns the selected text. Rewording one changes what gets stored.
constexpr const char* kTypes[] = {"Transmitter", "Transceiver", "Transponder"};

QString q(const std::string& text) { return QString::fromStdString(text); }
std::string text(const QLineEdit* edit) { return edit->text().toStdString(); }

}  // namespace

CTransmitterDlg::CTransmitterDlg(QWidget* parent, const Transmitter& transmitter, const QString& caption)
    : ModalDialog(parent, kDialogId, caption, QSize(250, 150)), transmitter_(transmitter) {
    addLabel(this, "Description:", dluRect(6, 8, 62, 10));
    description_ = addEdit(this, kIdDescription, dluRect(70, 6, 174, 12));
    addLabel(this, "Type:", dluRect(6, 26, 62, 10));
    type_ = addDropDown(this, kIdType, dluRect(70, 24, 80, 13));
    for (const char* type : kTypes) type_->addItem(type);
    addLabel(this, "Mode:", dluRect(6, 44, 62, 10));
    mode_ = addEdit(this, kIdMode, dluRect(70, 42, 50, 12));
    addLabel(this, "Uplink mode:", dluRect(130, 44, 60, 10));
    uplinkMode_ = addEdit(this, kIdUplinkMode, dluRect(194, 42, 50, 12));
    mode_->setToolTip("The downlink's mode, such as FM, USB, CW or a data mode (FM 9k6, BPSK)");
    uplinkMode_->setToolTip("Empty: the same as the downlink's");
    // Each row holds the addresses of the member pointers, so the loop below can create the edits
    // and set downLow_ to upHigh_ through them.
    const struct {
        const char* label;
        int y, lowId, highId;
        QLineEdit **low, **high;
    } bands[] = {{"Downlink (MHz):", 62, kIdDownlinkLow, kIdDownlinkHigh, &downLow_, &downHigh_},
                 {"Uplink (MHz):", 80, kIdUplinkLow, kIdUplinkHigh, &upLow_, &upHigh_}};
    for (const auto& band : bands) {
        addLabel(this, band.label, dluRect(6, band.y + 2, 62, 10));
        *band.low = addEdit(this, band.lowId, dluRect(70, band.y, 70, 12));
        addLabel(this, "to", dluRect(146, band.y + 2, 16, 10));
        *band.high = addEdit(this, band.highId, dluRect(166, band.y, 70, 12));
        (*band.high)->setToolTip("The passband's upper edge; empty for a single frequency");
    }
    addLabel(this, "CTCSS tone (Hz):", dluRect(6, 100, 62, 10));
    ctcss_ = addEdit(this, kIdCtcss, dluRect(70, 98, 50, 12));
    ctcss_->setToolTip("The tone an FM uplink needs, such as 67.0 for the ISS and SO-50; empty for none");
    invert_ = addCheckBox(this, kIdInvert, "Inverting", dluRect(130, 99, 56, 10));
    invert_->setToolTip("A linear transponder that mirrors its passband");
    active_ = addCheckBox(this, kIdActive, "Active", dluRect(194, 99, 50, 10));

    PushButton* ok = addPushButton(this, kResultOk, "OK", dluRect(140, 128, 50, 14));
    PushButton* cancel = addPushButton(this, kResultCancel, "Cancel", dluRect(194, 128, 50, 14));
    // Enter then acts as OK.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CTransmitterDlg::onOk);
    connect(cancel, &QPushButton::clicked, this, [this] { done(kResultCancel); });
}

void CTransmitterDlg::onInitDialog() {
    const TransmitterForm f = transmitterForm(transmitter_);
    description_->setText(q(f.description));
    // findText gives -1 for a type that is not in the list, and the match is case-sensitive. Such
    // a transmitter opens as "Transmitter", the first entry, and OK stores that type.
    type_->setCurrentIndex(std::max(0, type_->findText(q(f.type))));
    mode_->setText(q(f.mode));
    uplinkMode_->setText(q(f.uplinkMode));
    downLow_->setText(q(f.downlinkLow));
    downHigh_->setText(q(f.downlinkHigh));
    upLow_->setText(q(f.uplinkLow));
    upHigh_->setText(q(f.uplinkHigh));
    ctcss_->setText(q(f.ctcss));
    invert_->setChecked(f.invert);
    active_->setChecked(f.active);
}

// Collects the controls as they stand, blanks and bad numbers included; trimming and checking are
// left to readTransmitterForm. A control added to the dialog has to be handled both here and in
// onInitDialog.
TransmitterForm CTransmitterDlg::typed() const {
    TransmitterForm f;
    f.description = text(description_);
    f.type = type_->currentText().toStdString();
    f.mode = text(mode_);
    f.uplinkMode = text(uplinkMode_);
    f.downlinkLow = text(downLow_);
    f.downlinkHigh = text(downHigh_);
    f.uplinkLow = text(upLow_);
    f.uplinkHigh = text(upHigh_);
    f.ctcss = text(ctcss_);
    f.invert = invert_->isChecked();
    f.active = active_->isChecked();
    return f;
}

void CTransmitterDlg::onOk() {
    // On a message transmitter_ is unchanged and the dialog stays open with the typed texts, so
    // the user can correct them and press OK again.
    if (const auto message = readTransmitterForm(typed(), transmitter_)) {
        showMessage({"Error", *message, MessageIcon::Error});
        return;
    }
    done(kResultOk);
}

void CTransmitterDlg::keyPressEvent(QKeyEvent* event) {
    // F1 is offered to the help first; other keys keep the base dialog's handling.
    if (!openHelpOnF1(event, kHelpAnchor)) ModalDialog::keyPressEvent(event);
}

}  // namespace orbilo
