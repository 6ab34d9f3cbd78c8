#pragma once
// Element sets the benchmarks share.

namespace orbilo::bench {

// The space station: a near-Earth orbit.
inline const char* const kIss1 = "1 25544U 98067A   26314.17503267  .00009346  00000+0  17575-3 0  9996";
inline const char* const kIss2 = "2 25544  51.6322 297.6644 0007292   8.9462 351.1656 15.49289712594382";
// A geostationary satellite: deep space with the synchronous resonance.
inline const char* const kGeo1 = "1 60133U 24119A   26314.28750544 -.00000239  00000+0  00000+0 0  9994";
inline const char* const kGeo2 = "2 60133   0.0034  70.9232 0000669 225.8123 141.0578  1.00272638  8428";

// A Molniya-type orbit: twelve hours, eccentricity 0.72, the 12-hour resonance.
inline const char* const kMolniya1 = "1 40296U 14069A   26314.50000000  .00000100  00000+0  10000-3 0  9996";
inline const char* const kMolniya2 = "2 40296  62.8000 300.0000 7200000 270.0000  20.0000  2.00620000 90001";

}  // namespace orbilo::bench
