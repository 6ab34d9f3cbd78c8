#pragma once
// A made-up catalogue of any size from a few real element sets: copies
// spread round their orbits and planes, most of them low, and some turned
// into navigation orbits (12 hours, 55°) and Molniya orbits (12 hours,
// eccentricity 0.72), about the mix of a real catalogue. Numbered from
// 100000, named after their model.
#include <cstdio>
#include <vector>

#include "engine/constants.h"
#include "engine/element_file.h"
#include "store/sat_record.h"

namespace orbilo::bench {

inline std::vector<SatRecord> syntheticCatalogue(const std::vector<ElementGroup>& models, int count) {
    std::vector<SatRecord> out;
    for (int i = 0; !models.empty() && i < count; ++i) {
        const ElementGroup& model = models[i % models.size()];
        SatRecord r;
        std::snprintf(r.name, sizeof r.name, "%.14s %d", model.name, i);
        ElementSet& e = r.elements;
        e = model.elements;
        e.noradId = 100000 + i;
        e.raan += i * 0.7 * kDegree;
        e.meanAnomaly += i * 13.1 * kDegree;
        e.meanMotion *= 1.0 + ((i % 51) - 25) * 0.0004;
        if (i % 25 == 1) {  // navigation
            e.meanMotion = 2.0057 * kTwoPi / 1440.0;
            e.eccentricity = 0.005;
            e.inclination = 55.0 * kDegree;
            e.bstar = 0.0;
        } else if (i % 25 == 2) {  // Molniya
            e.meanMotion = 2.0062 * kTwoPi / 1440.0;
            e.eccentricity = 0.72;
            e.inclination = 63.4 * kDegree;
            e.argPerigee = 270.0 * kDegree;
            e.bstar = 0.0;
        }
        out.push_back(r);
    }
    return out;
}

}  // namespace orbilo::bench
