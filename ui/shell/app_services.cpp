#include "ui/shell/app_services.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/system_services.h"
#include "store/app_state.h"
#include "store/file_io.h"
#include "store/prefs.h"
#include "store/program_clock.h"

namespace orbilo {

namespace {
AppServices* installed = nullptr;

// Stand-ins until the stores and texts of the other parts are on main.
std::string twoDigits(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}
CalendarTime calendarIn(JulianDate jd, double zone) {
    CalendarTime c;
    c.tzHours = zone;
    calendarFromJulian(jd, c);
    return c;
}
}  // namespace

AppServices& appServices() {
    static AppServices own;
    return installed ? *installed : own;
}

void setAppServices(AppServices* services) { installed = services; }

void AppServices::readDeviceTimeZone() {
    const auto bias = systemServices().timeZoneBiasMinutes();
    observer().deviceTzOffset = bias ? -*bias / 60.0 : 0.0;
}

void AppServices::loadPrefs(Prefs& p) {
    p = Prefs{};
    std::vector<uint8_t> bytes;
    if (!readFileBytes(dataFilePath("obPrefs.dat"), bytes, 2 + sizeof(Prefs))) return;
    if (bytes.size() == 2 + sizeof(Prefs) && bytes[0] == 7 && bytes[1] == 0) std::memcpy(&p, bytes.data() + 2, sizeof p);
}

void AppServices::loadCurrentLocation() {}

SatDB* AppServices::createSatDb() { return nullptr; }

PassDB* AppServices::createPassDb() { return nullptr; }

void AppServices::allocateEngines() {}

void AppServices::savePrefs(Prefs& p) {
    std::vector<uint8_t> bytes(2 + sizeof p);
    bytes[0] = 7;
    std::memcpy(bytes.data() + 2, &p, sizeof p);
    writeFileAtomically(dataFilePath("obPrefs.dat"), bytes);
}

void AppServices::saveAndDeletePassDb(PassDB*) {}

void AppServices::saveAndDeleteSatDb(SatDB*) {}

void AppServices::releaseEngines() {}

void AppServices::rebuildTrackedSet() {}

void AppServices::openObserverLocationDialog(QWidget*) {}

void AppServices::openPreferencesDialog(QWidget*, int) {}

ElementImportResult AppServices::importElementFile(const std::string&) { return {}; }

ClockButtonState AppServices::clockButtonState(ProgramClock& clock, bool force) {
    const JulianDate t = clock.now();
    const CalendarTime d = calendarIn(t, displayZoneHours());
    const CalendarTime h = calendarIn(t + 5.787e-6, displayZoneHours());
    const std::string date = twoDigits(d.year % 100) + "." + twoDigits(d.month) + "." + twoDigits(d.day);
    const std::string time =
        twoDigits(h.hour) + ":" + twoDigits(h.minute) + ":" + twoDigits(static_cast<int>(std::trunc(h.second)));
    const bool rt = clock.isRealtime();
    const bool changedRt = (rt != (clock.lastRealtime != 0)) || force;
    const bool dirty = time != clock.lastTimeText || date != clock.lastDateText || changedRt;
    clock.lastRealtime = rt;
    clock.lastTimeText = time;
    clock.lastDateText = date;
    return {dirty, date, time, !rt};
}

std::string AppServices::dateTextLong(JulianDate jd, double zoneHours) {
    const CalendarTime c = calendarIn(jd, zoneHours);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s %02d, %d", monthNames[c.month], c.day, c.year);
    return buf;
}

std::string AppServices::buildIdText() { return "00000000"; }

}  // namespace orbilo
