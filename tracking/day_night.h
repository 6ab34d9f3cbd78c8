#pragma once
// The Sun and the Moon over the Earth: the points below them, how high the
// Sun stands anywhere (day, the three twilights, night), and where the two
// stand in the observer's sky.
#include "engine/observer_frame.h"
#include "engine/time_base.h"
#include "engine/vec3.h"

namespace orbilo {

// The Sun's elevation at the edges of day, civil, nautical and astronomical
// twilight (radians): 0°, -6°, -12°, -18°. Below the last it is night.
inline constexpr double kTwilightElevations[4] = {0.0, -6.0 * 0.017453292519943295, -12.0 * 0.017453292519943295,
                                                  -18.0 * 0.017453292519943295};

// The points straight below the Sun and the Moon (longitude 0..2π; the
// altitude is the body's distance above the surface).
GeoPoint subsolarPoint(JulianDate t);
GeoPoint sublunarPoint(JulianDate t);

// The Sun's elevation (radians) at a place, seen from the Earth's centre,
// for the Sun above subsolar.
double sunElevationAt(const GeoPoint& subsolar, double latitude, double longitude);

enum class Daylight { Day, CivilTwilight, NauticalTwilight, AstronomicalTwilight, Night };

// The part of the day for a Sun at this elevation (radians): day from 0°
// up, each twilight down to the next limit of kTwilightElevations, night
// below -18°.
Daylight daylightAt(double sunElevation);

// Look angles from the observer to a body at an inertial position (km, the
// frame of sunPosition and moonPosition); the frame must be current for the
// body's time. The elevation carries the parallax of the observer's place.
LookAngles lookAnglesTo(const ObserverFrame& frame, const Vec3& body);

}  // namespace orbilo
