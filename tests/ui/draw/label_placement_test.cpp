// Labels beside a track: the place towards the centre when it is free,
// another one around the point when the track, a label or a text is there.
#include "ui/draw/label_placement.h"

#include <gtest/gtest.h>

#include <vector>

namespace orbilo {
namespace {

constexpr PixelRect kBounds{0, 0, 232, 240};
constexpr PixelPoint kCentre{116, 120};
constexpr int kWidth = 30, kHeight = 14;

bool overlaps(const PixelRect& a, const PixelRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(LabelPlacement, BesideThePointAwayFromWhatIsThere) {
    const PixelPoint at{40, 60};  // up and left of the centre
    const PixelRect towardsCentre{42, 62, 72, 76}, leftOfIt{8, 62, 38, 76}, aboveIt{42, 44, 72, 58};
    struct Case {
        const char* name;
        std::vector<PixelLine> lines;
        std::vector<PixelRect> taken;
        PixelRect expected;
    };
    const Case cases[] = {
        {"nothing there: towards the centre", {}, {}, towardsCentre},
        {"the track leaves towards the centre", {{at, kCentre}}, {}, leftOfIt},
        {"a label there already", {}, {towardsCentre}, leftOfIt},
        {"the track towards the centre, a label left of the point", {{at, kCentre}}, {leftOfIt}, aboveIt},
        {"a track through the point both ways", {{{at.x - 60, at.y + 30}, {at.x + 60, at.y - 30}}}, {}, towardsCentre},
    };
    for (const Case& c : cases) {
        const PixelRect box = placeLabel(at, kWidth, kHeight, kCentre, c.lines, c.taken, kBounds);
        EXPECT_EQ(box, c.expected) << c.name;
        for (const PixelRect& other : c.taken) EXPECT_FALSE(overlaps(box, other)) << c.name;
    }
}

TEST(LabelPlacement, StaysInsideTheBounds) {
    // In the top left corner only the place towards the centre fits, though
    // the track runs through it.
    const PixelPoint corner{3, 3};
    const PixelLine track[] = {{corner, kCentre}};
    EXPECT_EQ(placeLabel(corner, kWidth, kHeight, kCentre, track, {}, kBounds), (PixelRect{5, 5, 35, 19}));
    // Bigger than any place: kept inside as far as it fits.
    const PixelRect wide = placeLabel({10, 10}, 300, kHeight, kCentre, {}, {}, kBounds);
    EXPECT_EQ(wide.left, 0);
    EXPECT_GE(wide.top, 0);
}

TEST(LabelPlacement, WhenEveryPlaceHidesTrackTheOneHidingLeast) {
    const PixelPoint at{100, 100};
    // Lines all round the point; the one to the upper left is the shortest.
    std::vector<PixelLine> lines;
    for (int dx : {-1, 1})
        for (int dy : {-1, 1}) {
            const int length = dx < 0 && dy < 0 ? 6 : 40;
            lines.push_back({at, {at.x + dx * length, at.y + dy * length}});
        }
    lines.push_back({{at.x - 40, at.y}, {at.x + 40, at.y}});
    lines.push_back({{at.x, at.y - 40}, {at.x, at.y + 40}});
    const PixelRect box = placeLabel(at, kWidth, kHeight, kCentre, lines, {}, kBounds);
    EXPECT_EQ(box, (PixelRect{68, 84, 98, 98}));
}

}  // namespace
}  // namespace orbilo
