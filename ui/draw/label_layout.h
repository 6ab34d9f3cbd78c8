#pragma once
// Where the names of many points go so that they do not pile up: each label
// takes the first free place of eight around its point, in order of
// importance, and a label with no free place is left out. Labels keep clear
// of every point's mark as well as of each other. No toolkit types here.
#include <optional>
#include <span>
#include <vector>

#include "tracking/world_view.h"

namespace orbilo {

struct LabelRequest {
    ViewPoint anchor;         // the point named
    double markRadius = 0.0;  // the half size of its mark
    double width = 0.0;       // the label's size
    double height = 0.0;
};

// The top-left corners of the labels, in the order asked (earlier requests
// win), or none for a label that found no room inside the bounds. A request
// of no size is a mark only, which the labels keep clear of.
std::vector<std::optional<ViewPoint>> placeLabels(std::span<const LabelRequest> requests, double boundsWidth,
                                                  double boundsHeight);

}  // namespace orbilo
