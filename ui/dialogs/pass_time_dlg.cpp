/*
 * Edits one end of the pass window as a single moment, editTime, from which the date button and
 * the hour field are both derived. Typing, spinning, "Now" and the date picker each change
 * editTime and then refresh the display. The caller must set isEnd before the dialog is
 * initialised, since it selects the title, the preference loaded and the rounding of "Now". The
 * preferences are only read here; the caller takes the result from editTime.
 */
#include "ui/dialogs/pass_time_dlg.h"

#include <QLineEdit>
#include <cmath>

#include "engine/constants.h"
#include "engine/time_text.h"
#include "ui/state/program_state.h"
#include "ui/dialogs/calendar_edit.h"
#include "ui/dialogs/set_time_logic.h"
#include "ui/platform/controls.h"
#include "ui/platform/dialog_units.h"
#include "ui/platform/up_down_control.h"

namespace orbilo {

namespace {
// In days. Added to a whole hour, it keeps a tiny rounding error from showing the moment as the
// hour before.
constexpr double kHalfSecond = 5.787e-06;

// n x 24 for a moment meant to be on the hour can land a hair off the whole
// number; such a moment counts as on the hour, for floor and ceiling alike.
double hoursSnapped(JulianDate n) {
    const double hours = n * 24.0;
    const double whole = std::nearbyint(hours);
    // The tolerance is 0.0036 seconds. The half second added below is far larger, so nextWholeHour
    // applied to its own result moves on by an hour.
    return std::fabs(hours - whole) < 1e-6 ? whole : hours;
}
}  // namespace

// Adds half an hour and rounds down: 10:20 becomes 10:50 and gives 10:00, 10:40 becomes 11:10 and
// gives 11:00. A moment near a whole hour lands mid-hour before the floor, so it needs no
// snapping.
JulianDate nearestWholeHour(JulianDate t) { return std::floor((t + 0.0208333333) * 24.0) / 24.0 + kHalfSecond; }
JulianDate lastWholeHour(JulianDate n) { return std::floor(hoursSnapped(n)) / 24.0 + kHalfSecond; }
JulianDate nextWholeHour(JulianDate n) { return std::ceil(hoursSnapped(n)) / 24.0 + kHalfSecond; }

CPassTimeDlg::CPassTimeDlg(QWidget* parent, const ProgramState& state)
    : ModalDialog(parent, kDialogId, "Set Start Time", QSize(160, 94)), state_(state) {
    addGroupBox(this, "Date", dluRect(4, 2, 152, 30));
    dateButton_ = addPushButton(this, kIdDate, QString(), dluRect(10, 13, 80, 13));
    connect(dateButton_, &QPushButton::clicked, this, &CPassTimeDlg::pickDate);

    addGroupBox(this, "Time", dluRect(4, 34, 152, 32));
    hourField_ = addFieldEdit(this, kIdHour, dluRect(10, 46, 20, 13), 2);
    // textEdited reports only the user's edits, so the setText in showFields does not call
    // typeHour again.
    connect(hourField_, &QLineEdit::textEdited, this, &CPassTimeDlg::typeHour);
    // Leaving the field restores the current hour if it was left empty.
    connect(hourField_, &QLineEdit::editingFinished, this, [this] { showFields(); });
    addLabel(this, ":00", dluRect(32, 48, 16, 10));
    auto* spinControl = new UpDownControl(this, kIdSpin, dluRect(50, 44, 12, 17));
    connect(spinControl, &UpDownControl::positionChanged, this, &CPassTimeDlg::spin);

    PushButton* ok = addPushButton(this, kResultOk, "OK", dluRect(4, 74, 46, 14));
    PushButton* cancel = addPushButton(this, kResultCancel, "Cancel", dluRect(57, 74, 46, 14));
    PushButton* now = addPushButton(this, kIdNow, "Now", dluRect(110, 74, 46, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { done(kResultOk); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(kResultCancel); });
    connect(now, &QPushButton::clicked, this, &CPassTimeDlg::setNow);
}

void CPassTimeDlg::onInitDialog() {
    setWindowTitle(isEnd == 1 ? "Set End Time" : "Set Start Time");
    editTime = nearestWholeHour(isEnd == 1 ? state_.prefs.passThru : state_.prefs.passFrom);
    showFields();
}

void CPassTimeDlg::showFields() {
    CalendarTime c;
    // The zone has to be set before the conversion, which reads it to give the hour in display
    // time.
    c.tzHours = state_.displayZone();
    calendarFromJulian(editTime, c);
    dateButton_->setText(QString::fromStdString(formatDateLong(editTime, c.tzHours)));
    hourField_->setText(QString::asprintf("%2d", c.hour));
}

// Typed text stays as typed while it is an hour; anything else is refused
// and the field shows the hour again.
void CPassTimeDlg::typeHour(const QString& text) {
    // An empty field is tolerated so that the user can clear it and type anew; editTime keeps its
    // value meanwhile.
    if (text.trimmed().isEmpty()) return;
    const int hour = typedHour(text.toStdString());
    if (hour < 0) {
        showFields();
        return;
    }
    editTime = withShownHour(editTime, state_.displayZone(), hour);
    // Only the date is refreshed: rewriting the hour field would pad a typed "1" before its second
    // digit could follow.
    dateButton_->setText(QString::fromStdString(formatDateLong(editTime, state_.displayZone())));
}

void CPassTimeDlg::spin(int delta) {
    // A positive delta goes back in time. Stepping over midnight changes the date as well, so both
    // fields are shown again.
    editTime -= delta * kOneHour;
    showFields();
}

void CPassTimeDlg::setNow() {
    const JulianDate n = state_.now();
    // Rounds outwards so that the window takes in the present: at 10:20 a start becomes 10:00 and
    // an end 11:00.
    editTime = isEnd == 1 ? nextWholeHour(n) : lastWholeHour(n);
    showFields();
}

void CPassTimeDlg::pickDate() {
    editTime = pickDateKeepingTime(this, editTime, state_.displayZone());
    showFields();
}

}  // namespace orbilo
