/*
 * Builds two texts for the status bar, the observer's place and the warning about old elements, as
 * plain strings.
 */
#include "ui/desktop/desktop_status.h"

#include <cmath>
#include <cstdio>

#include "engine/constants.h"
#include "engine/element_age.h"

namespace orbilo {

std::string placeText(const GeoPoint& p) {
    const double lat = p.latitudeRad * kRadian, lon = p.longitudeRad * kRadian;
    char text[96];
    // The sign goes into the letter: a longitude of -0.0014 degrees prints as 0.0014 with W, while
    // exactly zero counts as N or E.
    std::snprintf(text, sizeof text, "%.4f\u00b0 %c  %.4f\u00b0 %c  %.0f m", std::fabs(lat), lat < 0 ? 'S' : 'N',
                  std::fabs(lon), lon < 0 ? 'W' : 'E', p.altitudeKm * 1000.0);
    return text;
}

std::string staleElementsWarning(const SatRecord* satellite, JulianDate deviceUtc) {
    if (!satellite) return {};
    const int age = elementAgeDays(satellite->elements, deviceUtc);
    if (age <= kStaleElementDays) return {};
    char text[160];
    std::snprintf(text, sizeof text, "%s: elements %d days old", satellite->name, age);
    return text;
}

}  // namespace orbilo
