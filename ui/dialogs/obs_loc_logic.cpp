#include "ui/dialogs/obs_loc_logic.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/constants.h"
#include "ui/dialogs/number_text.h"

namespace orbilo {

namespace {
constexpr long long kHundredthsPerDegree = 6000;
}  // namespace

std::array<std::string, kTimeZoneEntries> timeZoneNames() {
    std::array<std::string, kTimeZoneEntries> names;
    for (int i = 0; i < kTimeZoneEntries; ++i) {
        const int hours = i - kTimeZoneGmtEntry;
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, hours == 0 ? "GMT" : "GMT%+d", hours);
        names[static_cast<size_t>(i)] = buffer;
    }
    return names;
}

TimeZoneChoice timeZoneChoiceFor(double tzOffset) {
    // Half hours, truncated; an odd count is a whole hour and a half, the
    // whole hour being the one nearer GMT. An offset outside the list (a
    // damaged file) shows its nearest entry.
    const double halves = std::clamp(std::trunc(tzOffset * 2.0), -100.0, 100.0);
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
    return hours < 0 ? hours - 0.5 : hours + 0.5;
}

AngleFields angleFieldsFor(double radians) {
    const double degrees = radians * kRadian;
    AngleFields f;
    f.hemisphere = degrees < 0 ? 1 : 0;
    const double magnitude = std::fabs(degrees);
    long long whole = static_cast<long long>(std::trunc(magnitude));
    long long hundredths = std::llround((magnitude - static_cast<double>(whole)) * 60.0 * 100.0);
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
    f.altitude = formatField("%.0f", record.place.altitudeKm * 1000.0);
    f.timeZone = timeZoneChoiceFor(record.tzOffset);
    return f;
}

namespace {
std::optional<double> angleFrom(const AngleFields& f) {
    const std::optional<double> minutes = parseDoubleField(f.minutes);
    if (!minutes) return std::nullopt;
    const double degrees = static_cast<double>(parseLongField(f.degrees).value_or(0));
    const double sign = f.hemisphere == 1 ? -1.0 : 1.0;
    return (degrees + *minutes * (1.0 / 60.0)) * sign * kDegree;
}
}  // namespace

std::optional<std::string> readLocationFields(const LocationFields& f, LocationRecord& record) {
    const std::optional<double> latitude = angleFrom(f.latitude);
    if (!latitude) return "Latitude minutes must be a number.";
    const std::optional<double> longitude = angleFrom(f.longitude);
    if (!longitude) return "Longitude minutes must be a number.";
    const std::optional<double> metres = parseDoubleField(f.altitude);
    if (!metres) return "Altitude must be a number of meters.";
    record.place.latitudeRad = *latitude;
    record.place.longitudeRad = *longitude;
    record.place.altitudeKm = *metres * 0.001;
    record.tzOffset = tzOffsetFor(f.timeZone);
    return std::nullopt;
}

ObsLocSession::ObsLocSession(LocDB& db, int curLocation)
    : db_(db), selected_(std::clamp(curLocation, 0, std::max(db.count() - 1, 0))) {}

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

std::optional<std::string> ObsLocSession::storeShown(const LocationFields& shown, LocationRecord& stored) {
    LocationRecord r = selectedRecord();
    if (auto error = readLocationFields(shown, r)) return error;
    db_.set(selected_, r);
    stored = r;
    return std::nullopt;
}

std::optional<std::string> ObsLocSession::changeSelection(int index, const LocationFields& shown) {
    if (index == selected_ || index < 0 || index >= db_.count()) return std::nullopt;
    LocationRecord ignored;
    if (auto error = storeShown(shown, ignored)) return error;
    selected_ = index;
    return std::nullopt;
}

bool ObsLocSession::addCopy(const std::u16string& name) {
    LocationRecord r = selectedRecord();
    setLocationName(r, name);
    const int index = db_.insertSorted(r);
    if (index < 0) return false;
    selected_ = index;
    return true;
}

void ObsLocSession::deleteSelected() { selected_ = db_.deleteAt(selected_); }

}  // namespace orbilo
