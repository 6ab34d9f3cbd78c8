#include "store/declination.h"

#include <cmath>

namespace orbilo {

namespace {
constexpr double kRefreshAfterDays = 7.0;
}

double DeclinationCache::refresh(const GeoPoint& place, JulianDate now, bool force) {
    if (!magneticModelReady()) return value;
    // Within the week the cached value stays, unless now lies in another
    // model's years than the time it was computed for.
    if (!force && std::fabs(now - at) <= kRefreshAfterDays && &magneticModelAt(now) == &magneticModelAt(at))
        return value;
    at = now;
    value = magneticDeclinationAt(place, now);
    return value;
}

}  // namespace orbilo
