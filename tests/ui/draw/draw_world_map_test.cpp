// The whole-globe map's picture: land and sea in place at any size and pixel
// ratio, the night side darker than the day side, the whole database in its
// orbit classes' colours, copies across the date line, and a backdrop that
// is drawn again only when it must be. With ORBILO_PICTURES=folder set, the
// pictures are also saved there as PNG files, to be looked at.
#include "ui/draw/draw_world_map.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "bench/synthetic_catalogue.h"
#include "engine/element_file.h"
#include "tracking/day_night.h"
#include "tracking/land_outlines.h"
#include "ui/desktop/world_map_logic.h"
#include "ui/support/draw_test_app.h"
#include "ui/support/sample_over_greenwich.h"

namespace orbilo {
namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

const LandOutlines& shippedLand() {
    static const LandRead read = loadLandOutlines(ORBILO_TEST_DATA_DIR "/../../assets/land.bin");
    EXPECT_TRUE(read.ok()) << read.error;
    return read.land;
}

void saveIfAsked(const QImage& image, const char* name) {
    if (const char* folder = std::getenv("ORBILO_PICTURES"))
        image.save(QString::fromUtf8(folder) + "/" + QString::fromUtf8(name) + ".png");
}

QImage painted(const WorldMapScene& scene, WorldMapCache& backdrop) {
    test::ensureQtApplication();
    QImage image(scene.view.deviceWidth(), scene.view.deviceHeight(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scene.view.devicePixelRatio());
    QPainter painter(&image);
    drawWorldMap(painter, scene, backdrop);
    return image;
}

WorldView viewOf(double w, double h, double ratio = 1.0) {
    WorldView view;
    view.resize(w, h, ratio);
    return view;
}

// The device pixel of a place (its copy nearest the view's centre).
QRgb pixelAt(const QImage& image, const WorldView& view, double latDeg, double lonDeg) {
    const ViewPoint p = view.project(latDeg * kDeg, lonDeg * kDeg);
    return image.pixel(static_cast<int>(p.x * view.devicePixelRatio()), static_cast<int>(p.y * view.devicePixelRatio()));
}

double brightness(QRgb c) { return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c); }

QRgb rgb(const Rgb& c) { return qRgb(c.red, c.green, c.blue); }

TEST(DrawWorldMap, LandAndSeaInPlaceAtAnySizeAndRatio) {
    struct Size {
        double w, h, ratio;
    };
    const WorldMapColours colours = worldMapColours(false);
    for (const Size s : {Size{1280, 800, 1}, Size{1920, 1080, 1}, Size{640, 400, 2}, Size{900, 300, 1.5}}) {
        WorldMapScene scene;  // no night, no satellites: the backdrop alone
        scene.view = viewOf(s.w, s.h, s.ratio);
        scene.grid = false;
        WorldMapCache backdrop(&shippedLand());
        const QImage image = painted(scene, backdrop);
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h) + "@" + std::to_string(s.ratio));
        EXPECT_EQ(image.width(), static_cast<int>(std::ceil(s.w * s.ratio)));
        EXPECT_EQ(image.height(), static_cast<int>(std::ceil(s.h * s.ratio)));
        for (const auto& p : {std::pair{23.0, 15.0}, {-25.0, 134.0}, {60.0, 100.0}, {40.0, -100.0}, {-80.0, 0.0}})
            EXPECT_EQ(pixelAt(image, scene.view, p.first, p.second), rgb(colours.land)) << p.first << "," << p.second;
        for (const auto& p : {std::pair{0.0, -150.0}, {-40.0, 80.0}, {30.0, -40.0}, {40.0, 165.0}})
            EXPECT_EQ(pixelAt(image, scene.view, p.first, p.second), rgb(colours.ocean)) << p.first << "," << p.second;
        if (scene.view.yOf(std::numbers::pi / 2) >= 2) {  // a margin above the north pole
            EXPECT_EQ(image.pixel(image.width() / 2, 0), rgb(colours.margin));
        }
    }
}

TEST(DrawWorldMap, TheNightSideIsAtLeastAQuarterDarker) {
    const JulianDate t = test::kGreenwichEvening;
    WorldMapInputs in;
    in.now = t;
    in.options.grid = false;
    const WorldMapScene scene = worldMapScene(viewOf(1280, 800), in);
    WorldMapCache oceanOnly;
    const QImage image = painted(scene, oceanOnly);
    const GeoPoint sun = subsolarPoint(t);
    // 30° from the point under the Sun, and 30° from the point opposite it.
    const double day = brightness(pixelAt(image, scene.view, sun.latitudeRad / kDeg + 30, sun.longitudeRad / kDeg));
    const double night =
        brightness(pixelAt(image, scene.view, -sun.latitudeRad / kDeg + 30, sun.longitudeRad / kDeg + 180));
    EXPECT_LE(night, 0.75 * day) << night << " " << day;
    // A step darker at the horizon and at each twilight's lower limit: on
    // the equator where the Sun stands 3° above the horizon, then 3° below
    // it and below each limit.
    double previous = 1e9;
    for (const double elevation : {3.0, -3.0, -9.0, -15.0, -21.0}) {
        const double hourAngle = std::acos(std::sin(elevation * kDeg) / std::cos(sun.latitudeRad));
        const double here = brightness(pixelAt(image, scene.view, 0.0, (sun.longitudeRad + hourAngle) / kDeg));
        EXPECT_LT(here, previous - 2.0) << elevation;
        previous = here;
    }
}

TEST(DrawWorldMap, WholeDatabasePointsInTheirOrbitClassColours) {
    std::vector<CataloguePosition> catalogue;
    for (int k = 0; k < kOrbitClassCount; ++k)
        catalogue.push_back({{0.0, (-120.0 + 60.0 * k) * kDeg, 500.0}, 1000 + k, k, static_cast<OrbitClass>(k)});
    WorldMapScene scene;
    scene.view = viewOf(720, 360, 2);
    scene.grid = false;
    scene.catalogue = catalogue;
    WorldMapCache oceanOnly;
    const QImage image = painted(scene, oceanOnly);
    for (int k = 0; k < kOrbitClassCount; ++k)
        EXPECT_EQ(pixelAt(image, scene.view, 0.0, -120.0 + 60.0 * k), rgb(kOrbitClassColours[k])) << k;
    EXPECT_EQ(pixelAt(image, scene.view, 0.0, 120.0), rgb(scene.colours.ocean));
}

TEST(DrawWorldMap, ASatelliteAtTheDateLineIsDrawnAtEveryCopy) {
    WorldMapScene scene;
    scene.view = viewOf(1400, 350);  // the globe is 700 wide: two copies side by side
    scene.grid = false;
    scene.satellites.push_back({{0.0, 179.9 * kDeg, 400.0}, "", true, true});
    WorldMapCache oceanOnly;
    const QImage image = painted(scene, oceanOnly);
    const ViewPoint p = scene.view.project(0.0, 179.9 * kDeg);
    for (const double x : {p.x, p.x - scene.view.worldWidth(), p.x + scene.view.worldWidth()}) {
        if (x < 0 || x >= 1400) continue;
        EXPECT_NE(image.pixel(static_cast<int>(x), static_cast<int>(p.y)), rgb(scene.colours.ocean)) << x;
    }
    EXPECT_EQ(image.pixel(static_cast<int>(p.x) - 50, static_cast<int>(p.y)), rgb(scene.colours.ocean));
}

TEST(DrawWorldMap, TheBackdropIsDrawnAgainOnlyWhenItChanged) {
    test::ensureQtApplication();  // the grid's degrees need fonts
    WorldMapInputs in;
    in.now = test::kGreenwichEvening;
    WorldView view = viewOf(800, 400);
    WorldMapCache backdrop(&shippedLand());
    backdrop.backdrop(worldMapScene(view, in));
    backdrop.backdrop(worldMapScene(view, in));
    EXPECT_EQ(backdrop.backdropDraws(), 1);

    in.now += 1.0 / 86400;  // a second: the Sun moves far less than a pixel
    backdrop.backdrop(worldMapScene(view, in));
    EXPECT_EQ(backdrop.backdropDraws(), 1);
    in.now += 600.0 / 86400;  // ten minutes: 2.5°, several pixels
    backdrop.backdrop(worldMapScene(view, in));
    EXPECT_EQ(backdrop.backdropDraws(), 2);

    view.panBy(5, 0);
    backdrop.backdrop(worldMapScene(view, in));
    EXPECT_EQ(backdrop.backdropDraws(), 3);
    in.options.darkPalette = true;
    backdrop.backdrop(worldMapScene(view, in));
    EXPECT_EQ(backdrop.backdropDraws(), 4);
    view.resize(800, 400, 2);
    const QImage& sharp = backdrop.backdrop(worldMapScene(view, in));
    EXPECT_EQ(backdrop.backdropDraws(), 5);
    EXPECT_EQ(sharp.width(), 1600);
    EXPECT_EQ(sharp.devicePixelRatio(), 2.0);
}

// The pictures of the sample satellites over Greenwich, saved when asked.
TEST(DrawWorldMap, SampleSatellitesOverGreenwich) {
    const test::SampleTracking sample = test::sampleOverGreenwich();
    struct Picture {
        const char* name;
        double w, h, ratio;
        bool dark, everything;  // every footprint and track
    };
    for (const Picture& pic : {Picture{"world-map-1280x800", 1280, 800, 1, false, false},
                               Picture{"world-map-1920x1080", 1920, 1080, 1, false, false},
                               Picture{"world-map-1280x800-dark-hidpi-all-tracks", 1280, 800, 2, true, true}}) {
        WorldMapInputs in;
        in.now = sample.time;
        in.tracked = sample.tracked;
        in.current = 0;
        in.observer = sample.observer.place;
        in.options.otherFootprints = pic.everything;
        in.options.otherTracks = pic.everything;
        in.options.darkPalette = pic.dark;
        WorldMapCache backdrop(&shippedLand());
        const WorldMapScene scene = worldMapScene(viewOf(pic.w, pic.h, pic.ratio), in);
        const QImage image = painted(scene, backdrop);
        EXPECT_EQ(image.width(), static_cast<int>(pic.w * pic.ratio));
        // The current satellite's symbol covers its sub-point.
        const GeoPoint& iss = sample.tracked[0]->subPoint;
        EXPECT_NE(pixelAt(image, scene.view, iss.latitudeRad / kDeg, iss.longitudeRad / kDeg), rgb(scene.colours.ocean));
        saveIfAsked(image, pic.name);
    }
}

// Every satellite of a made-up catalogue of 25 000 as points by orbit class,
// with the sample satellites selected; saved when asked.
TEST(DrawWorldMap, WholeDatabaseOverTheSampleSatellites) {
    const test::SampleTracking sample = test::sampleOverGreenwich();
    std::vector<ElementGroup> models;
    readElementFile(ORBILO_TEST_DATA_DIR "/sample.tle", [&](const ElementGroup& g) {
        if (g.parsed) models.push_back(g);
        return true;
    });
    CataloguePositions catalogue;
    catalogue.setSatellites(bench::syntheticCatalogue(models, 25000));
    catalogue.update(sample.time);
    ASSERT_GT(catalogue.positions().size(), 24000u);

    WorldMapInputs in;
    in.now = sample.time;
    in.tracked = sample.tracked;
    in.current = 0;
    in.observer = sample.observer.place;
    in.catalogue = catalogue.positions();
    in.options.wholeDatabase = true;
    WorldMapCache cache(&shippedLand());
    const WorldMapScene scene = worldMapScene(viewOf(1920, 1080), in);
    const QImage image = painted(scene, cache);
    int classes[kOrbitClassCount] = {};
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            for (int k = 0; k < kOrbitClassCount; ++k) classes[k] += image.pixel(x, y) == rgb(kOrbitClassColours[k]);
    for (int k = 0; k < kOrbitClassCount; ++k) EXPECT_GT(classes[k], 20) << orbitClassName(static_cast<OrbitClass>(k));
    saveIfAsked(image, "world-map-whole-database-1920x1080");
}

}  // namespace
}  // namespace orbilo
