#pragma once
// A synthetic catalogue of low orbits for the benchmarks that search many
// satellites: spread over inclination, node and anomaly, epoch 2026
// November 10 (bench/make_catalogue.py makes the like as a file).
#include <cstdio>
#include <random>
#include <vector>

#include "engine/element_set.h"
#include "engine/two_line_elements.h"

namespace orbilo::bench {

inline int tleChecksum(const char* line) {
    int sum = 0;
    for (int i = 0; i < 68; ++i) sum += line[i] >= '0' && line[i] <= '9' ? line[i] - '0' : line[i] == '-';
    return sum % 10;
}

// count satellites numbered from 10001, the same ones for every count.
inline std::vector<ElementSet> syntheticCatalogue(int count) {
    std::mt19937_64 random(20261110);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    std::vector<ElementSet> out;
    for (int n = 10001; n < 10001 + count; ++n) {
        char l1[80], l2[80];
        std::snprintf(l1, sizeof l1, "1 %05dU 20%03dA   26314.00000000  .00001000  00000-0  50000-4 0  999", n,
                      n % 1000);
        const double incl = uniform(45, 99), raan = uniform(0, 360), ecc = uniform(0.0001, 0.01),
                     argp = uniform(0, 360), anomaly = uniform(0, 360), motion = uniform(13.5, 15.6);
        std::snprintf(l2, sizeof l2, "2 %05d %8.4f %8.4f %07d %8.4f %8.4f %11.8f%5d", n, incl, raan,
                      static_cast<int>(ecc * 1e7), argp, anomaly, motion, 1000);
        std::snprintf(l1 + 68, 12, "%d", tleChecksum(l1));
        std::snprintf(l2 + 68, 12, "%d", tleChecksum(l2));
        ElementSet e;
        parseTwoLineElements(e, l1, l2);
        out.push_back(e);
    }
    return out;
}

}  // namespace orbilo::bench
