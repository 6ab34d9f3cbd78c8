/*
 * Shows a month calendar and passes one date through the public year, month and day. Opening
 * copies them into the calendar and OK copies the selection back; Cancel only ends the dialog, so
 * they keep their values.
 */
#include "ui/dialogs/set_date_dlg.h"

#include <QCalendarWidget>

#include "ui/platform/controls.h"
#include "ui/platform/dialog_units.h"

namespace orbilo {

CSetDateDlg::CSetDateDlg(QWidget* parent)
    : ModalDialog(parent, kDialogId, "Set Date", QSize(160, 124)), calendar_(new QCalendarWidget(this)) {
    setControlId(calendar_, kIdCalendar);
    calendar_->setGeometry(dluRect(2, 2, 156, 100));
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setGridVisible(false);
    PushButton* ok = addPushButton(this, kResultOk, "OK", dluRect(36, 106, 40, 14));
    PushButton* cancel = addPushButton(this, kResultCancel, "Cancel", dluRect(84, 106, 40, 14));
    connect(ok, &QPushButton::clicked, this, &CSetDateDlg::onOk);
    connect(cancel, &QPushButton::clicked, this, [this] { done(kResultCancel); });
}

void CSetDateDlg::onInitDialog() { calendar_->setSelectedDate(QDate(year, month, day)); }

void CSetDateDlg::onOk() {
    const QDate chosen = calendar_->selectedDate();
    // Written before done(), so that the owner finds the new date as soon as the dialog has ended.
    year = static_cast<int16_t>(chosen.year());
    month = static_cast<int16_t>(chosen.month());
    day = static_cast<int16_t>(chosen.day());
    done(kResultOk);
}

}  // namespace orbilo
