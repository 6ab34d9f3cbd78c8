#pragma once
// The program's state, with one owner for the whole run: the program's main
// routine makes it, and every window borrows it (switching windows keeps it).
// The records and databases travel down from here as values and references;
// nothing below the user interface reaches for them. A change that others
// must follow is announced by whoever made it through the signals, which
// the windows and their views subscribe to.
#include <QObject>
#include <memory>
#include <string>

#include "passes/pass_db.h"
#include "store/declination.h"
#include "store/loc_db.h"
#include "store/observer.h"
#include "store/prefs.h"
#include "store/program_clock.h"
#include "store/sat_db.h"

namespace orbilo {

class ProgramState : public QObject {
    Q_OBJECT
public:
    ProgramState();
    ~ProgramState() override;
    ProgramState(const ProgramState&) = delete;
    ProgramState& operator=(const ProgramState&) = delete;

    // Start-up, in a fixed order: the observer cleared and the device's zone
    // read; the preferences' defaults, then the file over them; the location
    // list read, its current location taken and the list written back; the
    // satellites; the passes; the magnetic model. Missing or damaged data
    // files start from defaults, so nothing here fails.
    void load();
    // Shut-down, once: the preferences, the passes and the satellites saved
    // in that order, the databases emptied, the magnetic model released.
    // False when satellites that an import or an update brought could not
    // be saved, neither then nor now; a failed save of anything unchanged
    // does not count. Later calls do nothing and answer as the first did.
    bool shutDown();
    bool isShutDown() const { return shutDown_; }

    ProgramClock clock;
    Prefs prefs;
    Observer observer;
    DeclinationCache declination;
    // The location list lives only while it is read or edited.
    SatDB& satDb() { return *satDb_; }
    const SatDB& satDb() const { return *satDb_; }
    PassDB& passDb() { return *passDb_; }
    const PassDB& passDb() const { return *passDb_; }

    // The device clock in UTC, by the clock zone of the preferences.
    JulianDate deviceTime() const;
    // Program time now.
    JulianDate now() const { return clock.now(deviceTime()); }
    // Moves program time: set(1.0, 0.0) returns to real time.
    void setTime(double rate, JulianDate t) { clock.set(rate, t, deviceTime()); }
    // Program time as the command line starts it, after load(): a pass
    // window that came from no file (the defaults) moves along with it.
    void startClock(double rate, JulianDate t);
    // The zone times are shown in (hours east).
    double displayZone() const;
    // The declination at the observer for program time now (refreshed as
    // DeclinationCache::refresh says).
    double refreshDeclination(bool force);
    // Saves the satellites at once, as an import or an update does so that
    // it is never lost; false when that failed, which shutDown() answers
    // unless its own save then succeeds.
    bool saveSatellites();
    // Makes the location at index of the location list the observer's, with
    // its own declination, and announces it.
    void setLocation(int16_t index, const LocationRecord& location);

signals:
    // Program time was set or returned to real time.
    void timeChanged();
    // The observer's location changed.
    void locationChanged();
    void preferencesChanged();
    // Satellites were imported, updated or deleted, or the selection or the
    // current satellite changed where the views do not see it.
    void satellitesChanged();

private:
    std::unique_ptr<SatDB> satDb_;
    std::unique_ptr<PassDB> passDb_;
    bool loaded_ = false;
    bool prefsFromFile_ = false;
    bool shutDown_ = false;
    bool satellitesUnsaved_ = false;  // an import or update is not on disk
    bool savedAtShutDown_ = true;
};

}  // namespace orbilo
