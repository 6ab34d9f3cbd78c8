#pragma once
// One Orbit Mean-Elements Message record as the JSON, CSV and XML readers
// find it: the values of the known keys as text, and the conversion of those
// values into the ElementSet that the element lines of the same elements give.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/element_file.h"
#include "engine/element_set.h"

namespace orbilo {

// The keys this program reads; every other key of a record is ignored, so a
// record holds at most these, whatever its source.
enum class OmmKey {
    ObjectName,
    ObjectId,
    Epoch,
    MeanMotion,
    Eccentricity,
    Inclination,
    RaOfAscNode,
    ArgOfPericenter,
    MeanAnomaly,
    EphemerisType,
    ClassificationType,
    NoradCatId,
    ElementSetNo,
    RevAtEpoch,
    Bstar,
    MeanMotionDot,
    MeanMotionDdot,
};
constexpr size_t kOmmKeyCount = 17;

// The key of a field name as the messages write it ("MEAN_MOTION"); none for others.
std::optional<OmmKey> ommKeyFromName(std::string_view name);
const char* ommKeyName(OmmKey key);

// A value that is not plain text or a number (an object, a list, true or
// false) is kept as "present but unusable", so that the error can say so.
struct OmmValue {
    bool present = false;
    bool plain = false;
    std::string text;
};

struct OmmRecord {
    long recordNumber = 0;  // 1-based, in document order
    long lineNumber = 0;    // 1-based line where the record starts; 0 when not known
    std::string problem;    // a fault of the record's shape, found by the reader
    std::array<OmmValue, kOmmKeyCount> values;

    const OmmValue& operator[](OmmKey key) const { return values[static_cast<size_t>(key)]; }
    void set(OmmKey key, std::string text, bool plain = true);
};

// Called for each record in document order; returning false stops the reading.
using OmmRecordHandler = std::function<bool(const OmmRecord&)>;

// What a reader says about the document as a whole: empty when it could be
// read to its end, otherwise why not and the line where that was found.
struct OmmDocumentError {
    std::string message;
    long lineNumber = 0;
    bool failed() const { return !message.empty(); }
};

// The largest document the readers take: they read it whole, so this bounds
// their memory. Larger files are refused.
constexpr size_t kOmmDocumentMax = size_t{64} << 20;

// Fills `elements` from the record in the engine's units: revolutions per
// day, degrees and the halved first and sixth second derivative of mean
// motion converted as the element lines' fields are, the epoch in UTC.
// False, with the reason in `problem`, when a required key is missing or a
// value is not a number in its range; `elements` is then incomplete.
bool elementsFromOmm(const OmmRecord& record, ElementSet& elements, std::string& problem);

// The satellite name of a record: OBJECT_NAME as a name line is read, or the
// catalogue number when the record has no usable name.
void ommSatName(const OmmRecord& record, char (&name)[kSatNameMax + 1]);

// "2026-11-10T18:00:00.123456" (a "Z" or a blank for the T allowed) as the
// four-digit year and the day of that year with fraction (1.0 = January 1,
// 0 h). False for anything else or years outside kIsoFirstYear..kIsoLastYear (engine/iso_time.h).
bool parseOmmEpoch(std::string_view text, int16_t& year, double& dayOfYear);

// The line of a byte offset in a text: 1 + the line feeds before it.
long lineOfOffset(std::string_view text, size_t offset);

}  // namespace orbilo
