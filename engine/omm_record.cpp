/*
 * Converts the text values gathered by the CSV and JSON readers into an element set in the
 * program's units. Each value passes through a Reader, which checks presence, syntax and range and
 * remembers the first fault, so the conversion runs straight through and looks at the outcome once
 * at the end. Only a record without faults goes on to the checks shared by all element sets. The
 * satellite name is worked out separately and does not depend on the elements being valid.
 */
#include "engine/omm_record.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/iso_time.h"
#include "engine/constants.h"
#include "engine/element_checks.h"
#include "engine/element_file.h"
#include "engine/time_base.h"
#include "engine/two_line_elements.h"

namespace orbilo {

namespace {

// The order must be that of OmmKey, because a key's numeric value is used as the index here in
// both directions.
constexpr std::array<const char*, kOmmKeyCount> kKeyNames = {
    "OBJECT_NAME",   "OBJECT_ID",      "EPOCH",          "MEAN_MOTION",   "ECCENTRICITY",        "INCLINATION",
    "RA_OF_ASC_NODE", "ARG_OF_PERICENTER", "MEAN_ANOMALY", "EPHEMERIS_TYPE", "CLASSIFICATION_TYPE", "NORAD_CAT_ID",
    "ELEMENT_SET_NO", "REV_AT_EPOCH",   "BSTAR",          "MEAN_MOTION_DOT", "MEAN_MOTION_DDOT",
};

std::string_view trimmed(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// A decimal number and nothing else ("1.5", "-2e-5", "+.3"); no infinities,
// no NaN, no hexadecimal.
bool decimalNumber(std::string_view text, double& out) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    // The last character must be a digit or a point, which turns away "inf" and "nan", words
    // from_chars would accept. The plus sign is removed above because from_chars does not take
    // one.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.back())) || text.back() == '.')) return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out, std::chars_format::general);
    // Requiring the parse to reach the end rejects trailing text: "0x10" stops after the 0, and
    // "1.5 km" after the 5.
    return result.ec == std::errc{} && result.ptr == text.data() + text.size() && std::isfinite(out);
}

// Fractions are refused even when they are zero: "12.0" stops at the point and fails.
bool wholeNumber(std::string_view text, long long& out) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && result.ec == std::errc{} && result.ptr == text.data() + text.size();
}

// As a range limit this lets every finite number through, leaving the real limits to
// elementSetProblem.
constexpr double kAnyNumber = std::numeric_limits<double>::max();

// Reads the record's values one after the other and keeps the first fault.
class Reader {
public:
    explicit Reader(const OmmRecord& record) : record_(record) {}

    // A number within [low, high]; `fallback` when the key is absent and optional.
    double real(OmmKey key, double low, double high, std::optional<double> fallback = std::nullopt) {
        double value = 0.0;
        // Giving a fallback is what makes a key optional. It replaces an absent or blank value
        // only; one that is present but malformed is still a fault.
        if (const OmmValue* v = usable(key, fallback.has_value())) {
            if (!decimalNumber(v->text, value)) return fail(key, "is not a number");
            if (value < low || value > high) return fail(key, "is out of range");
            return value;
        }
        // For a missing required key this returns 0, but the fault is already recorded, so the
        // zero does not pass for data.
        return fallback.value_or(0.0);
    }

    long long whole(OmmKey key, long long low, long long high, std::optional<long long> fallback = std::nullopt) {
        long long value = 0;
        if (const OmmValue* v = usable(key, fallback.has_value())) {
            if (!wholeNumber(v->text, value)) return fail(key, "is not a whole number");
            if (value < low || value > high) return fail(key, "is out of range");
            return value;
        }
        return fallback.value_or(0);
    }

    // Blank text counts as missing, which covers an empty CSV column. A value that is not plain is
    // a fault even for an optional key.
    const OmmValue* usable(OmmKey key, bool optional) {
        const OmmValue& v = record_[key];
        if (!v.present || (v.plain && trimmed(v.text).empty())) {
            if (!optional) fail(key, "is missing");
            return nullptr;
        }
        if (!v.plain) {
            fail(key, "is not a plain value");
            return nullptr;
        }
        return &v;
    }

    // Keeps the first fault only, so the message names the earliest one in reading order. The
    // returned 0 lets callers report and return in one statement, whether their result is a double
    // or a long long.
    int fail(OmmKey key, const char* what) {
        if (problem_.empty()) problem_ = std::string(ommKeyName(key)) + " " + what;
        return 0;
    }

    const std::string& problem() const { return problem_; }

private:
    const OmmRecord& record_;
    std::string problem_;
};

// "1998-067A": four-digit year, dash, three-digit launch number, one to three
// piece letters. Anything else gives the blank designator's defaults.
void readObjectId(const OmmValue& value, ElementSet& el) {
    // The defaults go in first, so each early return below leaves a complete blank designator. The
    // four bytes copied are three spaces and the terminator.
    el.launchYear = 1958;
    el.launchNumber = 0;
    std::memcpy(el.launchPiece, "   ", 4);
    if (!value.present || !value.plain) return;
    const std::string_view id = trimmed(value.text);
    long long year = 0, number = 0;
    // The length is tested before id[4] is read, and 9 to 11 characters leave one to three for the
    // piece.
    if (id.size() < 9 || id.size() > 11 || id[4] != '-' || !wholeNumber(id.substr(0, 4), year) ||
        !wholeNumber(id.substr(5, 3), number) || year < 1957 || year > kIsoLastYear || number < 0)
        return;
    const std::string_view piece = id.substr(8);
    if (!std::all_of(piece.begin(), piece.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) return;
    el.launchYear = static_cast<int16_t>(year);
    el.launchNumber = static_cast<int16_t>(number);
    // Overwrites only the leading spaces, keeping the padding and terminator: "1998-067A" gives
    // 1998, 67 and "A  ".
    std::memcpy(el.launchPiece, piece.data(), piece.size());
}

// Accepts digits only, with no sign or blank, unlike wholeNumber. On failure out may hold a
// partial value.
bool digitsAt(std::string_view text, size_t at, size_t count, int& out) {
    if (at + count > text.size()) return false;
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

std::optional<OmmKey> ommKeyFromName(std::string_view name) {
    for (size_t i = 0; i < kKeyNames.size(); ++i)
        if (name == kKeyNames[i]) return static_cast<OmmKey>(i);
    return std::nullopt;
}

const char* ommKeyName(OmmKey key) { return kKeyNames[static_cast<size_t>(key)]; }

// Replaces any earlier value, so the last of several duplicate keys or columns counts.
void OmmRecord::set(OmmKey key, std::string text, bool plain) {
    OmmValue& v = values[static_cast<size_t>(key)];
    v.present = true;
    v.plain = plain;
    v.text = std::move(text);
}

long lineOfOffset(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    return 1 + static_cast<long>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

bool parseOmmEpoch(std::string_view text, int16_t& year, double& dayOfYear) {
    text = trimmed(text);
    if (!text.empty() && (text.back() == 'Z' || text.back() == 'z')) text.remove_suffix(1);
    int y = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The size test must come before the separators are indexed directly, as the last fixed field
    // ends at character 19.
    if (!digitsAt(text, 0, 4, y) || text.size() < 19 || text[4] != '-' || !digitsAt(text, 5, 2, month) ||
        text[7] != '-' || !digitsAt(text, 8, 2, day) || (text[10] != 'T' && text[10] != 't' && text[10] != ' ') ||
        !digitsAt(text, 11, 2, hour) || text[13] != ':' || !digitsAt(text, 14, 2, minute) || text[16] != ':' ||
        !digitsAt(text, 17, 2, second))
        return false;
    double fraction = 0.0;
    if (text.size() > 19) {
        const std::string_view rest = text.substr(19);
        // Allows a point and one to 15 digits, so ".5" is read as half a second and a lone point
        // is refused.
        if (rest.size() < 2 || rest.size() > 16 || rest[0] != '.' ||
            !std::all_of(rest.begin() + 1, rest.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        std::from_chars(rest.data(), rest.data() + rest.size(), fraction);
    }
    // Second 60 is refused, so an epoch inside a leap second cannot be read.
    if (y < kIsoFirstYear || y > kIsoLastYear || month < 1 || month > 12 || day < 1 || day > daysInMonth(month, y) || hour > 23 ||
        minute > 59 || second > 59)
        return false;
    int daysBefore = 0;
    for (int m = 1; m < month; ++m) daysBefore += daysInMonth(m, y);
    year = static_cast<int16_t>(y);
    // Days count from 1, so noon on 1 February is 31 + 1 + 0.5 = 32.5. The outputs are written
    // only once every check has passed.
    dayOfYear = daysBefore + day + (hour * 3600.0 + minute * 60.0 + second + fraction) / 86400.0;
    return true;
}

bool elementsFromOmm(const OmmRecord& record, ElementSet& el, std::string& problem) {
    // A fault found by the CSV or JSON reader takes precedence, since the values of such a record
    // may be incomplete.
    if (!record.problem.empty()) {
        problem = record.problem;
        return false;
    }
    Reader r(record);
    // The catalogue number, inclination, eccentricity and mean motion are only
    // read here; their ranges are those of every element set (elementSetProblem).
    el.noradId = static_cast<int32_t>(r.whole(OmmKey::NoradCatId, 0, 999999999));
    // usable has already reported a missing epoch, so only a malformed one needs reporting here.
    if (const OmmValue* epoch = r.usable(OmmKey::Epoch, false)) {
        if (!parseOmmEpoch(epoch->text, el.epochYear, el.epochDay)) r.fail(OmmKey::Epoch, "is not a date and time");
        else el.epochJd = julianFromYearDay(el.epochYear, el.epochDay);
    }
    readObjectId(record[OmmKey::ObjectId], el);
    el.meanMotionDot = r.real(OmmKey::MeanMotionDot, -1.0, 1.0, 0.0) * kPerDay2ToPerMinute2;
    el.meanMotionDDot = r.real(OmmKey::MeanMotionDdot, -1e10, 1e10, 0.0) * kPerDay3ToPerMinute3;
    // Without a fallback this key is required, unlike the two mean motion derivatives above, which
    // default to 0.
    el.bstar = r.real(OmmKey::Bstar, -1e10, 1e10);
    el.elementSetNo = static_cast<int16_t>(r.whole(OmmKey::ElementSetNo, 0, 32767, 0));
    el.inclination = r.real(OmmKey::Inclination, -kAnyNumber, kAnyNumber) * kDegree;
    el.raan = r.real(OmmKey::RaOfAscNode, -360.0, 360.0) * kDegree;
    el.eccentricity = r.real(OmmKey::Eccentricity, -kAnyNumber, kAnyNumber);
    el.argPerigee = r.real(OmmKey::ArgOfPericenter, -360.0, 360.0) * kDegree;
    el.meanAnomaly = r.real(OmmKey::MeanAnomaly, -360.0, 360.0) * kDegree;
    el.meanMotion = r.real(OmmKey::MeanMotion, -kAnyNumber, kAnyNumber) * kRevPerDayToRadPerMinute;
    el.revNumber = static_cast<int32_t>(r.whole(OmmKey::RevAtEpoch, 0, 2147483647, 0));
    problem = r.problem();
    // Runs only after a clean read, since zeros standing in for unreadable values would otherwise
    // be judged as elements. When the function returns false, el may be partly filled and must not
    // be used.
    if (problem.empty()) problem = elementSetProblem(el);
    return problem.empty();
}

void ommSatName(const OmmRecord& record, char (&name)[kSatNameMax + 1]) {
    // Starting empty lets the test below tell whether a usable name was found; if not, the
    // catalogue number serves instead. With neither, the name stays empty.
    name[0] = '\0';
    const OmmValue& objectName = record[OmmKey::ObjectName];
    if (objectName.present && objectName.plain) satNameFromLine(trimmed(objectName.text), name);
    if (name[0] != '\0') return;
    long long number = 0;
    const OmmValue& id = record[OmmKey::NoradCatId];
    if (id.present && id.plain && wholeNumber(id.text, number) && number >= 0 && number <= 999999999)
        satNameFromNumber(number, name);
}

}  // namespace orbilo
