#include "ui/dialogs/set_time_dlg.h"

#include <cmath>

#include "engine/time_text.h"
#include "ui/dialogs/calendar_edit.h"
#include "ui/platform/controls.h"
#include "ui/platform/dialog_units.h"
#include "ui/platform/up_down_control.h"
#include "ui/state/program_state.h"

namespace orbilo {

namespace {
struct TimeField {
    int16_t id;
    int x, width;       // dialog units
    double stepDays;    // what one spin step moves
};
constexpr std::array<TimeField, 5> kFields = {{
    {CSetTimeDlg::kIdHour, 10, 18, 1.0 / 24.0},
    {CSetTimeDlg::kIdMinuteTens, 34, 12, 600.0 / 86400.0},
    {CSetTimeDlg::kIdMinuteUnits, 47, 12, 60.0 / 86400.0},
    {CSetTimeDlg::kIdSecondTens, 66, 12, 10.0 / 86400.0},
    {CSetTimeDlg::kIdSecondUnits, 79, 12, 1.0 / 86400.0},
}};
constexpr const char* kRateTexts[] = {"-60x", "-30x", "-10x", "-2x", "-1x", "0x", "1x", "2x", "10x", "30x", "60x"};
}  // namespace

int CSetTimeDlg::rateIndexFor(double rate) {
    for (size_t i = 0; i < kRates.size(); ++i)
        if (kRates[i] >= rate) return static_cast<int>(i);
    return kRateOneIndex;
}

CSetTimeDlg::CSetTimeDlg(QWidget* parent, ProgramState& state)
    : ModalDialog(parent, kDialogId, "Set Program Time/Date", QSize(160, 112)), state_(state) {
    addGroupBox(this, "Date", dluRect(4, 2, 152, 30));
    dateButton_ = addPushButton(this, kIdDate, QString(), dluRect(10, 13, 80, 13));
    connect(dateButton_, &QPushButton::clicked, this, &CSetTimeDlg::pickDate);

    addGroupBox(this, "Time", dluRect(4, 34, 152, 32));
    for (size_t i = 0; i < kFields.size(); ++i) {
        fieldButtons_[i] = addPushButton(this, kFields[i].id, QString(), dluRect(kFields[i].x, 46, kFields[i].width, 13));
        const int16_t id = kFields[i].id;
        connect(fieldButtons_[i], &QPushButton::clicked, this, [this, id] { setActiveField(id); });
    }
    addLabel(this, ":", dluRect(29, 48, 4, 10));
    addLabel(this, ":", dluRect(61, 48, 4, 10));
    auto* spinControl = new UpDownControl(this, kIdSpin, dluRect(96, 44, 12, 17));
    connect(spinControl, &UpDownControl::positionChanged, this, &CSetTimeDlg::spin);

    addLabel(this, "Clock Rate:", dluRect(6, 74, 44, 10));
    rateList_ = addDropDown(this, kIdRate, dluRect(52, 72, 44, 13));
    for (const char* text : kRateTexts) rateList_->addItem(text);

    PushButton* doneButton = addPushButton(this, kIdDone, "Done", dluRect(4, 92, 46, 14));
    PushButton* cancel = addPushButton(this, kIdCancel, "Cancel", dluRect(57, 92, 46, 14));
    PushButton* realtime = addPushButton(this, kIdRealtime, "Realtime", dluRect(110, 92, 46, 14));
    connect(doneButton, &QPushButton::clicked, this, &CSetTimeDlg::applyDone);
    connect(cancel, &QPushButton::clicked, this, [this] { done(kIdCancel); });
    connect(realtime, &QPushButton::clicked, this, &CSetTimeDlg::applyRealtime);
}

void CSetTimeDlg::onInitDialog() {
    // Half a second past the whole second, so no field sits on a boundary.
    // A moment on the second (the device clock reads whole seconds) comes
    // out of the day fraction a hair short of it; that still counts as that
    // second, not the one before.
    const double seconds = state_.now() * 86400.0;
    editTime = (std::floor(seconds + 1e-3) + 0.5) / 86400.0;
    showFields();
    rateList_->setCurrentIndex(rateIndexFor(state_.clock.rate));
    setActiveField(kIdHour);
}

void CSetTimeDlg::showFields() {
    CalendarTime c;
    c.tzHours = state_.displayZone();
    calendarFromJulian(editTime, c);
    const int second = static_cast<int>(std::trunc(c.second));
    dateButton_->setText(QString::fromStdString(formatDateLong(editTime, c.tzHours)));
    fieldButtons_[0]->setText(QString::asprintf("%2d", c.hour));
    fieldButtons_[1]->setText(QString::number(c.minute / 10));
    fieldButtons_[2]->setText(QString::number(c.minute % 10));
    fieldButtons_[3]->setText(QString::number(second / 10));
    fieldButtons_[4]->setText(QString::number(second % 10));
}

void CSetTimeDlg::setActiveField(int16_t id) {
    activeField = id;
    for (size_t i = 0; i < kFields.size(); ++i) fieldButtons_[i]->setPressedLook(kFields[i].id == id);
}

void CSetTimeDlg::spin(int delta) {
    for (const TimeField& field : kFields) {
        if (field.id == activeField) editTime -= delta * field.stepDays;
    }
    showFields();
}

void CSetTimeDlg::pickDate() {
    editTime = pickDateKeepingTime(this, editTime, state_.displayZone());
    showFields();
}

void CSetTimeDlg::applyDone() {
    state_.setTime(kRates[rateList_->currentIndex()], editTime);
    done(kIdDone);
    emit state_.timeChanged();
}

void CSetTimeDlg::applyRealtime() {
    state_.setTime(1.0, 0.0);
    done(kIdRealtime);
    emit state_.timeChanged();
}

}  // namespace orbilo
