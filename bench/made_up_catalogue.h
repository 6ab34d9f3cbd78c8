#pragma once
// A made-up catalogue of 10 000 low-orbit satellites spread over
// inclination, node and anomaly, with epochs on 2026 November 10 (as
// bench/make_catalogue.py writes one to a file): the element lines and the
// element sets read from them.
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/element_set.h"
#include "engine/two_line_elements.h"

namespace orbilo::bench {

inline constexpr double kCatalogueWeekStart = 2461354.5;  // 2026 November 10, the catalogue's epoch
inline constexpr int kCatalogueSize = 10000;

struct MadeUpSatellite {
    std::string line1, line2;
    ElementSet elements;
};

inline int elementChecksum(const char* line) {
    int sum = 0;
    for (int i = 0; i < 68; ++i) sum += line[i] >= '0' && line[i] <= '9' ? line[i] - '0' : line[i] == '-';
    return sum % 10;
}

inline const std::vector<MadeUpSatellite>& madeUpCatalogue() {
    static const std::vector<MadeUpSatellite> satellites = [] {
        std::mt19937_64 random(20261110);
        auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
        std::vector<MadeUpSatellite> out;
        for (int n = 10001; n < 10001 + kCatalogueSize; ++n) {
            char l1[80], l2[80];
            std::snprintf(l1, sizeof l1, "1 %05dU 20%03dA   26314.00000000  .00001000  00000-0  50000-4 0  999", n,
                          n % 1000);
            const double incl = uniform(45, 99), raan = uniform(0, 360), ecc = uniform(0.0001, 0.01),
                         argp = uniform(0, 360), anomaly = uniform(0, 360), motion = uniform(13.5, 15.6);
            std::snprintf(l2, sizeof l2, "2 %05d %8.4f %8.4f %07d %8.4f %8.4f %11.8f%5d", n, incl, raan,
                          static_cast<int>(ecc * 1e7), argp, anomaly, motion, 1000);
            std::snprintf(l1 + 68, 12, "%d", elementChecksum(l1));
            std::snprintf(l2 + 68, 12, "%d", elementChecksum(l2));
            MadeUpSatellite s{l1, l2, {}};
            parseTwoLineElements(s.elements, l1, l2);
            out.push_back(s);
        }
        return out;
    }();
    return satellites;
}

}  // namespace orbilo::bench
