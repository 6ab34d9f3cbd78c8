#pragma once
// A propagated satellite: inertial position (km) and velocity (km/s), true
// equator and mean equinox of date.

namespace orbilo {

struct SatState {
    double x = 0.0, y = 0.0, z = 0.0;
    double vx = 0.0, vy = 0.0, vz = 0.0;
};

}  // namespace orbilo
