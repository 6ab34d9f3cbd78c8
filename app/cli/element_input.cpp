/*
 * Turns an element file into a list of satellites and words the warnings about them.
 * readSatellites takes each group from readElementFile, counts it in a tally and either stores its
 * elements or queues a failure line. Those lines wait until an element set proves that the file is
 * of the right kind, so a file of another kind can be refused with a single message. The other
 * functions serve the prediction that follows: one warns about times the elements suit badly, the
 * other names the reason for a missing position.
 */
#include "app/cli/element_input.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/element_file_tally.h"
#include "engine/iso_time.h"
#include "engine/propagator.h"

namespace orbilo::cli {

namespace {

// Failures held back while no element set has shown, so that a file of
// another kind is refused in one line; past this many they are let through.
constexpr size_t kHeldBackMax = 100;

// Starts out holding lines and changes once, for good, to printing them directly. Lines still held
// when the object is destroyed are dropped, which is how a refused file stays at one line.
class FailureLines {
public:
    void add(std::string line) {
        if (released_) std::fputs(line.c_str(), stderr);
        else held_.push_back(std::move(line));
        // The 101st held line releases them all, which bounds the memory. After a release held_
        // stays empty, so this test no longer holds.
        if (held_.size() > kHeldBackMax) release();
    }
    void release() {
        for (const std::string& line : held_) std::fputs(line.c_str(), stderr);
        held_.clear();
        released_ = true;
    }

private:
    std::vector<std::string> held_;
    bool released_ = false;
};

}  // namespace

int readSatellites(const std::string& command, const std::string& path, std::vector<Satellite>& satellites) {
    const std::string where = "orbilo-cli " + command + ": " + path + " ";
    ElementFileTally groups;
    FailureLines failures;
    bool allGood = true;
    const bool read = readElementFile(path, [&](const ElementGroup& group) {
        groups.add(group);
        // Released before this group's own failure is added, so earlier lines come out first and
        // file order is kept.
        if (group.kind == GroupKind::ElementSet) failures.release();
        if (!group.parsed) {
            failures.add(where + groupPlace(group) + ": " + failedGroupMessage(group) + "\n");
            allGood = false;
            return true;
        }
        // Catalogues sometimes carry a wrong checksum on good elements:
        // say so, and use the elements all the same.
        if (!group.checksumsMatch)
            std::fprintf(stderr, "%s%s: warning: checksum digit does not match for %s\n", where.c_str(),
                         groupPlace(group).c_str(), group.name);
        satellites.push_back({group.name, group.elements});
        return true;
    });
    if (!read) {
        std::fprintf(stderr, "orbilo-cli %s: FILE: cannot read the element file %s\n", command.c_str(), path.c_str());
        return 2;
    }
    // Returning without a release discards the held failures in favour of the one refusal. A file
    // without any group is not refused here: it goes on to status 0 with no satellites.
    if (!groups.heldElementSets() && !groups.empty()) {
        std::fprintf(stderr, "orbilo-cli %s: FILE: %s\n", command.c_str(), groups.refusal(path).c_str());
        return 2;
    }
    // Prints what is still held; does nothing more when the lines were released earlier.
    failures.release();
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
        // Only one warning per satellite: the launch year takes precedence over the distance from
        // the epoch.
        return;
    }
    // The distance is greatest at one end of the span, so the two ends are enough. With the epoch
    // at day 100 and a span from day 90 to 140 the distances are 10 and 40, and 40 gives the
    // warning.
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
