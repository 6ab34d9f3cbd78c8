#pragma once
// Where every satellite of a catalogue is at one time, for drawing a whole
// database on the map: the point below each one and its orbit class. Each
// satellite keeps its initialised propagator from one update to the next; an
// update spreads the satellites over worker threads. This is separate from
// the tracking engine and its slots, and much lighter per satellite: no
// tracks, footprints or look angles.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/observer_frame.h"
#include "engine/sat_propagator.h"
#include "engine/time_base.h"
#include "store/sat_db.h"
#include "store/sat_record.h"
#include "tracking/orbit_class.h"

namespace orbilo {

struct CataloguePosition {
    GeoPoint subPoint;       // longitude 0..2π
    int32_t noradId = 0;
    int32_t index = 0;       // the satellite's place in the list given to setSatellites
    OrbitClass orbitClass = OrbitClass::Low;
};

class CataloguePositions {
public:
    // threads 0: as many as the machine has, at most kMaxThreads.
    explicit CataloguePositions(unsigned threads = 0);

    static constexpr unsigned kMaxThreads = 8;

    // The satellites to follow, in this order. A satellite whose element set
    // is unchanged since the last call keeps its propagator; the others are
    // initialised afresh. Positions are cleared until the next update.
    void setSatellites(std::span<const SatRecord> records);
    // Every satellite of the database, in catalogue-number order.
    void setSatellites(const SatDBInterface& database);

    // Propagates every satellite to t. Satellites that have come down, or
    // whose elements give no position, are left out of positions().
    void update(JulianDate t);

    std::span<const CataloguePosition> positions() const { return positions_; }
    int satelliteCount() const { return static_cast<int>(satellites_.size()); }
    JulianDate time() const { return time_; }
    unsigned threads() const { return threads_; }

private:
    struct Satellite {
        SatPropagator propagator;
        OrbitClass orbitClass = OrbitClass::Low;
    };
    struct Result {
        GeoPoint subPoint;
        bool valid = false;
    };

    void propagateRange(size_t begin, size_t end, JulianDate t);

    unsigned threads_;
    std::vector<Satellite> satellites_;
    std::vector<Result> results_;
    std::vector<CataloguePosition> positions_;
    JulianDate time_ = 0.0;
};

}  // namespace orbilo
