#pragma once
// The desktop window's own settings: which window the program opens, the
// layout of the views and their options. They live in "obDesktop.ini" (INI
// format) in the data folder, beside the four data files, which keep their
// formats and meaning.
#include <QByteArray>
#include <QSettings>
#include <map>
#include <string>

#include "tracking/station_settings.h"
#include "ui/desktop/desktop_time.h"

namespace orbilo {

inline constexpr const char* kDesktopSettingsFileName = "obDesktop.ini";

enum class WindowChoice { Desktop, Classic };

// What the views show beyond the program's preferences.
struct DesktopViewOptions {
    bool followCurrent = false;    // the map keeps the current satellite in the middle
    bool otherFootprints = false;  // every selected satellite's footprint, not only the current one's
    bool wholeDatabase = false;    // every satellite of the database as a point
    bool grid = true;              // the latitude and longitude grid
    TimeDisplay timeDisplay = TimeDisplay::Utc;
    double skyRotation = 0.0;      // the sky view's quarter turns, radians
    int passSpanHours = 24;        // how far ahead the passes view looks
    bool alerts = false;           // notifications before a selected satellite rises
    int alertMinutes = 5;
    bool operator==(const DesktopViewOptions&) const = default;
};

class DesktopSettings {
public:
    explicit DesktopSettings(const std::string& dataFolder);

    WindowChoice window() const;
    void setWindow(WindowChoice choice);

    DesktopViewOptions viewOptions() const;
    void setViewOptions(const DesktopViewOptions& options);

    // The window's geometry and the arrangement of its views, as the window
    // saves them (QMainWindow::saveGeometry, saveState); empty at first.
    QByteArray geometry() const;
    QByteArray layout() const;
    void setGeometry(const QByteArray& geometry);
    void setLayout(const QByteArray& layout);

    // The current satellite's catalogue number; 0 when none was chosen.
    int32_t currentSatellite() const;
    void setCurrentSatellite(int32_t noradId);

    // The radio and rotator: a value that cannot be used keeps its default.
    StationSettings station() const;
    void setStation(const StationSettings& station);
    // The transmitter chosen for each satellite (catalogue number to uuid).
    std::map<int32_t, std::string> chosenTransmitters() const;
    void setChosenTransmitters(const std::map<int32_t, std::string>& choices);

    // Writes what changed; a folder that cannot be written keeps the old file.
    void save();

private:
    mutable QSettings settings_;
};

}  // namespace orbilo
