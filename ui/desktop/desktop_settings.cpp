/*
 * Keeps the desktop program's choices in an INI file in the data folder. Getters supply defaults
 * for missing entries, and the station's values are also checked before they replace a default.
 * Setters and getters meet only through the key strings, so a key has to be spelled alike in both.
 * Setters change settings_, and save brings the file up to date.
 */
#include "ui/desktop/desktop_settings.h"

#include <algorithm>

#include "store/file_io.h"

namespace orbilo {

DesktopSettings::DesktopSettings(const std::string& dataFolder)
    : settings_(QString::fromStdString(joinPath(dataFolder, kDesktopSettingsFileName)), QSettings::IniFormat) {}

WindowChoice DesktopSettings::window() const {
    // Anything but classic, a missing entry included, counts as the desktop window.
    return settings_.value("program/window").toString() == "classic" ? WindowChoice::Classic : WindowChoice::Desktop;
}

void DesktopSettings::setWindow(WindowChoice choice) {
    settings_.setValue("program/window", choice == WindowChoice::Classic ? "classic" : "desktop");
}

DesktopViewOptions DesktopSettings::viewOptions() const {
    DesktopViewOptions o;
    // The fresh object's own values serve as fallbacks, so the defaults stay in one place,
    // DesktopViewOptions.
    o.followCurrent = settings_.value("map/followCurrent", o.followCurrent).toBool();
    o.otherFootprints = settings_.value("map/otherFootprints", o.otherFootprints).toBool();
    o.wholeDatabase = settings_.value("map/wholeDatabase", o.wholeDatabase).toBool();
    o.grid = settings_.value("map/grid", o.grid).toBool();
    o.timeDisplay = settings_.value("time/display").toString() == "local" ? TimeDisplay::Local : TimeDisplay::Utc;
    o.skyRotation = settings_.value("sky/rotation", o.skyRotation).toDouble();
    // Text that is no number reads as 0 and becomes 1 hour; 500 becomes 168, a week.
    // setViewOptions does not clamp, so the range is enforced here.
    o.passSpanHours = std::clamp(settings_.value("passes/spanHours", o.passSpanHours).toInt(), 1, 24 * 7);
    o.alerts = settings_.value("alerts/on", o.alerts).toBool();
    o.alertMinutes = std::clamp(settings_.value("alerts/minutes", o.alertMinutes).toInt(), 1, 120);
    return o;
}

void DesktopSettings::setViewOptions(const DesktopViewOptions& o) {
    settings_.setValue("map/followCurrent", o.followCurrent);
    settings_.setValue("map/otherFootprints", o.otherFootprints);
    settings_.setValue("map/wholeDatabase", o.wholeDatabase);
    settings_.setValue("map/grid", o.grid);
    settings_.setValue("time/display", o.timeDisplay == TimeDisplay::Local ? "local" : "utc");
    settings_.setValue("sky/rotation", o.skyRotation);
    settings_.setValue("passes/spanHours", o.passSpanHours);
    settings_.setValue("alerts/on", o.alerts);
    settings_.setValue("alerts/minutes", o.alertMinutes);
}

QByteArray DesktopSettings::geometry() const { return settings_.value("window/geometry").toByteArray(); }
QByteArray DesktopSettings::layout() const { return settings_.value("window/layout").toByteArray(); }
void DesktopSettings::setGeometry(const QByteArray& geometry) { settings_.setValue("window/geometry", geometry); }
void DesktopSettings::setLayout(const QByteArray& layout) { settings_.setValue("window/layout", layout); }

int32_t DesktopSettings::currentSatellite() const { return settings_.value("satellites/current", 0).toInt(); }
void DesktopSettings::setCurrentSatellite(int32_t noradId) { settings_.setValue("satellites/current", noradId); }

StationSettings DesktopSettings::station() const {
    StationSettings s;
    // Takes an address only if parseDaemonAddress accepts it, but keeps the text as stored, not
    // the parsed form.
    auto text = [this](const char* key, std::string& out, int port) {
        const std::string value = settings_.value(key).toString().toStdString();
        if (parseDaemonAddress(value, port)) out = value;
    };
    text("radio/rigAddress", s.rigAddress, kRigDaemonPort);
    text("radio/rotAddress", s.rotAddress, kRotDaemonPort);
    // Returns whether the entry was a number, which is what the groups below ask for; a missing
    // entry gives false. A number outside range leaves the default in out.
    auto number = [this](const char* key, double& out, SettingRange range = {-1e9, 1e9}) {
        bool ok = false;
        const double value = settings_.value(key).toDouble(&ok);
        if (ok && range.contains(value)) out = value;
        return ok;
    };
    number("radio/interval", s.intervalSeconds, kIntervalRange);
    number("radio/frequencyTolerance", s.frequencyToleranceHz, kFrequencyToleranceRange);
    number("radio/rotatorTolerance", s.rotatorToleranceDeg, kRotatorToleranceRange);
    number("radio/minElevation", s.minElevationDeg, kMinElevationRange);
    number("radio/leadMinutes", s.leadMinutes, kLeadRange);
    // Text that does not parse leaves the default ranges in force.
    if (const auto ranges = parseFrequencyRanges(settings_.value("radio/frequencyRanges").toString().toStdString()))
        s.frequencyRanges = *ranges;
    RotatorLimits limits;
    // Limits count only as a complete set of four to which rotatorLimitsProblem has no objection;
    // they are gathered in a local object so that a partial set never reaches s.
    if (number("radio/minAzimuth", limits.minAzDeg) && number("radio/maxAzimuth", limits.maxAzDeg) &&
        number("radio/minElevationLimit", limits.minElDeg) && number("radio/maxElevationLimit", limits.maxElDeg) &&
        rotatorLimitsProblem(limits).empty())
        s.limits = limits;
    RotatorPosition park;
    if (number("radio/parkAzimuth", park.azDeg) && number("radio/parkElevation", park.elDeg)) {
        // Set first and checked afterwards, because the check takes the settings as a whole; this
        // step therefore has to follow the reading of all the others. Any problem found drops the
        // park position.
        s.park = park;
        if (!stationSettingsProblem(s).empty()) s.park.reset();
    }
    return s;
}

void DesktopSettings::setStation(const StationSettings& s) {
    settings_.setValue("radio/rigAddress", QString::fromStdString(s.rigAddress));
    settings_.setValue("radio/rotAddress", QString::fromStdString(s.rotAddress));
    settings_.setValue("radio/interval", s.intervalSeconds);
    settings_.setValue("radio/frequencyTolerance", s.frequencyToleranceHz);
    settings_.setValue("radio/rotatorTolerance", s.rotatorToleranceDeg);
    settings_.setValue("radio/minElevation", s.minElevationDeg);
    settings_.setValue("radio/leadMinutes", s.leadMinutes);
    settings_.setValue("radio/frequencyRanges", QString::fromStdString(frequencyRangesText(s.frequencyRanges)));
    // Pairs each key with its member, matching the reads in station. radio/minElevationLimit
    // belongs to the rotator's limits; radio/minElevation above is a separate setting.
    const std::pair<const char*, double RotatorLimits::*> limits[] = {
        {"radio/minAzimuth", &RotatorLimits::minAzDeg}, {"radio/maxAzimuth", &RotatorLimits::maxAzDeg},
        {"radio/minElevationLimit", &RotatorLimits::minElDeg}, {"radio/maxElevationLimit", &RotatorLimits::maxElDeg}};
    for (const auto& [key, field] : limits) {
        // Without the removal, limits stored earlier would come back at the next read after being
        // switched off.
        if (s.limits) settings_.setValue(key, (*s.limits).*field);
        else settings_.remove(key);
    }
    for (const auto& [key, field] : {std::pair{"radio/parkAzimuth", &RotatorPosition::azDeg},
                                     std::pair{"radio/parkElevation", &RotatorPosition::elDeg}}) {
        if (s.park) settings_.setValue(key, (*s.park).*field);
        else settings_.remove(key);
    }
}

std::map<int32_t, std::string> DesktopSettings::chosenTransmitters() const {
    std::map<int32_t, std::string> choices;
    settings_.beginGroup("transmitters");
    // Inside the group the keys are relative, so each is the bare catalogue number; names that are
    // not positive integers are passed over.
    for (const QString& key : settings_.childKeys()) {
        bool ok = false;
        const int32_t norad = key.toInt(&ok);
        if (ok && norad > 0) choices[norad] = settings_.value(key).toString().toStdString();
    }
    // Has to balance beginGroup, or later reads and writes would land under transmitters/.
    settings_.endGroup();
    return choices;
}

void DesktopSettings::setChosenTransmitters(const std::map<int32_t, std::string>& choices) {
    // Clears the whole group first, so that a choice absent from the map disappears: with 100 and
    // 200 stored and only 100 passed in, 200 is gone afterwards.
    settings_.remove("transmitters");
    for (const auto& [norad, uuid] : choices)
        settings_.setValue("transmitters/" + QString::number(norad), QString::fromStdString(uuid));
}

// Writes pending changes out now instead of leaving the moment to QSettings; sync also picks up
// changes made to the file from elsewhere.
void DesktopSettings::save() { settings_.sync(); }

}  // namespace orbilo
