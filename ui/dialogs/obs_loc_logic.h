#pragma once
// The observer location dialog without its widgets: a location's fields as
// the dialog shows them (degrees, minutes and hemisphere, metres, time-zone
// entry and the half-hour box), the way they are read back into a record,
// and the work on the location list behind the dialog.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "store/loc_db.h"

namespace orbilo {

// "GMT-12" ... "GMT", ... "GMT+13": entry index - 12 is the whole-hour offset.
constexpr int kTimeZoneEntries = 26;
constexpr int kTimeZoneGmtEntry = 12;
std::array<std::string, kTimeZoneEntries> timeZoneNames();

struct TimeZoneChoice {
    int entry = kTimeZoneGmtEntry;
    bool halfHour = false;  // "+/- .5": half an hour further from GMT
};
TimeZoneChoice timeZoneChoiceFor(double tzOffset);
double tzOffsetFor(const TimeZoneChoice& choice);

// One angle as degrees, minutes and hemisphere; hemisphere 1 is "S" or "W".
struct AngleFields {
    std::string degrees;
    std::string minutes;
    int hemisphere = 0;
};

struct LocationFields {
    AngleFields latitude;   // "N" / "S"
    AngleFields longitude;  // "E" / "W"
    std::string altitude;   // metres
    TimeZoneChoice timeZone;
};

// The minutes are rounded to hundredths with the carry into the degrees,
// so an angle a hair below a whole degree shows as that degree and 0.00.
AngleFields angleFieldsFor(double radians);
LocationFields locationFieldsFor(const LocationRecord& record);

// Reads the fields over the record's coordinates, altitude and time zone
// (the name stays). Degrees that do not parse count as 0. Minutes or an
// altitude that do not parse, minutes outside 0 up to 60, and places beyond
// 90 degrees of latitude or 180 of longitude leave the record alone and give
// the message.
std::optional<std::string> readLocationFields(const LocationFields& fields, LocationRecord& record);

// The location list while the dialog is open, the selected entry, and the
// current location: the entry the observer was last confirmed at. The
// current location follows its entry when others are inserted or deleted.
class ObsLocSession {
public:
    // Selects the current location (the nearest entry when it is outside the list).
    ObsLocSession(LocDB& db, int curLocation);

    int selected() const { return selected_; }
    int current() const { return current_; }
    std::vector<std::u16string> names() const;
    LocationRecord selectedRecord() const;

    // Stores the shown fields into the selected entry, then selects index.
    // When the fields cannot be read the selection stays and the message
    // is returned.
    std::optional<std::string> changeSelection(int index, const LocationFields& shown);
    // Why a new location cannot have this name: none given, or one that the
    // list already holds (its first 31 characters, ignoring case).
    std::optional<std::string> newNameProblem(const std::u16string& name) const;
    // A copy of the selected entry as stored, under the new name (31
    // characters kept), inserted in order and selected. False when the
    // list is full.
    bool addCopy(const std::u16string& name);
    // Removes the selected entry unless it is the only one; the current
    // location is refused with the message.
    std::optional<std::string> deleteSelected();
    // Stores the shown fields into the selected entry and makes it the
    // current location; the stored record, or the message when the fields
    // cannot be read.
    std::optional<std::string> confirmShown(const LocationFields& shown, LocationRecord& chosen);

private:
    LocDB& db_;
    int selected_ = 0;
    int current_ = 0;
};

}  // namespace orbilo
