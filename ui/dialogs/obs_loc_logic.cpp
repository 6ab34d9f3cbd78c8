/*
 * Converts location records to the text of the dialog's fields and back, and keeps an editing
 * session on a location list. The session holds two indexes: selected_ is the entry being edited,
 * current_ the one the program uses. Fields reach the list through storeInto, which writes nothing
 * unless they all read well. confirmShown moves current_ to the selection; adding and deleting
 * entries shift it so that it stays on the same location.
 */
#include "ui/dialogs/obs_loc_logic.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/constants.h"
#include "ui/dialogs/number_text.h"

namespace orbilo {

namespace {
// 60 minutes of 100 hundredths each.
constexpr long long kHundredthsPerDegree = 6000;
}  // namespace

std::array<std::string, kTimeZoneEntries> timeZoneNames() {
    std::array<std::string, kTimeZoneEntries> names;
    for (int i = 0; i < kTimeZoneEntries; ++i) {
        const int hours = i - kTimeZoneGmtEntry;
        char buffer[16];
        // "%+d" writes the sign, as in "GMT+3"; plain "GMT" ignores the extra argument.
        std::snprintf(buffer, sizeof buffer, hours == 0 ? "GMT" : "GMT%+d", hours);
        names[static_cast<size_t>(i)] = buffer;
    }
    return names;
}

// 5.75 gives 11 half hours, which is odd, so it shows as 5 with the half hour, that is 5.5. For
// -3.5 the count is -7, the even part -6, and the entry three before GMT.
TimeZoneChoice timeZoneChoiceFor(double tzOffset) {
    // Half hours, truncated; an odd count is a whole hour and a half, the
    // whole hour being the one nearer GMT. An offset outside the list (a
    // damaged file) shows its nearest entry.
    const double halves = std::clamp(std::trunc(tzOffset * 2.0), -100.0, 100.0);
    // The clamp to 100 either way keeps this cast within the range of int.
    const int h = static_cast<int>(halves);
    TimeZoneChoice choice;
    choice.halfHour = h % 2 != 0;
    const int whole = choice.halfHour ? (h > 0 ? h - 1 : h + 1) : h;
    choice.entry = std::clamp(whole / 2 + kTimeZoneGmtEntry, 0, kTimeZoneEntries - 1);
    return choice;
}

double tzOffsetFor(const TimeZoneChoice& choice) {
    const double hours = choice.entry - kTimeZoneGmtEntry;
    if (!choice.halfHour) return hours;
    // The half hour leads away from GMT: 5 becomes 5.5 and -3 becomes -3.5.
    return hours < 0 ? hours - 0.5 : hours + 0.5;
}

// The sign goes into the hemisphere and the magnitude is split into whole degrees and minutes with
// two decimals.
AngleFields angleFieldsFor(double radians) {
    const double degrees = radians * kRadian;
    AngleFields f;
    f.hemisphere = degrees < 0 ? 1 : 0;
    const double magnitude = std::fabs(degrees);
    long long whole = static_cast<long long>(std::trunc(magnitude));
    long long hundredths = std::llround((magnitude - static_cast<double>(whole)) * 60.0 * 100.0);
    // Rounding can reach a full degree: 12.99995 degrees leaves 5999.7 hundredths, rounded to
    // 6000, which must show as 13 and 0.00 rather than 12 and 60.00.
    if (hundredths >= kHundredthsPerDegree) {
        ++whole;
        hundredths -= kHundredthsPerDegree;
    }
    char minutes[32];
    std::snprintf(minutes, sizeof minutes, "%lld.%02lld", hundredths / 100, hundredths % 100);
    f.degrees = std::to_string(whole);
    f.minutes = minutes;
    return f;
}

LocationFields locationFieldsFor(const LocationRecord& record) {
    LocationFields f;
    f.latitude = angleFieldsFor(record.place.latitudeRad);
    f.longitude = angleFieldsFor(record.place.longitudeRad);
    f.altitude = fixedText(record.place.altitudeKm * 1000.0, 0);
    f.timeZone = timeZoneChoiceFor(record.tzOffset);
    return f;
}

namespace {

constexpr double kMinutesPerDegree = 60.0;

// One angle of the fields with its name, its largest magnitude and its
// hemispheres, as the messages name them.
struct AngleField {
    // A reference, so the fields must outlive this struct; it is built just for the call to
    // readAngle.
    const AngleFields& fields;
    const char* name;
    double maxDegrees;
    const char* hemispheres;
};

// Returns the message to show, or nothing after setting radians. 45 degrees and 30.00 minutes with
// hemisphere 1 give -45.5 degrees, converted to radians.
std::optional<std::string> readAngle(const AngleField& a, double& radians) {
    const std::string name = a.name;
    const std::optional<double> minutes = parseDoubleField(a.fields.minutes);
    if (!minutes) return name + " minutes must be a number.";
    if (!(*minutes >= 0.0 && *minutes < kMinutesPerDegree))
        return name + " minutes must be at least 0 and less than 60.";
    // Degrees are read as a whole number, and a field without one counts as 0; the minutes, by
    // contrast, must be a number.
    const double degrees = static_cast<double>(parseLongField(a.fields.degrees).value_or(0));
    // The limit applies to the sum, so 90 degrees with 0 minutes is a latitude and 90 with 0.01 is
    // refused.
    const double magnitude = degrees + *minutes * (1.0 / kMinutesPerDegree);
    if (degrees < 0.0 || magnitude > a.maxDegrees) {
        char text[96];
        std::snprintf(text, sizeof text, "%s can range from 0 thru %d degrees %s.", a.name, static_cast<int>(a.maxDegrees),
                      a.hemispheres);
        return std::string(text);
    }
    const double sign = a.fields.hemisphere == 1 ? -1.0 : 1.0;
    radians = magnitude * sign * kDegree;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> readLocationFields(const LocationFields& f, LocationRecord& record) {
    double latitude = 0.0, longitude = 0.0;
    if (auto problem = readAngle({f.latitude, "Latitude", 90.0, "N or S"}, latitude)) return problem;
    if (auto problem = readAngle({f.longitude, "Longitude", 180.0, "E or W"}, longitude)) return problem;
    const std::optional<double> metres = parseDoubleField(f.altitude);
    if (!metres) return "Altitude must be a number of meters.";
    // The record is first touched here, after every field has been read, so an error leaves it
    // unchanged.
    record.place.latitudeRad = latitude;
    record.place.longitudeRad = longitude;
    record.place.altitudeKm = *metres * 0.001;
    record.tzOffset = tzOffsetFor(f.timeZone);
    return std::nullopt;
}

// An index outside the list goes to the nearest entry: 9 in a list of five becomes 4. An empty
// list gives 0.
ObsLocSession::ObsLocSession(LocDB& db, int curLocation)
    : db_(db), selected_(std::clamp(curLocation, 0, std::max(db.count() - 1, 0))), current_(selected_) {}

std::vector<std::u16string> ObsLocSession::names() const {
    std::vector<std::u16string> out;
    LocationRecord r;
    for (int i = 0; i < db_.count(); ++i)
        if (db_.get(i, r)) out.push_back(locationName(r));
    return out;
}

LocationRecord ObsLocSession::selectedRecord() const {
    LocationRecord r;
    db_.get(selected_, r);
    return r;
}

namespace {
std::optional<std::string> storeInto(LocDB& db, int index, const LocationFields& shown, LocationRecord& stored) {
    // The stored record is the starting point, so what the fields do not cover, such as the name,
    // is kept.
    LocationRecord r;
    db.get(index, r);
    if (auto error = readLocationFields(shown, r)) return error;
    db.set(index, r);
    stored = r;
    return std::nullopt;
}
}  // namespace

std::optional<std::string> ObsLocSession::confirmShown(const LocationFields& shown, LocationRecord& chosen) {
    if (auto error = storeInto(db_, selected_, shown, chosen)) return error;
    // Reached after a successful store, so a refused field leaves the current location where it
    // was.
    current_ = selected_;
    return std::nullopt;
}

std::optional<std::string> ObsLocSession::changeSelection(int index, const LocationFields& shown) {
    // Selecting the same entry, or -1 for no entry, stores nothing and is no error.
    if (index == selected_ || index < 0 || index >= db_.count()) return std::nullopt;
    LocationRecord ignored;
    // The entry being left is stored before selected_ moves; on an error the selection stays.
    if (auto error = storeInto(db_, selected_, shown, ignored)) return error;
    selected_ = index;
    return std::nullopt;
}

std::optional<std::string> ObsLocSession::newNameProblem(const std::u16string& name) const {
    if (name.find_first_not_of(u" \t") == std::u16string::npos) return "Please enter a name for the new location.";
    // The typed name is put into a record first, so that both sides of the comparison have the
    // form the list stores.
    LocationRecord named;
    setLocationName(named, name);
    LocationRecord r;
    for (int i = 0; i < db_.count(); ++i) {
        if (db_.get(i, r) && compareLocationNames(r, named) == 0)
            return "A location of that name already exists. Please choose another name.";
    }
    return std::nullopt;
}

bool ObsLocSession::addCopy(const std::u16string& name) {
    LocationRecord r = selectedRecord();
    setLocationName(r, name);
    const int index = db_.insertSorted(r);
    if (index < 0) return false;
    // An entry inserted at or before the current one pushes it up by one: with current_ 4,
    // inserting at 2 makes it 5.
    if (index <= current_) ++current_;
    selected_ = index;
    return true;
}

// A list of one entry is left as it is, without a message, and the current location is refused
// with one.
std::optional<std::string> ObsLocSession::deleteSelected() {
    if (db_.count() <= 1) return std::nullopt;
    if (selected_ == current_)
        return "This is the current location, which cannot be deleted. Choose another location with OK first.";
    const int deleted = selected_;
    // deleteAt supplies the index to select next.
    selected_ = db_.deleteAt(deleted);
    // With current_ 4, deleting entry 2 makes it 3; deleting a later entry does not move it.
    if (deleted < current_) --current_;
    return std::nullopt;
}

}  // namespace orbilo
