#pragma once
// Where a text label goes beside a point of a drawn track so that it hides
// as little of the track, and of what is already placed, as it can. Plain
// geometry, no drawing.
#include <span>

#include "ui/draw/pixel_rect.h"

namespace orbilo {

// Pixels between a label and the point it belongs to.
constexpr int kLabelGap = 2;

// The box of a width x height label for the point `at`. The candidates lie
// around the point, kLabelGap away: first the one growing towards `towards`
// (the plot's centre), then the other three corners, then above, below, left
// and right of it. The first candidate inside `bounds` that covers no pixel
// of `lines` and overlaps no box of `taken` wins; when every one covers
// something, the one that covers least (taken boxes weigh most).
PixelRect placeLabel(PixelPoint at, int width, int height, PixelPoint towards, std::span<const PixelLine> lines,
                     std::span<const PixelRect> taken, const PixelRect& bounds);

}  // namespace orbilo
