/*
 * Connects the controls of the location dialog to an ObsLocSession, which holds the rules, working
 * on a FileLocDB. onInitDialog loads the list and starts the session; from then on record data
 * goes to the controls through showSelected and comes back through shownFields. Choosing another
 * entry stores the fields of the one being left. Cancel therefore drops just the text not yet
 * stored: entries added, deleted or stored earlier are still saved by closeList.
 */
#include "ui/dialogs/obs_loc_dlg.h"

#include <QSignalBlocker>

#include "engine/message_box.h"
#include "ui/dialogs/dialog_help.h"
#include "store/declination.h"
#include "ui/dialogs/new_loc_dlg.h"
#include "ui/platform/controls.h"
#include "ui/platform/dialog_units.h"
#include "ui/state/program_state.h"

namespace orbilo {

namespace {
constexpr int kLabelX = 4;
constexpr int kFieldX = 44;

void setEditText(QLineEdit* edit, const std::string& text) { edit->setText(QString::fromStdString(text)); }
std::string editText(const QLineEdit* edit) { return edit->text().toStdString(); }

void showError(const std::string& text) { showMessage({"Error", text, MessageIcon::Error}); }
}  // namespace

CObsLocDlg::CObsLocDlg(QWidget* parent, ProgramState& state)
    : ModalDialog(parent, kDialogId, "Observer Location", QSize(160, 122)), state_(state) {
    addLabel(this, "Location:", dluRect(kLabelX, 8, 38, 10));
    locationList_ = addDropDown(this, kIdLocation, dluRect(kFieldX, 6, 112, 13));
    connect(locationList_, &QComboBox::currentIndexChanged, this, &CObsLocDlg::changeSelection);

    latitude_ = addAngle("Latitude:", 26, kIdLatDegrees, kIdLatMinutes, kIdLatHemisphere, "N", "S");
    longitude_ = addAngle("Longitude:", 44, kIdLonDegrees, kIdLonMinutes, kIdLonHemisphere, "E", "W");

    addLabel(this, "Altitude:", dluRect(kLabelX, 64, 38, 10));
    altitude_ = addEdit(this, kIdAltitude, dluRect(kFieldX, 62, 30, 13));
    addLabel(this, "meters", dluRect(kFieldX + 34, 64, 30, 10));

    addLabel(this, "Time Zone:", dluRect(kLabelX, 82, 38, 10));
    timeZone_ = addDropDown(this, kIdTimeZone, dluRect(kFieldX, 80, 50, 13));
    for (const std::string& name : timeZoneNames()) timeZone_->addItem(QString::fromStdString(name));
    halfHour_ = addCheckBox(this, kIdHalfHour, "+/- .5", dluRect(kFieldX + 56, 81, 40, 12));

    struct Button {
        int id;
        const char* text;
        void (CObsLocDlg::*action)();
    };
    // Cancel has no action because done() takes a result and does not fit the pointer type; the
    // loop gives it a lambda instead.
    const Button buttons[] = {{kIdOk, "OK", &CObsLocDlg::applyOk},
                              {kIdCancel, "Cancel", nullptr},
                              {kIdNew, "New", &CObsLocDlg::addLocation},
                              {kIdDelete, "Delete", &CObsLocDlg::deleteLocation}};
    // Four buttons 36 units wide, 38 apart, start at 4, 42, 80 and 118; the last ends at 154 of
    // the 160 units.
    int x = 4;
    for (const Button& b : buttons) {
        PushButton* button = addPushButton(this, b.id, b.text, dluRect(x, 102, 36, 14));
        if (b.action) connect(button, &QPushButton::clicked, this, b.action);
        else connect(button, &QPushButton::clicked, this, [this] { done(kIdCancel); });
        x += 38;
    }
    findControl<PushButton>(this, kIdOk)->setDefault(true);
}

// Covers a dialog destroyed without done(). After done() both pointers are null and closeList does
// nothing.
CObsLocDlg::~CObsLocDlg() { closeList(); }

// The positive hemisphere is added first, so index 0 means N or E and index 1 means S or W, as
// readAngle and angleFieldsFor expect.
CObsLocDlg::AngleControls CObsLocDlg::addAngle(const char* caption, int y, int degreesId, int minutesId,
                                               int hemisphereId, const char* positive, const char* negative) {
    addLabel(this, caption, dluRect(kLabelX, y + 2, 38, 10));
    AngleControls c;
    c.degrees = addEdit(this, degreesId, dluRect(kFieldX, y, 20, 13));
    addLabel(this, "\u00b0", dluRect(kFieldX + 21, y + 1, 4, 10));
    c.minutes = addEdit(this, minutesId, dluRect(kFieldX + 26, y, 30, 13));
    addLabel(this, "'", dluRect(kFieldX + 57, y + 1, 4, 10));
    c.hemisphere = addDropDown(this, hemisphereId, dluRect(kFieldX + 62, y, 28, 13));
    c.hemisphere->addItem(positive);
    c.hemisphere->addItem(negative);
    return c;
}

void CObsLocDlg::onInitDialog() {
    db_ = std::make_unique<FileLocDB>();
    db_->load();
    // The session works on *db_, so the list must be loaded before it and outlive it.
    session_ = std::make_unique<ObsLocSession>(*db_, state_.prefs.curLocation);
    fillList();
    showSelected();
}

void CObsLocDlg::fillList() {
    // Clearing and refilling the list changes its index. Unblocked, that would call
    // changeSelection while the fields still show the previous entry and could store them into the
    // wrong record.
    const QSignalBlocker quiet(locationList_);
    locationList_->clear();
    for (const std::u16string& name : session_->names()) locationList_->addItem(QString::fromStdU16String(name));
    locationList_->setCurrentIndex(session_->selected());
}

void CObsLocDlg::showSelected() {
    const LocationFields f = locationFieldsFor(session_->selectedRecord());
    for (auto [controls, fields] : {std::pair{&latitude_, &f.latitude}, std::pair{&longitude_, &f.longitude}}) {
        setEditText(controls->degrees, fields->degrees);
        setEditText(controls->minutes, fields->minutes);
        controls->hemisphere->setCurrentIndex(fields->hemisphere);
    }
    setEditText(altitude_, f.altitude);
    // The zone list was filled in the order of timeZoneNames(), so an entry number is also its
    // index in the list.
    timeZone_->setCurrentIndex(f.timeZone.entry);
    halfHour_->setChecked(f.timeZone.halfHour);
}

// Collects the text unchecked; readLocationFields does the checking when the session stores it.
LocationFields CObsLocDlg::shownFields() const {
    LocationFields f;
    for (auto [controls, fields] : {std::pair{&latitude_, &f.latitude}, std::pair{&longitude_, &f.longitude}}) {
        fields->degrees = editText(controls->degrees);
        fields->minutes = editText(controls->minutes);
        fields->hemisphere = controls->hemisphere->currentIndex();
    }
    f.altitude = editText(altitude_);
    f.timeZone = {timeZone_->currentIndex(), halfHour_->isChecked()};
    return f;
}

// The drop-down has already moved when this runs, while the session still has the old entry
// selected; the fields shown belong to that old entry.
void CObsLocDlg::changeSelection(int index) {
    // The list can signal before onInitDialog has made the session.
    if (!session_) return;
    if (const auto error = session_->changeSelection(index, shownFields())) {
        // The fields stay as typed on the entry they belong to.
        const QSignalBlocker quiet(locationList_);
        // Without the blocker this would re-enter with the index already selected, find no error
        // and refill the fields, losing what was typed.
        locationList_->setCurrentIndex(session_->selected());
        showError(*error);
        return;
    }
    showSelected();
}

void CObsLocDlg::addLocation() {
    if (!session_) return;
    // The check runs while the name dialog is open, so a refused name can be corrected there.
    CNewLocDlg dialog(this, [this](const std::u16string& name) { return session_->newNameProblem(name); });
    if (runModal(dialog) != kResultOk) return;
    if (!session_->addCopy(dialog.name())) {
        showError("The location list is full.");
        return;
    }
    // The new entry is placed in sort order and may shift others, so the whole list is rebuilt.
    fillList();
    showSelected();
}

void CObsLocDlg::deleteLocation() {
    if (!session_) return;
    if (const auto refused = session_->deleteSelected()) {
        showError(*refused);
        return;
    }
    fillList();
    showSelected();
}

void CObsLocDlg::applyOk() {
    if (!session_) return;
    LocationRecord chosen;
    if (const auto error = session_->confirmShown(shownFields(), chosen)) {
        showError(*error);
        return;
    }
    // Taken before done(), which releases the session; chosen is a copy and stays usable.
    const auto index = static_cast<int16_t>(session_->current());
    done(kIdOk);  // the list is saved first
    state_.setLocation(index, chosen);
}

// The list is saved and released before the base class ends the dialog.
void CObsLocDlg::done(int result) {
    closeList();
    ModalDialog::done(result);
}

// The current location's index is written whatever closes the dialog, since
// entries inserted or deleted before it move it. A list that cannot be
// written keeps the old file (the save says so on standard error); the
// dialog closes all the same.
void CObsLocDlg::closeList() {
    if (session_) state_.prefs.curLocation = static_cast<int16_t>(session_->current());
    // The session refers to *db_, so it is released first, after its current index has been read.
    session_.reset();
    if (db_) db_->save();
    db_.reset();
}

void CObsLocDlg::keyPressEvent(QKeyEvent* event) {
    // F1 stops here; other keys keep the base dialog's handling.
    if (!openHelpOnF1(event, kHelpAnchor)) ModalDialog::keyPressEvent(event);
}

}  // namespace orbilo
