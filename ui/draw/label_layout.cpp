/*
 * Places labels greedily in one pass, testing each request's candidate boxes in turn against one
 * shared list of occupied boxes. That list starts with the marks of all requests, so even a later
 * point's mark can block an earlier label. Each placed label joins the list and is not moved
 * again.
 */
#include "ui/draw/label_layout.h"

namespace orbilo {

namespace {

struct Box {
    double left, top, right, bottom;
    // Strict comparisons: boxes that only share an edge do not overlap.
    bool overlaps(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

Box markOf(const LabelRequest& r) {
    return {r.anchor.x - r.markRadius, r.anchor.y - r.markRadius, r.anchor.x + r.markRadius, r.anchor.y + r.markRadius};
}

// The places tried round a point: right, left, above right, below right,
// above left, below left, above, below.
std::vector<Box> candidates(const LabelRequest& r) {
    // With radius 8 and x 100 the gap is 10: a label 40 wide starts at 110 on the right, at 50 on
    // the left, and at 105 above or below right.
    const double gap = r.markRadius + 2.0;
    const double x = r.anchor.x, y = r.anchor.y, w = r.width, h = r.height;
    const double right = x + gap, left = x - gap - w, middle = y - h / 2;
    const double above = y - gap - h, below = y + gap;
    const Box boxes[] = {{right, middle, right + w, middle + h},
                         {left, middle, left + w, middle + h},
                         {right - gap / 2, above, right - gap / 2 + w, above + h},
                         {right - gap / 2, below, right - gap / 2 + w, below + h},
                         {left + gap / 2, above, left + gap / 2 + w, above + h},
                         {left + gap / 2, below, left + gap / 2 + w, below + h},
                         {x - w / 2, above, x + w / 2, above + h},
                         {x - w / 2, below, x + w / 2, below + h}};
    return {std::begin(boxes), std::end(boxes)};
}

}  // namespace

std::vector<std::optional<ViewPoint>> placeLabels(std::span<const LabelRequest> requests, double boundsWidth,
                                                  double boundsHeight) {
    std::vector<Box> taken;
    taken.reserve(requests.size() * 2);
    // One mark per request, in order and before any label, so that index i below finds the
    // request's own mark.
    for (const LabelRequest& r : requests) taken.push_back(markOf(r));

    std::vector<std::optional<ViewPoint>> placed(requests.size());
    for (size_t i = 0; i < requests.size(); ++i) {
        // Negated so that a NaN size is skipped too.
        if (!(requests[i].width > 0 && requests[i].height > 0)) continue;  // a mark only
        for (const Box& box : candidates(requests[i])) {
            if (box.left < 0 || box.top < 0 || box.right > boundsWidth || box.bottom > boundsHeight) continue;
            bool free = true;
            // taken[i] is the label's own mark.
            for (size_t k = 0; k < taken.size() && free; ++k) free = k == i || !box.overlaps(taken[k]);
            if (!free) continue;
            placed[i] = ViewPoint{box.left, box.top};
            taken.push_back(box);
            break;
        }
    }
    return placed;
}

}  // namespace orbilo
