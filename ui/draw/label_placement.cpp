#include "ui/draw/label_placement.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace orbilo {

namespace {

// Points along each line, every half pixel, that fall into the box: about
// twice the length of track the box would hide.
int coveredTrack(const PixelRect& box, std::span<const PixelLine> lines) {
    int covered = 0;
    for (const PixelLine& line : lines) {
        const double dx = line.to.x - line.from.x, dy = line.to.y - line.from.y;
        const int steps = std::max(1, static_cast<int>(std::ceil(2.0 * std::hypot(dx, dy))));
        for (int k = 0; k <= steps; ++k) {
            const int x = static_cast<int>(std::lround(line.from.x + dx * k / steps));
            const int y = static_cast<int>(std::lround(line.from.y + dy * k / steps));
            covered += box.contains(x, y);
        }
    }
    return covered;
}

int overlapArea(const PixelRect& a, const PixelRect& b) {
    const int w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const int h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

bool inside(const PixelRect& box, const PixelRect& bounds) {
    return box.left >= bounds.left && box.top >= bounds.top && box.right <= bounds.right &&
           box.bottom <= bounds.bottom;
}

PixelRect boxAt(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }

}  // namespace

PixelRect placeLabel(PixelPoint at, int width, int height, PixelPoint towards, std::span<const PixelLine> lines,
                     std::span<const PixelRect> taken, const PixelRect& bounds) {
    const int g = kLabelGap;
    // The corners: the label's corner kLabelGap from the point, diagonally.
    const int rightOf = at.x + g, leftOf = at.x - g - width, below = at.y + g, above = at.y - g - height;
    const int towardsX = towards.x < at.x ? leftOf : rightOf, awayX = towards.x < at.x ? rightOf : leftOf;
    const int towardsY = towards.y < at.y ? above : below, awayY = towards.y < at.y ? below : above;
    const PixelRect candidates[] = {
        boxAt(towardsX, towardsY, width, height),
        boxAt(awayX, towardsY, width, height),
        boxAt(towardsX, awayY, width, height),
        boxAt(awayX, awayY, width, height),
        boxAt(at.x - width / 2, above, width, height),
        boxAt(at.x - width / 2, below, width, height),
        boxAt(leftOf, at.y - height / 2, width, height),
        boxAt(rightOf, at.y - height / 2, width, height),
    };
    PixelRect best = candidates[0];
    long bestCost = std::numeric_limits<long>::max();
    for (const PixelRect& box : candidates) {
        if (!inside(box, bounds)) continue;
        long cost = coveredTrack(box, lines);
        // Hiding another label or a text is worse than hiding some track.
        for (const PixelRect& other : taken) cost += 100L * overlapArea(box, other);
        if (cost < bestCost) {
            best = box;
            bestCost = cost;
        }
        if (cost == 0) break;
    }
    if (bestCost == std::numeric_limits<long>::max()) {
        // Too big for every place: kept inside the bounds as far as it fits.
        const int left = std::max(bounds.left, std::min(best.left, bounds.right - width));
        const int top = std::max(bounds.top, std::min(best.top, bounds.bottom - height));
        best = boxAt(left, top, width, height);
    }
    return best;
}

}  // namespace orbilo
