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
    const MagneticCoefficients& model = magneticModelAt(now);
    // Within the week the cached value stays, unless now lies in another
    // model's years than the time it was computed for.
    if (!force && std::fabs(now - obs.magDeclinationJd) <= kRefreshAfterDays &&
        &model == &magneticModelAt(obs.magDeclinationJd))
        return;
    obs.magDeclinationJd = now;
    obs.magDeclination = magneticDeclination(model, obs.location.latitude, obs.location.longitude,
                                             obs.location.altitude, static_cast<int>(std::trunc(now)));
}

double magneticAzimuth(double az, NorthRef north, double declination) {
    if (north != NorthRef::Magnetic) return az;
    return wrapAngle(az - declination);
}

}  // namespace orbilo
