#include "tracking/rotator_path.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/constants.h"

namespace orbilo {
namespace {

constexpr JulianDate kT0 = 2461355.0;

// A pass over a flat sky: the satellite at heightKm moves at 7 km/s along a
// straight ground line of the given heading whose nearest point lies
// offsetKm to the left of the observer (seen along the heading); kept above
// 5° elevation, every 2 s.
std::vector<SkySample> straightPass(double headingDeg, double offsetKm, double heightKm = 400.0) {
    const double h = headingDeg * kDegree;
    const double ue = std::sin(h), un = std::cos(h);      // along the track
    const double le = -std::cos(h), ln = std::sin(h);     // to its left
    std::vector<SkySample> samples;
    for (double t = -900; t <= 900; t += 2) {
        const double east = offsetKm * le + 7.0 * t * ue, north = offsetKm * ln + 7.0 * t * un;
        const double el = std::atan2(heightKm, std::hypot(east, north)) * kRadian;
        if (el < 5.0) continue;
        double az = std::atan2(east, north) * kRadian;
        if (az < 0) az += 360.0;
        samples.push_back({kT0 + t / 86400.0, az, el});
    }
    return samples;
}

// The positions commanded along the samples.
std::vector<RotatorPosition> flown(const RotatorPath& path, const std::vector<SkySample>& samples) {
    std::vector<RotatorPosition> out;
    for (const SkySample& s : samples) out.push_back(path.pointAt(s.time, s.azDeg, s.elDeg));
    return out;
}

double largestStep(const std::vector<RotatorPosition>& positions) {
    double largest = 0.0;
    for (size_t i = 1; i < positions.size(); ++i)
        largest = std::max(largest, std::fabs(positions[i].azDeg - positions[i - 1].azDeg));
    return largest;
}

bool inside(const std::vector<RotatorPosition>& positions, const RotatorLimits& l) {
    for (const RotatorPosition& p : positions)
        if (p.azDeg < l.minAzDeg || p.azDeg > l.maxAzDeg || p.elDeg < l.minElDeg || p.elDeg > l.maxElDeg) return false;
    return true;
}

TEST(RotatorPath, APassCrossingNorthIsFollowedWithoutASwingWhereTheRangeAllows) {
    // West to east, passing north of the observer up to about 22°.
    const std::vector<SkySample> pass = straightPass(90.0, 1000.0);
    ASSERT_LT(pass.front().azDeg, 360.0);
    ASSERT_GT(pass.front().azDeg, 270.0);
    ASSERT_LT(pass.back().azDeg, 90.0);
    struct Case {
        const char* name;
        RotatorLimits limits;
        bool flipped;
        bool swings;
    } const cases[] = {
        {"-180..540", {-180, 540, 0, 90}, false, false},
        {"0..450", {0, 450, 0, 90}, false, false},
        {"0..360 over the top", {0, 360, 0, 180}, true, false},
        {"0..360 without flip", {0, 360, 0, 90}, false, true},
    };
    for (const Case& c : cases) {
        const RotatorPath path(pass, c.limits);
        const auto positions = flown(path, pass);
        EXPECT_EQ(path.flipped(), c.flipped) << c.name;
        EXPECT_TRUE(inside(positions, c.limits)) << c.name;
        if (c.swings) EXPECT_GT(largestStep(positions), 180.0) << c.name;
        else EXPECT_LT(largestStep(positions), 5.0) << c.name;
        EXPECT_EQ(path.start(), positions.front()) << c.name;
        for (size_t i = 0; i < pass.size() && !c.flipped; ++i)
            EXPECT_NEAR(std::fmod(positions[i].azDeg + 720.0, 360.0), pass[i].azDeg, 1e-9) << c.name;
    }
}

TEST(RotatorPath, FlippedPositionsPointTheSameWay) {
    const std::vector<SkySample> pass = straightPass(90.0, 1000.0);
    const RotatorPath path(pass, {0, 360, 0, 180});
    ASSERT_TRUE(path.flipped());
    for (const SkySample& s : pass)
        EXPECT_NEAR(separationDeg(path.pointAt(s.time, s.azDeg, s.elDeg), {s.azDeg, s.elDeg}), 0.0, 1e-6);
}

TEST(RotatorPath, AHighPassGoesTheWayRoundWithTheLeastPointingError) {
    // North-west to south-east, culminating near 86° just east of the zenith:
    // the azimuth runs 315 → 0 → 90 → 135, through north and fast near the top.
    const std::vector<SkySample> pass = straightPass(135.0, 28.0);
    const RotatorLimits limits{0, 360, 0, 90};
    const RotatorPath path(pass, limits);
    const auto positions = flown(path, pass);
    EXPECT_FALSE(path.flipped());
    EXPECT_TRUE(inside(positions, limits));
    // The short way crosses north near the top and needs a full swing there;
    // the other way round, 315 → 270 → 180 → 135, turns fast only near the
    // zenith, where the azimuth matters little.
    for (const RotatorPosition& p : positions) EXPECT_GT(p.azDeg, 100.0);
    EXPECT_LT(largestStep(positions), 90.0);  // no swing
    EXPECT_LT(path.worstErrorDeg(), 20.0);
}

TEST(RotatorPath, SeparationOfDirections) {
    struct Case {
        RotatorPosition a, b;
        double deg;
    } const cases[] = {
        {{0, 0}, {90, 0}, 90},     {{10, 90}, {200, 90}, 0},     {{0, 45}, {180, 135}, 0},
        {{359, 10}, {1, 10}, 1.97}, {{0, 0}, {0, 30}, 30},
    };
    for (const Case& c : cases) EXPECT_NEAR(separationDeg(c.a, c.b), c.deg, 0.01);
}

}  // namespace
}  // namespace orbilo
