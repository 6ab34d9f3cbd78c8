#pragma once
// Reduction of angles to one turn and their degrees-and-minutes text.
#include <string>

namespace orbilo {

// x reduced to [0, 2π) with the engine's 2π.
double wrapAngle(double x);

// The magnitude in whole minutes of arc, rounded to the nearest minute.
double wholeArcMinutes(double radians);

// Degrees and whole minutes of arc, rounded to the nearest minute: "12°05'",
// "-0°30'". An angle that rounds to no minutes has no sign. The text is UTF-8
// (the degree sign U+00B0 is the two bytes C2 B0); Qt code turns it into a
// QString with QString::fromUtf8.
std::string formatAngle(double radians);

}  // namespace orbilo
