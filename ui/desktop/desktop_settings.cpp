#include "ui/desktop/desktop_settings.h"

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
    return o;
}

void DesktopSettings::setViewOptions(const DesktopViewOptions& o) {
    settings_.setValue("map/followCurrent", o.followCurrent);
    settings_.setValue("map/otherFootprints", o.otherFootprints);
    settings_.setValue("map/wholeDatabase", o.wholeDatabase);
    settings_.setValue("map/grid", o.grid);
    settings_.setValue("time/display", o.timeDisplay == TimeDisplay::Local ? "local" : "utc");
}

QByteArray DesktopSettings::geometry() const { return settings_.value("window/geometry").toByteArray(); }
QByteArray DesktopSettings::layout() const { return settings_.value("window/layout").toByteArray(); }
void DesktopSettings::setGeometry(const QByteArray& geometry) { settings_.setValue("window/geometry", geometry); }
void DesktopSettings::setLayout(const QByteArray& layout) { settings_.setValue("window/layout", layout); }

int32_t DesktopSettings::currentSatellite() const { return settings_.value("satellites/current", 0).toInt(); }
void DesktopSettings::setCurrentSatellite(int32_t noradId) { settings_.setValue("satellites/current", noradId); }

void DesktopSettings::save() { settings_.sync(); }

}  // namespace orbilo
