/*
 * Builds small land outline files in memory with landFile() and checks that readLandOutlines()
 * returns their rings and coastlines in radians, or refuses a damaged file with a telling error
 * and no land. The loader that takes a path is tried on a missing file and on the shipped asset.
 * For the asset, windingAt() decides between land and sea at known places, which catches rings
 * that are misplaced, missing or cut wrongly at the date line.
 */
#include "tracking/land_outlines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "store/byte_io.h"

namespace orbilo {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

struct Outline {
    // Longitude comes first in each pair, then latitude, the order in which landFile() writes
    // them.
    std::vector<std::pair<int16_t, int16_t>> points;  // hundredths of a degree
};

// The layout, which the damage cases below rely on for their offsets: tag at byte 0, version at 6,
// ring count at 8, coastline count at 12, total point count at 16, and from 20 one size per
// outline. The points follow, rings before coastlines, as pairs of 16-bit numbers.
std::vector<uint8_t> landFile(const std::vector<Outline>& rings, const std::vector<Outline>& lines,
                              int16_t version = 1) {
    ByteWriter out;
    out.bytes("OBLAND", 6);
    out.i16(version);
    size_t points = 0;
    for (const auto* set : {&rings, &lines})
        for (const Outline& o : *set) points += o.points.size();
    out.i32(static_cast<int32_t>(rings.size()));
    out.i32(static_cast<int32_t>(lines.size()));
    out.i32(static_cast<int32_t>(points));
    for (const auto* set : {&rings, &lines})
        for (const Outline& o : *set) out.i32(static_cast<int32_t>(o.points.size()));
    for (const auto* set : {&rings, &lines})
        for (const Outline& o : *set)
            for (const auto& [lon, lat] : o.points) {
                out.i16(lon);
                out.i16(lat);
            }
    return out.data();
}

// A ring does not repeat its first point: four corners make the whole square, 20° wide and 10°
// high.
const Outline kSquare{{{-1000, -500}, {1000, -500}, {1000, 500}, {-1000, 500}}};
const Outline kCoast{{{17950, 100}, {-17950, 200}}};

TEST(LandOutlines, ReadsRingsAndCoastlinesInRadians) {
    const LandRead read = readLandOutlines(landFile({kSquare}, {kCoast, kCoast}));
    ASSERT_TRUE(read.ok()) << read.error;
    const LandOutlines& land = read.land;
    ASSERT_EQ(land.ringCount(), 1);
    ASSERT_EQ(land.coastlineCount(), 2);
    // Four points of the square and two for each of the two coastlines.
    EXPECT_EQ(land.pointCount(), 8u);
    ASSERT_EQ(land.ring(0).size(), 4u);
    EXPECT_NEAR(land.ring(0)[1].longitude, 10 * kDeg, 1e-12);
    EXPECT_NEAR(land.ring(0)[1].latitude, -5 * kDeg, 1e-12);
    ASSERT_EQ(land.coastline(1).size(), 2u);
    // The coast steps over the date line from 179.5° to -179.5°, and the reader hands the
    // longitude back as stored, without running it on to 180.5°.
    EXPECT_NEAR(land.coastline(1)[1].longitude, -179.5 * kDeg, 1e-12);

    // A file with no outlines at all is valid: it reads as ok and empty, unlike the refused files
    // below, which are empty with an error.
    const LandRead empty = readLandOutlines(landFile({}, {}));
    EXPECT_TRUE(empty.ok());
    EXPECT_TRUE(empty.land.empty());
}

TEST(LandOutlines, RefusesDamagedFiles) {
    const std::vector<uint8_t> good = landFile({kSquare}, {kCoast});
    // The file is taken by value, so patching it leaves the good one intact for the next case; the
    // patch must fit inside it.
    const auto with = [&](size_t at, std::vector<uint8_t> bytes, std::vector<uint8_t> file) {
        std::copy(bytes.begin(), bytes.end(), file.begin() + at);
        return file;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* says;
    };
    // Numbers are stored low byte first, so ff ff ff 7f is the largest 32-bit count. The 12-byte
    // header ends right after the ring count. Writing 5 at byte 20 raises the square's size from 4
    // while the total stays 6, so the sizes add up to 7. Latitude 9001 is 90.01°.
    const Case cases[] = {
        {"empty", {}, "not a land outline file"},
        {"another kind of file", with(0, {'B', 'M'}, good), "not a land outline file"},
        {"another version", landFile({kSquare}, {kCoast}, 2), "version 2"},
        {"header cut short", std::vector<uint8_t>(good.begin(), good.begin() + 12), "cut short"},
        {"points cut short", std::vector<uint8_t>(good.begin(), good.end() - 1), "cut short"},
        {"a byte too many", [&] { auto b = good; b.push_back(0); return b; }(), "longer than"},
        {"ring count far too large", with(8, {0xff, 0xff, 0xff, 0x7f}, good), "cut short"},
        {"point count negative", with(16, {0xff, 0xff, 0xff, 0xff}, good), "cut short"},
        {"a ring of two points", landFile({Outline{{{0, 0}, {5, 5}}}}, {}), "fewer than 3"},
        {"a coastline of one point", landFile({}, {Outline{{{0, 0}}}}), "fewer than 2"},
        {"sizes that do not add up", with(20, {5, 0, 0, 0}, good), "do not add up"},
        {"latitude past the pole", landFile({Outline{{{0, 0}, {10, 9001}, {20, 0}}}}, {}), "past a pole"},
    };
    for (const Case& c : cases) {
        const LandRead read = readLandOutlines(c.bytes);
        EXPECT_FALSE(read.ok()) << c.what;
        EXPECT_NE(read.error.find(c.says), std::string::npos) << c.what << ": " << read.error;
        // Nothing read before the damage was noticed may be left behind.
        EXPECT_TRUE(read.land.empty()) << c.what;
    }
}

TEST(LandOutlines, AMissingFileIsNamed) {
    const LandRead read = loadLandOutlines("/nonexistent/land.bin");
    EXPECT_FALSE(read.ok());
    EXPECT_NE(read.error.find("/nonexistent/land.bin"), std::string::npos);
}

// Winding number of the rings round a place, every ring taken at the copy
// of the globe that can hold it.
int windingAt(const LandOutlines& land, double lat, double lon) {
    int winding = 0;
    for (int r = 0; r < land.ringCount(); ++r) {
        const auto ring = land.ring(r);
        // A ring may run on past ±180°, so a place is also tested against the ring moved a whole
        // turn west and east.
        for (const double shift : {-2 * std::numbers::pi, 0.0, 2 * std::numbers::pi}) {
            for (size_t i = 0; i < ring.size(); ++i) {
                const MapPoint a = ring[i], b = ring[(i + 1) % ring.size()];
                const double ax = a.longitude + shift, bx = b.longitude + shift;
                const double side = (bx - ax) * (lat - a.latitude) - (lon - ax) * (b.latitude - a.latitude);
                // An edge counts only if it passes the place's latitude on the east side: upwards
                // adds one, downwards takes one away. The lower bound is inclusive and the upper
                // is not, so a corner at exactly that latitude is not counted twice. For kSquare
                // round (0, 0) the eastern edge rises and gives +1, the western one falls on the
                // wrong side and gives nothing, so the winding is 1.
                if (a.latitude <= lat && b.latitude > lat && side > 0) ++winding;
                if (a.latitude > lat && b.latitude <= lat && side < 0) --winding;
            }
        }
    }
    return winding;
}

TEST(LandOutlines, TheShippedFileHasLandAndSeaInPlace) {
    const LandRead read = loadLandOutlines(ORBILO_TEST_DATA_DIR "/../../assets/land.bin");
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_GT(read.land.ringCount(), 1000);
    EXPECT_GT(read.land.coastlineCount(), 1000);
    // Far from any coast, as (latitude, longitude): the same places the
    // bitmaps are checked at, and some at the date line and the poles.
    const double land[][2] = {{23, 15},   {-25, 134}, {60, 100},   {40, -100}, {-10, -55}, {75, -40},
                              {-80, 0},   {-85, 179}, {-85, -179}, {66, 175},  {67, -175}, {-89.5, 90}};
    // The place at 42° N 50° E lies in the Caspian, so water enclosed by a continent has to come
    // out as sea too.
    const double sea[][2] = {{0, -150}, {0, 0},  {-40, 80}, {30, -40}, {89, 0},
                             {-60, -140}, {40, 165}, {42, 50}, {0, 180}, {-50, 179.9}};
    // Any winding but zero is land, so the direction in which rings are drawn does not matter.
    for (const auto& p : land) EXPECT_NE(windingAt(read.land, p[0] * kDeg, p[1] * kDeg), 0) << p[0] << "," << p[1];
    for (const auto& p : sea) EXPECT_EQ(windingAt(read.land, p[0] * kDeg, p[1] * kDeg), 0) << p[0] << "," << p[1];
}

}  // namespace
}  // namespace orbilo
