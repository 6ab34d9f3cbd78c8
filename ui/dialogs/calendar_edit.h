#pragma once
// Choosing a date through the date dialog.
#include <cstdint>
#include <optional>

#include "engine/time_base.h"

class QWidget;

namespace orbilo {

struct CalendarDate {
    int16_t year = 2000;
    int16_t month = 1;
    int16_t day = 1;
};

// Opens "Set Date" on the date; the date chosen, or nothing when cancelled.
std::optional<CalendarDate> chooseDateOnCalendar(QWidget* parent, const CalendarTime& shown);
// Opens "Set Date" on the date of jd in the zone; the moment with the chosen
// date at the same time of day there, or jd itself when the dialog was cancelled.
JulianDate pickDateKeepingTime(QWidget* parent, JulianDate jd, double zoneHours);

}  // namespace orbilo
