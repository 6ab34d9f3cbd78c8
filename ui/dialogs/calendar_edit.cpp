/*
 * Converts a Julian date to calendar fields in a zone, has the user choose a date, and puts that
 * date back into the moment.
 */
#include "ui/dialogs/calendar_edit.h"

#include "ui/dialogs/set_date_dlg.h"
#include "ui/dialogs/set_time_logic.h"

namespace orbilo {

std::optional<CalendarDate> chooseDateOnCalendar(QWidget* parent, const CalendarTime& shown) {
    CSetDateDlg dialog(parent);
    dialog.year = shown.year;
    dialog.month = shown.month;
    dialog.day = shown.day;
    if (runModal(dialog) != kResultOk) return std::nullopt;
    return CalendarDate{dialog.year, dialog.month, dialog.day};
}

JulianDate pickDateKeepingTime(QWidget* parent, JulianDate jd, double zoneHours) {
    CalendarTime shown;
    // The zone is set before the conversion, so the dialog opens on the date in that zone.
    shown.tzHours = zoneHours;
    calendarFromJulian(jd, shown);
    const std::optional<CalendarDate> date = chooseDateOnCalendar(parent, shown);
    return date ? withShownDate(jd, zoneHours, date->year, date->month, date->day) : jd;
}

}  // namespace orbilo
