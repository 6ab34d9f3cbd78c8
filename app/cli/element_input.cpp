#include "app/cli/element_input.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/iso_time.h"
#include "engine/propagator.h"

namespace orbilo::cli {

int readSatellites(const std::string& command, const std::string& path, std::vector<Satellite>& satellites) {
    bool allGood = true;
    const bool read = readElementFile(path, [&](const ElementGroup& group) {
        if (!group.parsed) {
            std::fprintf(stderr, "orbilo-cli %s: %s %s: %s\n", command.c_str(), path.c_str(),
                         groupPlace(group).c_str(), failedGroupMessage(group).c_str());
            allGood = false;
            return true;
        }
        // Catalogues sometimes carry a wrong checksum on good elements:
        // say so, and use the elements all the same.
        if (!group.checksumsMatch)
            std::fprintf(stderr, "orbilo-cli %s: %s %s: warning: checksum digit does not match for %s\n",
                         command.c_str(), path.c_str(), groupPlace(group).c_str(), group.name);
        satellites.push_back({group.name, group.elements});
        return true;
    });
    if (!read) {
        std::fprintf(stderr, "orbilo-cli %s: FILE: cannot read the element file %s\n", command.c_str(), path.c_str());
        return 2;
    }
    return allGood ? 0 : 1;
}

void warnAboutPredictionTimes(const std::string& command, const Satellite& satellite, JulianDate first,
                              JulianDate last) {
    constexpr double kFarDays = 30.0;
    const ElementSet& el = satellite.elements;
    CalendarTime start;
    calendarFromJulian(first, start);
    if (start.year < el.launchYear) {
        std::fprintf(stderr, "orbilo-cli %s: warning: %s (%d): %s lies before the launch year %d\n", command.c_str(),
                     satellite.name.c_str(), el.noradId, formatIsoTime(first).c_str(), el.launchYear);
        return;
    }
    const double farthest = std::max(std::fabs(first - el.epochJd), std::fabs(last - el.epochJd));
    if (farthest > kFarDays)
        std::fprintf(stderr,
                     "orbilo-cli %s: warning: %s (%d): predictions up to %.0f days from the element epoch %s "
                     "are poor; use newer elements\n",
                     command.c_str(), satellite.name.c_str(), el.noradId, farthest,
                     formatIsoTime(el.epochJd).c_str());
}

const char* noPositionReason(int propagateStatus) {
    return propagateStatus == kPropagateDecayed ? "the satellite has decayed" : "outside the propagation model";
}

}  // namespace orbilo::cli
