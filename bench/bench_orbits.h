#pragma once
// Element sets the benchmarks share.

namespace orbilo::bench {

// The space station: a near-Earth orbit.
inline const char* const kIss1 = "1 25544U 98067A   26314.17503267  .00009346  00000+0  17575-3 0  9996";
inline const char* const kIss2 = "2 25544  51.6322 297.6644 0007292   8.9462 351.1656 15.49289712594382";
// A geostationary satellite: deep space with the synchronous resonance.
inline const char* const kGeo1 = "1 60133U 24119A   26314.28750544 -.00000239  00000+0  00000+0 0  9994";
inline const char* const kGeo2 = "2 60133   0.0034  70.9232 0000669 225.8123 141.0578  1.00272638  8428";

}  // namespace orbilo::bench
