#include "engine/magnetic_model.h"

#include <array>
#include <cmath>
#include <memory>
#include <new>

#include "engine/angles.h"
#include "engine/time_base.h"
#include "engine/wmm_coefficients.h"

namespace orbilo {

namespace {

constexpr int N = kMagneticMaxDegree;
constexpr double kReferenceRadiusKm = 6371.2;
constexpr double kSemiMajorKm = 6378.16;
constexpr double kSemiMinorKm = 6356.774719195306;  // flattening 1/298.25
// Model epochs count in years of 365.25 days from day number 2451545 (2000.0).
constexpr int kYear2000Day = 2451545;
constexpr double kYearDays = 365.25;
constexpr int kModelYears = 5;

// The models in the order of their years. Each one is used from January 1 of
// its epoch year (0 h UTC) until the next one starts; the first also before
// its epoch, the last also after its five years.
const MagneticCoefficients* const kModels[] = {&kWmm2000, &kWmm2005, &kWmm2010, &kWmm2015, &kWmm2020, &kWmm2025};
constexpr int kModelCount = static_cast<int>(std::size(kModels));

JulianDate yearStart(int year) { return julianFromCalendar(1.0, 1, static_cast<int16_t>(year)); }

// yearStart of each model's epoch year, worked out once.
const std::array<JulianDate, kModelCount>& modelStarts() {
    static const std::array<JulianDate, kModelCount> starts = [] {
        std::array<JulianDate, kModelCount> at{};
        for (int i = 0; i < kModelCount; ++i) at[i] = yearStart(kModels[i]->epochYear);
        return at;
    }();
    return starts;
}

// Factors of the recursions for the Schmidt semi-normalised Legendre functions.
struct WorkTables {
    double sectoral[N + 1] = {};          // [n]: sqrt((2n-1)/(2n)), n >= 2
    double previousFactor[N + 1][N + 1] = {};  // [n][m]: sqrt((n-1)^2 - m^2)
    double inverseFactor[N + 1][N + 1] = {};   // [n][m]: 1 / sqrt(n^2 - m^2)
    double a2 = 0.0, b2 = 0.0;
};

std::unique_ptr<WorkTables> work;

}  // namespace

bool initMagneticModel() {
    if (work) return true;
    work.reset(new (std::nothrow) WorkTables);
    if (!work) return false;
    for (int n = 2; n <= N; ++n) {
        work->sectoral[n] = std::sqrt((2.0 * n - 1.0) / (2.0 * n));
        for (int m = 0; m < n; ++m) {
            work->previousFactor[n][m] = std::sqrt(double((n - 1) * (n - 1) - m * m));
            work->inverseFactor[n][m] = 1.0 / std::sqrt(double(n * n - m * m));
        }
    }
    work->a2 = kSemiMajorKm * kSemiMajorKm;
    work->b2 = kSemiMinorKm * kSemiMinorKm;
    return true;
}

void freeMagneticModel() { work.reset(); }

bool magneticModelReady() { return work != nullptr; }

const MagneticCoefficients& magneticModelAt(JulianDate t) {
    const auto& starts = modelStarts();
    int i = kModelCount - 1;
    while (i > 0 && !(t >= starts[i])) --i;  // a time that is not a number gets the oldest
    return *kModels[i];
}

int magneticModelEndYear(const MagneticCoefficients& model) { return model.epochYear + kModelYears; }

bool pastNewestMagneticModel(JulianDate t) { return t >= yearStart(magneticModelEndYear(*kModels[kModelCount - 1])); }

int magneticModelStartYear() { return kModels[0]->epochYear; }

bool beforeOldestMagneticModel(JulianDate t) { return t < modelStarts()[0]; }

double magneticDeclination(const MagneticCoefficients& model, double latitude, double longitude, double altitudeKm,
                           int day) {
    if (!work) return 0.0;
    const WorkTables& w = *work;
    const double epochDay = kYear2000Day + (model.epochYear - 2000) * kYearDays;
    const double years = (day - epochDay) / kYearDays;

    // Geodetic to geocentric: the point's distance from the centre and its
    // geocentric colatitude theta.
    const double sinLat = std::sin(latitude), cosLat = std::cos(latitude);
    const double root = std::sqrt(w.a2 * cosLat * cosLat + w.b2 * sinLat * sinLat);
    const double p = (w.a2 / root + altitudeKm) * cosLat;  // from the axis
    const double z = (w.b2 / root + altitudeKm) * sinLat;  // above the equator
    const double r = std::sqrt(p * p + z * z);
    const double cosTheta = z / r, sinTheta = p / r;
    // At a pole the east component's 1/sin(theta) would divide by zero.
    const double inverseSinTheta = sinTheta == 0.0 ? 1e8 : 1.0 / sinTheta;

    // Schmidt semi-normalised P(n, m)(cos theta) and their theta-derivatives.
    double P[N + 1][N + 1] = {}, dP[N + 1][N + 1] = {};
    P[0][0] = 1.0;
    P[1][0] = cosTheta;
    dP[1][0] = -sinTheta;
    P[1][1] = sinTheta;
    dP[1][1] = cosTheta;
    for (int n = 2; n <= N; ++n) {
        for (int m = 0; m < n; ++m) {
            const double k1 = w.previousFactor[n][m], k2 = w.inverseFactor[n][m];
            P[n][m] = ((2 * n - 1) * cosTheta * P[n - 1][m] - k1 * P[n - 2][m]) * k2;
            dP[n][m] = ((2 * n - 1) * (cosTheta * dP[n - 1][m] - sinTheta * P[n - 1][m]) - k1 * dP[n - 2][m]) * k2;
        }
        P[n][n] = w.sectoral[n] * sinTheta * P[n - 1][n - 1];
        dP[n][n] = w.sectoral[n] * (cosTheta * P[n - 1][n - 1] + sinTheta * dP[n - 1][n - 1]);
    }

    double cosM[N + 1], sinM[N + 1];
    cosM[0] = 1.0;
    sinM[0] = 0.0;
    const double cosLon = std::cos(longitude), sinLon = std::sin(longitude);
    for (int m = 1; m <= N; ++m) {
        cosM[m] = cosM[m - 1] * cosLon - sinM[m - 1] * sinLon;
        sinM[m] = sinM[m - 1] * cosLon + cosM[m - 1] * sinLon;
    }

    // Field components in the geocentric frame: north, east, down.
    const MagneticCoefficients& c = model;
    const double ratio = kReferenceRadiusKm / r;
    double scale = ratio * ratio;
    double north = 0.0, east = 0.0, down = 0.0;
    for (int n = 1; n <= N; ++n) {
        scale *= ratio;  // (a / r)^(n + 2)
        for (int m = 0; m <= n; ++m) {
            const double g = c.g[n][m] + years * c.gDot[n][m];
            const double h = c.h[n][m] + years * c.hDot[n][m];
            const double cosTerm = g * cosM[m] + h * sinM[m];
            north += scale * cosTerm * dP[n][m];
            east += scale * m * (g * sinM[m] - h * cosM[m]) * P[n][m];
            down -= scale * (n + 1) * cosTerm * P[n][m];
        }
    }
    east *= inverseSinTheta;

    // Tilt north from the geocentric to the geodetic horizon; east is unchanged.
    const double cosTilt = cosLat * sinTheta + sinLat * cosTheta;
    const double sinTilt = sinLat * sinTheta - cosLat * cosTheta;
    const double geodeticNorth = north * cosTilt + down * sinTilt;
    if (geodeticNorth == 0.0 && east == 0.0) return 0.0;
    return std::atan2(east, geodeticNorth);
}

double magneticDeclinationAt(const GeoPoint& place, JulianDate t) {
    return magneticDeclination(magneticModelAt(t), place.latitudeRad, place.longitudeRad, place.altitudeKm,
                               static_cast<int>(std::trunc(t)));
}

double magneticAzimuth(double az, NorthRef north, double declination) {
    if (north != NorthRef::Magnetic) return az;
    return wrapAngle(az - declination);
}

}  // namespace orbilo
