/*
 * Owns the databases, preferences, observer and clock from load to shut-down. Program time rests
 * on the device clock, whose zone comes from the preferences and the observer, so load reads the
 * device's zone before it first asks for the time. Shut-down writes nothing unless load has
 * finished, and runs once, with the destructor calling it if nobody else did.
 */
#include "ui/state/program_state.h"

#include "engine/magnetic_model.h"
#include "store/observer_startup.h"
#include "store/time_zones.h"

namespace orbilo {

ProgramState::ProgramState() : satDb_(std::make_unique<SatDB>()), passDb_(std::make_unique<PassDB>()) {}

ProgramState::~ProgramState() { shutDown(); }

void ProgramState::load() {
    observer = Observer{};
    readDeviceTimeZone(observer);
    prefs.setDefaults(now());
    prefsFromFile_ = prefs.load();
    loadCurrentLocation(prefs, observer);
    satDb_->load();
    passDb_->load();
    // A magnetic model that cannot be prepared leaves the declination at 0,
    // so magnetic azimuths then equal true ones.
    initMagneticModel();
    loaded_ = true;
}

bool ProgramState::shutDown() {
    if (!loaded_ || shutDown_) return savedAtShutDown_;
    shutDown_ = true;
    prefs.save();
    passDb_->save();
    // References taken earlier from passDb() end here, while satDb() keeps its object.
    passDb_ = std::make_unique<PassDB>();
    // A success makes up for an earlier failed saveSatellites; a failure alone leaves the flag as
    // it was.
    if (satDb_->save()) satellitesUnsaved_ = false;
    satDb_->release();
    freeMagneticModel();
    savedAtShutDown_ = !satellitesUnsaved_;
    return savedAtShutDown_;
}

bool ProgramState::saveSatellites() {
    satellitesUnsaved_ = !satDb_->save();
    return !satellitesUnsaved_;
}

void ProgramState::startClock(double rate, JulianDate t) {
    setTime(rate, t);
    if (prefsFromFile_) return;
    const JulianDate span = prefs.passThru - prefs.passFrom;
    // A default window from 100 to 103, with the clock started at 200, becomes 200 to 203.
    prefs.passFrom = now();
    prefs.passThru = prefs.passFrom + span;
}

JulianDate ProgramState::deviceTime() const { return deviceNow(clockZoneHours(prefs, observer)); }

double ProgramState::displayZone() const { return displayZoneHours(prefs, observer); }

void ProgramState::setLocation(int16_t index, const LocationRecord& location) {
    prefs.curLocation = index;
    observer.location = location;
    // Needs the new place already stored; listeners to locationChanged then find both up to date.
    refreshDeclination(true);
    emit locationChanged();
}

double ProgramState::refreshDeclination(bool force) {
    return declination.refresh(observer.location.place, now(), force);
}

}  // namespace orbilo
