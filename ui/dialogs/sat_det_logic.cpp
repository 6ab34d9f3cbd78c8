#include "ui/dialogs/sat_det_logic.h"

#include <cstdio>
#include <cstring>

#include "engine/constants.h"
#include "engine/element_age.h"
#include "engine/narrow_text.h"
#include "engine/sat_propagator.h"

namespace orbilo {

namespace {
std::string formatted(const char* format, auto... values) {
    char text[64];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}
}  // namespace

SatDetailTexts satDetailTexts(const SatRecord& record, JulianDate nowUtc) {
    const ElementSet& e = record.elements;
    const SatPropagator propagator(e);

    char piece[sizeof e.launchPiece + 1] = {};
    for (size_t i = 0; i < sizeof e.launchPiece && e.launchPiece[i] != '\0'; ++i) piece[i] = e.launchPiece[i];

    // Real numbers in the general format, up to 15 significant digits.
    SatDetailTexts texts;
    texts.noradId = formatted("%d", e.noradId);
    texts.designation = formatted("%d-%d%s", e.launchYear, e.launchNumber, piece);
    texts.inclination = formatted("%.15g", e.inclination * kRadian);
    texts.period = formatted("%.15g", e.meanMotion != 0.0 ? kTwoPi / e.meanMotion : 0.0);
    texts.semiMajorAxis = formatted("%.15g", propagator.state().aodp * kEarthRadiusKm);
    texts.eccentricity = formatted("%.15g", e.eccentricity);
    texts.age = formatted("%d", elementAgeDays(e, nowUtc));
    return texts;
}

bool renameSatellite(SatDBInterface& db, SatRecord record, std::u16string_view typedName) {
    char name[sizeof record.name] = {};
    toNarrowText(typedName, name, sizeof name);
    if (std::strncmp(name, record.name, sizeof name) == 0) return false;
    std::memcpy(record.name, name, sizeof name);
    bool isNew = false;
    return db.addOrReplace(record, isNew, false);
}

}  // namespace orbilo
