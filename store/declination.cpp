#include "store/declination.h"

#include <cmath>

#include "engine/angles.h"
#include "engine/magnetic_model.h"
#include "store/app_state.h"

namespace orbilo {

namespace {
constexpr double kRefreshAfterDays = 7.0;
}

void refreshDeclination(bool force) {
    if (!magneticModelReady()) return;
    const JulianDate now = programClock().now();
    Observer& obs = observer();
    if (!force && std::fabs(now - obs.magDeclinationJd) <= kRefreshAfterDays) return;
    obs.magDeclinationJd = now;
    obs.magDeclination = magneticDeclination(obs.location.latitude, obs.location.longitude, obs.location.altitude,
                                             static_cast<int>(std::trunc(now)));
}

double magneticAzimuth(double az) {
    if (prefs().northRef != 1) return az;
    refreshDeclination(false);
    return magneticAzimuth(az, NorthRef::Magnetic, observer().magDeclination);
}

double magneticAzimuth(double az, NorthRef north, double declination) {
    if (north != NorthRef::Magnetic) return az;
    return wrapAngle(az - declination);
}

}  // namespace orbilo
