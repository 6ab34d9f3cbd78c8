#pragma once
// What the satellite details dialog shows and stores, without the toolkit.
#include <string>
#include <string_view>

#include "engine/time_base.h"
#include "store/sat_db.h"

namespace orbilo {

// The read-only fields of the dialog.
struct SatDetailTexts {
    std::string noradId;        // "%d"
    std::string designation;    // "%d-%d%s": year, launch number, piece
    std::string inclination;    // degrees
    std::string period;         // minutes
    std::string semiMajorAxis;  // km, as the propagator derives it from the mean motion
    std::string eccentricity;
    std::string age;  // whole days, as in the satellite list
};
SatDetailTexts satDetailTexts(const SatRecord& record, JulianDate nowUtc);

// Stores the record under the typed name when that differs from its stored
// one; true when it did. The name becomes 8-bit text of the system code
// page, cut after the last whole character that fits the 23 bytes of the
// field. The name view is not re-sorted until its next rebuild.
bool renameSatellite(SatDBInterface& db, SatRecord record, std::u16string_view typedName);

}  // namespace orbilo
