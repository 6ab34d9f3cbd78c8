// Names that do not pile up: no two placed labels overlap, none covers a
// mark, earlier requests get their first choice, and a crowd leaves names
// out rather than stacking them.
#include "ui/draw/label_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace orbilo {
namespace {

struct Box {
    double left, top, right, bottom;
};

bool overlaps(const Box& a, const Box& b) { return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom; }

TEST(LabelLayout, TheFirstChoiceIsRightOfThePoint) {
    const LabelRequest requests[] = {{{100, 100}, 6, 40, 14}};
    const auto placed = placeLabels(requests, 400, 300);
    ASSERT_TRUE(placed[0].has_value());
    EXPECT_GT(placed[0]->x, 106);
    EXPECT_DOUBLE_EQ(placed[0]->y, 93);  // centred on the point
}

TEST(LabelLayout, ACrowdLeavesNamesOutRatherThanStackingThem) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> x(0, 640), y(0, 400);
    std::vector<LabelRequest> requests;
    for (int i = 0; i < 300; ++i) requests.push_back({{x(random), y(random)}, 6, 50.0 + (i % 5) * 8, 15});
    requests.push_back({{320, 200}, 0, 0, 0});  // a mark only
    const auto placed = placeLabels(requests, 640, 400);

    std::vector<Box> labels, marks;
    for (const LabelRequest& r : requests)
        marks.push_back({r.anchor.x - r.markRadius, r.anchor.y - r.markRadius, r.anchor.x + r.markRadius, r.anchor.y + r.markRadius});
    for (size_t i = 0; i < requests.size(); ++i) {
        if (!placed[i]) continue;
        const Box box{placed[i]->x, placed[i]->y, placed[i]->x + requests[i].width, placed[i]->y + requests[i].height};
        EXPECT_GE(box.left, 0);
        EXPECT_GE(box.top, 0);
        EXPECT_LE(box.right, 640);
        EXPECT_LE(box.bottom, 400);
        for (const Box& other : labels) EXPECT_FALSE(overlaps(box, other)) << i;
        for (size_t k = 0; k < marks.size(); ++k)
            if (k != i) {
                EXPECT_FALSE(overlaps(box, marks[k])) << i << " covers mark " << k;
            }
        labels.push_back(box);
    }
    EXPECT_FALSE(placed.back().has_value());
    EXPECT_GT(labels.size(), 20u);
    EXPECT_LT(labels.size(), 300u);
}

TEST(LabelLayout, AnEarlierLabelKeepsItsPlaceAndALaterOneMoves) {
    // Two points close together: the first takes its right-hand place, which
    // the second's right-hand label would overlap, so the second goes left.
    const LabelRequest requests[] = {{{100, 100}, 5, 60, 14}, {{95, 105}, 5, 60, 14}};
    const auto placed = placeLabels(requests, 400, 300);
    ASSERT_TRUE(placed[0] && placed[1]);
    EXPECT_GT(placed[0]->x, 105);
    EXPECT_LT(placed[1]->x + 60, 90);
}

TEST(LabelLayout, NoRoomInsideTheBoundsNoLabel) {
    const LabelRequest requests[] = {{{10, 10}, 5, 300, 14}};
    EXPECT_FALSE(placeLabels(requests, 200, 100)[0].has_value());
    EXPECT_TRUE(placeLabels({}, 200, 100).empty());
}

}  // namespace
}  // namespace orbilo
