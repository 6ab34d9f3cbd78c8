#pragma once
// The arcsine the footprint uses: linear interpolation in a 101-entry table
// of arccosines rounded to six decimals. Cheaper than asin and, in the last
// digits, the value the footprint outlines are defined with.

namespace orbilo {

// x in -1..1 (values just outside are taken as ±1); radians.
double tableArcsine(double x);

}  // namespace orbilo
