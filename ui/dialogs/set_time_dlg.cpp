/*
 * Builds the controls for editing program time and forwards what the user does to logic_, which
 * holds the moment being edited. After a change the fields are redrawn from logic_, so they follow
 * its moment and not the other way round. logic_ is empty until onInitDialog, which is why the
 * handlers test it first. The program's clock stays untouched during the edit; only the Done and
 * Realtime paths write to state_.
 */
#include "ui/dialogs/set_time_dlg.h"

#include "ui/dialogs/calendar_edit.h"
#include "ui/dialogs/dialog_help.h"
#include "ui/platform/controls.h"
#include "ui/platform/dialog_units.h"
#include "ui/platform/up_down_control.h"
#include "ui/state/program_state.h"

namespace orbilo {

namespace {
struct FieldPlace {
    int id;
    int x, width;  // dialog units
};
// In kTimeFields order.
constexpr std::array<FieldPlace, kTimeFields.size()> kFieldPlaces = {{
    {CSetTimeDlg::kIdHour, 10, 18},
    {CSetTimeDlg::kIdMinuteTens, 34, 12},
    {CSetTimeDlg::kIdMinuteUnits, 47, 12},
    {CSetTimeDlg::kIdSecondTens, 66, 12},
    {CSetTimeDlg::kIdSecondUnits, 79, 12},
}};

// The active field is marked as a held-down button was: drawn in the
// selection's colours, whether or not it has the keyboard focus.
void markActive(QLineEdit* edit, bool active) {
    // Starts from the parent's palette, not the field's own, so that a field no longer active
    // loses its highlight.
    QPalette look = edit->parentWidget()->palette();
    if (active) {
        look.setColor(QPalette::Base, look.color(QPalette::Highlight));
        look.setColor(QPalette::Text, look.color(QPalette::HighlightedText));
    }
    edit->setPalette(look);
}
}  // namespace

CSetTimeDlg::CSetTimeDlg(QWidget* parent, ProgramState& state)
    : ModalDialog(parent, kDialogId, "Set Program Time/Date", QSize(160, 112)), state_(state) {
    addGroupBox(this, "Date", dluRect(4, 2, 152, 30));
    dateButton_ = addPushButton(this, kIdDate, QString(), dluRect(10, 13, 80, 13));
    connect(dateButton_, &QPushButton::clicked, this, &CSetTimeDlg::pickDate);

    addGroupBox(this, "Time", dluRect(4, 34, 152, 32));
    for (size_t i = 0; i < kFieldPlaces.size(); ++i) {
        const FieldPlace& place = kFieldPlaces[i];
        // The length limit also tells typed() when a field is full: two characters for the hour,
        // one for the others.
        FieldEdit* edit =
            addFieldEdit(this, place.id, dluRect(place.x, 46, place.width, 13), kTimeFields[i] == TimeField::Hour ? 2 : 1);
        connect(edit, &FieldEdit::entered, this, [this, i] { activate(i); });
        // textEdited reports the user's typing only, not setText, so redrawing the fields does not
        // come back here as input.
        connect(edit, &QLineEdit::textEdited, this, [this, i](const QString& text) { typed(i, text); });
        // Leaving a field redraws it in its proper form: an hour typed as "9" becomes " 9", and an
        // emptied field gets its value back.
        connect(edit, &QLineEdit::editingFinished, this, [this] { showFields(); });
        fieldEdits_[i] = edit;
    }
    addLabel(this, ":", dluRect(29, 48, 4, 10));
    addLabel(this, ":", dluRect(61, 48, 4, 10));
    auto* spinControl = new UpDownControl(this, kIdSpin, dluRect(96, 44, 12, 17));
    connect(spinControl, &UpDownControl::positionChanged, this, &CSetTimeDlg::spin);

    addLabel(this, "Clock Rate:", dluRect(6, 74, 44, 10));
    rateList_ = addDropDown(this, kIdRate, dluRect(52, 72, 44, 13));
    for (const char* text : SetTimeLogic::kRateTexts) rateList_->addItem(text);
    // Connected after the list is filled, because adding the first item already changes the
    // current index.
    connect(rateList_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (logic_) logic_->chooseRate(index);
    });

    PushButton* doneButton = addPushButton(this, kIdDone, "Done", dluRect(4, 92, 46, 14));
    PushButton* cancel = addPushButton(this, kIdCancel, "Cancel", dluRect(57, 92, 46, 14));
    PushButton* realtime = addPushButton(this, kIdRealtime, "Realtime", dluRect(110, 92, 46, 14));
    doneButton->setDefault(true);
    connect(doneButton, &QPushButton::clicked, this, &CSetTimeDlg::applyDone);
    connect(cancel, &QPushButton::clicked, this, [this] { done(kIdCancel); });
    connect(realtime, &QPushButton::clicked, this, &CSetTimeDlg::applyRealtime);
}

void CSetTimeDlg::onInitDialog() {
    // Time, rate and zone are read once; the edit does not run on with the clock. This must come
    // first, as the calls below use logic_.
    logic_.emplace(state_.now(), state_.clock.rate, state_.displayZone());
    // A rate missing from the list opens on the next higher one: 5 selects "10x", index 8.
    rateList_->setCurrentIndex(logic_->rateIndex());
    showFields();
    activate(0);
}

int CSetTimeDlg::activeFieldId() const {
    for (size_t i = 0; i < kTimeFields.size(); ++i)
        if (logic_ && kTimeFields[i] == logic_->activeField()) return kFieldPlaces[i].id;
    return kIdHour;
}

// Text being typed stays as typed until the field is left, so that a first
// digit of the hour is not reformatted under the cursor.
void CSetTimeDlg::showFields(const QLineEdit* keepTyped) {
    if (!logic_) return;
    const ShownTime shown = logic_->shown();
    dateButton_->setText(QString::fromStdString(shown.date));
    for (size_t i = 0; i < fieldEdits_.size(); ++i) {
        if (fieldEdits_[i] != keepTyped) fieldEdits_[i]->setText(QString::fromStdString(shown.fields[i]));
    }
}

void CSetTimeDlg::activate(size_t field) {
    if (logic_) logic_->activate(kTimeFields[field]);
    for (size_t i = 0; i < fieldEdits_.size(); ++i) markActive(fieldEdits_[i], i == field);
}

// A value the field cannot take is refused: the field shows the time again.
// A field that has its digits moves on to the next one.
void CSetTimeDlg::typed(size_t field, const QString& text) {
    if (!logic_ || text.trimmed().isEmpty()) return;
    QLineEdit* edit = fieldEdits_[field];
    // The typed value replaces the shown digit by moving the time: 5 typed over the 3 of 14:37
    // adds two steps of ten minutes and gives 14:57. A 7 there is refused, as the tens end at 5.
    if (!logic_->type(kTimeFields[field], text.toStdString())) {
        showFields();
        return;
    }
    showFields(edit);
    // An hour of "1" waits for a second digit while "12" moves on. The seconds' units are last and
    // keep the focus.
    if (text.size() == edit->maxLength() && field + 1 < fieldEdits_.size()) {
        activate(field + 1);
        fieldEdits_[field + 1]->setFocus();
    }
}

void CSetTimeDlg::spin(int delta) {
    if (!logic_) return;
    // One step can change several fields, so all are redrawn: the up arrow on the minute tens
    // turns 14:50 into 15:00.
    logic_->spin(delta);
    showFields();
}

void CSetTimeDlg::pickDate() {
    if (!logic_) return;
    // Without a chosen date the edit stays as it was.
    if (const auto date = chooseDateOnCalendar(this, logic_->shownCalendar()))
        logic_->chooseDate(date->year, date->month, date->day);
    showFields();
}

void CSetTimeDlg::applyDone() {
    if (!logic_) return;
    // The clock is set before timeChanged goes out, so listeners read the new time, and the dialog
    // has its result by then.
    state_.setTime(logic_->chosenRate(), logic_->editTime());
    done(kIdDone);
    emit state_.timeChanged();
}

void CSetTimeDlg::applyRealtime() {
    // Drops the edited moment and the chosen rate. It does not need logic_, hence no test for it.
    state_.setTime(1.0, 0.0);
    done(kIdRealtime);
    emit state_.timeChanged();
}

void CSetTimeDlg::keyPressEvent(QKeyEvent* event) {
    if (!openHelpOnF1(event, kHelpAnchor)) ModalDialog::keyPressEvent(event);
}

}  // namespace orbilo
