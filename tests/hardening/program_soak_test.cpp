// A soak run of the program's frame: the map and sky pages shown in turn
// while program time runs at 60 times real time forwards and backwards,
// stands still and jumps by days and years, with timer events delivered as
// fast as they can be. After every event every tracked slot must hold
// finite numbers, and at the end the resident memory must be within a few
// MiB of what it was once every page and clock setting had been seen.
//
// ORBILO_SOAK_TICKS sets the number of timer events (default 20000, about
// half an hour of the program's 100 ms timer).
#include <QApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "tracking/tracking_engine.h"
#include "store/element_import.h"
#include "store/prefs.h"
#include "store/sat_db.h"
#include "support/address_sanitizer.h"
#include "support/fake_system_services.h"
#include "ui/pages/page_factory.h"
#include "ui/state/program_state.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/view_tab_ctrl.h"

namespace orbilo {
namespace {

// Near-Earth, sun-synchronous, geostationary, 12-hour eccentric and a
// satellite about to come down.
const char* const kElements =
    "ISS (ZARYA)\n"
    "1 25544U 98067A   26314.17503267  .00009346  00000+0  17575-3 0  9996\n"
    "2 25544  51.6322 297.6644 0007292   8.9462 351.1656 15.49289712594382\n"
    "SSOT\n"
    "1 38011U 11076E   26314.33139071  .00001795  00000+0  22861-3 0  9994\n"
    "2 38011  97.7897  11.1277 0001573  84.0255 343.7714 14.82749444806034\n"
    "GOES 19\n"
    "1 60133U 24119A   26314.28750544 -.00000239  00000+0  00000+0 0  9994\n"
    "2 60133   0.0034  70.9232 0000669 225.8123 141.0578  1.00272638  8428\n"
    "MOLNIYA 1-93\n"
    "1 23439U 95009A   26300.52345678  .00000112  00000+0  10000-3 0  9990\n"
    "2 23439  62.8012 250.1234 7201234 270.5678  15.4321  2.00612345123456\n"
    "DECAYING\n"
    "1 88888U 26001A   26314.50000000  .09000000  12345-1  99999-1 0  9990\n"
    "2 88888  51.6000 100.0000 0100000  90.0000 270.0000 16.40000000    14\n";

// The jumps add up to nothing and the runs nearly so, so that a long soak
// stays within a year of the epochs.
struct Phase {
    PageId page;
    double rate;
    double jumpDays;  // program time moves by this much when the phase starts
};

const Phase kPhases[] = {
    {PageId::Map, 60.0, 0.0},   {PageId::Sky, 60.0, 0.0},
    {PageId::Map, -60.0, 0.0},  {PageId::Sky, -60.0, 3.0},
    {PageId::Map, 60.0, 365.0}, {PageId::Sky, 1.0, -366.0},
    {PageId::Map, 0.0, 0.0},    {PageId::Sky, -60.0, -2.0},
};
constexpr int kTicksPerPhase = 1000;

QApplication& qtApp() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "hardening_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);  // never destroyed: Qt's statics go first at exit
    return *app;
}

long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

bool finite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

bool slotIsFinite(const TrackSlot& s) {
    if (s.valid && !finite({s.time, s.state.x, s.state.y, s.state.z, s.state.vx, s.state.vy, s.state.vz,
                            s.subPoint.latitudeRad, s.subPoint.longitudeRad, s.subPoint.altitudeKm, s.look.elevation,
                            s.look.azimuth, s.look.range, s.look.rangeRate}))
        return false;
    for (int i = 0; i < s.footprintCount && i < kFootprintPoints; ++i)
        if (!finite({s.footprint[i].longitude, s.footprint[i].latitude})) return false;
    for (const MapPoint& p : s.groundTrack.points)
        if (!finite({p.longitude, p.latitude})) return false;
    for (int i = 0; i < s.skyTrack.count && i < kSkyTrackEntries; ++i)
        if (!finite({s.skyTrack.entries[i].look.elevation, s.skyTrack.entries[i].look.azimuth})) return false;
    return true;
}

int soakTicks() {
    const char* text = std::getenv("ORBILO_SOAK_TICKS");
    const int ticks = text ? std::atoi(text) : 0;
    return ticks > 0 ? ticks : 20000;
}

// The satellites and preferences the frame starts with: every satellite
// tracked, a computation every half second, tracks for all of them.
void prepareDataFolder(const test::FakeSystemServices& services) {
    const std::string tle = (services.folder() / "soak.tle").string();
    std::ofstream(tle) << kElements;
    SatDB satellites;
    ASSERT_TRUE(importElementFile(satellites, tle, {}).opened);
    ASSERT_EQ(satellites.count(), 5);
    satellites.save();
    Prefs p;
    p.trackedSats = 20;
    p.calcInterval = 1;
    p.mapOrbitCurrentOnly = 0;
    p.skyTrackCurrentOnly = 0;
    ASSERT_TRUE(p.save());
}

TEST(ProgramSoak, PagesInTurnThroughFastJumpingTimeKeepSlotsFiniteAndMemoryBounded) {
    qtApp();
    test::FakeSystemServices services;
    services.setLocal(2026, 11, 10, 18, 0, 0);
    prepareDataFolder(services);
    if (HasFatalFailure()) return;

    ProgramState state;
    state.load();
    CMainFrame frame(state, createProgramPage);
    frame.create();
    frame.show();
    const int ticks = soakTicks();
    const int warmUpTicks = std::min(ticks / 2, kTicksPerPhase * static_cast<int>(std::size(kPhases)));
    long warmKiB = 0;
    long computations = 0;
    PageId page = PageId::SatList;
    for (int tick = 0; tick < ticks; ++tick) {
        if (tick % kTicksPerPhase == 0) {
            const Phase& phase = kPhases[(tick / kTicksPerPhase) % std::size(kPhases)];
            switchFromViewTab(frame, page, phase.page);
            page = phase.page;
            // As the program time dialog does.
            frame.state().setTime(phase.rate, frame.state().now() + phase.jumpDays);
            emit frame.state().timeChanged();
            ASSERT_EQ(frame.tracker().engine().trackedCount(), 5) << "tick " << tick;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the page switched away from
        }
        if (tick == warmUpTicks) warmKiB = residentKiB();
        services.advanceMs(100);
        frame.onTimer(CMainFrame::kTimerId);
        bool computed = frame.tracker().engine().computedThisTick();
        // The map and sky pages tick the engine from their own tick. A second
        // tick in the same millisecond finds nothing due, so ticking it here
        // as well keeps the soak right whether or not the page does it.
        frame.tracker().tick(frame.trackingInputs());
        computed = computed || frame.tracker().engine().computedThisTick();
        if (computed) ++computations;
        for (int16_t k = 0; k < frame.tracker().engine().trackedCount(); ++k)
            ASSERT_TRUE(slotIsFinite(*frame.tracker().engine().slotAt(k))) << "tick " << tick << ", slot " << k;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const long endKiB = residentKiB();
    int positioned = 0;
    const TrackingEngine& engine = frame.tracker().engine();
    for (int16_t k = 0; k < engine.trackedCount(); ++k) positioned += engine.slotAt(k)->valid;
    EXPECT_GE(positioned, 4);  // all but perhaps the satellite that came down
    RecordProperty("ticks", ticks);
    RecordProperty("engine_computations", static_cast<int>(computations));
    RecordProperty("resident_growth_kib", static_cast<int>(endKiB - warmKiB));
    EXPECT_EQ(frame.ticksDelivered(), static_cast<uint64_t>(ticks));
    EXPECT_GT(computations, ticks / 10);  // a slot every half second: one event in five
    // Under AddressSanitizer its leak check covers this instead.
    if (!test::kUnderAddressSanitizer) {
        EXPECT_LE(endKiB - warmKiB, 4 * 1024) << "resident memory grew from " << warmKiB << " KiB to " << endKiB << " KiB";
    }
    frame.shutDown();
}

}  // namespace
}  // namespace orbilo
