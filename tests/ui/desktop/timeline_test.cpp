// The timeline: bars where the passes lie, raised and coloured by their
// highest elevation, visible passes capped, the current time as a line,
// hover and click finding the pass; sharp at any device pixel ratio.
#include "ui/desktop/timeline_logic.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "engine/constants.h"
#include "ui/draw/draw_timeline.h"
#include "ui/support/draw_test_app.h"

namespace orbilo {
namespace {

// Turns made-up passes into a timeline scene and checks three things built from it: the bars
// themselves, the pass found under a pointer, and the painted pixels. The fixture builds one
// scene, and the layout computed from it for a given size yields the bar rectangles that the hit
// tests and the picture tests aim at. Times within the scene are hours from its left edge, which
// lies a little before the current time.
constexpr JulianDate kNow = 2461355.25;  // 18:00 UTC
constexpr double kHour = 1.0 / 24;

// Samples lie an eighth of the length apart, with the peak at sample 4 and half that height
// elsewhere. For 10 minutes and 80° the peak comes after 5 minutes and sample 8 ends the pass at
// 10. A negative start puts the pass in the past, and only a dark one counts as visible.
UpcomingPass passOf(const std::string& name, double startHours, double minutes, double highestDeg, bool dark) {
    UpcomingPass p;
    p.name = name;
    for (int i = 0; i < kPassSamples; ++i) {
        PassSample& s = p.pass.samples[i];
        s.time = kNow + startHours * kHour + i * minutes / 8 / 1440;
        s.elevation = (i == 4 ? highestDeg : highestDeg / 2) * kDegree;
        s.daylight = dark ? 0 : 1;
        s.sunlit = 1;
    }
    return p;
}

class Timeline : public testing::Test {
protected:
    // Painting text needs a Qt application object, so it is made before any picture is drawn.
    void SetUp() override { test::ensureQtApplication(); }
    std::vector<UpcomingPass> passes = {passOf("ISS", 1.0, 10, 80, true), passOf("NOAA 19", 3.0, 14, 15, false),
                                        passOf("ISS", 5.5, 9, 30, false), passOf("ISS", -3.0, 10, 50, true),
                                        passOf("Other", 2.0, 10, 50, true)};
    std::vector<std::string> strips = {"ISS", "NOAA 19"};
    // Members are initialised in the order of declaration, so this must stay below the passes and
    // strips it reads. The last argument selects passes[2], the ISS pass 5.5 hours ahead, which
    // becomes the second bar of the first strip.
    TimelineScene scene = timelineScene(passes, strips, kNow, 6.0, PassMode::VisibleOnly, 2);
};

TEST_F(Timeline, SceneHasAStripPerSatelliteAndTheirPassesInTheSpan) {
    ASSERT_EQ(scene.strips.size(), 2u);
    ASSERT_EQ(scene.strips[0].bars.size(), 2u);  // the pass three hours ago is left out
    EXPECT_EQ(scene.strips[1].bars.size(), 1u);  // "Other" is not shown
    const TimelineBar& first = scene.strips[0].bars[0];
    // The left edge is half an hour before now, 17:30 for a current time of 18:00, so a pass one
    // hour ahead starts at 1.5.
    EXPECT_NEAR(first.startHours, 1.0 + kTimelineLeadHours, 1e-6);
    EXPECT_NEAR(first.highestDeg, 80, 1e-4);
    EXPECT_TRUE(first.visible);
    EXPECT_FALSE(scene.strips[1].bars[0].visible);  // in daylight
    EXPECT_TRUE(scene.strips[0].bars[1].selected);
    EXPECT_EQ(scene.nowHours, kTimelineLeadHours);
    EXPECT_NEAR(scene.startHourOfDay, 17.5, 1e-6);
}

TEST_F(Timeline, HitTestingFindsThePassUnderThePointer) {
    const double w = 600, h = 120;
    const TimelineLayout l = timelineLayout(scene, w, h);
    const auto barCentre = [&](int strip, int bar) {
        const TimelineRect r = timelineBarRect(l, scene, strip, scene.strips[strip].bars[bar]);
        return std::pair{r.x + r.w / 2, r.y + r.h / 2};
    };
    auto [x0, y0] = barCentre(0, 0);
    EXPECT_EQ(timelinePassAt(scene, w, h, x0, y0), 0);
    auto [x1, y1] = barCentre(1, 0);
    // The result is an index into the passes given to the scene, not the bar's number in its
    // strip, which here would be 0.
    EXPECT_EQ(timelinePassAt(scene, w, h, x1, y1), 1);
    EXPECT_EQ(timelinePassAt(scene, w, h, x1, l.stripTop(1) + 1), 1);  // above a low bar still counts
    EXPECT_EQ(timelinePassAt(scene, w, h, x1, y0), std::nullopt);       // the other strip at that time
    EXPECT_EQ(timelinePassAt(scene, w, h, 5, y0), std::nullopt);        // the names
    // One hour after 18:00 gives 19:00. The two escaped bytes are the degree sign in UTF-8.
    EXPECT_EQ(timelineHoverText(passes[0]), "ISS\n2026-11-10 19:00:00 UTC to 19:10:00 UTC\nhighest 80.0\xC2\xB0");
}

// The picture at a device pixel ratio: the colour at a point given in
// device-independent pixels.
class Picture {
public:
    // The ratio is set before the painter opens, so drawing uses 600 by 120 units while the image
    // holds 1200 by 240 pixels at ratio 2. The painter closes at the end of the constructor,
    // before any pixel is read.
    Picture(const TimelineScene& scene, int w, int h, double ratio) : ratio_(ratio) {
        image_ = QImage(static_cast<int>(w * ratio), static_cast<int>(h * ratio), QImage::Format_ARGB32);
        image_.setDevicePixelRatio(ratio);
        QPainter painter(&image_);
        drawTimeline(painter, scene, QSizeF(w, h), TimelineColours{});
    }
    QColor at(double x, double y) const { return image_.pixelColor(int(x * ratio_), int(y * ratio_)); }

private:
    QImage image_;
    double ratio_;
};

TEST_F(Timeline, PictureShowsBarsCapsAndTheCurrentTimeAtAnyPixelRatio) {
    for (const double ratio : {1.0, 2.0}) {
        const double w = 600, h = 120;
        const Picture picture(scene, 600, 120, ratio);
        const TimelineLayout l = timelineLayout(scene, w, h);
        const TimelineColours colours;
        const TimelineRect high = timelineBarRect(l, scene, 0, scene.strips[0].bars[0]);
        const TimelineRect low = timelineBarRect(l, scene, 1, scene.strips[1].bars[0]);
        EXPECT_GT(high.h, low.h);  // higher passes stand taller
        // Sampled six tenths of the way down, well clear of the cap at the top of a visible pass.
        EXPECT_EQ(picture.at(high.x + high.w / 2, high.y + high.h * 0.6), timelineBarColour(80)) << ratio;
        EXPECT_EQ(picture.at(low.x + low.w / 2, low.y + low.h * 0.6), timelineBarColour(15)) << ratio;
        EXPECT_EQ(picture.at(high.x + high.w / 2, high.y + 1), colours.visibleMark) << ratio;
        EXPECT_NE(picture.at(low.x + low.w / 2, low.y + 1), colours.visibleMark) << ratio;
        const double nowX = l.xOf(scene.nowHours, scene.hours);
        EXPECT_EQ(picture.at(nowX, l.stripTop(0) + 2), colours.now) << ratio;
        EXPECT_EQ(picture.at(nowX + 20, l.stripTop(0) + 2), colours.background) << ratio;
        // The selected pass is outlined.
        const TimelineRect chosen = timelineBarRect(l, scene, 0, scene.strips[0].bars[1]);
        // The outline lies outside the bar, so it is looked for just above the top edge.
        EXPECT_EQ(picture.at(chosen.x + chosen.w / 2, chosen.y - 1.5), colours.selection) << ratio;
    }
    EXPECT_NE(timelineBarColour(0), timelineBarColour(90));
}

}  // namespace
}  // namespace orbilo
