#include "ui/desktop/desktop_settings.h"

#include <algorithm>

#include "store/file_io.h"

namespace orbilo {

DesktopSettings::DesktopSettings(const std::string& dataFolder)
    : settings_(QString::fromStdString(joinPath(dataFolder, kDesktopSettingsFileName)), QSettings::IniFormat) {}

WindowChoice DesktopSettings::window() const {
    return settings_.value("program/window").toString() == "classic" ? WindowChoice::Classic : WindowChoice::Desktop;
}

void DesktopSettings::setWindow(WindowChoice choice) {
    settings_.setValue("program/window", choice == WindowChoice::Classic ? "classic" : "desktop");
}

DesktopViewOptions DesktopSettings::viewOptions() const {
    DesktopViewOptions o;
    o.followCurrent = settings_.value("map/followCurrent", o.followCurrent).toBool();
    o.otherFootprints = settings_.value("map/otherFootprints", o.otherFootprints).toBool();
    o.wholeDatabase = settings_.value("map/wholeDatabase", o.wholeDatabase).toBool();
    o.grid = settings_.value("map/grid", o.grid).toBool();
    o.timeDisplay = settings_.value("time/display").toString() == "local" ? TimeDisplay::Local : TimeDisplay::Utc;
    o.skyRotation = settings_.value("sky/rotation", o.skyRotation).toDouble();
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

void DesktopSettings::save() { settings_.sync(); }

}  // namespace orbilo
