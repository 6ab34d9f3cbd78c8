// Painting a map scene: the map block with its wrap at the image's edge,
// the lines, the sprites with the current satellite on top, the frame and
// the panel.
#include "ui/draw/draw_map.h"

#include <gtest/gtest.h>

#include "ui/support/draw_test_app.h"

namespace orbilo {
namespace {

std::string asset(const std::string& name) { return std::string(ORBILO_TEST_DATA_DIR "/../../assets/") + name; }

// A stand-in world map whose every pixel tells where it came from.
QRgb sourceColour(int x, int y) { return qRgb(x & 0xFF, x >> 8, y); }

Surface codedMap(int width) {
    QImage image(width, width / 2, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, sourceColour(x, y));
    return Surface(image);
}

class MapDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::ensureQtApplication();
        pictures.maps[0] = codedMap(400);
        ASSERT_TRUE(pictures.observer.load(asset("spreye.bmp"), asset("spreye_msk.bmp"), 1));
        ASSERT_TRUE(pictures.satellite.load(asset("sprsat.bmp"), asset("sprsat_msk.bmp"), 4));
        strip.fill({0, 0, strip.width(), strip.height()}, Qt::red);
    }

    // Every opaque pixel of the sprite's frame lies on the surface around (x, y).
    void expectSprite(const Surface& target, const Sprite& sprite, int frame, int x, int y) {
        int opaque = 0;
        for (int dy = 0; dy < sprite.height(); ++dy)
            for (int dx = 0; dx < sprite.frameWidth(); ++dx) {
                const int sx = frame * sprite.frameWidth() + dx;
                if (maskBit(sprite.mask(), sx, dy)) continue;
                ++opaque;
                ASSERT_EQ(target.pixel(x - sprite.frameWidth() / 2 + dx, y - sprite.height() / 2 + dy),
                          sprite.image().pixel(sx, dy))
                    << "frame " << frame << " at " << dx << "," << dy;
            }
        EXPECT_GT(opaque, 0);
    }

    MapPictures pictures;
    MapScene scene;
    Surface strip{234, 263};
    Surface map{kMapViewWidth, kMapViewHeight};
};

TEST_F(MapDrawTest, BackgroundIsTheWindowOfTheMapWrappingAtItsRightEdge) {
    struct Case {
        double centreLongitude;
        int sourceX;
        int firstWidth;
    };
    for (const Case& c : {Case{6.0, 77, 206}, Case{3.2, 299, 101}}) {
        SCOPED_TRACE(c.centreLongitude);
        MapView view;
        scene.window = mapWindow(view, 0.0, c.centreLongitude);
        ASSERT_EQ(scene.window.sourceX, c.sourceX);
        ASSERT_EQ(scene.window.firstWidth, c.firstWidth);
        const int sy = scene.window.sourceY;
        drawMapWindow(map, pictures, scene);
        EXPECT_EQ(map.pixel(0, 0), sourceColour(c.sourceX, sy));
        EXPECT_EQ(map.pixel(c.firstWidth - 1, 10), sourceColour(c.sourceX + c.firstWidth - 1, sy + 10));
        if (c.firstWidth < kMapViewWidth) {
            EXPECT_EQ(map.pixel(c.firstWidth, 10), sourceColour(0, sy + 10));
            EXPECT_EQ(map.pixel(205, 197), sourceColour(205 - c.firstWidth, sy + 197));
        }
    }
}

TEST_F(MapDrawTest, WithoutTheMapImageTheBackgroundIsBlack) {
    scene.zoom = MapZoom::Close;  // no large map loaded
    map.fill({0, 0, map.width(), map.height()}, Qt::white);
    drawMapWindow(map, pictures, scene);
    EXPECT_EQ(map.pixel(100, 100), qRgb(0, 0, 0));
}

TEST_F(MapDrawTest, LinesInTheirColoursAndWidthsTracksWithAShadow) {
    pictures.maps[0] = Surface(QImage(400, 200, QImage::Format_RGB32));
    pictures.maps[0].fill({0, 0, 400, 200}, QColor(0, 0, 128));
    scene.footprint = {{{20, 50}, {80, 50}}};
    MapTrackLines track;
    track.past = {{{100, 100}, {40, 100}}};
    track.future = {{{100, 100}, {160, 100}}};
    track.pastColour = kCurrentPastColour;
    track.futureColour = kCurrentFutureColour;
    scene.tracks = {track};
    drawMapWindow(map, pictures, scene);

    const QRgb yellow = qRgb(255, 255, 0), sea = qRgb(0, 0, 128), black = qRgb(0, 0, 0);
    int yellowRows = 0;
    for (int y = 47; y <= 53; ++y) yellowRows += map.pixel(50, y) == yellow;
    EXPECT_EQ(yellowRows, 2);
    EXPECT_EQ(map.pixel(60, 100), qRgb(0, 128, 0));
    EXPECT_EQ(map.pixel(140, 100), qRgb(0, 255, 0));
    EXPECT_EQ(map.pixel(60, 101), black);  // the shadow, one pixel lower
    EXPECT_EQ(map.pixel(140, 101), black);
    EXPECT_EQ(map.pixel(60, 98), sea);
    EXPECT_EQ(map.pixel(60, 104), sea);
}

TEST_F(MapDrawTest, SpritesWhereTheSceneSaysTheCurrentSatelliteOnTop) {
    scene.observer = PixelPoint{40, 60};
    scene.satellites = {{{100, 80}, 2}, {{100, 80}, 0}, {{150, 30}, 3}};
    drawMapWindow(map, pictures, scene);
    expectSprite(map, pictures.observer, 0, 40, 60);
    expectSprite(map, pictures.satellite, 0, 100, 80);
    expectSprite(map, pictures.satellite, 3, 150, 30);
}

TEST_F(MapDrawTest, TheMapGoesIntoTheStripFramedAndThePanelOnlyWithText) {
    drawMap(strip, map, pictures, scene);
    EXPECT_EQ(strip.pixel(3, 3), map.pixel(1, 1));
    EXPECT_EQ(strip.pixel(207, 199), map.pixel(205, 197));
    const QRgb black = qRgb(0, 0, 0), grey = qRgb(128, 128, 128), red = qRgb(255, 0, 0);
    for (const PixelPoint p : {PixelPoint{2, 2}, {2, 150}, {150, 2}}) EXPECT_EQ(strip.pixel(p.x, p.y), black);
    for (const PixelPoint p : {PixelPoint{209, 2}, {209, 150}, {150, 201}, {209, 201}, {2, 201}})
        EXPECT_EQ(strip.pixel(p.x, p.y), grey);
    EXPECT_EQ(strip.pixel(208, 150), red);  // between the map and the frame's right edge
    EXPECT_EQ(strip.pixel(100, 210), red) << "no panel in the scene: left as it was";

    scene.panel = std::vector<MapText>{{4, 204, "SAT (ID: 1)"}, {4, 222, "Lat:1°00'N"}};
    drawMap(strip, map, pictures, scene);
    const QRgb background = windowBackgroundColour().rgb();
    EXPECT_EQ(strip.pixel(200, 210), background);
    EXPECT_EQ(strip.pixel(220, 230), background);
    EXPECT_EQ(strip.pixel(100, 221), red) << "between the rows";
    auto hasText = [&](const PixelRect& r) {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.left + 40; ++x)
                if (strip.pixel(x, y) == black) return true;
        return false;
    };
    EXPECT_TRUE(hasText(kMapPanelRow1));
    EXPECT_TRUE(hasText(kMapPanelRow2));
}

// Texts measured at 6 pixels a character.
std::vector<int> columnsAtSixPixels(const std::vector<MapText>& texts) {
    return panelTextColumns(texts, [](const std::string& text) { return 6 * static_cast<int>(text.size()); });
}

TEST(MapPanelColumns, TextsKeepTheirColumnsUnlessTheOneBeforeRunsIntoThem) {
    struct Case {
        const char* name;
        std::vector<MapText> texts;
        std::vector<int> columns;
    };
    const Case cases[] = {
        {"room for all", {{4, 204, "NAME"}, {4, 222, "aaaa"}, {74, 222, "bbbb"}, {148, 222, "cccc"}}, {4, 4, 74, 148}},
        // The second text ends at 74 + 72 = 146: the third moves to 150.
        {"a long middle", {{4, 222, "aaaa"}, {74, 222, "bbbbbbbbbbbb"}, {148, 222, "cccc"}}, {4, 74, 150}},
        // Pushed on, the last would end at 226: the row is pulled back to end at 224.
        // Pushed on, the last would end at 234: the row is pulled back to end at 224.
        {"pulled back", {{4, 222, "aaaa"}, {74, 222, "bbbbbbbbbbbb"}, {148, 222, "cccccccccccccc"}}, {4, 64, 140}},
        // Row 1 does not push row 2.
        {"rows apart", {{4, 204, "nnnnnnnnnnnnnnnnnn"}, {74, 222, "bbbb"}}, {4, 74}},
    };
    for (const Case& c : cases) EXPECT_EQ(columnsAtSixPixels(c.texts), c.columns) << c.name;
}

// With the panel's own font the longest texts of row 2 fit with room
// between them: a three-digit longitude west does not run into the altitude
// ("Lon:169°15'WAlt:861.0km").
TEST_F(MapDrawTest, LongestSubPointTextsFitTheRowApart) {
    const std::vector<MapText> row = {{4, 222, "Lat:89°59'S"}, {74, 222, "Lon:179°59'W"}, {148, 222, "Alt:35786.0km"}};
    scene.panel = row;
    drawMap(strip, map, pictures, scene);
    std::vector<bool> ink(strip.width());
    for (int y = kMapPanelRow2.top; y < kMapPanelRow2.bottom; ++y)
        for (int x = 0; x < strip.width(); ++x) ink[x] = ink[x] || strip.pixel(x, y) == qRgb(0, 0, 0);
    // Blank stretches of at least the gap, between the first ink and the last.
    std::vector<int> gaps;
    int first = -1, last = -1, blank = 0;
    for (int x = 0; x < strip.width(); ++x) {
        if (!ink[x]) {
            ++blank;
            continue;
        }
        if (first >= 0 && blank >= kPanelTextGap) gaps.push_back(x - blank);
        if (first < 0) first = x;
        last = x;
        blank = 0;
    }
    EXPECT_EQ(gaps.size(), row.size() - 1) << "the texts are not apart";
    EXPECT_GE(first, kMapPanelRow2.left);
    EXPECT_LT(last, kMapPanelRow2.right);
}

}  // namespace
}  // namespace orbilo
