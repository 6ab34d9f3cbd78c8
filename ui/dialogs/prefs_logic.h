#pragma once
// What the preferences dialog shows and how "Done" takes it back: the
// selections, texts and check marks of its five tabs as plain values, filled
// from the preferences record and checked and stored field by field.
#include <array>
#include <optional>
#include <string>

#include "store/prefs.h"

namespace orbilo {

// The entries of the drop-downs; an entry's index is the stored value
// (for "Twilight:" the value less one).
inline constexpr std::array<const char*, 2> kNorthEntries = {"True", "Magnetic"};
inline constexpr std::array<const char*, 2> kXButtonEntries = {"Exit", "Smart Minimize"};
inline constexpr std::array<const char*, 4> kTzModeEntries = {"From System Clock", "From Obs Location",
                                                              "Zulu Time (GMT)", "Set Manually"};
inline constexpr std::array<const char*, 2> kPassSearchEntries = {"All Passes", "Visible Passes"};
inline constexpr std::array<const char*, 3> kTwilightEntries = {"Civil (6 deg)", "Nautical (12 deg)",
                                                                "Astronomical (18 deg)"};
// The "Set Manually" entry of both time-zone drop-downs.
constexpr int kTzModeManual = 3;

// The controls of the five tabs, one member per control.
struct PrefsFields {
    // "App"
    int northRef = 0;            // drop-down index
    std::string trackedSats;
    std::string calcInterval;
    int xButton = 0;
    // "Clock"
    int sysTzMode = 0;
    std::string sysTzOffset;
    int dispTzMode = 0;
    std::string dispTzOffset;
    // "Map" and "Sky"
    bool mapOrbitCurrentOnly = false;
    bool mapFootprint = false;
    bool skyInvertEW = false;
    bool skyTrackCurrentOnly = false;
    // "Pass"
    int passSearch = 0;
    std::string minCulmination;  // whole degrees
    int twilight = 0;            // drop-down index, one less than the value
    bool alwaysClearPasses = false;
};

PrefsFields prefsFieldsFrom(const Prefs& prefs);

// Checks and stores the fields in dialog order. Each value is written as
// soon as it passes; the first that fails stops there and its message is
// returned, so the fields before it stay stored. Nothing when all pass.
// A number field whose text holds no number fails its own check.
std::optional<std::string> storePrefsFields(const PrefsFields& fields, Prefs& prefs);

// A "GMT Offset:" edit and its label are shown only in manual mode.
inline bool showsManualOffset(int tzMode) { return tzMode == kTzModeManual; }

}  // namespace orbilo
