/*
 * Shows one satellite's transmitters and lets the user add, edit or delete them directly in the
 * shared database. fill() copies the entries into shown_ and writes one list row for each, so a
 * row number is also an index into shown_. Adding and editing both go through store(), which puts
 * the entry in the database, saves the list and refills the rows; deletion removes by uuid and
 * then saves and refills the same way. Pointers from selected() point into shown_ and last only
 * until the next fill().
 */
#include "ui/dialogs/transmitters_dlg.h"

#include <QKeyEvent>
#include <QListWidget>

#include "engine/message_box.h"
#include "ui/dialogs/dialog_help.h"
#include "ui/dialogs/transmitter_dlg.h"
#include "ui/dialogs/transmitter_form.h"
#include "ui/platform/controls.h"
#include "ui/platform/dialog_units.h"

namespace orbilo {

CTransmittersDlg::CTransmittersDlg(QWidget* parent, TransmitterDB& db, int32_t noradId, const std::string& satelliteName)
    : ModalDialog(parent, kDialogId, "Transmitters of " + QString::fromStdString(satelliteName), QSize(380, 160)),
      db_(db), noradId_(noradId) {
    list_ = new QListWidget(this);
    list_->setGeometry(dluRect(6, 6, 310, 130));
    setControlId(list_, kIdList);
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { editSelected(); });
    PushButton* add = addPushButton(this, kIdAdd, "Add...", dluRect(324, 6, 50, 14));
    PushButton* edit = addPushButton(this, kIdEdit, "Edit...", dluRect(324, 24, 50, 14));
    PushButton* remove = addPushButton(this, kIdDelete, "Delete", dluRect(324, 42, 50, 14));
    // Closing gives the cancel result because there is nothing left to accept: changes are stored
    // as they are made. A caller learns of them from changed().
    PushButton* close = addPushButton(this, kResultCancel, "Close", dluRect(324, 122, 50, 14));
    connect(add, &QPushButton::clicked, this, &CTransmittersDlg::add);
    connect(edit, &QPushButton::clicked, this, &CTransmittersDlg::editSelected);
    connect(remove, &QPushButton::clicked, this, &CTransmittersDlg::deleteSelected);
    connect(close, &QPushButton::clicked, this, [this] { done(kResultCancel); });
    addLabel(this, "Entries changed here are kept when the list is imported or updated.", dluRect(6, 142, 310, 10));
}

void CTransmittersDlg::onInitDialog() { fill({}); }

// Selects the row whose uuid matches. With an empty or unknown uuid the first row is selected, and
// with no transmitters the row is -1, which also disables Edit and Delete.
void CTransmittersDlg::fill(const std::string& select) {
    shown_ = transmittersForChoice(db_.forSatellite(noradId_));
    list_->clear();
    for (const Transmitter& t : shown_) list_->addItem(QString::fromStdString(transmitterChoiceText(t)));
    int row = shown_.empty() ? -1 : 0;
    for (size_t i = 0; i < shown_.size(); ++i)
        if (shown_[i].uuid == select) row = static_cast<int>(i);
    list_->setCurrentRow(row);
    for (const int id : {kIdEdit, kIdDelete}) findControl<QPushButton>(this, id)->setEnabled(row >= 0);
}

// Null when no row is current. The bounds check also covers a row number that has no entry in
// shown_.
const Transmitter* CTransmittersDlg::selected() const {
    const int row = list_->currentRow();
    return row >= 0 && row < static_cast<int>(shown_.size()) ? &shown_[static_cast<size_t>(row)] : nullptr;
}

void CTransmittersDlg::saveList() {
    // Set before saving, since the database in memory has changed even if the file cannot be
    // written.
    changed_ = true;
    if (!db_.save())
        showMessage({"Edit Transmitters", std::string("The transmitter list ") + kTransmitterFileName +
                                              " could not be saved; the change holds until the program ends.",
                     MessageIcon::Warning});
}

bool CTransmittersDlg::store(const Transmitter& t) {
    // put() answers with the problem as a phrase that completes the message, or with an empty
    // string on success. On a problem nothing is saved and the rows stay as they were.
    if (const std::string problem = db_.put(t); !problem.empty()) {
        showMessage({"Error", "The transmitter has " + problem + ".", MessageIcon::Error});
        return false;
    }
    saveList();
    // Found again by uuid, not by row: an edit that makes an inactive transmitter active moves it
    // up into the first group.
    fill(t.uuid);
    return true;
}

void CTransmittersDlg::add() {
    Transmitter t;
    // The form shows neither of these two, so they are set before the dialog opens; the catalogue
    // number ties the entry to this satellite.
    t.uuid = newTransmitterUuid();
    t.noradId = noradId_;
    CTransmitterDlg dialog(this, t, "New Transmitter");
    if (runModal(dialog) == kResultOk) store(dialog.transmitter());
}

void CTransmittersDlg::editSelected() {
    const Transmitter* t = selected();
    if (!t) return;
    CTransmitterDlg dialog(this, *t, "Transmitter");
    // OK without a change stores nothing, so the entry is not put again, the file is not written
    // and changed() stays as it was. The comparison may still use t because shown_ is refilled
    // only inside store().
    if (runModal(dialog) == kResultOk && !(dialog.transmitter() == *t)) store(dialog.transmitter());
}

void CTransmittersDlg::deleteSelected() {
    const Transmitter* t = selected();
    if (!t || !confirmDeletion()) return;
    // The uuid is read through t here, before fill() replaces the entries it points into.
    db_.remove(t->uuid);
    saveList();
    fill({});
}

void CTransmittersDlg::keyPressEvent(QKeyEvent* event) {
    if (!openHelpOnF1(event, kHelpAnchor)) ModalDialog::keyPressEvent(event);
}

}  // namespace orbilo
