#pragma once
// The program time dialog without its widgets: the moment being edited, the
// clock rate chosen, the field that the spin arrows move, the texts the
// fields show, and what spinning, typing and choosing a date make of the
// moment. Also the typed hour and the chosen date of the pass window dialog.
#include <array>
#include <cstdint>
#include <string>

#include "engine/time_base.h"

namespace orbilo {

// The time fields in the order they are shown: the hour, then the tens and
// the units of the minute and of the second.
enum class TimeField { Hour, MinuteTens, MinuteUnits, SecondTens, SecondUnits };
inline constexpr std::array<TimeField, 5> kTimeFields = {TimeField::Hour, TimeField::MinuteTens,
                                                         TimeField::MinuteUnits, TimeField::SecondTens,
                                                         TimeField::SecondUnits};

struct ShownTime {
    std::string date;                   // "Dec 22, 2026"
    std::array<std::string, 5> fields;  // in kTimeFields order: "23", "5", "9", "5", "9"
};

class SetTimeLogic {
public:
    // The clock rates of the "Clock Rate:" list, in list order.
    static constexpr std::array<double, 11> kRates = {-60, -30, -10, -2, -1, 0, 1, 2, 10, 30, 60};
    static constexpr std::array<const char*, 11> kRateTexts = {"-60x", "-30x", "-10x", "-2x", "-1x", "0x",
                                                               "1x",   "2x",   "10x",  "30x", "60x"};
    static constexpr int kRateOneIndex = 6;
    // The list entry a clock running at rate opens on: the first rate not
    // below it, "1x" when none is.
    static int rateIndexFor(double rate);

    // Opens on program time now, half a second past its whole second, at
    // the list entry of the clock's rate, shown in the zone, the hour active.
    SetTimeLogic(JulianDate now, double clockRate, double zoneHours);

    JulianDate editTime() const { return editTime_; }
    int rateIndex() const { return rateIndex_; }
    double chosenRate() const { return kRates[static_cast<size_t>(rateIndex_)]; }
    TimeField activeField() const { return activeField_; }
    ShownTime shown() const;
    // The shown date, for the date dialog.
    CalendarTime shownCalendar() const;

    // Puts the edit at another moment, as given (an owner opening the
    // dialog on a moment of its own).
    void moveTo(JulianDate t) { editTime_ = t; }
    void chooseRate(int index);
    void activate(TimeField field) { activeField_ = field; }
    // A position change of the spin control: the up arrow (delta -1) moves
    // the active field one step later, the down arrow one step earlier;
    // the hour carries into the date.
    void spin(int delta);
    // Digits typed into a field replace its value, the others staying: 0..23
    // for the hour, 0..5 for the tens, 0..9 for the units. False, with
    // nothing changed, for any other text.
    bool type(TimeField field, const std::string& text);
    // A date chosen on the calendar, keeping the time of day.
    void chooseDate(int16_t year, int16_t month, int16_t day);

private:
    int fieldValue(TimeField field) const;

    JulianDate editTime_;
    double zoneHours_;
    int rateIndex_;
    TimeField activeField_ = TimeField::Hour;
};

// The moment moved by whole hours so that, in the zone, it shows hour on
// the date it shows now; minutes and seconds stay.
JulianDate withShownHour(JulianDate t, double zoneHours, int hour);
// The moment on another date in the zone, at the same time of day there.
JulianDate withShownDate(JulianDate t, double zoneHours, int16_t year, int16_t month, int16_t day);
// The hour typed into an hour field: one or two digits, 0..23; -1 otherwise.
int typedHour(const std::string& text);

}  // namespace orbilo
