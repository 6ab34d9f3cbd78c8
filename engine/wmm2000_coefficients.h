#pragma once
// The World Magnetic Model 2000 coefficients (degree and order 12), compiled
// in from tools/data/WMM2000.COF by tools/gen_wmm_coefficients.py.

namespace orbilo {

constexpr int kMagneticMaxDegree = 12;

// Tables indexed [n][m]; cells with m > n, and row 0, hold zero.
struct MagneticCoefficients {
    double epochYear;
    double g[kMagneticMaxDegree + 1][kMagneticMaxDegree + 1];     // nT
    double h[kMagneticMaxDegree + 1][kMagneticMaxDegree + 1];     // nT
    double gDot[kMagneticMaxDegree + 1][kMagneticMaxDegree + 1];  // nT per year
    double hDot[kMagneticMaxDegree + 1][kMagneticMaxDegree + 1];  // nT per year
};

extern const MagneticCoefficients kWmm2000;

}  // namespace orbilo
