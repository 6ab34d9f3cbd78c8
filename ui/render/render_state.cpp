#include "ui/render/render_state.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "engine/constants.h"
#include "engine/element_file.h"
#include "engine/magnetic_model.h"
#include "engine/system_services.h"
#include "passes/window_passes.h"
#include "store/app_state.h"
#include "store/declination.h"
#include "store/element_import.h"
#include "store/sat_db.h"
#include "tracking/tracking_engine.h"
#include "tracking/visible_page.h"
#include "ui/draw/sky_geometry.h"

namespace orbilo {

namespace {

// A device clock that stands still and a tick counter the render moves on,
// so that every tick finds a computation due.
class FrozenServices : public SystemServices {
public:
    LocalDateTime localDateTime() const override { return {2000, 1, 1, 0, 0, 0}; }
    std::optional<int> timeZoneBiasMinutes() const override { return 0; }
    uint32_t tickCount() const override { return ticks_; }
    std::string dataFolder() const override { return {}; }
    void advance(uint32_t ms) { ticks_ += ms; }

private:
    uint32_t ticks_ = 1000;
};

// Installs the render's own clock, records, services and shown page as the
// program's while it lives, and puts back what was there.
class InstalledState {
public:
    InstalledState(Prefs& prefs, Observer& observer, PageId page)
        : previousClock_(&programClock()),
          previousPrefs_(&orbilo::prefs()),
          previousObserver_(&orbilo::observer()),
          previousServices_(&systemServices()),
          previousPage_(visiblePage()) {
        setSystemServices(&services_);
        setAppState(&clock_, &prefs, &observer);
        setVisiblePage(page);
        ownsMagneticModel_ = !magneticModelReady() && initMagneticModel();
    }
    ~InstalledState() {
        if (ownsMagneticModel_) freeMagneticModel();
        setVisiblePage(previousPage_);
        setAppState(previousClock_, previousPrefs_, previousObserver_);
        setSystemServices(previousServices_);
    }
    InstalledState(const InstalledState&) = delete;
    InstalledState& operator=(const InstalledState&) = delete;

    ProgramClock& clock() { return clock_; }
    FrozenServices& services() { return services_; }

private:
    ProgramClock* previousClock_;
    Prefs* previousPrefs_;
    Observer* previousObserver_;
    SystemServices* previousServices_;
    PageId previousPage_;
    FrozenServices services_;
    ProgramClock clock_;
    bool ownsMagneticModel_ = false;
};

std::string satelliteName(const SatRecord& sat) {
    char text[64];
    std::snprintf(text, sizeof text, "%s (%d)", sat.name, sat.elements.noradId);
    return text;
}

// The catalog numbers to track, the first current: the selection, or the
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

std::string followTrackedSet(SatDB& db, RenderState& s, PageId page) {
    InstalledState installed(s.prefs, s.observer, page);
    installed.clock().set(0.0, s.at);
    refreshDeclination(true);
    TrackingEngine engine;
    engine.allocate();
    engine.useDatabase(&db);
    engine.rebuild();
    for (int i = ticksToBuildTracks(engine.trackedCount()); i > 0; --i) {
        installed.services().advance(30000);  // longer than any computation interval
        engine.tick();
    }
    for (int16_t k = 0; k < engine.trackedCount(); ++k) s.tracked.push_back(*engine.slotAt(k));
    s.current = engine.currentSlotIndex();
    if (s.current >= 0 && !s.tracked[s.current].valid)
        return "no position for " + satelliteName(s.tracked[s.current].sat) + " at --at";
    return {};
}

std::string findPass(const RenderOptions& o, RenderState& s) {
    {
        // The declination at the place and time, as the pass plot shows it.
        InstalledState installed(s.prefs, s.observer, PageId::PassList);
        installed.clock().set(0.0, s.at);
        refreshDeclination(true);
    }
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
    if (ids.empty()) ids.assign(inFile->begin(), inFile->begin() + std::min<size_t>(inFile->size(), kMaxTrackedSats));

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
    s.prefs.mapInfoMode = o.infoMode;
    s.prefs.setNorthReference(o.north);
    s.prefs.skyInvertEW = o.invertEW ? 1 : 0;
    s.observer.location.latitude = o.place.latitudeRad;
    s.observer.location.longitude = o.place.longitudeRad;
    s.observer.location.altitude = o.place.altitudeKm;
    s.observer.mapZoom = o.zoom;
    // Quarter turns as the left arrow makes them.
    for (int turned = 0; turned < o.rotationDegrees; turned += 90)
        s.observer.skyRotation = turnedLeft(s.observer.skyRotation);

    switch (o.kind) {
        case RenderKind::Map: prepared.error = followTrackedSet(db, s, PageId::Map); break;
        case RenderKind::Sky: prepared.error = followTrackedSet(db, s, PageId::Sky); break;
        case RenderKind::Pass: prepared.error = findPass(o, s); break;
    }
    return prepared;
}

}  // namespace orbilo
