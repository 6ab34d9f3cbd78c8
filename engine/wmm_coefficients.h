#pragma once
// The World Magnetic Model coefficients (degree and order 12) of every model
// the program uses, compiled in from tools/data/WMM*.COF by
// tools/gen_wmm_coefficients.py.

namespace orbilo {

constexpr int kMagneticMaxDegree = 12;

// Tables indexed [n][m]; cells with m > n, and row 0, hold zero.
struct MagneticCoefficients {
    const char* name;  // "WMM2015v2"
    int epochYear;     // the secular variation counts from January 1 of it
    double g[kMagneticMaxDegree + 1][kMagneticMaxDegree + 1];     // nT
    double h[kMagneticMaxDegree + 1][kMagneticMaxDegree + 1];     // nT
    double gDot[kMagneticMaxDegree + 1][kMagneticMaxDegree + 1];  // nT per year
    double hDot[kMagneticMaxDegree + 1][kMagneticMaxDegree + 1];  // nT per year
};

extern const MagneticCoefficients kWmm2000;
extern const MagneticCoefficients kWmm2005;
extern const MagneticCoefficients kWmm2010;
extern const MagneticCoefficients kWmm2015;  // the 2018 re-release, WMM2015v2
extern const MagneticCoefficients kWmm2020;
extern const MagneticCoefficients kWmm2025;

}  // namespace orbilo
