#include "ui/dialogs/set_time_logic.h"

#include <cmath>
#include <cstdio>

#include "engine/constants.h"
#include "engine/time_text.h"

namespace orbilo {

namespace {

struct FieldRule {
    double stepDays;  // what one spin step or one unit typed moves
    int largest;      // the largest value the field takes
    size_t digits;    // at most this many typed
};

FieldRule ruleOf(TimeField field) {
    switch (field) {
        case TimeField::Hour: return {kOneHour, 23, 2};
        case TimeField::MinuteTens: return {600 * kOneSecond, 5, 1};
        case TimeField::MinuteUnits: return {60 * kOneSecond, 9, 1};
        case TimeField::SecondTens: return {10 * kOneSecond, 5, 1};
        case TimeField::SecondUnits: return {kOneSecond, 9, 1};
    }
    return {0.0, 0, 0};
}

CalendarTime calendarIn(JulianDate t, double zoneHours) {
    CalendarTime c;
    c.tzHours = zoneHours;
    calendarFromJulian(t, c);
    return c;
}

// The digits of the text as a number no larger than largest; -1 otherwise.
// Blanks around them are allowed (the hour shows as " 9").
int typedValue(const std::string& text, size_t maxDigits, int largest) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return -1;
    const size_t last = text.find_last_not_of(' ');
    const std::string digits = text.substr(first, last - first + 1);
    if (digits.size() > maxDigits) return -1;
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value <= largest ? value : -1;
}

}  // namespace

int SetTimeLogic::rateIndexFor(double rate) {
    for (size_t i = 0; i < kRates.size(); ++i)
        if (kRates[i] >= rate) return static_cast<int>(i);
    return kRateOneIndex;
}

// Half a second past the whole second, so no field sits on a boundary. A
// moment on the second (the device clock reads whole seconds) comes out of
// the day fraction a hair short of it; that still counts as that second,
// not the one before.
SetTimeLogic::SetTimeLogic(JulianDate now, double clockRate, double zoneHours)
    : editTime_((std::floor(now * 86400.0 + 1e-3) + 0.5) / 86400.0),
      zoneHours_(zoneHours),
      rateIndex_(rateIndexFor(clockRate)) {}

CalendarTime SetTimeLogic::shownCalendar() const { return calendarIn(editTime_, zoneHours_); }

int SetTimeLogic::fieldValue(TimeField field) const {
    const CalendarTime c = shownCalendar();
    const int second = static_cast<int>(std::trunc(c.second));
    switch (field) {
        case TimeField::Hour: return c.hour;
        case TimeField::MinuteTens: return c.minute / 10;
        case TimeField::MinuteUnits: return c.minute % 10;
        case TimeField::SecondTens: return second / 10;
        case TimeField::SecondUnits: return second % 10;
    }
    return 0;
}

ShownTime SetTimeLogic::shown() const {
    ShownTime s;
    s.date = formatDateLong(editTime_, zoneHours_);
    for (size_t i = 0; i < kTimeFields.size(); ++i) {
        char text[8];
        std::snprintf(text, sizeof text, i == 0 ? "%2d" : "%d", fieldValue(kTimeFields[i]));
        s.fields[i] = text;
    }
    return s;
}

void SetTimeLogic::chooseRate(int index) {
    if (index >= 0 && index < static_cast<int>(kRates.size())) rateIndex_ = index;
}

void SetTimeLogic::spin(int delta) { editTime_ -= delta * ruleOf(activeField_).stepDays; }

bool SetTimeLogic::type(TimeField field, const std::string& text) {
    const FieldRule rule = ruleOf(field);
    const int value = typedValue(text, rule.digits, rule.largest);
    if (value < 0) return false;
    editTime_ += (value - fieldValue(field)) * rule.stepDays;
    return true;
}

void SetTimeLogic::chooseDate(int16_t year, int16_t month, int16_t day) {
    editTime_ = withShownDate(editTime_, zoneHours_, year, month, day);
}

JulianDate withShownHour(JulianDate t, double zoneHours, int hour) {
    return t + (hour - calendarIn(t, zoneHours).hour) * kOneHour;
}

JulianDate withShownDate(JulianDate t, double zoneHours, int16_t year, int16_t month, int16_t day) {
    CalendarTime c = calendarIn(t, zoneHours);
    c.year = year;
    c.month = month;
    c.day = day;
    return julianFromCalendarTime(c);
}

int typedHour(const std::string& text) { return typedValue(text, 2, 23); }

}  // namespace orbilo
