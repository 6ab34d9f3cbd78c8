#pragma once
// Whether elements make sense, beyond the parsing of their fields: the
// element lines' line numbers, catalogue numbers and checksum columns, and
// the values of an element set of any source, so that every reader refuses
// the same nonsense with the same reason.
#include <string>
#include <string_view>

#include "engine/element_set.h"

namespace orbilo {

// The ranges of an element set's values that real orbits have.
constexpr int32_t kCatalogueNumberMin = 1;
constexpr int32_t kCatalogueNumberMax = 339999;  // Z9999 in the Alpha-5 form
constexpr double kEpochDayMin = 1.0;
constexpr double kEpochDayEnd = 367.0;         // not included
constexpr double kInclinationMaxDegrees = 180.0;
constexpr double kEccentricityEnd = 1.0;       // not included: no closed orbit
constexpr double kMeanMotionMaxRevPerDay = 100.0;

// True when either line starts with an element line's number ("1 " or "2 "),
// so that the pair is meant as element lines, whether or not they are right.
bool looksLikeElementLines(std::string_view line1, std::string_view line2);

// Why two lines cannot be one satellite's element lines, judged by what the
// field parser leaves alone: line 1 must start with "1 " and line 2 with
// "2 "; line 2 must carry line 1's catalogue number (when line 1 has one);
// a checksum column that is there must hold a digit (a digit that does not
// match is only a warning, see elementLineChecksumMatches). Empty when none
// of this is wrong.
std::string elementLinesProblem(std::string_view line1, std::string_view line2);

// Why an element set's values are outside the ranges above, naming the first
// such value; empty when they are all inside.
std::string elementSetProblem(const ElementSet& elements);

}  // namespace orbilo
