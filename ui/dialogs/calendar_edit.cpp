#include "ui/dialogs/calendar_edit.h"

#include "ui/dialogs/set_date_dlg.h"

namespace orbilo {

JulianDate pickDateKeepingTime(QWidget* parent, JulianDate jd, double zoneHours) {
    CalendarTime c;
    c.tzHours = zoneHours;
    calendarFromJulian(jd, c);
    CSetDateDlg dialog(parent);
    dialog.year = c.year;
    dialog.month = c.month;
    dialog.day = c.day;
    if (runModal(dialog) != kResultOk) return jd;
    c.year = dialog.year;
    c.month = dialog.month;
    c.day = dialog.day;
    return julianFromCalendarTime(c);
}

}  // namespace orbilo
