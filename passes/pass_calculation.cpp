#include "passes/pass_calculation.h"

#include <algorithm>
#include <cmath>

namespace orbilo {

int runPercent(JulianDate searchTime, const PassWindow& window, int satOrdinal, int satCount) {
    if (satCount < 1) return 0;
    const double span = window.thru - window.from;
    // An empty or reversed window counts as searched.
    const double searched = span > 0 ? (searchTime - window.from) / span : 1.0;
    const double fraction = searched / satCount + static_cast<double>(satOrdinal - 1) / satCount;
    const double percent = std::trunc(100.0 * fraction);
    if (!(percent > 0)) return 0;
    return static_cast<int>(std::min(percent, 100.0));
}

bool PassCalculation::start(const SatDBInterface& satellites, const ObserverFrame& observer,
                            const PassWindow& window) {
    stop();
    satCount_ = satellites.countSelected();
    if (satCount_ < 1) return false;
    observer_ = ObserverFrame{};
    observer_.place.latitudeRad = observer.place.latitudeRad;
    observer_.place.longitudeRad = observer.place.longitudeRad;
    observer_.place.altitudeKm = observer.place.altitudeKm;
    satOrdinal_ = 0;
    satIndex_ = -1;
    running_ = true;
    if (!nextSatellite(satellites, window)) stop();
    return running_;
}

bool PassCalculation::nextSatellite(const SatDBInterface& satellites, const PassWindow& window) {
    int16_t index = satIndex_;
    const bool found = satIndex_ < 0 ? satellites.firstSelected(index) : satellites.nextSelected(index);
    if (!found || !satellites.getByView(sat_, index)) return false;
    satIndex_ = index;
    ++satOrdinal_;
    search_.emplace(sat_.elements, observer_, window.from);
    return true;
}

PassCalculation::Step PassCalculation::step(const SatDBInterface& satellites, PassDBInterface& passes,
                                            const PassWindow& window, const PassSearchSettings& settings) {
    if (!running_) return Step::Finished;
    // Stepped exactly as findPassesInWindow loops, so that both find the same passes.
    if (!search_->finished(window.thru) && search_->step(pass_, window.thru, settings))
        passes.insertSorted(pass_);  // a pass that cannot be stored is dropped
    if (!search_->finished(window.thru)) return Step::Searched;
    if (nextSatellite(satellites, window)) return Step::NextSatellite;
    stop();
    return Step::Finished;
}

void PassCalculation::stop() {
    running_ = false;
    search_.reset();
}

JulianDate PassCalculation::searchTime() const { return search_ ? search_->searchTime() : 0.0; }

int PassCalculation::percent(const PassWindow& window) const {
    return runPercent(searchTime(), window, satOrdinal_, satCount_);
}

}  // namespace orbilo
