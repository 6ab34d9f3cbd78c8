/*
 * Turns a satellite record into the texts the details dialog shows, and writes a changed name back
 * to the store. The texts are worked out afresh from the orbital elements on each call. Renaming
 * changes its own copy of the record, so the caller's keeps the old name.
 */
#include "ui/dialogs/sat_det_logic.h"

#include <cstdio>
#include <cstring>

#include "engine/constants.h"
#include "engine/element_age.h"
#include "engine/narrow_text.h"
#include "engine/sat_propagator.h"
#include "ui/dialogs/number_text.h"

namespace orbilo {

namespace {
constexpr int kRealDigits = 15;
}

SatDetailTexts satDetailTexts(const SatRecord& record, JulianDate nowUtc) {
    const ElementSet& e = record.elements;
    const SatPropagator propagator(e);

    // The stored piece may fill its array without a terminator; the extra zeroed byte ends the
    // text for %s.
    char piece[sizeof e.launchPiece + 1] = {};
    for (size_t i = 0; i < sizeof e.launchPiece && e.launchPiece[i] != '\0'; ++i) piece[i] = e.launchPiece[i];

    char designation[32];
    std::snprintf(designation, sizeof designation, "%d-%d%s", e.launchYear, e.launchNumber, piece);

    // Whole numbers plainly, real ones in the general format with up to 15
    // significant digits.
    SatDetailTexts texts;
    texts.noradId = std::to_string(e.noradId);
    texts.designation = designation;
    texts.inclination = generalText(e.inclination * kRadian, kRealDigits);
    // Radians per minute into minutes: 0.0625 gives about 100.5. A mean motion of zero shows 0
    // instead of dividing by it.
    texts.period = generalText(e.meanMotion != 0.0 ? kTwoPi / e.meanMotion : 0.0, kRealDigits);
    texts.semiMajorAxis = generalText(propagator.state().aodp * kEarthRadiusKm, kRealDigits);
    texts.eccentricity = generalText(e.eccentricity, kRealDigits);
    texts.age = std::to_string(elementAgeDays(e, nowUtc));
    return texts;
}

bool renameSatellite(SatDBInterface& db, SatRecord record, std::u16string_view typedName) {
    char name[sizeof record.name] = {};
    toNarrowText(typedName, name, sizeof name);
    // Compared after narrowing, so a typed name that narrows to the stored bytes counts as
    // unchanged.
    if (std::strncmp(name, record.name, sizeof name) == 0) return false;
    std::memcpy(record.name, name, sizeof name);
    bool isNew = false;
    return db.addOrReplace(record, isNew, false);
}

}  // namespace orbilo
