#include "ui/render/render_state.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/constants.h"
#include "engine/element_file.h"
#include "engine/magnetic_model.h"
#include "passes/window_passes.h"
#include "store/declination.h"
#include "store/element_import.h"
#include "store/sat_db.h"
#include "tracking/selection_tracker.h"
#include "tracking/settled_slot.h"
#include "ui/state/tracking_inputs.h"
#include "ui/draw/sky_geometry.h"

namespace orbilo {

namespace {

// The magnetic model for the render's declination, prepared while the
// render works unless it already was.
class MagneticModelInUse {
public:
    MagneticModelInUse() : owns_(!magneticModelReady() && initMagneticModel()) {}
    ~MagneticModelInUse() {
        if (owns_) freeMagneticModel();
    }
    MagneticModelInUse(const MagneticModelInUse&) = delete;
    MagneticModelInUse& operator=(const MagneticModelInUse&) = delete;

private:
    bool owns_;
};

std::string satelliteName(const SatRecord& sat) {
    char text[64];
    std::snprintf(text, sizeof text, "%s (%d)", sat.name, sat.elements.noradId);
    return text;
}

// The catalogue numbers to track, the first current: the selection, or the
// file's first satellites in file order.
std::optional<std::vector<int32_t>> satellitesInFileOrder(const std::string& path) {
    std::vector<int32_t> ids;
    const bool read = readElementFile(path, [&](const ElementGroup& g) {
        if (g.parsed && std::find(ids.begin(), ids.end(), g.elements.noradId) == ids.end())
            ids.push_back(g.elements.noradId);
        return true;
    });
    if (!read) return std::nullopt;
    return ids;
}

// The number of ticks after which every tracked satellite has been computed
// often enough for a complete ground track (one point on each side per
// computation) and sky track: each of n satellites is computed once in 2n
// ticks, the current one n times.
int ticksToBuildTracks(int tracked) { return 2 * tracked * (kGroundTrackCentre + 2); }

// Follows the tracked set at the frozen program time, with a millisecond
// counter that the render moves on so that every tick finds a computation due.
std::string followTrackedSet(SatDB& db, RenderState& s, PageId page) {
    TrackingInputs in;
    in.now = s.at;
    in.tickMs = 1000;
    in.place = s.observer.location.place;
    in.settings = {s.prefs.trackedSats, s.prefs.calcInterval};
    in.wants = classicTrackWants(page, s.prefs);
    SelectionTracker tracker(&db);
    tracker.rebuild(in);
    const TrackingEngine& engine = tracker.engine();
    for (int i = ticksToBuildTracks(engine.trackedCount()); i > 0; --i) {
        in.tickMs += 30000;  // longer than any computation interval
        tracker.tick(in);
    }
    for (int16_t k = 0; k < engine.trackedCount(); ++k) s.tracked.push_back(*engine.slotAt(k));
    s.current = engine.currentSlotIndex();
    if (s.current >= 0 && !s.tracked[s.current].valid)
        return "no position for " + satelliteName(s.tracked[s.current].sat) + " at --at";
    return {};
}

// The desktop views show their satellites as a view does: each computed at
// --at, the current one with its footprint and tracks complete.
std::string settleSelected(SatDB& db, const std::vector<int32_t>& ids, bool wholeDatabase, RenderState& s) {
    s.observerFrame.place = s.observer.location.place;
    observerEci(s.observerFrame, s.at);
    for (const int32_t id : ids) {
        TrackSlot slot;
        slot.satIndex = db.findById(id);
        db.getById(slot.sat, slot.satIndex);
        if (s.tracked.empty()) settleSlot(slot, s.observerFrame, s.at);
        else placeSlot(slot, s.observerFrame, s.at);
        s.tracked.push_back(slot);
    }
    s.current = 0;
    if (wholeDatabase) {
        SatRecord record;
        for (int16_t i = 0; i < db.count(); ++i)
            if (db.getById(record, i)) s.catalogue.push_back(record);
    }
    if (!s.tracked.front().valid) return "no position for " + satelliteName(s.tracked.front().sat) + " at --at";
    return {};
}

std::string findPass(const RenderOptions& o, RenderState& s) {
    ObserverFrame observer;
    observer.place = o.place;
    const PassSearchSettings settings{o.minElevation, PassMode::All, s.prefs.twilightLevel()};
    const JulianDate end = o.at + kRenderPassLookAhead;
    WindowSearch search(s.satellite.elements, observer, o.at - kRenderPassLookBack);
    PassRecord pass;
    while (!search.finished(end)) {
        if (search.step(pass, end, settings) && pass.samples[kPassSamples - 1].time > o.at) {
            s.pass = pass;
            return {};
        }
    }
    char text[160];
    std::snprintf(text, sizeof text, "no pass of %s above %.0f\u00b0 ends within %.0f days after --at",
                  satelliteName(s.satellite).c_str(), o.minElevation / kDegree, kRenderPassLookAhead);
    return text;
}

}  // namespace

PreparedRender prepareRender(const RenderOptions& o) {
    PreparedRender prepared;
    RenderState& s = prepared.state;
    s.kind = o.kind;
    s.at = o.at;

    const std::optional<std::vector<int32_t>> inFile = satellitesInFileOrder(o.elementFile);
    if (!inFile) {
        prepared.error = "cannot read " + o.elementFile;
        return prepared;
    }
    if (inFile->empty()) {
        prepared.error = o.elementFile + " holds no satellite whose elements can be read";
        return prepared;
    }
    std::vector<int32_t> ids = o.select;
    const size_t most = o.desktop() ? kMostDesktopSatellites : static_cast<size_t>(kMaxTrackedSats);
    if (ids.empty()) ids.assign(inFile->begin(), inFile->begin() + std::min(inFile->size(), most));
    s.width = o.width;
    s.height = o.height;
    s.centreLongitude = o.centreLongitude;

    SatDB db;
    importElementFile(db, o.elementFile, [](const ElementGroup&) {});
    for (const int32_t id : ids) {
        if (db.findById(id) < 0) {
            prepared.error = "satellite " + std::to_string(id) + " is not in " + o.elementFile;
            return prepared;
        }
    }
    for (int16_t v = 0; v < db.count(); ++v) db.setSelected(v, SelectOp::Clear);
    for (auto id = ids.rbegin(); id != ids.rend(); ++id) db.selectAndMakeCurrent(*id);
    db.getById(s.satellite, db.findById(ids.front()));

    s.prefs.trackedSats = static_cast<int32_t>(ids.size());
    s.prefs.setMapInfo(o.infoMode);
    s.prefs.setNorthReference(o.north);
    s.prefs.skyInvertEW = o.invertEW ? 1 : 0;
    s.observer.location.place = o.place;
    s.mapZoom = o.zoom;
    // Quarter turns as the left arrow makes them.
    for (int turned = 0; turned < o.rotationDegrees; turned += 90) s.skyRotation = turnedLeft(s.skyRotation);
    {
        const MagneticModelInUse model;
        s.declination = DeclinationCache{}.refresh(o.place, o.at, true);
    }

    if (o.desktop()) {
        prepared.error = settleSelected(db, ids, o.wholeDatabase, s);
        return prepared;
    }
    switch (o.kind) {
        case RenderKind::Map: prepared.error = followTrackedSet(db, s, PageId::Map); break;
        case RenderKind::Sky: prepared.error = followTrackedSet(db, s, PageId::Sky); break;
        case RenderKind::Pass: prepared.error = findPass(o, s); break;
    }
    return prepared;
}

}  // namespace orbilo
