#pragma once
// What the shell asks of the stores and engines, in one place: start-up and
// shut-down steps, the tracked set, the dialogs and texts that other parts
// of the program provide. Tests install their own to watch the calls.
#include <optional>
#include <string>

#include "engine/time_base.h"

class QWidget;

namespace orbilo {

class SatDB;
class PassDB;
class ProgramClock;
struct Prefs;

// The texts of a page's date and time buttons, and whether to set them again.
struct ClockButtonState {
    bool redraw = false;
    std::string dateText;
    std::string timeText;
    bool inverted = false;  // program time is not real time
};

// Outcome of reading a three-line element file.
struct ElementImportResult {
    bool opened = false;
    int imported = 0;
};

class AppServices {
public:
    virtual ~AppServices() = default;

    // Start-up, in the frame's order.
    virtual void readDeviceTimeZone();
    virtual void loadPrefs(Prefs& prefs);   // defaults, then the file over them
    virtual void loadCurrentLocation();     // into the observer, list written back
    virtual SatDB* createSatDb();           // created and loaded
    virtual PassDB* createPassDb();
    virtual void allocateEngines();         // magnetic model and tracking slots

    // Shut-down, in the frame's order.
    virtual void savePrefs(Prefs& prefs);
    virtual void saveAndDeletePassDb(PassDB* db);
    virtual void saveAndDeleteSatDb(SatDB* db);
    virtual void releaseEngines();

    // Restarts the tracked set from the current satellite and the selection.
    virtual void rebuildTrackedSet();

    // Dialogs of other pages' parts; each is modal over parent.
    virtual void openObserverLocationDialog(QWidget* parent);
    virtual void openPreferencesDialog(QWidget* parent, int tab);

    // Adds the satellites of a three-line element file, all selected, names
    // kept; failed groups and the count go to standard error.
    virtual ElementImportResult importElementFile(const std::string& path);

    // Texts.
    virtual ClockButtonState clockButtonState(ProgramClock& clock, bool force);
    virtual std::string dateTextLong(JulianDate jd, double zoneHours);
    virtual std::string buildIdText();
};

AppServices& appServices();
// nullptr restores the program's own.
void setAppServices(AppServices* services);

}  // namespace orbilo
